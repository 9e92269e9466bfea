#pragma once

class QPrinter;
class QString;

namespace torvane {

class Module1;

// Draws the machine's wheel alphabets on one page of the printer it is given.
// The layout is fixed in points from the printable area's top-left corner, the
// same on any paper: a wheel every 30 points down for a set of up to 24
// wheels; a larger set's rows come closer together (720 / N points, rounded
// down) so that its last wheel stands no lower than the 24th would. Leaves
// module.X/Y at the last wheel letter drawn (540, 720 for 24 wheels).
// For a machine carrying a set other than the standard one, each letter
// stands in the middle of its 20-point cell, so that a column reads straight
// down whatever the letters' widths, and two lines below the wheels name the
// set: its fingerprint (baseline 30 points below the last wheel: 750 for 24
// wheels) and `setName` (16 points lower), cut short to the page's width.
// False, with nothing drawn and module untouched, when the printer cannot
// start.
bool drawKeySheet(QPrinter &printer, Module1 &module, const QString &setName);

} // namespace torvane
