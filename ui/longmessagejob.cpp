#include "ui/longmessagejob.h"

#include "analysis/sendercheck.h"
#include "engine/randomgenerator.h"

#include <QMetaObject>

#include <exception>

namespace torvane {

namespace {

constexpr std::size_t kBlock = WheelCount;
// Sure fills drawn for a last block until one also ends its English where
// the message ends; each draw is at most a few hundred rankings.
constexpr int kFillDraws = 20;

struct Fill {
    std::size_t messageLetters = 0;
    bool sure = true;
};

// Fills up the last block of `letters` in place. Of the fills the receiver's
// finder is sure of, one is wanted whose English also ends where the message
// does, so that the receiver sees the fill set apart exactly; failing that,
// the first sure fill, failing that the best fill found.
Fill fillLastBlock(const WheelOrder &order, std::string &letters, RandomGenerator &random) {
    Fill result;
    result.messageLetters = letters.size();
    const std::size_t tail = letters.size() % kBlock;
    if (tail == 0)
        return result;
    const std::size_t lastStart = letters.size() - tail;
    const bool onlyBlock = lastStart == 0;
    const std::string_view typed = std::string_view(letters).substr(lastStart);
    std::optional<FillSearch> kept;
    for (int draw = 0; draw < kFillDraws; ++draw) {
        FillSearch fill = findSureFill(order, typed, random, 200, onlyBlock);
        if (!fill.sure) {
            if (!kept)
                kept = std::move(fill);
            continue;
        }
        const RowRanking ranking = rankRows(*Cylinder::withDisplayRow(order, fill.row));
        const bool exact = ranking.best().englishLength == static_cast<int>(tail);
        if (!kept || !kept->sure || exact)
            kept = std::move(fill);
        if (exact)
            break;
    }
    letters.replace(lastStart, tail, kept->row);
    result.sure = kept->sure;
    return result;
}

} // namespace

LongMessageJob::LongMessageJob(QObject *parent) : QObject(parent) {}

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
    start([this, order, text, presses](auto post, const std::atomic<bool> *cancel) {
        EncipherOptions options;
        options.presses = presses;
        options.cancel = cancel;
        options.progress = [this, post](std::size_t done, std::size_t total) {
            post([this, done, total] { emit progress(int(done), int(total)); });
        };
        // The system's random source, as the main window's fill letters.
        RandomGenerator random;
        std::string letters = lettersOf(text.toStdString());
        const Fill fill = fillLastBlock(order, letters, random);
        auto outcome = std::make_shared<Enciphered>();
        outcome->result = encipherMessage(order, letters, random, options);
        outcome->result.messageLetters = fill.messageLetters;
        outcome->result.fillSure = fill.sure;
        const bool completed = !outcome->result.cancelled;
        if (completed)
            outcome->groups = QString::fromStdString(groupsOfFive(outcome->result.cipher));
        if (completed)
            post([this, outcome] {
                running_ = false;
                emit enciphered(outcome);
            });
        return completed;
    });
}

void LongMessageJob::decipher(const WheelOrder &order, const QString &cipher) {
    start([this, order, cipher](auto post, const std::atomic<bool> *cancel) {
        auto outcome = std::make_shared<Deciphered>();
        outcome->order = order;
        outcome->cipherLetters = lettersOf(cipher.toStdString());
        outcome->result = decipherMessage(
            order, outcome->cipherLetters,
            [this, post](std::size_t done, std::size_t total) {
                post([this, done, total] { emit progress(int(done), int(total)); });
            },
            cancel);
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
