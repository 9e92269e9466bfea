#pragma once

#include <QFont>
#include <QPainterPath>
#include <QRawFont>
#include <QString>

namespace torvane {

// The font the discs' letters are cut and printed in, DejaVu Sans Bold: wide
// strokes that survive a laser's burn and a nozzle's width, from a package
// every Debian system has, under a licence that lets its outlines go into any
// file. Sized in millimetres by the capitals' height. Needs a running
// QGuiApplication.
class LetterFont {
  public:
    explicit LetterFont(double capHeight);

    // False when the font file could not be read; then nothing else answers.
    bool loaded() const { return font_.isValid(); }
    QString fileName() const;

    // The capital's outline in millimetres, y downwards, centred on x = 0
    // with its foot (the baseline) on y = 0: the top of an H is at
    // -capHeight.
    QPainterPath outline(char letter) const;
    // The ink width of the widest capital A-Z.
    double widestLetter() const;

    // The same face as a font to draw text in, for a PDF that reads back:
    // `scale()` millimetres to its unit; a capital drawn at x =
    // -inkCentre() stands centred on x = 0 like outline().
    static QFont textFont();
    double inkCentre(char letter) const;
    double scale() const { return scale_; }

    // Any text (a wheel's number, a set's name) in the same face, capitals
    // `capHeight` millimetres high, centred on x = 0, baseline on y = 0.
    static QPainterPath textOutline(const QString &text, double capHeight);

  private:
    quint32 glyphIndex(char letter) const;

    QRawFont font_;
    double scale_ = 0;
};

} // namespace torvane
