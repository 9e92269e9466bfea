/*
 * Runs the breaker on ThreadJob's thread with the job's own cancel flag and a progress callback.
 * Reports and the result go back through the post callback ThreadJob hands the lambda. The last
 * post marks the job done before emitting finished.
 */
#include "ui/tools/breakjob.h"

#include <chrono>

namespace torvane {

namespace {

// Reports closer together than this are dropped, unless they bring a better
// order: the window gains nothing from repainting faster.
constexpr std::chrono::milliseconds kReportGap{100};

} // namespace

BreakJob::~BreakJob() {
    cancel();
    join();
}

void BreakJob::start(std::vector<std::string> messages, BreakOptions options, const WheelSet &wheels) {
    ThreadJob::start([this, messages = std::move(messages), options = std::move(options),
                      wheels = std::make_shared<const WheelSet>(wheels)](
                         auto post, const std::atomic<bool> *cancel) mutable {
        using Clock = std::chrono::steady_clock;
        Clock::time_point lastReport{};
        std::optional<double> lastBest;
        // A shared copy, so the thread keeps its wheels whatever becomes of the caller's set.
        options.wheels = wheels.get();
        options.cancel = cancel;
        options.progress = [&](const BreakProgress &progress) {
            const Clock::time_point now = Clock::now();
            // A new best always passes; the same best within 100 ms is dropped. lastReport starts
            // at the clock's epoch, so the first report goes out.
            if (progress.best == lastBest && now - lastReport < kReportGap)
                return;
            lastReport = now;
            lastBest = progress.best;
            post([this, progress] { emit progressed(progress); });
        };
        auto result = std::make_shared<const DayBreak>(breakMessages(messages, options));
        post([this, result] {
            markDone();
            emit finished(result);
        });
        return !result->result.cancelled;
    });
}

} // namespace torvane
