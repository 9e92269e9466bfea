#pragma once

#include "analysis/breakproblem.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace torvane::breaking {

// A generation of partial orders, best first. For each, per group, the cost
// of each row so far, the lowest of them, and their sum over the groups: the
// order's cost.
struct Beam {
    // Room for a beam's values that is left as it is found: every value is
    // written before it is read, and clearing megabytes of fresh memory on
    // one thread at every position cost more than some steps of the search.
    template <typename T> class Storage {
      public:
        void reserve(std::size_t n) {
            if (n <= capacity_)
                return;
            capacity_ = std::max(n, 2 * capacity_);
            data_ = std::make_unique_for_overwrite<T[]>(capacity_);
        }
        T &operator[](std::size_t i) { return data_[i]; }
        const T &operator[](std::size_t i) const { return data_[i]; }

      private:
        std::unique_ptr<T[]> data_;
        std::size_t capacity_ = 0;
    };

    int groups = 0;
    std::size_t size = 0;
    Storage<Cost> rows, bests, totals;
    Storage<Spindle> spindles;
    Storage<WheelMask> used;

    // Makes room for `n` partial orders; what the beam held is lost when it
    // has to grow. A search reuses the beams of the one before.
    void resize(std::size_t n) {
        size = n;
        const std::size_t g = static_cast<std::size_t>(groups);
        rows.reserve(n * g * kRows);
        bests.reserve(n * g);
        totals.reserve(n);
        spindles.reserve(n);
        used.reserve(n);
    }
};

// Beams a search may reuse, handed back once its end has been read.
using SpareBeams = std::vector<Beam>;

} // namespace torvane::breaking
