#pragma once

namespace torvane {

class Module1;

// Prints the 24 wheel alphabets on one page, through the print dialog.
void PrintKeySheet(Module1 &module);

} // namespace torvane
