#pragma once

#include "fabricate/kitparameters.h"

#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <QTransform>

#include <vector>

namespace torvane {

// A line of text in a disc's middle: centred on `baseline`, capitals
// `capHeight` high, made smaller when it would be wider than `widest`.
struct DiscText {
    QString text;
    QPointF baseline;
    double capHeight;
    double widest;

    // How much a text `width` wide at capHeight is shrunk to fit (1 when it fits).
    double shrink(double width) const { return width > widest && width > 0 ? widest / width : 1.0; }
    // The text as an outline in the letters' face, in place.
    QPainterPath outline() const;
};

// Where everything on one disc goes, in millimetres, the disc's centre at the
// origin and y downwards, so that paper, a laser's sheet and a solid show the
// same disc. A wheel's letters run clockwise from the top in the order the
// wheel carries them.
class DiscArtwork {
  public:
    explicit DiscArtwork(const KitParameters &parameters) : parameters_(parameters) {}

    // The angle, in degrees clockwise from the top, at which letter `index`
    // (0..25) of a wheel stands.
    static double letterAngle(int index);
    // Takes a letter from where LetterFont::outline() draws it to its place.
    QTransform letterPlace(int index) const;

    // The centre hole: a circle, with a half-round notch under each letter
    // when a detent is asked for.
    QPainterPath hole() const;
    // The wheel's number above the hole; the set's name and its fingerprint
    // below it.
    std::vector<DiscText> middle(int wheel, const QString &setName, const QString &fingerprint) const;

  private:
    double chordAt(double y) const;

    KitParameters parameters_;
};

} // namespace torvane
