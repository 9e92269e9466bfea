#pragma once

#include "engine/wheels.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvane {

// A wheel order from a key word, or the one-line reason there is none.
struct KeyWordOrder {
    std::optional<std::vector<int>> order; // order[0] is the wheel at position 1
    std::string error;                     // empty when order is set
};

// The wheel order a key word gives, the way it was done by hand: keep the
// letters A-Z of the word (either case; everything else is dropped), repeat
// them to `count` letters, one per wheel (a longer word is cut to its first
// `count`), and give each position the rank of its letter among them, A
// before B, equal letters ranked left to right. With 24 wheels
// "THESTRIPCIPHER" gives 21-6-3-19-22-16-9-13-1-10-14-7-4-17-23-8-5-20-24-18-
// 11-15-2-12; with 25, 22-6-3-20-23-17-9-13-1-10-14-7-4-18-24-8-5-21-25-19-
// 11-15-2-12-16. A word without letters is refused.
KeyWordOrder wheelOrderFromKeyWord(std::string_view word, int count);

} // namespace torvane
