#pragma once

#include "engine/wheels.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace torvane {

// A wheel order from a key word, or the one-line reason there is none.
struct KeyWordOrder {
    std::optional<std::array<int, WheelCount>> order; // order[0] is the wheel at position 1
    std::string error;                                // empty when order is set
};

// The wheel order a key word gives, the way it was done by hand: keep the
// letters A-Z of the word (either case; everything else is dropped), repeat
// them to 24 letters (a longer word is cut to its first 24), and give each
// position the rank of its letter among the 24, A before B, equal letters
// ranked left to right. "THESTRIPCIPHER" gives 21-6-3-19-22-16-9-13-1-10-14-
// 7-4-17-23-8-5-20-24-18-11-15-2-12. A word without letters is refused.
KeyWordOrder wheelOrderFromKeyWord(std::string_view word);

} // namespace torvane
