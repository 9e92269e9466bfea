#pragma once

#include "engine/wheelset.h"

#include <string>

namespace torvane {

// A short name of a wheel set that two people can read to each other to make
// sure they hold the same set: the first 8 bytes of the BLAKE2b-256 hash of
// the set's canonical text, in hex, four groups of four digits
// ("1a2b 3c4d 5e6f 7a8b"). Any change to any wheel changes it.
std::string wheelSetFingerprint(const WheelSet &wheels);

} // namespace torvane
