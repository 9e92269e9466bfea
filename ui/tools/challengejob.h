#pragma once

#include "analysis/challengemaker.h"
#include "ui/tools/threadjob.h"

#include <memory>

namespace torvane {

// Making a challenge on a thread of its own: its certifying breaks take a
// minute or more, and the window stays free to repaint, to show how far they
// have got and to take a Cancel at once.
class ChallengeJob : public ThreadJob {
    Q_OBJECT
  public:
    using ThreadJob::ThreadJob;
    ~ChallengeJob() override;

    // `request` as the maker takes it, made with `wheels`; its wheels, cancel
    // flag and progress report are the job's own.
    void start(ChallengeRequest request, const WheelSet &wheels);
    // Asks the work running to stop: it reports a challenge marked cancelled
    // within moments.
    void stop() { askToStop(); }

  signals:
    // What is being done and the share done, 0..1; at most a few times a
    // second, and at once when the stage changes.
    void progressed(const QString &stage, double done);
    void finished(std::shared_ptr<const torvane::MadeChallenge> made);
};

} // namespace torvane
