/*
 * Sets up and scores the breaker's problem. makeProblem reads each cipher block against every
 * wheel and lays out, for each block, position and wheel, the clear letter each row would give.
 * scoreOrder adds the model's term costs over those rows, keeps each group's cheapest row, and for
 * short messages takes off a bonus for reading as words. clearTextOf reads the text back at those
 * rows, and orderOf and completed turn a spindle of 0-based wheels into a whole order.
 */
#include "analysis/breakproblem.h"

#include "analysis/breaker.h"

#include <cmath>

namespace torvane::breaking {

namespace {

// Adds one term's cost to the rows of a block, the wheels read from `wheelAt`.
template <typename WheelAt>
void addTerm(const Problem &problem, int block, const Term &term, WheelAt wheelAt, Cost *rows) {
    // A term of context + 1 letters uses the table for that many letters before its last. Each row
    // k gets its own cost from the letters that row gives at the term's positions.
    const int context = term.last - term.first;
    const std::uint8_t *table = problem.model->costs(context);
    std::array<const std::uint8_t *, 4> l{};
    for (int i = 0; i <= context; ++i)
        l[static_cast<std::size_t>(i)] = problem.row(block, term.first + i, wheelAt(term.first + i));
    // One case per term length keeps the index arithmetic fixed inside each row loop. Letters
    // combine oldest first in base 26, the layout BreakModel's tables use.
    switch (context) {
    case 0:
        for (int k = 0; k < kRows; ++k)
            rows[k] += table[l[0][k]];
        break;
    case 1:
        for (int k = 0; k < kRows; ++k)
            rows[k] += table[l[0][k] * 26u + l[1][k]];
        break;
    case 2:
        for (int k = 0; k < kRows; ++k)
            rows[k] += table[(l[0][k] * 26u + l[1][k]) * 26u + l[2][k]];
        break;
    default:
        for (int k = 0; k < kRows; ++k)
            rows[k] += table[((l[0][k] * 26u + l[1][k]) * 26u + l[2][k]) * 26u + l[3][k]];
        break;
    }
}

} // namespace

Problem makeProblem(std::string_view letters, const WheelSet &wheels, bool oneRow, Language language,
                    const std::vector<int> &knownRows) {
    Problem problem;
    const int n = wheels.count();
    problem.positions = n;
    problem.blocks = static_cast<int>(letters.size() / static_cast<std::size_t>(n));
    problem.groups = oneRow ? 1 : problem.blocks;
    // Zero-filled. In required and fixedAt, -1 means no probable-word letter and no known place.
    problem.letters.assign(static_cast<std::size_t>(problem.blocks * n * n) * kRowStride, 0);
    problem.required.assign(static_cast<std::size_t>(problem.blocks * n), -1);
    problem.fixedAt.assign(static_cast<std::size_t>(n), -1);
    problem.model = &BreakModel::of(language);
    // Only messages of ShortBlocks blocks or fewer are also read as words. Leaving words null
    // turns that reading off in scoreOrder.
    if (problem.blocks <= BreakVerdict::ShortBlocks)
        problem.words = &WordReader::of(language);
    for (int b = 0; b < problem.blocks; ++b)
        for (int p = 0; p < n; ++p) {
            const int cipher = letters[static_cast<std::size_t>(b * n + p)] - 'A';
            for (int w = 0; w < n; ++w) {
                const std::string_view wheel = wheels.wheel(w + 1);
                // Wheels are numbered from 1 in the set and from 0 here; at is where the cipher
                // letter stands on that wheel.
                const int at = wheels.indexOf(w + 1, cipher);
                // problem.row gives a read-only view, so the problem's own storage is written
                // through const_cast while it is being built.
                auto *row = const_cast<std::uint8_t *>(problem.row(b, p, w));
                // A block whose row is known reads the same at every row: the
                // clear row, that many presses down from the cipher block.
                const int known = knownRows.empty() ? 0 : RowCount - knownRows[static_cast<std::size_t>(b)];
                for (int k = 0; k < kRows; ++k)
                    row[k] = static_cast<std::uint8_t>(
                        wheel[static_cast<std::size_t>((at + (known ? known : k + 1)) % RowCount)] - 'A');
            }
        }
    return problem;
}

std::int64_t scoreOrder(const Problem &problem, const Spindle &spindle, std::vector<int> *groupRows) {
    auto wheelAt = [&](int p) { return static_cast<int>(spindle[static_cast<std::size_t>(p)]); };
    std::int64_t total = 0;
    std::vector<int> ownRows;
    // The word reading needs each group's best row, so a local vector is used when the caller asks
    // for none.
    if (!groupRows && problem.words)
        groupRows = &ownRows;
    if (groupRows)
        groupRows->assign(static_cast<std::size_t>(problem.groups), 0);
    for (int g = 0; g < problem.groups; ++g) {
        // With oneRow there is a single group for all blocks. Their costs then share one row
        // array, so the best row is one row for every block.
        Cost rows[kRowStride] = {};
        for (int b = problem.firstBlock(g); b < problem.endBlock(g); ++b) {
            for (int last = 0; last < problem.positions; ++last)
                addTerm(problem, b, termEnding(last), wheelAt, rows);
            for (int p = 0; p < problem.positions; ++p) {
                const int letter = problem.required[static_cast<std::size_t>(b * problem.positions + p)];
                if (letter >= 0)
                    applyCheck(problem, {b, static_cast<std::uint8_t>(letter)}, p, wheelAt(p), rows);
            }
        }
        // A best at or above kDead ends scoring with kDead, skipping the remaining groups and the
        // word reading.
        const Cost best = bestOf(rows);
        if (best >= kDead)
            return kDead;
        if (groupRows)
            (*groupRows)[static_cast<std::size_t>(g)] =
                static_cast<int>(std::find(rows, rows + kRows, best) - rows);
        total += best;
    }
    if (problem.words) {
        // The clear text as the receiver reads it, block after block, words
        // running on across the blocks' edges.
        std::vector<std::uint8_t> text;
        text.reserve(static_cast<std::size_t>(problem.blocks * problem.positions));
        for (int b = 0; b < problem.blocks; ++b) {
            // Per-block groups give each block its own row; with oneRow every block is read at
            // group 0's row.
            const int row = (*groupRows)[static_cast<std::size_t>(problem.groups == problem.blocks ? b : 0)];
            for (int p = 0; p < problem.positions; ++p)
                text.push_back(problem.row(b, p, wheelAt(p))[row]);
        }
        // The word gain, in bits, is turned into cost steps and subtracted. A gain of 10 bits
        // takes off 200 steps, so a short message's total can fall below its letter cost alone.
        total -= std::llround(problem.words->gain(text.data(), text.size()) / BreakModel::CostStep);
    }
    return total;
}

std::string clearTextOf(const Problem &problem, const Spindle &spindle) {
    std::vector<int> rows;
    // Called only to get the rows; the returned cost is not used.
    scoreOrder(problem, spindle, &rows);
    std::string text;
    for (int b = 0; b < problem.blocks; ++b) {
        const int row = rows[static_cast<std::size_t>(problem.groups == problem.blocks ? b : 0)];
        for (int p = 0; p < problem.positions; ++p)
            text += static_cast<char>('A' + problem.row(b, p, spindle[static_cast<std::size_t>(p)])[row]);
    }
    return text;
}

WheelOrder orderOf(const Spindle &spindle, int positions) {
    WheelOrder order(static_cast<std::size_t>(positions));
    // The spindle holds 0-based wheels; a WheelOrder counts them from 1.
    for (std::size_t p = 0; p < order.size(); ++p)
        order[p] = spindle[p] + 1;
    return order;
}

Spindle completed(const Spindle &partial, const Problem &problem) {
    const int positions = problem.positions;
    Spindle spindle = partial;
    // Known places overwrite whatever the partial order put there, before the used wheels are
    // counted.
    for (int p = 0; p < positions; ++p)
        if (problem.isFixed(p))
            spindle[static_cast<std::size_t>(p)] =
                static_cast<std::int8_t>(problem.fixedAt[static_cast<std::size_t>(p)]);
    // Only the first `positions` entries are looked at or filled.
    const auto filled = spindle.begin() + positions;
    WheelMask used = 0;
    for (auto w = spindle.begin(); w != filled; ++w)
        if (*w >= 0)
            used |= WheelMask{1} << *w;
    int next = 0;
    // Empty places (-1) get the unused wheels in ascending order, left to right. Example: with 4
    // positions, {2, -1, 0, -1} becomes {2, 1, 0, 3}.
    for (auto w = spindle.begin(); w != filled; ++w) {
        if (*w >= 0)
            continue;
        while (used & (WheelMask{1} << next))
            ++next;
        *w = static_cast<std::int8_t>(next);
        used |= WheelMask{1} << next;
    }
    return spindle;
}

} // namespace torvane::breaking
