#pragma once

#include "analysis/breakproblem.h"

#include <vector>

namespace torvane::breaking {

// One position filled, with the terms whose letters are all known once it is
// and the probable-word letters it must show.
struct Step {
    int position = 0;
    std::vector<Term> terms;
    std::vector<Check> checks;
    WheelMask allowed = ~WheelMask{0}; // the wheels that may go at the position
};
using Plan = std::vector<Step>;

// The order positions are filled in: each of 0..N-1 once.
using FillOrder = std::vector<int>;

Plan makePlan(const FillOrder &fillOrder, const Required &required, int blocks);

FillOrder leftToRight(int positions);

// Outwards from the positions given first: each next position is the free
// one nearest to a filled one, the right-hand one first on a tie, so that
// the filled stretches grow and their letters can be scored as soon as
// possible.
FillOrder outwardsFrom(const std::vector<int> &seeds, int positions);

// A plan for the problem's known places too: each step may only put a wheel
// that belongs there.
Plan planFor(const Problem &problem, const FillOrder &fillOrder, const Required &required);

} // namespace torvane::breaking
