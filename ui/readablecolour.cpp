/*
 * Picks text and selection colours that reach a contrast ratio computed from sRGB relative
 * luminance. Both readableOn and readableSelection move a colour towards black or white in 5%
 * shares until the ratio clears a margin above ReadableContrast, and makeSelectionReadable writes
 * readableSelection into a widget's palette once.
 */
#include "ui/readablecolour.h"

#include <QPalette>
#include <QWidget>

#include <cmath>

namespace torvane {

namespace {

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &colour) {
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

QColor mix(const QColor &from, const QColor &to, double share) {
    const auto channel = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor &wanted, const QColor &background, const QColor &themeText) {
    if (contrastRatio(wanted, background) >= ReadableContrast)
        return wanted;
    // Zero saturation means black, white or grey, so taking the theme's text colour loses no hue.
    if (wanted.hsvSaturation() == 0 && contrastRatio(themeText, background) >= ReadableContrast)
        return themeText;
    // A little beyond the bare minimum, so that anti-aliased edges and
    // rounding still leave the letters' cores readable.
    constexpr double Wanted = ReadableContrast + 0.3;
    // A background below 0.18 luminance counts as dark, so the text moves towards white; if no 5%
    // step reaches 4.8, plain white or black is returned.
    const QColor towards = luminance(background) < 0.18 ? QColor(Qt::white) : QColor(Qt::black);
    for (int step = 1; step <= 20; ++step) {
        const QColor candidate = mix(wanted, towards, step / 20.0);
        if (contrastRatio(candidate, background) >= Wanted)
            return candidate;
    }
    return towards;
}

void makeSelectionReadable(QWidget *view) {
    QPalette palette = view->palette();
    // Only the Active and Inactive groups change; the Disabled group keeps the palette's own
    // selection colour.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight,
                         readableSelection(palette.color(group, QPalette::Highlight),
                                           palette.color(group, QPalette::HighlightedText)));
    }
    view->setPalette(palette);
}

QColor readableSelection(const QColor &highlight, const QColor &highlightedText) {
    const QColor towards = luminance(highlightedText) > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
    QColor selection = highlight;
    // Some room above the least contrast: thin strokes of a small font,
    // smoothed, never reach the full text colour.
    constexpr double wanted = ReadableContrast + 1.5;
    // The target is 6.0; when no share reaches it, the last blend tried is returned.
    for (double share = 0.05; contrastRatio(selection, highlightedText) < wanted && share <= 1.0;
         share += 0.05)
        selection = mix(highlight, towards, share);
    return selection;
}

} // namespace torvane
