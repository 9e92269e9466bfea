#include "ui/tools/breakjob.h"

#include <QMetaObject>

#include <chrono>
#include <exception>

namespace torvane {

namespace {

// Reports closer together than this are dropped, unless they bring a better
// order: the window gains nothing from repainting faster.
constexpr std::chrono::milliseconds kReportGap{100};

} // namespace

BreakJob::BreakJob(QObject *parent) : QObject(parent) {}

BreakJob::~BreakJob() {
    cancel();
    join();
}

void BreakJob::stop() {
    if (running_ && cancel_)
        cancel_->store(true, std::memory_order_relaxed);
}

void BreakJob::cancel() {
    if (cancel_)
        cancel_->store(true, std::memory_order_relaxed);
    // Whatever the stopped search still posts belongs to an older generation.
    ++generation_;
    running_ = false;
}

void BreakJob::join() {
    if (thread_.joinable())
        thread_.join();
}

void BreakJob::start(std::string cipher, BreakOptions options, const WheelSet &wheels) {
    cancel();
    join();
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    running_ = true;
    const unsigned generation = ++generation_;
    // Reports go back through the event loop and are dropped once a newer
    // search has started; a job destroyed meanwhile takes them along.
    auto post = [this, generation](auto report) {
        QMetaObject::invokeMethod(
            this,
            [this, generation, report = std::move(report)]() mutable {
                if (generation == generation_)
                    report();
            },
            Qt::QueuedConnection);
    };
    thread_ =
        std::thread([this, cipher = std::move(cipher), options = std::move(options),
                     wheels = std::make_shared<const WheelSet>(wheels), post, cancel = cancel_]() mutable {
            try {
                using Clock = std::chrono::steady_clock;
                Clock::time_point lastReport{};
                std::optional<double> lastBest;
                options.wheels = wheels.get();
                options.cancel = cancel.get();
                options.progress = [&](const BreakProgress &progress) {
                    const Clock::time_point now = Clock::now();
                    if (progress.best == lastBest && now - lastReport < kReportGap)
                        return;
                    lastReport = now;
                    lastBest = progress.best;
                    post([this, progress] { emit progressed(progress); });
                };
                auto result = std::make_shared<const BreakResult>(breakMessage(cipher, options));
                post([this, result] {
                    running_ = false;
                    emit finished(result);
                });
            } catch (const std::exception &error) {
                // Out of memory, most likely: the window says so instead of the
                // program ending.
                const QString reason = QString::fromLocal8Bit(error.what());
                post([this, reason] {
                    running_ = false;
                    emit failed(reason);
                });
            }
        });
}

} // namespace torvane
