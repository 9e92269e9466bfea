#pragma once

#include "engine/wheelset.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>

namespace torvane::test {

// The positions the saver writes in turn: a short line and the longest one,
// so a file cut off anywhere cannot pass for a whole one.
struct SavedPosition {
    std::int32_t top;
    std::int32_t left;
};
inline constexpr SavedPosition savedPositions[2] = {
    {1, 2},
    {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min() + 1},
};

// The saver's exit status when it could not take on the user it was asked to,
// or limit its files' size.
inline constexpr int PrefSaverCannotSwitchUser = 3;

// Two wheel sets of one's own: the standard set's wheels turned by `turn`
// letters each, so each is a set the store keeps in a file.
inline WheelSet savedWheelSet(int turn) {
    const int count = WheelSet::standard().count();
    std::vector<std::string> letters(static_cast<std::size_t>(count));
    WheelSet::Alphabets alphabets(letters.size());
    for (int n = 1; n <= count; ++n) {
        std::string &wheel = letters[std::size_t(n - 1)];
        wheel = WheelSet::standard().wheel(n);
        std::rotate(wheel.begin(), wheel.begin() + 1 + turn, wheel.end());
        alphabets[std::size_t(n - 1)] = wheel;
    }
    return WheelSet(alphabets);
}
inline const QString savedWheelSetName = QStringLiteral("club wheels.txt");

// Two remembered languages of different lengths.
inline constexpr const char *savedLanguages[2] = {"fr", "de-1901"};

} // namespace torvane::test
