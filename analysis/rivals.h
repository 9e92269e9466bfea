#pragma once

#include "analysis/breakproblem.h"
#include "analysis/breaksearch.h"
#include "analysis/workers.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace torvane::breaking {

// Whole orders from the end of each search that are polished by swapping
// wheels, and that are kept as rivals of the best.
constexpr std::size_t kClimbed = 4;
constexpr std::size_t kRivalsKept = 24;
// A short message's orders that are read as words from the end of each
// search: letter statistics rank them only roughly.
constexpr std::size_t kReadAsWords = 4000;

// Every whole order met, with its score; the best is the answer, the rest
// its rivals.
class Rivals {
  public:
    // `keepFixed`: climbing never moves a wheel from its known place.
    Rivals(const Problem &problem, Workers &workers, bool keepFixed = true)
        : problem_(problem), workers_(workers), keepFixed_(keepFixed) {}

    // The order's cost, scored once.
    std::int64_t add(const Spindle &spindle);

    // Swaps two wheels while that lowers the cost, the best swap first; when
    // the problem reads words, turns three wheels when no swap does.
    void climb(Spindle spindle);

    // The best orders, best first; ties by the order itself.
    std::vector<std::pair<Spindle, std::int64_t>> best(std::size_t count) const;

    // Polishes the best order until it is one that no swap improves.
    void settle();

    bool empty() const { return scores_.empty(); }
    bool readsWords() const { return problem_.words != nullptr; }

  private:
    // The best of `orders` and its cost if it costs less than `cost`, else
    // `cost`. Every order is scored first, those not met before shared
    // between the threads. All are kept as rivals with `keepAll`; otherwise
    // only those within twice the sure margin of `cost`, the ones a margin
    // can be taken against.
    std::pair<Spindle, std::int64_t> bestOf(const std::vector<Spindle> &orders, std::int64_t cost,
                                            bool keepAll);

    const Problem &problem_;
    Workers &workers_;
    bool keepFixed_;
    std::map<Spindle, std::int64_t> scores_;
    std::set<Spindle> climbed_;
};

// Takes the orders a search ended with as rivals, the best `climbed` of
// them polished.
void takeSearchEnd(const SearchEnd &end, Rivals &rivals, std::size_t climbed);

} // namespace torvane::breaking
