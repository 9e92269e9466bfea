/*
 * Runs encipherment and decipherment through ThreadJob's start. The generator, wheel set and
 * languages are captured by value when the work starts, so a later seed, setWheelSet or
 * setLanguages leaves running work unchanged. Progress and the finished outcome reach the window
 * through post, which emits the job's signals. A cancelled run posts no outcome and returns false.
 */
#include "ui/tools/longmessagejob.h"

#include "engine/randomgenerator.h"

namespace torvane {

LongMessageJob::LongMessageJob(QObject *parent)
    : ThreadJob(parent), random_(std::make_shared<RandomGenerator>()) {}

void LongMessageJob::setWheelSet(const WheelSet &wheels) {
    wheels_ = std::make_shared<const WheelSet>(wheels);
}

// cancel comes first so that join does not wait for the whole run to finish; join must finish
// before the members go, because the work captures this.
LongMessageJob::~LongMessageJob() {
    cancel();
    join();
}

void LongMessageJob::seed(std::uint64_t value) {
    // Work still running keeps the generator it started with.
    random_ = std::make_shared<RandomGenerator>(value);
}

void LongMessageJob::encipher(const WheelOrder &order, const QString &text, std::optional<int> presses) {
    start([this, order, text, presses, random = random_, wheels = wheels_,
           languages = languages_](auto post, const std::atomic<bool> *cancel) {
        EncipherOptions options;
        // options takes a raw pointer; the captured shared_ptr keeps the set alive for the whole
        // call.
        options.wheels = wheels.get();
        options.languages = languages;
        options.presses = presses;
        options.cancel = cancel;
        options.progress = [this, post](std::size_t done, std::size_t total) {
            post([this, done, total] { emit progress(int(done), int(total)); });
        };
        auto outcome = std::make_shared<Enciphered>();
        outcome->result = encipherMessage(order, text.toStdString(), *random, options);
        // When cancelled, neither markDone nor enciphered is posted; the returned flag tells start
        // whether the work completed.
        const bool completed = !outcome->result.cancelled;
        if (completed) {
            // The grouping is done here on the worker thread, so the page only sets the text.
            outcome->groups = QString::fromStdString(groupsOfFive(outcome->result.cipher));
            post([this, outcome] {
                markDone();
                emit enciphered(outcome);
            });
        }
        return completed;
    });
}

void LongMessageJob::decipher(const WheelOrder &order, const QString &cipher) {
    // Uses the wheel set the job holds at this moment.
    decipher(order, cipher, wheels_);
}

void LongMessageJob::decipher(const WheelOrder &order, const QString &cipher,
                              std::shared_ptr<const WheelSet> wheels) {
    start([this, order, cipher, wheels = std::move(wheels),
           languages = languages_](auto post, const std::atomic<bool> *cancel) {
        auto outcome = std::make_shared<Deciphered>();
        outcome->order = order;
        outcome->wheels = wheels;
        outcome->languages = languages;
        // The cipher letters, order, wheels and languages stay in the outcome so the page can work
        // with other rows of a block after the run has ended.
        outcome->cipherLetters = lettersOf(cipher.toStdString());
        outcome->result = decipherMessage(
            order, outcome->cipherLetters,
            [this, post](std::size_t done, std::size_t total) {
                post([this, done, total] { emit progress(int(done), int(total)); });
            },
            cancel, *wheels, languages);
        const bool completed = !outcome->result.cancelled;
        if (completed)
            post([this, outcome] {
                markDone();
                emit deciphered(outcome);
            });
        return completed;
    });
}

} // namespace torvane
