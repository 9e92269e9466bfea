/*
 * Keeps the best children of one search position across threads: threads hand batches to a shared
 * CandidateList, which trims them in the fixed `better` order and publishes a falling ceiling;
 * finish trims to the cap and sorts with sortBestFirst.
 */
#include "analysis/candidatelist.h"

#include <algorithm>

namespace torvane::breaking {

bool better(const Candidate &a, const Candidate &b) {
    if (a.total != b.total)
        return a.total < b.total;
    // Cost ties fall back to parent, then wheel, so distinct pairs are totally ordered.
    if (a.parent != b.parent)
        return a.parent < b.parent;
    return a.wheel < b.wheel;
}

void sortBestFirst(std::vector<Candidate> &list, Workers &workers) {
    const std::size_t parts = static_cast<std::size_t>(workers.count());
    // Small lists sort on one thread; otherwise share t spans t*n/parts to (t+1)*n/parts, e.g.
    // 10000 over 4 splits at 2500, 5000, 7500.
    if (parts == 1 || list.size() < 4096) {
        std::sort(list.begin(), list.end(), better);
        return;
    }
    auto part = [&](std::size_t k) {
        return list.begin() + static_cast<std::ptrdiff_t>(k * list.size() / parts);
    };
    workers.run([&](int t) {
        std::sort(part(static_cast<std::size_t>(t)), part(static_cast<std::size_t>(t) + 1), better);
    });
    for (std::size_t k = 1; k < parts; ++k)
        std::inplace_merge(list.begin(), part(k), part(k + 1), better);
}

void CandidateList::restart(std::size_t cap) {
    cap_ = cap;
    kept_.clear();
    // cut_ stays set, since it covers every position.
    ceiling_ = kDead - 1;
}

void CandidateList::handOver(std::vector<Candidate> &batch, bool wait) {
    std::unique_lock lock(mutex_, std::defer_lock);
    if (wait)
        lock.lock();
    else if (!lock.try_lock())
        return;
    const Cost bound = ceiling_.load(std::memory_order_relaxed);
    for (const Candidate &c : batch)
        if (c.total <= bound)
            kept_.push_back(c);
    batch.clear();
    // With cap 1000 a trim runs at 1250; nth_element at cap-1 leaves the worst kept last, which
    // becomes the ceiling.
    if (kept_.size() >= cap_ + cap_ / 4) {
        std::nth_element(kept_.begin(), kept_.begin() + static_cast<std::ptrdiff_t>(cap_ - 1), kept_.end(),
                         better);
        kept_.resize(cap_);
        ceiling_.store(kept_.back().total, std::memory_order_relaxed);
        cut_ = true;
    }
}

void CandidateList::finish(Workers &workers) {
    if (kept_.size() > cap_) {
        std::nth_element(kept_.begin(), kept_.begin() + static_cast<std::ptrdiff_t>(cap_), kept_.end(),
                         better);
        kept_.resize(cap_);
        cut_ = true;
    }
    sortBestFirst(kept_, workers);
}

} // namespace torvane::breaking
