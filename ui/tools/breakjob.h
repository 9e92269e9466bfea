#pragma once

#include "analysis/breaker.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace torvane {

// Breaking a message on a thread of its own: the search takes seconds to
// minutes, and the window stays free to repaint, to show how far it has got
// and to take a Cancel at once. One search at a time: starting another,
// cancelling or destroying the job stops the one running. Everything it
// reports arrives on the thread the job lives on, and only for the search
// last started.
class BreakJob : public QObject {
    Q_OBJECT
  public:
    explicit BreakJob(QObject *parent = nullptr);
    ~BreakJob() override;

    // `options` as the breaker takes them; their cancel flag and progress
    // report are the job's own.
    void start(std::string cipher, BreakOptions options, const WheelSet &wheels);
    // Asks the search running to stop: it reports what it found so far, as
    // a result marked cancelled, within moments.
    void stop();
    // Stops the search running; nothing more is reported for it.
    void cancel();
    bool isRunning() const { return running_; }
    // Waits for the thread of a search already stopped or done, if any.
    void join();

  signals:
    // How far the search has got; at most a few times a second, and at once
    // when a better order is found.
    void progressed(const torvane::BreakProgress &progress);
    void finished(std::shared_ptr<const torvane::BreakResult> result);
    // The search could not run (for example, memory ran out).
    void failed(const QString &reason);

  private:
    std::thread thread_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    unsigned generation_ = 0;
    bool running_ = false;
};

} // namespace torvane
