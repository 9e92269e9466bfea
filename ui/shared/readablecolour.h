#pragma once

#include <QColor>

class QWidget;

namespace torvane {

// The contrast ratio of two colours as the accessibility guidelines define
// it: (L1 + 0.05) / (L2 + 0.05) of their relative luminances, 1 to 21.
double contrastRatio(const QColor &a, const QColor &b);

// The least contrast we accept between a text and what is behind it.
inline constexpr double ReadableContrast = 4.5;

// The colour to draw a text meant to be `wanted` on `background`: `wanted`
// itself where it reads there; else, for a black or grey text, the theme's
// own text colour `themeText` where that reads; else `wanted` made lighter
// (on a dark background) or darker (on a light one) just until it reads,
// keeping its hue.
QColor readableOn(const QColor &wanted, const QColor &background, const QColor &themeText);

// The theme's selection colour, made darker (under a light selected text) or
// lighter (under a dark one) just until the selected text reads on it.
QColor readableSelection(const QColor &highlight, const QColor &highlightedText);

// Gives a list or table the theme's selection in colours that read (see
// readableSelection), active or not, and keeps it so when the theme changes.
void makeSelectionReadable(QWidget *view);

} // namespace torvane
