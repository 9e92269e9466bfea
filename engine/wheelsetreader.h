#pragma once

#include "engine/wheelset.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace torvane {

// A wheel set file is a few hundred bytes; anything over this is not one and
// is refused before it is read.
inline constexpr std::uintmax_t WheelSetMaxBytes = 64 * 1024;

// A wheel set read from text, or the one-line reason it could not be read.
struct WheelSetReading {
    std::optional<WheelSet> set;
    std::string error; // empty when set is set
};

// Reads a wheel set in the form `torvane-cli wheels` prints and
// WheelSet::canonicalText() writes: a line "N LETTERS" (the wheel number,
// one blank, the wheel's 26 letters) for every wheel, the wheels in any order.
// The highest number given is the number of wheels the set has, and every
// number from 1 to it must be given. Lines that
// start with '#' and lines of nothing but blanks are skipped; letters may be
// in either case; lines end in LF or CR LF. Anything else is refused, the
// first fault in the text with one of these messages:
//   line 9: "7 ABC" is not a wheel line       not a number, one blank and at
//                                             least 13 letters (the line
//                                             quoted, shortened when long)
//   line 1: 0 is not a wheel number
//   line 30: 37 is not a wheel number (a set has at most 36 wheels)
//   wheel 7: 25 letters, 26 needed
//   wheel 7: Q appears twice                  the first letter seen again
//                                             ("appears 3 times" and so on)
//   wheel 3 is given twice                    a second line for a wheel
//   4 wheels: a set needs 5 to 36             the highest number given is
//                                             under FewestWheels
//   wheel 12 is missing                       the first wheel no line gives
//   no wheel lines                            nothing but blanks and comments
//   <size message>                            more than WheelSetMaxBytes
WheelSetReading readWheelSet(std::string_view text);

// The reason a wheel set file of this many bytes is refused unread, or an
// empty text when its size is fine.
std::string wheelSetSizeError(std::uintmax_t bytes);

// Reads a wheel set file. A file over WheelSetMaxBytes is refused from its
// size before any of it is read, and never more than that many bytes (and
// one) are read, even from a file that grows meanwhile or has no size.
WheelSetReading readWheelSetFile(const std::filesystem::path &path);

} // namespace torvane
