#pragma once

#include <cstdint>
#include <limits>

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

// The saver's exit status when it could not take on the user it was asked to.
inline constexpr int PrefSaverCannotSwitchUser = 3;

} // namespace torvane::test
