#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace torvane {

inline constexpr int LettersPerWheel = 26;
// A wheel set carries this many wheels at the fewest and at the most: fewer
// than five is hardly a cypher, and the eighteenth-century original had 36.
inline constexpr int FewestWheels = 5;
inline constexpr int MostWheels = 36;

// The standard set's wheel alphabets, wheel 1 first. They are the cypher's key
// material: every copy of the program must carry exactly these, or copies
// cannot read each other's messages. Never change them.
const std::array<std::string_view, 24> &wheelAlphabets();

// The alphabets of the U.S. Army's M-94 discs as published, disc 1 (B) first;
// disc n is the one whose letter after A is the n-th letter after A. Never
// change them either: they are the record, not a choice.
const std::array<std::string_view, 25> &m94Alphabets();

// "1" to "count": the wheel list's rows in the order Sort gives them.
std::vector<std::string> wheelNumberTexts(int count);

} // namespace torvane
