#pragma once

#include "engine/wheelset.h"
#include "fabricate/kitparameters.h"

#include <QByteArray>
#include <QPainterPath>
#include <QString>

namespace torvane {

// The set's discs on one laser sheet as SVG, in millimetres. Two layers, as
// laser software sorts them: "cut" (red hairlines, 0.1 mm: each disc's
// outline and centre hole, in a group "wheel-N-cut") and "engrave" (black
// fills: each disc's letters, number, the set's name and fingerprint, in a
// group "wheel-N", and a caption naming the set under the discs). Every text
// is an outline, so the file needs no font; each outline carries what it
// shows as its <title>. The parameters must have passed kitRefusal(); empty
// when the letters' font cannot be read.
QByteArray kitSvg(const WheelSet &set, const QString &setName, const QString &fingerprint,
                  const KitParameters &parameters);

// A painter path as SVG path data, in the units it is in.
QString svgPathData(const QPainterPath &path);

} // namespace torvane
