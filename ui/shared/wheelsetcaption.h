#pragma once

#include "engine/wheelset.h"

#include <QString>

namespace torvane {

// The wheel set in use as the windows name it where the user works: its name
// and its fingerprint ("made at random, fingerprint 1a2b 3c4d 5e6f 7a8b"), so
// that a message made with other wheels is not read with these unnoticed. A
// set the program carries goes by its own name ("M-94") whatever file it came
// from.
QString wheelSetCaption(const WheelSet &set, const QString &name);

} // namespace torvane
