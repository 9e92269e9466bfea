#pragma once

#include <QString>

#include <string>
#include <vector>

class QPrinter;

namespace torvane {

class PointPainter;

// A wheel set on paper, to build the device from: every wheel a strip to cut
// out, headed and footed by its number, its alphabet written twice down the
// strip so that any 26 lines can be read along a row of strips. Twelve strips
// to a page (the last page of strips takes what is left), cut lines dashed, the set's fingerprint on every
// page; then a page on how to use them. Cells are 12 points high (4.2 mm), and the pages fit A4 and Letter
// alike.
struct WheelStripsContent {
    std::vector<std::string> alphabets; // wheel 1 first, 26 capitals each
    QString fingerprint;                // "1a2b 3c4d 5e6f 7a8b"
    QString setName;                    // "standard", a file name, ...
};

// False, with nothing drawn, when the printer cannot start or the content is
// not FewestWheels to MostWheels alphabets of 26 letters.
bool drawWheelStrips(QPrinter &printer, const WheelStripsContent &content);
// The same pages after those already drawn on `page`, so that another sheet
// can carry the strips of its set: each begins on a page of its own. False,
// with nothing drawn, for content that is not a set.
bool appendWheelStrips(PointPainter &page, const WheelStripsContent &content);

// The texts of the page on how to use the strips of a set of `count` wheels,
// for the window that offers the print to repeat.
QStringList wheelStripsInstructions(int count);

} // namespace torvane
