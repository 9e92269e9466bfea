/*
 * Collects scored wheel orders as rivals and improves them by local search. Every order's cost is
 * kept in scores_, so add and bestOf score each order at most once, and climbed_ records the
 * orders a climb has started from. climb moves step by step to the best pairwise swap, falling
 * back to three-wheel rotations when words are read, while bestOf scores each batch of neighbours
 * across the worker threads. settle repeats climbing from the current best until the best is an
 * order already climbed from. takeSearchEnd feeds the orders a finished search ended with into
 * this.
 */
#include "analysis/rivals.h"

#include "analysis/breaker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace torvane::breaking {

std::int64_t Rivals::add(const Spindle &spindle) {
    const auto found = scores_.find(spindle);
    if (found != scores_.end())
        return found->second;
    const std::int64_t cost = scoreOrder(problem_, spindle);
    scores_.emplace(spindle, cost);
    return cost;
}

void Rivals::climb(Spindle spindle) {
    std::int64_t score = add(spindle);
    const int positions = problem_.positions;
    // With keepFixed_, positions the problem marks as fixed are never swapped or rotated.
    auto movable = [&](int p) { return !keepFixed_ || !problem_.isFixed(p); };
    for (;;) {
        // An order already climbed from has had all its neighbours tried, so a second climb from
        // it would only repeat that work; this also ends climbs that meet an earlier path.
        if (!climbed_.insert(spindle).second)
            return;
        std::vector<Spindle> swaps;
        for (int i = 0; i < positions; ++i)
            for (int j = i + 1; j < positions; ++j) {
                if (!movable(i) || !movable(j))
                    continue;
                Spindle next = spindle;
                std::swap(next[static_cast<std::size_t>(i)], next[static_cast<std::size_t>(j)]);
                swaps.push_back(next);
            }
        // Every swap neighbour is kept as a rival, whatever its cost.
        auto [next, nextScore] = bestOf(swaps, score, true);
        if (nextScore >= score && readsWords()) {
            // A short message's near miss is often three wheels out of
            // place, where no one swap reads better: every turn of three
            // wheels is tried too, thousands of them, so only those that
            // come close are kept as rivals.
            std::vector<Spindle> turns;
            for (int i = 0; i < positions; ++i)
                for (int j = i + 1; j < positions; ++j)
                    for (int k = j + 1; k < positions; ++k) {
                        if (!movable(i) || !movable(j) || !movable(k))
                            continue;
                        const auto a = static_cast<std::size_t>(i), b = static_cast<std::size_t>(j),
                                   c = static_cast<std::size_t>(k);
                        Spindle one = spindle, other = spindle;
                        // The two rotations of three places: wheels x, y, z at a, b, c become y,
                        // z, x in one and z, x, y in the other.
                        one[a] = spindle[b], one[b] = spindle[c], one[c] = spindle[a];
                        other[a] = spindle[c], other[b] = spindle[a], other[c] = spindle[b];
                        turns.push_back(one);
                        turns.push_back(other);
                    }
            std::tie(next, nextScore) = bestOf(turns, score, false);
        }
        // Only a strictly lower cost moves the climb, so orders of equal cost cannot make it
        // cycle.
        if (nextScore >= score)
            return;
        spindle = next;
        score = nextScore;
    }
}

std::pair<Spindle, std::int64_t> Rivals::bestOf(const std::vector<Spindle> &orders, std::int64_t cost,
                                                bool keepAll) {
    // Costs of orders read as words may be below zero.
    constexpr std::int64_t kUnscored = std::numeric_limits<std::int64_t>::min();
    // The minimum int64 marks orders not yet scored; it cannot be used as a real cost because real
    // costs may fall below zero.
    std::vector<std::int64_t> costs(orders.size(), kUnscored);
    for (std::size_t k = 0; k < orders.size(); ++k)
        if (const auto found = scores_.find(orders[k]); found != scores_.end())
            costs[k] = found->second;
    const std::size_t threads = static_cast<std::size_t>(workers_.count());
    // Thread t takes entries t, t + threads, and so on, so no two threads write the same cost.
    // scores_ is only read before this call and written after it.
    workers_.run([&](int t) {
        for (std::size_t k = static_cast<std::size_t>(t); k < orders.size(); k += threads)
            if (costs[k] == kUnscored)
                costs[k] = scoreOrder(problem_, orders[k]);
    });
    // The cost within twice the sure margin of `cost`, converted from bits into cost units.
    const std::int64_t close = cost + std::llround(2 * BreakVerdict::SureMargin / BreakModel::CostStep);
    // Starting from `cost` with an empty order means the empty order is returned when nothing in
    // the batch costs less.
    std::pair<Spindle, std::int64_t> best{{}, cost};
    for (std::size_t k = 0; k < orders.size(); ++k) {
        if (keepAll || costs[k] <= close)
            scores_.emplace(orders[k], costs[k]);
        if (costs[k] < best.second)
            best = {orders[k], costs[k]};
    }
    return best;
}

std::vector<std::pair<Spindle, std::int64_t>> Rivals::best(std::size_t count) const {
    // The result is sized to the number of orders actually met, so no slot is left unfilled.
    std::vector<std::pair<Spindle, std::int64_t>> top(std::min(count, scores_.size()));
    auto first = [](const auto &a, const auto &b) {
        return a.second != b.second ? a.second < b.second : a.first < b.first;
    };
    std::partial_sort_copy(scores_.begin(), scores_.end(), top.begin(), top.end(), first);
    return top;
}

void Rivals::settle() {
    for (;;) {
        const auto top = best(1);
        // Climbing can reach a new best order, which then needs its own climb; the loop ends once
        // the best order has been climbed from or nothing has been met.
        if (top.empty() || climbed_.count(top[0].first))
            return;
        climb(top[0].first);
    }
}

void takeSearchEnd(const SearchEnd &end, Rivals &rivals, std::size_t climbed) {
    // An unfinished search adds no rivals.
    if (!end.complete)
        return;
    if (rivals.readsWords()) {
        // Many more of a short message's orders are read as words, and the
        // best of them so read are polished.
        for (std::size_t i = 0; i < std::min(end.beam.size, kReadAsWords); ++i)
            rivals.add(end.beam.spindles[i]);
        // Here the orders climbed are the best of all rivals by cost, not the first entries of the
        // beam.
        for (const auto &[spindle, cost] : rivals.best(climbed))
            rivals.climb(spindle);
        rivals.settle();
        return;
    }
    // Without word reading, up to kRivalsKept orders from the front of the beam become rivals, and
    // the first `climbed` of them are climbed.
    for (std::size_t i = 0; i < std::min(end.beam.size, kRivalsKept); ++i)
        rivals.add(end.beam.spindles[i]);
    for (std::size_t i = 0; i < std::min(end.beam.size, climbed); ++i)
        rivals.climb(end.beam.spindles[i]);
    rivals.settle();
}

} // namespace torvane::breaking
