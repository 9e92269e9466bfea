#pragma once

#include "engine/wheelset.h"
#include "fabricate/kitparameters.h"

#include <QString>

namespace torvane {

enum class KitFormat { Pdf, Svg, Stl, Scad };

KitMedium mediumOf(KitFormat format);

// What became of a kit: written whole, refused for its dimensions before
// anything was written, or not written (nothing is left of it).
struct KitOutcome {
    enum Status { Written, Refused, Failed };
    Status status = Written;
    QString reason;
};

// The set's name as a kit shows it: "Standard" and "M-94" for the sets every
// copy of the program carries, whatever they were loaded from; else `name`
// as the program names the set in use.
QString kitSetName(const WheelSet &set, const QString &name);

// Builds the set's kit as `format` into `target`: the PDF, SVG or OpenSCAD
// file, or the folder that takes wheel-N.stl (or plate.stl). Each file is
// written aside and put in place whole, so a failure leaves nothing behind.
// `setName` as kitSetName() gives it; the fingerprint is the set's. Needs a
// running QGuiApplication.
KitOutcome buildKit(const WheelSet &set, const QString &setName, const KitParameters &parameters,
                    KitFormat format, const QString &target);

} // namespace torvane
