#pragma once

#include "analysis/rowranking.h"
#include "engine/randomgenerator.h"

#include <string>
#include <string_view>

namespace torvane {

// What the receiver's row finder will make of a row the sender sends.
struct SendCheck {
    RowRanking ranking;  // the receiver's ranking, rows counted from the cipher row
    int messageRow = 0;  // the row the message is on, counted the same way
    bool picked = false; // the best row is the message row
    bool sure = false;   // picked, and the margin is sure
};

// messageRow: the letters on the display row as sent, one for each wheel
// (typed letters and fill, either case); presses: the up presses from it to
// the cipher row, 1..25. The receiver sets the cipher row, so the message is
// 26 - presses up presses from there. Throws std::invalid_argument for a row
// of any other length or an order that is not one of the set's.
SendCheck checkSend(const WheelOrder &order, std::string_view messageRow, int presses,
                    const WheelSet &wheels = WheelSet::standard(), LanguageChoice languages = {});

// A fill for the typed letters that the receiver's finder is sure of.
struct FillSearch {
    std::string row;   // typed letters in capitals, then the fill: a letter for each wheel
    bool sure = false; // false when no fill tried made the row sure
    int tries = 0;
};

// Keeps the typed letters (letters only, case folded, as many as there are
// wheels) and draws
// new fill letters, each A-Z equally likely, until the finder is sure of the
// row (and, with needReadable, the row reads as its language too) or maxTries
// fills have been tried; then the best fill found is kept. Very short
// messages may have no sure fill at all. The last block of a long message
// needs no language of its own: the blocks before it vouch for the wheel
// order. `languages`: those the receiver reads in.
FillSearch findSureFill(const WheelOrder &order, std::string_view typed, RandomGenerator &random,
                        int maxTries = 200, bool needReadable = true,
                        const WheelSet &wheels = WheelSet::standard(), LanguageChoice languages = {});

} // namespace torvane
