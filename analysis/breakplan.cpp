/*
 * Turns a fill order into the breaker's plan, one step per position in fill order. Each step lists
 * the terms its position completes and the probable-word letters each block must show there.
 * planFor adds the wheels allowed at each position. leftToRight and outwardsFrom make the fill
 * orders themselves.
 */
#include "analysis/breakplan.h"

#include <cstdlib>

namespace torvane::breaking {

Plan makePlan(const FillOrder &fillOrder, const Required &required, int blocks) {
    const int positions = static_cast<int>(fillOrder.size());
    Plan plan;
    std::vector<bool> filled(fillOrder.size());
    for (int position : fillOrder) {
        filled[static_cast<std::size_t>(position)] = true;
        Step step;
        step.position = position;
        // Only terms that end at this position, or up to three places to its right, and that
        // contain it can be completed now. A term is added at the step that fills its last missing
        // letter, never before.
        for (int last = position; last < std::min(positions, position + 4); ++last) {
            const Term term = termEnding(last);
            if (term.first > position)
                continue;
            bool complete = true;
            for (int p = term.first; p <= term.last; ++p)
                complete = complete && filled[static_cast<std::size_t>(p)];
            if (complete)
                step.terms.push_back(term);
        }
        for (int b = 0; b < blocks; ++b) {
            // required holds one letter per block and position, with -1 where no probable word
            // sets one.
            const int letter = required[static_cast<std::size_t>(b * positions + position)];
            if (letter >= 0)
                step.checks.push_back({b, static_cast<std::uint8_t>(letter)});
        }
        plan.push_back(std::move(step));
    }
    return plan;
}

FillOrder leftToRight(int positions) {
    FillOrder order(static_cast<std::size_t>(positions));
    for (int p = 0; p < positions; ++p)
        order[static_cast<std::size_t>(p)] = p;
    return order;
}

FillOrder outwardsFrom(const std::vector<int> &seeds, int positions) {
    FillOrder order(static_cast<std::size_t>(positions));
    std::vector<bool> filled(order.size());
    std::size_t n = 0;
    // Seeds come first, in their given order; a repeated seed is kept once.
    for (int p : seeds) {
        if (!filled[static_cast<std::size_t>(p)]) {
            filled[static_cast<std::size_t>(p)] = true;
            order[n++] = p;
        }
    }
    while (n < order.size()) {
        int pick = -1, pickDistance = positions + 1;
        for (int p = 0; p < positions; ++p) {
            if (filled[static_cast<std::size_t>(p)])
                continue;
            int distance = positions + 1;
            for (int q = 0; q < positions; ++q)
                if (filled[static_cast<std::size_t>(q)])
                    distance = std::min(distance, std::abs(p - q));
            // A right-hand neighbour of a filled stretch completes a term at once.
            const bool right = p > 0 && filled[static_cast<std::size_t>(p - 1)];
            // Doubling the distance lets the right-neighbour bonus settle ties only. The strict <
            // keeps the lowest position among equal ranks. Example: 5 positions seeded at 2 fill
            // in the order 2, 3, 4, 1, 0.
            const int rank = 2 * distance - (right ? 1 : 0);
            if (rank < pickDistance) {
                pickDistance = rank;
                pick = p;
            }
        }
        filled[static_cast<std::size_t>(pick)] = true;
        order[n++] = pick;
    }
    return order;
}

Plan planFor(const Problem &problem, const FillOrder &fillOrder, const Required &required) {
    Plan plan = makePlan(fillOrder, required, problem.blocks);
    for (Step &step : plan)
        step.allowed = problem.allowedAt(step.position);
    return plan;
}

} // namespace torvane::breaking
