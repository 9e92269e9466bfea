#pragma once

class QPrinter;

namespace torvane {

class Module1;

// Draws the 24 wheel alphabets on one page of the printer it is given. The
// layout is fixed in points from the printable area's top-left corner, the
// same on any paper. Leaves module.X/Y at the last text drawn (540, 720).
// False, with nothing drawn and module untouched, when the printer cannot
// start.
bool drawKeySheet(QPrinter &printer, Module1 &module);

} // namespace torvane
