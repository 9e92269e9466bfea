#pragma once

#include <string>

namespace torvane {

// What a kit is made as: discs printed on paper to cut out and glue on card,
// a sheet for a laser cutter, or solids for a 3D printer.
enum class KitMedium { Paper, Laser, Solid };

enum class KitPage { A4, Letter };

// The dimensions a builder sets, in millimetres. On paper and a laser's
// sheet the letters stand round the rim on the disc's face, upright with
// their tops outwards, their feet on a circle `letterHeight` inside the
// letters' top circle, which stays RimMargin inside the edge. A solid carries
// them on its edge instead, each `letterHeight` along the rim and its width
// across the thickness, SolidLetterMargin clear of its neighbours and the
// faces. The hole is `rod` plus `clearance` across.
struct KitParameters {
    double diameter = 38.0;
    double thickness = 4.8;
    double rod = 6.3;
    double clearance = 0.2;
    double letterHeight = 2.5; // the capitals' height
    double depth = 0.6;        // how deep the letters are cut, or how high they stand when raised
    bool raised = false;
    bool notch = false; // a notch under each letter on the hole's edge, for a detent on the rod
    KitPage page = KitPage::A4;
    double sheetWidth = 400.0; // the laser's sheet
    double sheetHeight = 300.0;
    bool plate = false; // all solids on one plate rather than one file each

    // The M-94's discs (38 mm across, 4.8 mm thick, on a 6.3 mm rod), or for
    // paper discs large enough to read and turn by hand.
    static KitParameters defaults(KitMedium medium);

    double holeDiameter() const { return rod + clearance; }
    double lettersTop() const { return diameter / 2 - RimMargin; }
    double lettersFoot() const { return lettersTop() - letterHeight; }

    static constexpr double RimMargin = 0.5;
    static constexpr double SolidLetterMargin = 0.25;
    static constexpr double SmallestLetter = 2.5;
    static constexpr double LeastDiscAroundHole = 3.0;
};

// Why discs of these dimensions cannot be made well for `medium`, in one
// sentence that says what would work; empty when they can. Checked before
// anything is written: letters under SmallestLetter high or taking more than
// their share of the rim (with the smallest diameter that holds them), a
// solid too thin for its letters' width, a hole leaving less than
// LeastDiscAroundHole of disc inside the letters, an
// engraving deeper than half the thickness, and `count` discs that do not fit
// the page or sheet. Needs a running QGuiApplication (the letters' font).
std::string kitRefusal(const KitParameters &parameters, KitMedium medium, int count);

} // namespace torvane

namespace torvane {

// How many discs of a diameter stand side by side and one below the other in
// an area, DiscGap apart.
struct DiscGrid {
    int columns = 0;
    int rows = 0;
    int capacity() const { return columns * rows; }

    static constexpr double DiscGap = 3.0;
    static DiscGrid fitting(double width, double height, double diameter);
};

// The paper's size in millimetres, and the room for discs on it: inside
// PageMargin all round and above a footer PageFooter high.
double pageWidth(KitPage page);
double pageHeight(KitPage page);
constexpr double PageMargin = 10.0;
constexpr double PageFooter = 14.0;
DiscGrid pageGrid(const KitParameters &parameters);
// The laser's sheet: inside SheetMargin, above a caption SheetCaption high.
constexpr double SheetMargin = 5.0;
constexpr double SheetCaption = 8.0;
DiscGrid sheetGrid(const KitParameters &parameters);

// Millimetres as the refusals and captions write them: at most two decimals,
// no trailing zeros ("38", "4.8", "0.25").
std::string millimetres(double value);

} // namespace torvane
