#pragma once

#include "analysis/wheelorder.h"
#include "engine/wheelset.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace torvane {

// A clear row and the cipher row it was stepped to, under one wheel order;
// each pair may be at a row distance of its own. Either case, a letter for
// each wheel of the set.
struct KnownPair {
    std::string plain;
    std::string cipher;
};

struct OrderRecovery {
    std::vector<WheelOrder> orders; // every order consistent with all pairs, up to the cap
    bool capped = false;            // there are more than were returned
    std::string error;              // one line when a pair is not two whole rows of letters
};

// Finds every wheel order under which each plain text, stepped by one
// distance of 1..25 up presses, gives its cipher text. At each position a pair
// allows only the wheels on which the two letters lie that distance apart;
// orders are the ways of giving every position an allowed wheel, each wheel
// once. Two pairs nearly always leave one order.
// Under the given wheel set (by default the standard one).
OrderRecovery recoverOrders(std::span<const KnownPair> pairs, std::size_t maxOrders,
                            const WheelSet &wheels = WheelSet::standard());

} // namespace torvane
