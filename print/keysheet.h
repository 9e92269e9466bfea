#pragma once

class QPrinter;

namespace torvane {

class Module1;

// Draws the 24 wheel alphabets on one page of the printer it is given, and,
// for a machine carrying a set other than the standard one, a line with that
// set's fingerprint below them (baseline 750). The layout is fixed in points
// from the printable area's top-left corner, the same on any paper. Leaves
// module.X/Y at the last wheel letter drawn (540, 720).
// False, with nothing drawn and module untouched, when the printer cannot
// start.
bool drawKeySheet(QPrinter &printer, Module1 &module);

} // namespace torvane
