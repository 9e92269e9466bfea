#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace torvane {

// The English scorer's letter statistics as the breaker reads them: what a
// letter costs after the letters before it, -log2 of its probability in
// steps of CostStep bits. A cost is never negative, so a partial clear text
// never scores better once more of it is known; that is what lets the
// breaker's search drop whole branches on their cost so far. A letter costs
// at most EnglishScorer::LetterFloor bits more than a random letter would, as
// in the row finder, so that a name or a rare word dents a clear text instead
// of sinking it. Whole numbers add up the same in any order, and a byte a
// letter keeps the largest table small enough to stay in the processor's
// cache.
class BreakModel {
  public:
    static const BreakModel &instance();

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

    static constexpr double CostStep = 1.0 / 40;

    // Bits over random letters of a text of `letters` letters that costs `cost`.
    static double bitsOverRandom(std::int64_t cost, std::size_t letters);

  private:
    BreakModel();
    std::vector<std::uint8_t> tables_[4];
    std::vector<std::uint8_t> least_[4][4];
};

} // namespace torvane
