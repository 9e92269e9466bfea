#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvane {

// A wheel known (or guessed) to stand at a place on the spindle, both
// counted from 1 as the wheel sequence shows them.
struct KnownPlace {
    int place = 0;
    int wheel = 0;
    bool operator==(const KnownPlace &) const = default;
};

// Known places as people write them: PLACE:WHEEL pairs with blanks or
// commas between them ("3:17 9:2"), each number from 1 to `wheels`, the
// number of wheels in the set, no place and no wheel given twice. Nothing,
// with `error` saying which pair and why, when they do not read.
std::optional<std::vector<KnownPlace>> readKnownPlaces(std::string_view text, int wheels, std::string &error);

// Why known places cannot be used with a set of `wheels` wheels (a number
// out of range, a place or wheel given twice), or nothing when they can.
std::string knownPlacesError(const std::vector<KnownPlace> &places, int wheels);

} // namespace torvane
