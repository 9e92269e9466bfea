#pragma once

#include <string>

namespace torvane::cli {

// A fault in what the user gave: a bad option, order, file, key word or
// passphrase. main() prints it as one line on standard error and exits with
// status 2.
struct UsageError {
    std::string message;
};

[[noreturn]] inline void usage(const std::string &message) {
    throw UsageError{message};
}

} // namespace torvane::cli
