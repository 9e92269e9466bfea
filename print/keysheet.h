#pragma once

class QPrinter;
class QString;

namespace torvane {

class Module1;

// Draws the 24 wheel alphabets on one page of the printer it is given. The
// layout is fixed in points from the printable area's top-left corner, the
// same on any paper. Leaves module.X/Y at the last wheel letter drawn (540,
// 720).
// For a machine carrying a set other than the standard one, each letter
// stands in the middle of its 20-point cell, so that a column reads straight
// down whatever the letters' widths, and two lines below the wheels name the
// set: its fingerprint (baseline 750) and `setName` (baseline 766), cut
// short to the page's width.
// False, with nothing drawn and module untouched, when the printer cannot
// start.
bool drawKeySheet(QPrinter &printer, Module1 &module, const QString &setName);

} // namespace torvane
