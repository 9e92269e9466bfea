#pragma once

namespace torvane {

class Module1;

// Prints the 24 wheel alphabets on one page, through the print dialog. The
// layout is fixed in points from the printable area's top-left corner, the
// same on any paper. Leaves module.X/Y at the last text drawn (540, 720);
// a cancelled dialog changes nothing.
void PrintKeySheet(Module1 &module);

} // namespace torvane
