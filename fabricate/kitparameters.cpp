/*
 * Checks a builder's dimensions before a kit is made and measures how many discs fit on a page or
 * sheet. kitRefusal runs its checks in a fixed order and returns the first failure: ranges,
 * smallest letter, font, the letters' share of the rim, disc left round the hole, engraving depth,
 * then page or sheet room. Its messages give numbers through millimetres(). DiscGrid::fitting,
 * pageGrid and sheetGrid compute the grid that the PDF and SVG writers lay discs out on, so a
 * refusal and the writers agree on capacity.
 */
#include "fabricate/kitparameters.h"

#include "engine/wheels.h"
#include "fabricate/letterfont.h"

#include <cmath>
#include <cstdio>

namespace torvane {

namespace {

std::string mm(double value) {
    return millimetres(value) + " mm";
}

// Why a dimension the builder gave is no size at all, or "".
std::string notASize(const char *what, double value, bool zeroAllowed = false) {
    // NaN and infinities fail isfinite. Zero passes only where allowed (the clearance). The upper
    // bound is 10 000 mm, the 10 m the message names.
    if (std::isfinite(value) && (value > 0 || (zeroAllowed && value == 0)) && value < 10000)
        return "";
    return std::string("the ") + what + (zeroAllowed ? " must be 0 mm or more" : " must be more than 0 mm") +
           ", and less than 10 m";
}

std::string holeRefusal(const KitParameters &p, double left, const char *where) {
    // A negative `left` is shown as 0. For example, a 16 mm paper disc has its foot at 5 mm,
    // leaving 1.75 mm outside a 6.5 mm hole.
    return "a hole of " + mm(p.holeDiameter()) + " (a " + mm(p.rod) + " rod and " + mm(p.clearance) +
           " clearance) leaves " + mm(std::max(left, 0.0)) + " of disc " + where + ": at least " +
           mm(KitParameters::LeastDiscAroundHole) + " are needed";
}

} // namespace

KitParameters KitParameters::defaults(KitMedium medium) {
    KitParameters parameters;
    // Other media keep the member defaults, the M-94's 38 mm disc with 2.5 mm letters.
    if (medium == KitMedium::Paper) {
        parameters.diameter = 60.0;
        parameters.letterHeight = 4.0;
    }
    return parameters;
}

std::string millimetres(double value) {
    char text[64];
    // Rounded to two decimals first; the buffer is bounded by sizeof, so snprintf cannot overrun
    // it.
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string shown = text;
    // "4.80" becomes "4.8", and "38.00" becomes "38." and then "38". Trimming stops at the point,
    // so "100.00" keeps its zeros as "100".
    while (shown.back() == '0')
        shown.pop_back();
    if (shown.back() == '.')
        shown.pop_back();
    return shown;
}

DiscGrid DiscGrid::fitting(double width, double height, double diameter) {
    DiscGrid grid;
    // An empty grid (capacity 0) when not even one disc fits or the diameter is not positive.
    if (diameter <= 0 || width < diameter || height < diameter)
        return grid;
    // n discs need n·d + (n−1)·gap ≤ width, so n = ⌊(width + gap) / (d + gap)⌋. For 60 mm discs on
    // A4 this gives 193/63 → 3 columns and 266/63 → 4 rows, 12 discs.
    grid.columns = int((width + DiscGap) / (diameter + DiscGap));
    grid.rows = int((height + DiscGap) / (diameter + DiscGap));
    return grid;
}

double pageWidth(KitPage page) {
    // Letter is 8.5 by 11 inches, which is 215.9 by 279.4 mm.
    return page == KitPage::A4 ? 210.0 : 215.9;
}

double pageHeight(KitPage page) {
    return page == KitPage::A4 ? 297.0 : 279.4;
}

DiscGrid pageGrid(const KitParameters &parameters) {
    return DiscGrid::fitting(pageWidth(parameters.page) - 2 * PageMargin,
                             pageHeight(parameters.page) - 2 * PageMargin - PageFooter, parameters.diameter);
}

DiscGrid sheetGrid(const KitParameters &parameters) {
    return DiscGrid::fitting(parameters.sheetWidth - 2 * SheetMargin,
                             parameters.sheetHeight - 2 * SheetMargin - SheetCaption, parameters.diameter);
}

std::string kitRefusal(const KitParameters &p, KitMedium medium, int count) {
    const bool solid = medium == KitMedium::Solid;
    // Thickness and depth are checked only for solids, and the sheet only for a laser; the others
    // contribute an empty string that is skipped.
    for (const std::string &refusal :
         {notASize("diameter", p.diameter), notASize("rod's diameter", p.rod),
          notASize("clearance", p.clearance, true), notASize("letter height", p.letterHeight),
          solid ? notASize("thickness", p.thickness) : std::string(),
          solid ? notASize("depth", p.depth) : std::string(),
          medium == KitMedium::Laser ? notASize("sheet's width", p.sheetWidth) : std::string(),
          medium == KitMedium::Laser ? notASize("sheet's height", p.sheetHeight) : std::string()})
        if (!refusal.empty())
            return refusal;

    if (p.letterHeight < KitParameters::SmallestLetter)
        return "letters " + mm(p.letterHeight) + " high are too small to read once made: at least " +
               mm(KitParameters::SmallestLetter);

    // The font is needed to measure the widest capital at this height.
    const LetterFont font(p.letterHeight);
    if (!font.loaded())
        return "the letters' font " + font.fileName().toStdString() + " could not be read";
    const double widest = font.widestLetter();
    if (solid) {
        // A solid's letters stand on its edge, along the rim, their width
        // across the thickness, so that a row reads across the threaded discs.
        const double share = M_PI * p.diameter / LettersPerWheel;
        if (p.letterHeight + 2 * KitParameters::SolidLetterMargin > share)
            return "letters " + mm(p.letterHeight) + " high take more than their share of the rim of a " +
                   mm(p.diameter) + " disc (" + mm(share) + "): the smallest diameter for them is " +
                   mm(std::ceil(10 * LettersPerWheel *
                                (p.letterHeight + 2 * KitParameters::SolidLetterMargin) / M_PI) /
                      10);
        if (widest + 2 * KitParameters::SolidLetterMargin > p.thickness)
            return "letters " + mm(p.letterHeight) + " high are wider (" + mm(widest) + ") than a disc " +
                   mm(p.thickness) + " thick has room for: at least " +
                   mm(std::ceil(10 * (widest + 2 * KitParameters::SolidLetterMargin)) / 10) + " thick";
        // Engraved letters eat `depth` into the rim; raised ones add to it, so they take nothing.
        // Defaults: 19 − 0.6 − 3.25 = 15.15 mm.
        const double left = p.diameter / 2 - (p.raised ? 0 : p.depth) - p.holeDiameter() / 2;
        if (left < KitParameters::LeastDiscAroundHole)
            return holeRefusal(p, left, "inside the letters");
    } else {
        // Measured where the face's letters stand closest, at their feet.
        const double share = 2 * M_PI * p.lettersFoot() / LettersPerWheel;
        if (widest > share) {
            // The foot radius a letter needs (26 · widest / 2π) plus the letter and the rim margin
            // gives the outer radius. Twenty times that, rounded up and divided by ten, is the
            // diameter to 0.1 mm. For widest 3 and letters 2.5: (12.41 + 3) · 20 = 308.3, which
            // gives 30.9 mm.
            const double smallest = std::ceil(20 * (LettersPerWheel * widest / (2 * M_PI) + p.letterHeight +
                                                    KitParameters::RimMargin)) /
                                    10;
            return "letters " + mm(p.letterHeight) + " high are wider (" + mm(widest) +
                   ") than their share of the rim of a " + mm(p.diameter) + " disc (" +
                   mm(std::max(share, 0.0)) + "): the smallest diameter for them is " + mm(smallest);
        }
        const double left = p.lettersFoot() - p.holeDiameter() / 2;
        if (left < KitParameters::LeastDiscAroundHole)
            return holeRefusal(p, left, "inside the letters");
    }

    if (solid && !p.raised && p.depth > p.thickness / 2)
        return "letters cut " + mm(p.depth) + " deep into a disc " + mm(p.thickness) +
               " thick: at most half the thickness, " + mm(p.thickness / 2);

    // Paper needs room for only one disc per page, since further pages are added. A laser needs
    // every disc on its single sheet.
    if (medium == KitMedium::Paper && pageGrid(p).capacity() == 0)
        return "a disc of " + mm(p.diameter) + " does not fit on " +
               (p.page == KitPage::A4 ? "an A4" : "a Letter") + " page: at most " +
               mm(std::min(pageWidth(p.page) - 2 * PageMargin,
                           pageHeight(p.page) - 2 * PageMargin - PageFooter));
    // The default 400 × 300 sheet leaves 390 × 282 mm, which holds 9 × 6 = 54 discs of 38 mm.
    if (medium == KitMedium::Laser && sheetGrid(p).capacity() < count)
        return std::to_string(count) + " discs of " + mm(p.diameter) + " do not fit on a sheet of " +
               millimetres(p.sheetWidth) + " x " + mm(p.sheetHeight) + " (it holds " +
               std::to_string(sheetGrid(p).capacity()) + "): give a larger sheet or smaller discs";
    return "";
}

} // namespace torvane
