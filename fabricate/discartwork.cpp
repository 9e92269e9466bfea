/*
 * Lays out one disc's artwork in millimetres around its centre, for the paper, laser and solid
 * writers. Letters are placed by turning the point on the letters' foot circle straight above the
 * centre. The hole can gain a bite under each letter. middle() sizes three text lines from the
 * band between the hole and the letters' feet, and bounds each line's width by a chord of the foot
 * circle. DiscText::outline then shrinks each line to that width.
 */
#include "fabricate/discartwork.h"

#include "engine/wheels.h"
#include "fabricate/letterfont.h"

#include <algorithm>
#include <cmath>

namespace torvane {

QPainterPath DiscText::outline() const {
    QPainterPath path = LetterFont::textOutline(text, capHeight);
    // For example, text 40 mm wide with `widest` 30 gives 0.75.
    const double factor = shrink(path.boundingRect().width());
    // Qt applies the last call first, so the outline is scaled about its own origin and then moved
    // to the baseline point.
    QTransform place;
    place.translate(baseline.x(), baseline.y());
    place.scale(factor, factor);
    return place.map(path);
}

double DiscArtwork::letterAngle(int index) {
    // Index 0 stands at the top (0°), and the angles grow clockwise because y points down.
    return 360.0 * index / LettersPerWheel;
}

QTransform DiscArtwork::letterPlace(int index) const {
    // The letter is first lifted to the foot circle (negative y is up) and then turned about the
    // centre, so its origin lands on the foot circle at its angle.
    QTransform place;
    place.rotate(letterAngle(index));
    place.translate(0, -parameters_.lettersFoot());
    return place;
}

QPainterPath DiscArtwork::hole() const {
    const double radius = parameters_.holeDiameter() / 2;
    QPainterPath hole;
    hole.addEllipse(QPointF(0, 0), radius, radius);
    if (!parameters_.notch)
        return hole;
    // Small enough that 26 leave the hole round between them.
    const double notch = std::min(0.6, radius * 2 * M_PI / LettersPerWheel / 4);
    for (int index = 0; index < LettersPerWheel; ++index) {
        const double angle = letterAngle(index) * M_PI / 180;
        QPainterPath bite;
        // Each bite is centred on the hole's edge at the letter's angle, so half of it cuts into
        // the disc as a half-round notch.
        bite.addEllipse(QPointF(radius * std::sin(angle), -radius * std::cos(angle)), notch, notch);
        hole = hole.united(bite);
    }
    return hole;
}

// Gives the width of the foot circle at distance y from the centre, or 0 at or beyond it. With the
// default foot of 16 mm, y = 8 gives 2·√(256 − 64) ≈ 27.7 mm.
double DiscArtwork::chordAt(double y) const {
    const double foot = parameters_.lettersFoot();
    return y >= foot ? 0 : 2 * std::sqrt(foot * foot - y * y);
}

std::vector<DiscText> DiscArtwork::middle(int wheel, const QString &setName,
                                          const QString &fingerprint) const {
    // With the defaults (hole radius 3.25, foot 16, letters 2.5): band 12.75, number caps 5 with
    // baseline −7.125, name caps 2 at 8.075, fingerprint caps 1.6 at 11.675.
    const double hole = parameters_.holeDiameter() / 2;
    const double band = parameters_.lettersFoot() - hole;
    const double letter = parameters_.letterHeight;

    const double numberCap = std::min(band * 0.4, letter * 2);
    const double numberMiddle = hole + band / 2;
    const double numberBaseline = -(numberMiddle - numberCap / 2);
    const double nameCap = std::min(band * 0.16, letter * 0.8);
    const double nameBaseline = hole + band * 0.3 + nameCap / 2;
    const double printCap = nameCap * 0.8;
    const double printBaseline = nameBaseline + nameCap * 1.8;
    return {
        {QString::number(wheel), {0, numberBaseline}, numberCap, chordAt(numberMiddle + numberCap / 2) * 0.8},
        {setName, {0, nameBaseline}, nameCap, chordAt(nameBaseline) * 0.85},
        {fingerprint, {0, printBaseline}, printCap, chordAt(printBaseline) * 0.85},
    };
}

} // namespace torvane
