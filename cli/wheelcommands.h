#pragma once

#include "engine/wheelset.h"

#include <optional>
#include <string>

namespace torvane::cli {

// The wheel set a command works with: the one in the file --wheels names, or
// the standard set without it. Throws UsageError ("wheel set: " and the
// reader's one-line reason) for a file that is missing or not a wheel set.
WheelSet chosenWheelSet(const std::optional<std::string> &file);

// `wheels`: the set in its text form, 24 lines "N LETTERS".
int printWheels(const WheelSet &wheels);

// `fingerprint`: the set's fingerprint, "xxxx xxxx xxxx xxxx".
int printFingerprint(const WheelSet &wheels);

// `make-wheels`: a new set, at random or from the passphrase on standard
// input, in its text form after a "# fingerprint ..." comment line, so that
// the output is a wheel set file as it stands and its maker can read the
// fingerprint to the other side without running `fingerprint` on it.
int makeWheels(bool fromPassphrase);

} // namespace torvane::cli
