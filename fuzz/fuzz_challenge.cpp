// Feeds arbitrary bytes to the challenge reader as if they were a challenge
// file, and checks that it either refuses them with a one-line reason or
// reads a challenge that writes out and reads back as the same challenge.
#include "analysis/challengefile.h"

#include <cstdint>
#include <cstdlib>

using namespace torvane;

namespace {

bool same(const Challenge &a, const Challenge &b) {
    return a.wheels == b.wheels && a.fingerprint == b.fingerprint && a.blocks == b.blocks &&
           a.blockLetters == b.blockLetters && a.hints == b.hints && a.rows == b.rows && a.check == b.check &&
           a.certified == b.certified && a.notCertifiedBecause == b.notCertifiedBecause &&
           a.cipher == b.cipher;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const ChallengeReading reading = readChallenge(text);
    if (reading.challenge.has_value() == !reading.error.empty())
        std::abort();
    if (!reading.challenge) {
        if (reading.error.find('\n') != std::string::npos)
            std::abort();
        return 0;
    }
    if (size > ChallengeMaxBytes)
        std::abort();
    // writeChallenge throws for what the reader would refuse: it must not here.
    const std::string written = writeChallenge(*reading.challenge);
    const ChallengeReading back = readChallenge(written);
    if (!back.challenge || !same(*back.challenge, *reading.challenge) ||
        writeChallenge(*back.challenge) != written)
        std::abort();
    return 0;
}
