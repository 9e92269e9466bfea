#include "passphrase.h"

#include "usageerror.h"

#include "keys/wheelsetmaker.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>

#include <sodium.h>
#include <termios.h>
#include <unistd.h>

namespace torvane::cli {

namespace {

const char *const kPrompt = "Passphrase: ";
const char *const kPromptAgain = "Again: ";

// The terminal as it was before the echo went off, for the signal handler:
// a Ctrl+C at the prompt must not leave the user's shell typing blind.
termios gTerminalBefore{};
int gTerminalFd = -1;
constexpr int kRestoringSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};

extern "C" void restoreTerminalAndDie(int signal) {
    tcsetattr(gTerminalFd, TCSAFLUSH, &gTerminalBefore);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Turns the terminal's echo off for as long as it lives, leaving the echo of
// Enter on so that the cursor still moves to the next line.
class EchoOff {
  public:
    explicit EchoOff(int fd) : fd_(fd) {
        if (tcgetattr(fd, &gTerminalBefore) != 0)
            usage("cannot turn off the terminal's echo to read the passphrase");
        gTerminalFd = fd;
        struct sigaction restoring {};
        restoring.sa_handler = restoreTerminalAndDie;
        sigemptyset(&restoring.sa_mask);
        for (std::size_t i = 0; i < std::size(kRestoringSignals); ++i)
            sigaction(kRestoringSignals[i], &restoring, &before_[i]);
        termios quiet = gTerminalBefore;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        quiet.c_lflag |= ECHONL;
        if (tcsetattr(fd, TCSAFLUSH, &quiet) != 0) {
            restore();
            usage("cannot turn off the terminal's echo to read the passphrase");
        }
    }
    ~EchoOff() { restore(); }
    EchoOff(const EchoOff &) = delete;
    EchoOff &operator=(const EchoOff &) = delete;

  private:
    void restore() {
        tcsetattr(fd_, TCSAFLUSH, &gTerminalBefore);
        for (std::size_t i = 0; i < std::size(kRestoringSignals); ++i)
            sigaction(kRestoringSignals[i], &before_[i], nullptr);
        gTerminalFd = -1;
    }

    int fd_;
    struct sigaction before_[std::size(kRestoringSignals)]{};
};

// Whether the bytes are UTF-8 text: the window hands the passphrase over as
// UTF-8, so a phrase typed in another encoding would make other wheels from
// the same letters, and is refused instead.
bool isUtf8(std::span<const unsigned char> bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char lead = bytes[i];
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF; // the range of the second byte
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
            high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF; // nothing past U+10FFFF
        } else {
            return false;
        }
        if (bytes.size() - i < length || bytes[i + 1] < low || bytes[i + 1] > high)
            return false;
        for (std::size_t k = 2; k < length; ++k)
            if (bytes[i + k] < 0x80 || bytes[i + k] > 0xBF)
                return false;
        i += length;
    }
    return true;
}

// The terminal moves to the next line when Enter ends the phrase; Ctrl+D
// ends it without, and what is said next would run on after the prompt.
void endPromptLine(bool enterPressed) {
    if (!enterPressed) {
        std::fputc('\n', stderr);
        std::fflush(stderr);
    }
}

} // namespace

Passphrase::~Passphrase() {
    sodium_memzero(bytes_.data(), bytes_.size());
}

void Passphrase::readFromStandardInput() {
    if (isatty(STDIN_FILENO))
        readAtTerminal(STDIN_FILENO);
    else
        readLine(STDIN_FILENO);
    requireUtf8();
}

void Passphrase::requireUtf8() const {
    if (!isUtf8(bytes()))
        usage("the passphrase is not UTF-8 text");
}

// One read() per byte, so that nothing after the line is taken from the
// input and no buffer but this one ever holds the phrase.
bool Passphrase::readLine(int fd) {
    size_ = 0;
    unsigned char byte = 0;
    bool lineEnd = false;
    for (;;) {
        const ssize_t got = read(fd, &byte, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            usage("cannot read the passphrase from standard input");
        if (got == 0)
            break;
        if (byte == '\n') {
            lineEnd = true;
            break;
        }
        if (size_ == bytes_.size())
            usage("a passphrase is at most " + std::to_string(MaxBytes) + " bytes");
        bytes_[size_++] = byte;
    }
    // Only a CR that ends the line goes: one anywhere else was typed.
    if (lineEnd && size_ > 0 && bytes_[size_ - 1] == '\r')
        --size_;
    byte = 0;
    if (size_ > MaxBytes)
        usage("a passphrase is at most " + std::to_string(MaxBytes) + " bytes");
    return lineEnd;
}

void Passphrase::readAtTerminal(int fd) {
    Passphrase again;
    {
        const EchoOff quiet(fd);
        std::fputs(kPrompt, stderr);
        std::fflush(stderr);
        endPromptLine(readLine(fd));
        // A phrase that will be refused is refused now, not after it has
        // been typed a second time.
        requireUtf8();
        if (const std::string tooShort = passphraseLengthError(bytes()); !tooShort.empty())
            usage(tooShort);
        std::fputs(kPromptAgain, stderr);
        std::fflush(stderr);
        endPromptLine(again.readLine(fd));
    }
    if (again.size_ != size_ || sodium_memcmp(again.bytes_.data(), bytes_.data(), size_) != 0)
        usage("the two passphrases differ; nothing was made");
}

} // namespace torvane::cli
