#pragma once

#include "analysis/knownplace.h"
#include "analysis/language.h"
#include "analysis/probableword.h"
#include "analysis/wheelorder.h"
#include "engine/wheelset.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvane {

// Where the breaker has got to; reported from the thread that called
// breakMessage, after every position of the spindle it fills.
struct BreakProgress {
    int attempt = 0;            // 1 for the first search; every restart adds one
    int positionsFilled = 0;    // 0..N (the number of wheels) in the current search
    std::size_t beamWidth = 0;  // partial orders the current search keeps
    double seconds = 0;         // since the start
    std::optional<double> best; // the best whole order's score so far, bits
    // That order and its clear text (every block at its best row), once a
    // search has ended; they change only when a better order is found.
    std::optional<WheelOrder> bestOrder;
    std::string bestClearText;
    Language language = Language::English; // the language being tried
};

struct BreakOptions {
    std::vector<ProbableWord> words;
    // Wheels known to stand at places: every order tried keeps them there.
    // An order that reads clearly better with them moved ends the break with
    // nothing fits, as a probable word no order agrees with does.
    std::vector<KnownPlace> fixed;
    // Every block stepped by the same number of presses, as when a sender
    // never turns to a new row; much stronger, and wrong for messages that
    // step each block to a row of its own.
    bool oneRow = false;
    // Each block's row when the sender gave them: up presses from its clear
    // row to its cipher row, 1..25, one for every block (as encipherMessage's
    // presses and a challenge's Rows); each block is then read at that row
    // alone. Empty: unknown, each block at its best row.
    std::vector<int> rows;
    double seconds = 60; // the time allowed; the search stops earlier once it is sure
    int threads = 1;     // 1 or more
    std::uint64_t seed = 1;
    // Partial orders kept per position in the first search; 0 picks a width
    // from the number of blocks. Wider is slower and finds more.
    std::size_t beamWidth = 0;
    const std::atomic<bool> *cancel = nullptr; // set it to stop early; may be null
    std::function<void(const BreakProgress &)> progress;
    const WheelSet *wheels = nullptr; // null: the standard set
    // The language of the clear text, or none to try every language: each
    // one's first round in turn (at most a fifth of a minute, or of the time
    // allowed if longer, so that a shorter time only stops sooner), then the
    // rest of the time, half to the language that read best and the rest
    // shared among the others, until one is sure. Stopped or out of time,
    // the answer is the order that read best in any language tried.
    LanguageChoice languages;
};

// A whole wheel order and how well the cipher reads under it.
struct ScoredOrder {
    WheelOrder order{};
    double score = 0; // bits over random letters, every block at its best row
};

struct BreakResult {
    std::string error;  // one line for input the breaker cannot work on; nothing else is set
    bool found = false; // a whole order was reached (false only when stopped very early)
    WheelOrder order{};
    std::vector<int> presses;           // per block, up presses from the cipher block to its clear row, 1..25
    std::string clearText;              // the blocks' clear rows, one after the other
    double score = 0;                   // bits over random letters (and as words: see BreakVerdict)
    double bitsPerLetter = 0;           // score over the letters of the message
    double margin = 0;                  // bits the order leads the best other order found by
    bool sure = false;                  // see BreakVerdict
    std::vector<ScoredOrder> runnersUp; // the next-best distinct orders found, best first
    int attempts = 0;                   // searches run
    double seconds = 0;
    bool cancelled = false;
    bool outOfTime = false;   // stopped by the time allowed before it was sure
    bool nothingFits = false; // no wheel order puts the probable words where they were said to stand,
                              // or the known places where they were said to be
    Language language = Language::English; // the language the clear text was read in
};

// What makes a broken order sure, measured on held-out English
// (bench/README.md, "Breaking a message"): the clear text reads as English
// throughout and no other order the search met comes close. Random letters
// reach neither.
struct BreakVerdict {
    static constexpr double EnglishBitsPerLetter = 1.0;
    static constexpr double SureMargin = 12.0;
    // A message of ShortBlocks blocks or fewer is read as words as well as
    // letter by letter, and its score is the sum of the two readings: a few
    // dozen letters leave wrong orders that read as well as the message
    // letter by letter, but not as words. A sure answer then reads at
    // WordsBitsPerLetter, above what wrong orders of held-out English
    // reached (2.95) and random letters of three blocks (1.65, every
    // language tried). Two blocks leave an order more freedom per letter:
    // random letters read at up to 2.68 there, so the bar is higher.
    static constexpr int ShortBlocks = 3;
    static constexpr double WordsBitsPerLetter = 3.0;
    static constexpr double TwoBlocksBitsPerLetter = 3.3;
    // What a sure answer of `blocks` blocks reads at, bits a letter.
    static constexpr double bitsPerLetterFor(int blocks) {
        return blocks <= 2             ? TwoBlocksBitsPerLetter
               : blocks <= ShortBlocks ? WordsBitsPerLetter
                                       : EnglishBitsPerLetter;
    }
};

// Finds the wheel order of a cipher text with no key: the letters of
// `cipher` (anything else is ignored) must be whole blocks, a letter for each
// wheel of the set, two blocks or more, each stepped from its clear row to a row of its own (or all to the
// same row with options.oneRow). The same seed, thread count and time give
// the same result, bar a search cut short by the clock.
//
// The search fills the spindle one position at a time and keeps the best
// partial orders, each scored by every block at its best row so far; a
// search that does not end sure is run again from the middle of the spindle
// outwards, then with more partial orders kept. Probable words fix letters of
// the clear text: the search starts from the orders and rows that put them
// there, at their place or, for a word of unknown place, at every place in
// turn.
BreakResult breakMessage(std::string_view cipher, const BreakOptions &options = {});

// What a count of cipher letters that is not whole blocks of `blockLetters`
// (the number of wheels) lacks or has over: "49 letters: 23 letters missing
// for 3 whole blocks of 24, or 1 extra over 2 blocks". The command line and
// the Break window say it alike.
std::string notWholeBlocks(std::size_t letters, int blockLetters);

// The score breakMessage gives a cipher text under a given order (bits over
// random letters, each block at its best row; every block at one row with
// `oneRow`), to compare an order found with another; nothing when the
// cipher is not whole blocks or the order is not one of the set's.
std::optional<double> scoreBrokenOrder(std::string_view cipher, const WheelOrder &order, bool oneRow = false,
                                       const WheelSet &wheels = WheelSet::standard(),
                                       Language language = Language::English);

} // namespace torvane
