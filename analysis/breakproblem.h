#pragma once

#include "analysis/breakmodel.h"
#include "analysis/cylinder.h"
#include "analysis/language.h"
#include "analysis/wheelorder.h"
#include "analysis/wordreader.h"
#include "engine/wheelset.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The pieces of the breaker (analysis/breaker.h) that its files share.
namespace torvane::breaking {

// A block's clear row is 1..25 up presses from its cipher row; the cipher row
// itself is never sent.
constexpr int kRows = RowCount - 1;
constexpr std::size_t kRowStride = 32;
using Cost = std::int32_t;
// The cost of a row a probable word rules out: beyond any real one, with room
// for the costs still added to it.
constexpr Cost kDead = Cost{1} << 29;

// The wheel (0..N-1) at each of the N positions, -1 while empty; room for the
// largest set, the positions past the N-th always empty.
using Spindle = std::array<std::int8_t, MostWheels>;
// Bit w set: wheel w + 1 is on the spindle.
using WheelMask = std::uint64_t;
static_assert(MostWheels <= 64, "a wheel per bit");

// One letter's part of the score: the letter at position `last` after the
// letters from `first` on (at most three) as its context.
struct Term {
    int first = 0;
    int last = 0;
};

// A letter a probable word puts at this position of a block.
struct Check {
    int block = 0;
    std::uint8_t letter = 0;
};

// Letters fixed by probable words: required[block * N + position], -1 where free.
using Required = std::vector<int>;

inline Term termEnding(int last) {
    return {std::max(0, last - 3), last};
}

// What the search works on: for every block, position, wheel and row, the
// clear letter, so that scoring a step is a look-up.
struct Problem {
    int positions = 0; // the set's wheels: positions on the spindle, letters of a block
    int blocks = 0;
    int groups = 0; // blocks, or 1 when every block shares one row
    std::vector<std::uint8_t> letters;
    Required required; // from probable words of known place
    // The wheel (0..N-1) known to stand at each position, -1 where free, and
    // those wheels' bits, so that they go nowhere else.
    std::vector<int> fixedAt;
    WheelMask fixedWheels = 0;
    const BreakModel *model = nullptr;
    // A short message's whole orders are read as words too (see
    // BreakVerdict); null for longer ones.
    const WordReader *words = nullptr;

    bool isFixed(int position) const { return fixedAt[static_cast<std::size_t>(position)] >= 0; }
    WheelMask allowedAt(int position) const {
        return isFixed(position) ? WheelMask{1} << fixedAt[static_cast<std::size_t>(position)] : ~fixedWheels;
    }

    const std::uint8_t *row(int block, int position, int wheel) const {
        const auto n = static_cast<std::size_t>(positions);
        return &letters[((static_cast<std::size_t>(block) * n + static_cast<std::size_t>(position)) * n +
                         static_cast<std::size_t>(wheel)) *
                        kRowStride];
    }
    int firstBlock(int group) const { return groups == blocks ? group : 0; }
    int endBlock(int group) const { return groups == blocks ? group + 1 : blocks; }
};

// `knownRows`: empty, or each block's row (up presses from its clear row to
// its cipher row, 1..25), every row of a block then reading as that one.
Problem makeProblem(std::string_view letters, const WheelSet &wheels, bool oneRow, Language language,
                    const std::vector<int> &knownRows = {});

// Rules out every row of a block that does not show the check's letter.
inline void applyCheck(const Problem &problem, const Check &check, int position, int wheel, Cost *rows) {
    const std::uint8_t *l = problem.row(check.block, position, wheel);
    for (int k = 0; k < kRows; ++k)
        if (l[k] != check.letter)
            rows[k] = kDead;
}

inline Cost bestOf(const Cost *rows) {
    Cost best = kDead;
    for (int k = 0; k < kRows; ++k)
        best = std::min(best, rows[k]);
    return best;
}

// A whole order's cost (every group at its best row, less what its clear
// text gains read as words when the problem reads words) and each group's
// row (0..24, the first on a tie); kDead or more when a probable word of
// known place fits no row of some block.
std::int64_t scoreOrder(const Problem &problem, const Spindle &spindle,
                        std::vector<int> *groupRows = nullptr);

// The clear text under a whole order, every group at its best row.
std::string clearTextOf(const Problem &problem, const Spindle &spindle);

// The wheel order a whole spindle of `positions` wheels holds, wheels
// numbered from 1.
WheelOrder orderOf(const Spindle &spindle, int positions);

// A whole order from a search stopped part way: its best partial order with
// the known places filled and the wheels left over in numeric order. A
// guess, never sure.
Spindle completed(const Spindle &partial, const Problem &problem);

} // namespace torvane::breaking
