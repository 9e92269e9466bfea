/*
 * Holds one search's stop conditions and the best order found so far, and passes progress reports
 * to the caller's callback.
 */
#pragma once

#include "analysis/breaker.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace torvane::breaking {

using Clock = std::chrono::steady_clock;

// When to stop, and whom to tell how far the search has got.
struct Control {
    Clock::time_point start, deadline;
    const std::atomic<bool> *cancel = nullptr;
    const std::function<void(const BreakProgress &)> *progress = nullptr;
    std::atomic<bool> stopped{false};
    bool cancelled = false, outOfTime = false;
    int attempt = 0;
    Language language = Language::English;
    std::optional<double> best; // bits
    std::optional<WheelOrder> bestOrder;
    std::string bestClearText;
    bool shouldStop() {
        // Once stopped, later calls return at once, so cancelled and outOfTime keep the first
        // reason seen. A cancel is checked before the clock and wins when both hold.
        if (stopped.load(std::memory_order_relaxed))
            return true;
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            cancelled = true;
            stopped = true;
        } else if (Clock::now() >= deadline) {
            outOfTime = true;
            stopped = true;
        }
        return stopped;
    }
    double seconds() const { return std::chrono::duration<double>(Clock::now() - start).count(); }
    void report(int filled, std::size_t width) const {
        // Nothing is reported when no callback was given or when the callback is empty.
        if (progress && *progress)
            (*progress)({attempt, filled, width, seconds(), best, bestOrder, bestClearText, language});
    }
};

} // namespace torvane::breaking
