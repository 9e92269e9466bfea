/*
 * Turns capital letters and any text into outlines in millimetres, all measured by cap height. The
 * member font is loaded once at 200 units and used for the single capitals. The static text
 * methods instead build a bold DejaVu Sans QFont at 200 pixels each call. When the font file does
 * not load, scale_ stays 0.
 */
#include "fabricate/letterfont.h"

#include <QFontMetricsF>

#include <algorithm>

namespace torvane {

namespace {

// The font is drawn at this size in its own units, then scaled to millimetres.
constexpr double UnitsPerLoad = 200.0;

} // namespace

LetterFont::LetterFont(double capHeight)
    : font_(QStringLiteral(TORVANE_LETTER_FONT), UnitsPerLoad, QFont::PreferNoHinting) {
    // A font with no cap height also leaves scale_ at 0, so every outline collapses to a point.
    if (font_.isValid() && font_.capHeight() > 0)
        scale_ = capHeight / font_.capHeight();
}

QString LetterFont::fileName() const {
    return QStringLiteral(TORVANE_LETTER_FONT);
}

quint32 LetterFont::glyphIndex(char letter) const {
    const QList<quint32> indexes = font_.glyphIndexesForString(QString(QChar(letter)));
    // A letter the font cannot map falls back to glyph index 0.
    return indexes.isEmpty() ? 0 : indexes.front();
}

double LetterFont::inkCentre(char letter) const {
    return font_.pathForGlyph(glyphIndex(letter)).boundingRect().center().x();
}

QPainterPath LetterFont::outline(char letter) const {
    const QPainterPath units = font_.pathForGlyph(glyphIndex(letter));
    QTransform toMillimetres;
    toMillimetres.scale(scale_, scale_);
    // The centring shift is in font units and is applied before the scale, so for example a glyph
    // centred at x = 60 units moves to x = 0 and is only then scaled.
    toMillimetres.translate(-units.boundingRect().center().x(), 0);
    return toMillimetres.map(units);
}

double LetterFont::widestLetter() const {
    double widest = 0;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        widest = std::max(widest, font_.pathForGlyph(glyphIndex(letter)).boundingRect().width());
    // The widths are compared in font units and scaled once at the end.
    return widest * scale_;
}

QFont LetterFont::textFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(int(UnitsPerLoad));
    return font;
}

QPainterPath LetterFont::textOutline(const QString &text, double capHeight) {
    const QFont font = textFont();
    QPainterPath units;
    // addText puts the baseline at y = 0 with y pointing down, which is what outline() also gives.
    units.addText(0, 0, font, text);
    const double cap = QFontMetricsF(font).capHeight();
    const double scale = cap > 0 ? capHeight / cap : 0;
    QTransform toMillimetres;
    toMillimetres.scale(scale, scale);
    toMillimetres.translate(-units.boundingRect().center().x(), 0);
    return toMillimetres.map(units);
}

} // namespace torvane
