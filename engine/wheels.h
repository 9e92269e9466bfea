#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace torvane {

inline constexpr int WheelCount = 24;
inline constexpr int LettersPerWheel = 26;

// The 24 wheel alphabets, wheel 1 first. They are the cypher's key material:
// every copy of the program must carry exactly these, or copies cannot read
// each other's messages. Never change them.
const std::array<std::string_view, WheelCount> &wheelAlphabets();

// "1" to "24": the wheel list's rows in the order Sort gives them.
std::vector<std::string> wheelNumberTexts();

} // namespace torvane
