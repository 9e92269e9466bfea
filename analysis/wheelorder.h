#pragma once

#include "engine/wheelset.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvane {

// The wheel on the spindle at each position: order[0] is position 1. A valid
// order holds each of the wheel numbers 1..N once, N being the number of
// wheels in the set (and so the order's length).
using WheelOrder = std::vector<int>;

// A wheel order read from text, or the one-line reason it could not be read.
struct WheelOrderReading {
    std::optional<WheelOrder> order;
    std::string error; // empty when order is set
};

// Reads an order of `count` wheels (the standard set's number unless told) as
// people type or paste it: "5-1-2-...-24", numbers
// separated by blanks, commas, semicolons, hyphens, dashes or line breaks, or
// a copy of the wheel sequence field with words around it ("Wheel order:
// 5-1-...-24, thanks"). The order is the longest stretch of numbers joined
// only by such separators; anything else ends a stretch, and text before and
// after it is ignored.
//
// Of several faults the first in this list is reported, so that the message
// names what to fix first and never guesses at what was meant:
// (shown for count = 24):
//   "25 is not a wheel number"     a number outside 1..count (the first in the text)
//   "24 wheels needed, 25 given"   more than count numbers
//   "17 appears twice"             a number given more than once (the first to
//                                  repeat; "appears 3 times" and so on beyond two)
//   "3 is missing"                 exactly one wheel left out of count - 1 numbers
//   "24 wheels needed, 20 given"   fewer than count numbers otherwise
WheelOrderReading parseWheelOrder(std::string_view text, int count = WheelSet::standard().count());

// The order as the wheel sequence field shows it: "5-1-2-...-24".
std::string formatWheelOrder(const WheelOrder &order);

// Whether the order is one of a set's: FewestWheels to MostWheels numbers,
// each wheel 1..N exactly once, N being its length.
bool isWheelOrder(const WheelOrder &order);

// Wheels 1..count in numeric order.
WheelOrder sortedWheelOrder(int count = WheelSet::standard().count());

} // namespace torvane
