#pragma once

#include <atomic>

namespace torvane::cli {

// Ctrl+C, caught while a long piece of work runs so that the work can stop
// and say what it has: sets the flag instead of ending the program. The
// handler before it is put back when the interruption goes out of scope.
class Interruption {
  public:
    Interruption();
    ~Interruption();
    Interruption(const Interruption &) = delete;
    Interruption &operator=(const Interruption &) = delete;

    // Set once Ctrl+C has been pressed; give it to the work as its cancel flag.
    const std::atomic<bool> *flag() const;
    bool happened() const;

  private:
    void (*previous_)(int);
};

} // namespace torvane::cli
