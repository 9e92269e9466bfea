#pragma once

#include "analysis/breakproblem.h"
#include "analysis/workers.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace torvane::breaking {

// A child a search may keep: its cost, and its parent's place in the beam
// and the wheel it adds.
struct Candidate {
    Cost total;
    std::uint32_t parent;
    std::uint32_t wheel;
};

// The order candidates are kept in: by cost, ties by parent and wheel, so
// that the kept set never depends on how the work was split.
bool better(const Candidate &a, const Candidate &b);

// Sorts candidates best first, a share on each thread, then merges the shares.
void sortBestFirst(std::vector<Candidate> &list, Workers &workers);

// The candidates of a position, one list for all threads: each thread
// scores the children of its parents into a batch of its own and hands
// it over after every parent (without waiting while another thread holds
// the list); whoever makes the list a quarter longer than `cap` trims it
// to the `cap` best, and the worst of them becomes the cost to beat of
// every thread at once. The cost to beat so tightens as fast as it does
// on one thread after the same parents, and no candidate is trimmed twice.
class CandidateList {
  public:
    // Empties the list for the next position, whose candidates are cut to
    // the `cap` best.
    void restart(std::size_t cap);

    // The cost a candidate must not exceed to be kept.
    Cost ceiling() const { return ceiling_.load(std::memory_order_relaxed); }

    // Moves a thread's batch onto the list, those candidates that still
    // beat the cost to beat; with `wait` false, only if no other thread
    // holds the list, the batch kept as it is otherwise.
    void handOver(std::vector<Candidate> &batch, bool wait);

    // Once every thread has handed its batch over: the `cap` best, best first.
    void finish(Workers &workers);

    const std::vector<Candidate> &kept() const { return kept_; }

    // A candidate was dropped for its cost, at any position so far.
    bool cut() const { return cut_; }

  private:
    std::vector<Candidate> kept_;
    std::size_t cap_ = 0;
    std::mutex mutex_;
    bool cut_ = false; // guarded by mutex_ while threads hand over
    std::atomic<Cost> ceiling_{kDead - 1};
};

} // namespace torvane::breaking
