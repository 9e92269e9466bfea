#pragma once

#include "engine/wheelset.h"

#include <optional>
#include <string>

namespace torvane::cli {

// The wheel set a command works with: the built-in set --set names
// ("standard" or "m94", either case), the one in the file --wheels names, or
// the standard set without either. Throws UsageError for both at once, a
// name that is no built-in set, and a file that is missing or not a wheel
// set ("wheel set: " and the reader's one-line reason).
WheelSet chosenWheelSet(const std::optional<std::string> &name, const std::optional<std::string> &file);

// The number of wheels --count gives. Throws UsageError for anything but
// digits and for a number no set can have ("4 wheels: a set needs 5 to 36").
int wheelCountIn(const std::string &text);

// `wheels`: the set in its text form, a line "N LETTERS" per wheel.
int printWheels(const WheelSet &wheels);

// `fingerprint`: the set's fingerprint, "xxxx xxxx xxxx xxxx".
int printFingerprint(const WheelSet &wheels);

// `make-wheels`: a new set of `count` wheels, at random or from the
// passphrase on standard input, in its text form after a "# fingerprint ..."
// comment line, so that the output is a wheel set file as it stands and its
// maker can read the fingerprint to the other side without running
// `fingerprint` on it.
int makeWheels(bool fromPassphrase, int count);

} // namespace torvane::cli
