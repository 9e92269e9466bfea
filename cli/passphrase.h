#pragma once

#include <array>
#include <cstddef>
#include <span>

namespace torvane::cli {

// A passphrase read from standard input into a buffer of its own, wiped when
// it goes. It is never copied: the class can be neither copied nor moved, and
// the bytes are read straight from the file descriptor into it, past any
// stdio or string buffer that would leave a copy behind.
class Passphrase {
  public:
    // Longer lines are refused rather than cut, so that two people never
    // make the same wheels from different phrases without knowing.
    static constexpr std::size_t MaxBytes = 1024;

    Passphrase() = default;
    ~Passphrase();
    Passphrase(const Passphrase &) = delete;
    Passphrase &operator=(const Passphrase &) = delete;

    // Reads the passphrase from standard input: one line, its LF or CR LF
    // left off. At a terminal, asks for it twice on standard error with the
    // echo off, refuses a phrase too short to make wheels from before
    // asking again, and refuses two that differ. Throws UsageError for a line
    // that is too long, not UTF-8 text, too short at a terminal, or typed
    // differently the second time.
    void readFromStandardInput();

    std::span<const unsigned char> bytes() const { return {bytes_.data(), size_}; }

  private:
    // Reads one line; true when it ended with a line end, false at the end
    // of the input.
    bool readLine(int fd);
    void readAtTerminal(int fd);
    void requireUtf8() const;

    std::array<unsigned char, MaxBytes + 2> bytes_{}; // room for the CR LF
    std::size_t size_ = 0;
};

} // namespace torvane::cli
