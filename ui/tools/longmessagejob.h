#pragma once

#include "analysis/longmessage.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>

namespace torvane {

// A long message enciphered or deciphered on a thread of its own, so that a
// megabyte of text leaves the window free to repaint and to take a Cancel.
// One piece of work at a time: starting another, cancelling or destroying
// the job stops the one running. Everything it reports arrives on the
// thread the job lives on, and only for the work last started.
class LongMessageJob : public QObject {
    Q_OBJECT
  public:
    explicit LongMessageJob(QObject *parent = nullptr);
    ~LongMessageJob() override;

    // What an encipherment hands back: the analysis result and its cipher
    // text in groups of five, ready to show.
    struct Enciphered {
        Encipherment result;
        QString groups;
    };
    // A decipherment with what the window needs to show it and to offer
    // other rows for a block: the cipher letters, the order and the wheels
    // it used.
    struct Deciphered {
        Decipherment result;
        WheelOrder order{};
        std::shared_ptr<const WheelSet> wheels;
        std::string cipherLetters;
    };

    // presses: up presses from each clear row to its cipher row, 1..25, or
    // a random row per block when empty.
    void encipher(const WheelOrder &order, const QString &text, std::optional<int> presses);
    void decipher(const WheelOrder &order, const QString &cipher);
    // Stops the work running; nothing more is reported for it.
    void cancel();
    bool isRunning() const { return running_; }
    // Waits for the thread of work already stopped or done, if any.
    void join();
    // The random rows and fill letters of the encipherments started from now
    // on come from a generator with this seed, so that a run can be repeated
    // exactly; without it they come from the system's random source.
    void seed(std::uint64_t value);
    // The wheels the work started from now on uses; the standard set until
    // told otherwise.
    void setWheelSet(const WheelSet &wheels);

  signals:
    void progress(int done, int total);
    // The work could not be done (for example, memory ran out).
    void failed(const QString &reason);
    void enciphered(std::shared_ptr<const LongMessageJob::Enciphered> outcome);
    void deciphered(std::shared_ptr<const LongMessageJob::Deciphered> outcome);
    // A thread of work has ended, the last started or an older one;
    // `completed` is false when a cancel stopped it before its last block.
    void stopped(bool completed);

  private:
    template <typename Work> void start(Work work);

    std::thread thread_;
    // Each encipherment holds on to the generator it started with; one
    // thread of work at a time draws from it, as a new one starts only after
    // the last has been joined.
    std::shared_ptr<RandomGenerator> random_;
    // Shared with the work running, which keeps the set it started with.
    std::shared_ptr<const WheelSet> wheels_ = std::make_shared<const WheelSet>();
    std::shared_ptr<std::atomic<bool>> cancel_;
    unsigned generation_ = 0;
    bool running_ = false;
};

} // namespace torvane
