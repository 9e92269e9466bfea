#pragma once

#include "analysis/language.h"
#include "analysis/longmessage.h"

#include "ui/tools/threadjob.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

namespace torvane {

// A long message enciphered or deciphered on a thread of its own, so that a
// megabyte of text leaves the window free to repaint and to take a Cancel.
class LongMessageJob : public ThreadJob {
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
        LanguageChoice languages; // those the rows were read in
    };

    // presses: up presses from each clear row to its cipher row, 1..25, or
    // a random row per block when empty.
    void encipher(const WheelOrder &order, const QString &text, std::optional<int> presses);
    void decipher(const WheelOrder &order, const QString &cipher);
    // The same with the wheels given, those of an earlier reading read again.
    void decipher(const WheelOrder &order, const QString &cipher, std::shared_ptr<const WheelSet> wheels);
    // The random rows and fill letters of the encipherments started from now
    // on come from a generator with this seed, so that a run can be repeated
    // exactly; without it they come from the system's random source.
    void seed(std::uint64_t value);
    // The wheels the work started from now on uses; the standard set until
    // told otherwise.
    void setWheelSet(const WheelSet &wheels);
    std::shared_ptr<const WheelSet> wheelSet() const { return wheels_; }
    // The languages the work started from now on reads rows in.
    void setLanguages(LanguageChoice languages) { languages_ = languages; }

  signals:
    void progress(int done, int total);
    void enciphered(std::shared_ptr<const LongMessageJob::Enciphered> outcome);
    void deciphered(std::shared_ptr<const LongMessageJob::Deciphered> outcome);

  private:
    // Each encipherment holds on to the generator it started with; one
    // thread of work at a time draws from it, as a new one starts only after
    // the last has been joined.
    std::shared_ptr<RandomGenerator> random_;
    // Shared with the work running, which keeps the set it started with.
    std::shared_ptr<const WheelSet> wheels_ = std::make_shared<const WheelSet>();
    LanguageChoice languages_;
};

} // namespace torvane
