#pragma once

#include "analysis/beam.h"
#include "analysis/breakcontrol.h"
#include "analysis/breakplan.h"
#include "analysis/breakproblem.h"
#include "analysis/workers.h"

#include <cstddef>
#include <vector>

namespace torvane::breaking {

// One search: fills the spindle in the plan's order, keeping the `width`
// best partial orders after every position. The beam it ends with holds
// whole orders when the plan ran to its end; a search that was stopped
// returns the partial orders it had.
struct SearchEnd {
    Beam beam;
    bool complete = false;
    // No order at all fits the probable words: the beam ran empty before
    // any partial order was dropped for its cost.
    bool nothingFits = false;
};

SearchEnd search(const Problem &problem, const Plan &plan, std::size_t width, Workers &workers,
                 Control &control, SpareBeams &spare);

} // namespace torvane::breaking
