/*
 * Sends SIGINT to a handler that only sets one process-wide atomic flag. Constructing an
 * Interruption clears the flag and installs that handler, and destroying it puts back the handler
 * that was there before.
 */
#include "interruption.h"

#include <csignal>

namespace torvane::cli {

namespace {

std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

extern "C" void onInterrupt(int) {
    interrupted.store(true);
}

} // namespace

Interruption::Interruption() {
    interrupted = false;
    previous_ = std::signal(SIGINT, onInterrupt);
}

Interruption::~Interruption() {
    std::signal(SIGINT, previous_);
}

const std::atomic<bool> *Interruption::flag() const {
    return &interrupted;
}

bool Interruption::happened() const {
    return interrupted.load();
}

} // namespace torvane::cli
