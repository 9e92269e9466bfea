#pragma once

#include "analysis/language.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace torvane {

// A language scorer's letter statistics as the breaker reads them: what a
// letter costs after the letters before it, -log2 of its probability in
// steps of CostStep bits. A cost is never negative, so a partial clear text
// never scores better once more of it is known; that is what lets the
// breaker's search drop whole branches on their cost so far. Whole numbers
// add up the same in any order, and a byte a letter keeps the largest table
// small enough to stay in the processor's cache.
class BreakModel {
  public:
    // Built on first use, once per language, safely from any thread.
    static const BreakModel &of(Language language);

    // The costs of a letter with `context` letters before it (0..3): indexed
    // by the letters (A = 0), the oldest first, in base 26.
    const std::uint8_t *costs(int context) const { return tables_[static_cast<std::size_t>(context)].data(); }

    // The least cost of any letter at `slot` (0..context) of a term with
    // `context` letters before its last: indexed by the other letters, the
    // oldest first, in base 26. What a position not yet filled costs at the
    // very least, whichever wheel goes there.
    const std::uint8_t *leastCosts(int context, int slot) const {
        return least_[static_cast<std::size_t>(context)][static_cast<std::size_t>(slot)].data();
    }

    static constexpr double CostStep = 1.0 / 20;

    // The most a letter costs beyond what a random letter would. The row
    // finder allows 1.5 bits, so that a name dents a row rather than sinking
    // it; the breaker needs the letter pairs English never shows to weigh
    // more, or wrong partial orders, each block at its best of 25 rows, crowd
    // out the right one early in the search. Measured on held-out English
    // (bench/README.md): 8 blocks broke at the first search 18 times in 30
    // with 1.5 bits, 25 with 3, 30 with 5 and with 8; 4 blocks 8 in 12 with
    // 5 and with 8, fewer wrong answers with 5.
    static constexpr double LetterFloor = 5.0;

    // Bits over random letters of a text of `letters` letters that costs `cost`.
    static double bitsOverRandom(std::int64_t cost, std::size_t letters);

  private:
    explicit BreakModel(Language language);
    std::vector<std::uint8_t> tables_[4];
    std::vector<std::uint8_t> least_[4][4];
};

} // namespace torvane
