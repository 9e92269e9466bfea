/*
 * Runs the challenge maker off the window's thread through ThreadJob. start points the request's
 * wheels, cancel flag and progress report at the job's own, then posts progress and the finished
 * challenge back as signals. A report of the same stage as the last one, within kReportGap of it,
 * is dropped.
 */
#include "ui/tools/challengejob.h"

#include <chrono>

namespace torvane {

namespace {

// Reports closer together than this are dropped, unless they name another
// stage: the window gains nothing from repainting faster.
constexpr std::chrono::milliseconds kReportGap{100};

} // namespace

ChallengeJob::~ChallengeJob() {
    cancel();
    join();
}

void ChallengeJob::start(ChallengeRequest request, const WheelSet &wheels) {
    // The wheels are copied into the work, so request.wheels stays valid while it runs whatever
    // the caller does with its own set.
    ThreadJob::start([this, request = std::move(request), wheels = std::make_shared<const WheelSet>(wheels)](
                         auto post, const std::atomic<bool> *cancel) mutable {
        using Clock = std::chrono::steady_clock;
        Clock::time_point lastReport{};
        std::string lastStage;
        request.wheels = wheels.get();
        request.cancel = cancel;
        request.progress = [&](const std::string &stage, double done) {
            const Clock::time_point now = Clock::now();
            if (stage == lastStage && now - lastReport < kReportGap)
                return;
            lastReport = now;
            lastStage = stage;
            post([this, text = QString::fromStdString(stage), done] { emit progressed(text, done); });
        };
        auto made = std::make_shared<const MadeChallenge>(makeChallenge(request));
        post([this, made] {
            markDone();
            emit finished(made);
        });
        return !made->cancelled;
    });
}

} // namespace torvane
