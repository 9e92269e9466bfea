#pragma once

#include "engine/wheelset.h"
#include "fabricate/kitparameters.h"

#include <QString>

class QIODevice;

namespace torvane {

// The set's discs on paper (A4 or Letter) to cut out, at true size when
// printed at 100 %: each disc's outline as its cut line, its letters round
// the rim as text, its centre hole marked with a cross, its number, the set's
// name and fingerprint in the middle; under the discs of every page the set's
// name, its fingerprint, the page's number and a line 50 mm long to check
// the printer's scale against. The parameters must have passed kitRefusal().
// False when the letters' font cannot be read or the device not written.
bool writeKitPdf(QIODevice &device, const WheelSet &set, const QString &setName, const QString &fingerprint,
                 const KitParameters &parameters);

} // namespace torvane
