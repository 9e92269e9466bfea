#include "analysis/rivals.h"

#include <algorithm>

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
    for (;;) {
        if (!climbed_.insert(spindle).second)
            return;
        // Every swap is scored first, those not met before shared
        // between the threads, then the best is taken.
        std::vector<Spindle> swaps;
        const int positions = problem_.positions;
        for (int i = 0; i < positions; ++i)
            for (int j = i + 1; j < positions; ++j) {
                if (keepFixed_ && (problem_.isFixed(i) || problem_.isFixed(j)))
                    continue;
                Spindle next = spindle;
                std::swap(next[static_cast<std::size_t>(i)], next[static_cast<std::size_t>(j)]);
                swaps.push_back(next);
            }
        std::vector<std::int64_t> costs(swaps.size(), -1);
        for (std::size_t k = 0; k < swaps.size(); ++k)
            if (const auto found = scores_.find(swaps[k]); found != scores_.end())
                costs[k] = found->second;
        const std::size_t threads = static_cast<std::size_t>(workers_.count());
        workers_.run([&](int t) {
            for (std::size_t k = static_cast<std::size_t>(t); k < swaps.size(); k += threads)
                if (costs[k] < 0)
                    costs[k] = scoreOrder(problem_, swaps[k]);
        });
        Spindle bestSwap = spindle;
        std::int64_t bestScore = score;
        for (std::size_t k = 0; k < swaps.size(); ++k) {
            scores_.emplace(swaps[k], costs[k]);
            if (costs[k] < bestScore) {
                bestScore = costs[k];
                bestSwap = swaps[k];
            }
        }
        if (bestScore >= score)
            return;
        spindle = bestSwap;
        score = bestScore;
    }
}

std::vector<std::pair<Spindle, std::int64_t>> Rivals::best(std::size_t count) const {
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
        if (top.empty() || climbed_.count(top[0].first))
            return;
        climb(top[0].first);
    }
}

void takeSearchEnd(const SearchEnd &end, Rivals &rivals, std::size_t climbed) {
    if (!end.complete)
        return;
    for (std::size_t i = 0; i < std::min(end.beam.size, kRivalsKept); ++i)
        rivals.add(end.beam.spindles[i]);
    for (std::size_t i = 0; i < std::min(end.beam.size, climbed); ++i)
        rivals.climb(end.beam.spindles[i]);
    rivals.settle();
}

} // namespace torvane::breaking
