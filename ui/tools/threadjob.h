#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>

#include <atomic>
#include <exception>
#include <memory>
#include <thread>

namespace torvane {

// Work that takes seconds or more, done on a thread of its own so that the
// window that asked for it stays free to repaint and to take a Cancel. One
// piece of work at a time: starting another, cancelling or destroying the
// job stops the one running. Everything the work reports arrives on the
// thread the job lives on, and only for the work last started.
class ThreadJob : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    // Stops the work running; nothing more is reported for it.
    void cancel();
    bool isRunning() const { return running_; }
    // Waits for the thread of work already stopped or done, if any.
    void join();

  signals:
    // The work could not be done (for example, memory ran out).
    void failed(const QString &reason);
    // A thread of work has ended, the last started or an older one;
    // `completed` is false when a cancel stopped it before it was done.
    void stopped(bool completed);

  protected:
    // A job's destructor calls cancel() and join() first of all, while the
    // work may still reach the job's own members.

    // Runs `work(post, cancel)` on a new thread once the last has stopped.
    // The work checks `cancel` (an atomic<bool>) now and then, hands what
    // it reports to `post` (a function run later on the job's thread, and
    // only while no newer work has started), and returns whether it got to
    // its end. A final report calls markDone() before it emits.
    template <typename Work> void start(Work work);
    void markDone() { running_ = false; }
    // Asks the work running to stop, without dropping what it reports.
    void askToStop();

  private:
    std::thread thread_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    unsigned generation_ = 0;
    bool running_ = false;
};

template <typename Work> void ThreadJob::start(Work work) {
    cancel();
    join();
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    running_ = true;
    const unsigned generation = ++generation_;
    // Reports go back through the event loop and are dropped once newer work
    // has started; a job destroyed meanwhile takes its pending reports along.
    auto post = [this, generation](auto report) {
        QMetaObject::invokeMethod(
            this,
            [this, generation, report = std::move(report)]() mutable {
                if (generation == generation_)
                    report();
            },
            Qt::QueuedConnection);
    };
    auto finished = [this](bool completed) {
        QMetaObject::invokeMethod(
            this, [this, completed] { emit stopped(completed); }, Qt::QueuedConnection);
    };
    thread_ = std::thread([this, work = std::move(work), post, finished, cancel = cancel_]() mutable {
        try {
            finished(work(post, cancel.get()));
        } catch (const std::exception &error) {
            // Out of memory, most likely: the window says so instead of the
            // program ending.
            const QString reason = QString::fromLocal8Bit(error.what());
            post([this, reason] {
                running_ = false;
                emit failed(reason);
            });
            finished(false);
        }
    });
}

} // namespace torvane
