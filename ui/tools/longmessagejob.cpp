#include "ui/tools/longmessagejob.h"

#include "engine/randomgenerator.h"

#include <QMetaObject>

#include <exception>

namespace torvane {

LongMessageJob::LongMessageJob(QObject *parent)
    : QObject(parent), random_(std::make_shared<RandomGenerator>()) {}

void LongMessageJob::setWheelSet(const WheelSet &wheels) {
    wheels_ = std::make_shared<const WheelSet>(wheels);
}

LongMessageJob::~LongMessageJob() {
    cancel();
    join();
}

void LongMessageJob::cancel() {
    if (cancel_)
        cancel_->store(true, std::memory_order_relaxed);
    // Whatever the stopped work still posts belongs to an older generation.
    ++generation_;
    running_ = false;
}

void LongMessageJob::join() {
    if (thread_.joinable())
        thread_.join();
}

void LongMessageJob::seed(std::uint64_t value) {
    // Work still running keeps the generator it started with.
    random_ = std::make_shared<RandomGenerator>(value);
}

template <typename Work> void LongMessageJob::start(Work work) {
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

void LongMessageJob::encipher(const WheelOrder &order, const QString &text, std::optional<int> presses) {
    start([this, order, text, presses, random = random_, wheels = wheels_](auto post,
                                                                           const std::atomic<bool> *cancel) {
        EncipherOptions options;
        options.wheels = wheels.get();
        options.presses = presses;
        options.cancel = cancel;
        options.progress = [this, post](std::size_t done, std::size_t total) {
            post([this, done, total] { emit progress(int(done), int(total)); });
        };
        auto outcome = std::make_shared<Enciphered>();
        outcome->result = encipherMessage(order, text.toStdString(), *random, options);
        const bool completed = !outcome->result.cancelled;
        if (completed) {
            outcome->groups = QString::fromStdString(groupsOfFive(outcome->result.cipher));
            post([this, outcome] {
                running_ = false;
                emit enciphered(outcome);
            });
        }
        return completed;
    });
}

void LongMessageJob::decipher(const WheelOrder &order, const QString &cipher) {
    start([this, order, cipher, wheels = wheels_](auto post, const std::atomic<bool> *cancel) {
        auto outcome = std::make_shared<Deciphered>();
        outcome->order = order;
        outcome->wheels = wheels;
        outcome->cipherLetters = lettersOf(cipher.toStdString());
        outcome->result = decipherMessage(
            order, outcome->cipherLetters,
            [this, post](std::size_t done, std::size_t total) {
                post([this, done, total] { emit progress(int(done), int(total)); });
            },
            cancel, *wheels);
        const bool completed = !outcome->result.cancelled;
        if (completed)
            post([this, outcome] {
                running_ = false;
                emit deciphered(outcome);
            });
        return completed;
    });
}

} // namespace torvane
