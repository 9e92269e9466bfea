/*
 * Runs one job on a fixed pool of threads, the caller included: run() publishes a pointer to the
 * job and bumps a generation counter under the mutex, each pooled thread wakes on the new
 * generation, calls the job with its own index, and counts itself off in busy_. The caller runs
 * index 0 meanwhile and then waits on done_ until busy_ reaches zero.
 */
#include "analysis/workers.h"

namespace torvane::breaking {

Workers::Workers(int count) : count_(count) {
    // Pooled threads take indexes 1..count-1; index 0 is always the caller's own, so a count of 1
    // starts no thread.
    for (int t = 1; t < count; ++t)
        threads_.emplace_back([this, t] { loop(t); });
}

Workers::~Workers() {
    {
        std::lock_guard lock(mutex_);
        quitting_ = true;
    }
    wake_.notify_all();
    for (std::thread &thread : threads_)
        thread.join();
}

void Workers::run(const std::function<void(int)> &job) {
    if (count_ == 1) {
        job(0);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        job_ = &job;
        busy_ = count_ - 1;
        // A new generation is what wakes a worker; comparing it with the one it last saw keeps a
        // spurious wakeup from rerunning a job.
        ++generation_;
    }
    wake_.notify_all();
    job(0);
    std::unique_lock lock(mutex_);
    // job_ points at the caller's function, so run() must not return until every worker is done
    // with it.
    done_.wait(lock, [this] { return busy_ == 0; });
    job_ = nullptr;
}

void Workers::loop(int index) {
    std::uint64_t seen = 0;
    for (;;) {
        const std::function<void(int)> *job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return quitting_ || generation_ != seen; });
            if (quitting_)
                return;
            seen = generation_;
            job = job_;
        }
        (*job)(index);
        {
            std::lock_guard lock(mutex_);
            --busy_;
        }
        done_.notify_one();
    }
}

} // namespace torvane::breaking
