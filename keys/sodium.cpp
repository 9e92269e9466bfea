#include "keys/sodium.h"

#include <sodium.h>

#include <stdexcept>

namespace torvane {

void requireSodium() {
    // sodium_init() is itself safe to call from several threads and more than
    // once; keeping its result in a static makes the check cost nothing after
    // the first call.
    static const int started = sodium_init();
    if (started < 0)
        throw std::runtime_error("libsodium could not start");
}

} // namespace torvane
