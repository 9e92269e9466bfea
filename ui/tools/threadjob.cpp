#include "ui/tools/threadjob.h"

namespace torvane {

void ThreadJob::cancel() {
    if (cancel_)
        cancel_->store(true, std::memory_order_relaxed);
    // Whatever the stopped work still posts belongs to an older generation.
    ++generation_;
    running_ = false;
}

void ThreadJob::askToStop() {
    if (running_ && cancel_)
        cancel_->store(true, std::memory_order_relaxed);
}

void ThreadJob::join() {
    if (thread_.joinable())
        thread_.join();
}

} // namespace torvane
