#include "ui/tools/passphrasework.h"

#include <exception>
#include <thread>
#include <vector>

namespace torvane {

namespace {

// The stretching threads. A cancelled one runs on after its window is gone;
// the program waits for it at its end rather than stop it holding memory it
// cannot give back. Finished ones are joined whenever another starts.
class WorkThreads {
  public:
    ~WorkThreads() {
        const std::lock_guard lock(mutex_);
        for (Entry &entry : entries_)
            entry.thread.join();
    }
    void add(std::shared_ptr<PassphraseWork> work, std::thread thread) {
        const std::lock_guard lock(mutex_);
        std::erase_if(entries_, [](Entry &entry) {
            if (!entry.work->done())
                return false;
            entry.thread.join();
            return true;
        });
        entries_.push_back({std::move(work), std::move(thread)});
    }

  private:
    struct Entry {
        std::shared_ptr<PassphraseWork> work;
        std::thread thread;
    };
    std::mutex mutex_;
    std::vector<Entry> entries_;
};

std::atomic<int> working{0};

WorkThreads &workThreads() {
    static WorkThreads threads;
    return threads;
}

} // namespace

void wipe(QByteArray &bytes) {
    // In place even when shared: every holder of these bytes holds the
    // passphrase, and a detach would wipe a fresh copy and leave the phrase.
    volatile char *data = const_cast<char *>(bytes.constData());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        data[i] = 0;
    bytes.clear();
}

std::shared_ptr<PassphraseWork> PassphraseWork::start(QByteArray &passphrase, int count) {
    std::shared_ptr<PassphraseWork> work(new PassphraseWork);
    work->passphrase_ = std::move(passphrase);
    work->count_ = count;
    passphrase = QByteArray();
    working.fetch_add(1);
    workThreads().add(work, std::thread([work] {
                          work->run();
                          working.fetch_sub(1);
                      }));
    return work;
}

PassphraseWork::~PassphraseWork() {
    wipe(passphrase_);
}

void PassphraseWork::run() {
    WheelSetMaking made;
    try {
        made = wheelSetFromPassphrase(
            std::string_view(passphrase_.constData(), std::size_t(passphrase_.size())), count_);
    } catch (const std::exception &failure) {
        made.error = failure.what();
    }
    wipe(passphrase_);
    {
        const std::lock_guard lock(mutex_);
        result_ = std::move(made);
    }
    done_.store(true, std::memory_order_release);
}

int PassphraseWork::running() {
    return working.load();
}

WheelSetMaking PassphraseWork::result() const {
    const std::lock_guard lock(mutex_);
    return result_;
}

} // namespace torvane
