#pragma once

#include "keys/wheelsetmaker.h"

#include <QByteArray>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

namespace torvane {

// Making a wheel set from a passphrase, on a thread of its own: the
// stretching takes seconds and cannot be stopped part way, so the window that
// asked stays responsive meanwhile and, when the user gives up, simply drops
// this. The thread touches nothing but this object and finishes on its own;
// the threads still running when the program ends are waited for then.
class PassphraseWork {
  public:
    // Starts making a set of `count` wheels from `passphrase` (UTF-8 bytes as
    // typed). The bytes are moved in, never copied, and wiped as soon as the
    // set is made; the caller's array is left empty.
    static std::shared_ptr<PassphraseWork> start(QByteArray &passphrase, int count);

    PassphraseWork(const PassphraseWork &) = delete;
    PassphraseWork &operator=(const PassphraseWork &) = delete;
    ~PassphraseWork();

    bool done() const { return done_.load(std::memory_order_acquire); }
    // How many are still working, given up on or not.
    static int running();
    // The set or the reason it was not made; only once done().
    WheelSetMaking result() const;

  private:
    PassphraseWork() = default;
    void run();

    QByteArray passphrase_;
    int count_ = 0;
    std::atomic<bool> done_{false};
    mutable std::mutex mutex_;
    WheelSetMaking result_;
};

// Overwrites the bytes in place, in a way the compiler keeps, then empties the
// array. The bytes are wiped for every array that shares them.
void wipe(QByteArray &bytes);

} // namespace torvane
