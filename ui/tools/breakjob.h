#pragma once

#include "analysis/breaker.h"
#include "analysis/daybreak.h"
#include "ui/tools/threadjob.h"

#include <memory>
#include <string>

namespace torvane {

// Breaking a message on a thread of its own: the search takes seconds to
// minutes, and the window stays free to repaint, to show how far it has got
// and to take a Cancel at once.
class BreakJob : public ThreadJob {
    Q_OBJECT
  public:
    using ThreadJob::ThreadJob;
    ~BreakJob() override;

    // The cipher texts of one message or of several under one order;
    // `options` as the breaker takes them; their cancel flag and progress
    // report are the job's own.
    void start(std::vector<std::string> messages, BreakOptions options, const WheelSet &wheels);
    // Asks the search running to stop: it reports what it found so far, as
    // a result marked cancelled, within moments.
    void stop() { askToStop(); }

  signals:
    // How far the search has got; at most a few times a second, and at once
    // when a better order is found.
    void progressed(const torvane::BreakProgress &progress);
    void finished(std::shared_ptr<const torvane::DayBreak> result);
};

} // namespace torvane
