#pragma once

#include "engine/wheelset.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace torvane {

// A passphrase shorter than this (in characters, not bytes) is refused: so
// few characters can be found by trying phrases, however slow each try is.
inline constexpr std::size_t PassphraseMinCharacters = 16;

// What the passphrase is stretched into; the wheels are shuffled from the
// byte stream this seed starts.
using WheelSetSeed = std::array<unsigned char, 32>;

// A wheel set made from a passphrase, or the one-line reason it was not made.
struct WheelSetMaking {
    std::optional<WheelSet> set;
    std::string error; // empty when set is set
};

// `count` wheels (the standard set's number unless told), each an even
// shuffle of A-Z drawn from the system's random source. Throws
// std::invalid_argument for a count outside FewestWheels..MostWheels and
// std::runtime_error if libsodium cannot start.
WheelSet randomWheelSet(int count = WheelSet::standard().count());

// The wheel set a passphrase names, the same on every machine, so that two
// people who share the phrase make the same set:
//   seed   = 32 bytes of Argon2id (crypto_pwhash, ALG_ARGON2ID13, OPSLIMIT_MODERATE,
//            MEMLIMIT_MODERATE) of the passphrase bytes as given, salt "torvane-wheels-1";
//   stream = randombytes_buf_deterministic(seed), 4096 bytes;
//   wheels = wheelSetFromSeed(seed, count).
// The passphrase is taken as its UTF-8 bytes exactly as typed (no line end).
// Fewer than PassphraseMinCharacters characters are refused, and so is a
// count outside FewestWheels..MostWheels and a machine without the memory the
// stretching takes (256 MiB). Throws as
// wheelSetFromSeed does (never in practice) or if libsodium cannot start.
//
// This takes a second or more and cannot be stopped part way (libsodium has
// no way to), so a caller that must stay responsive runs it on a thread of
// its own and, if the user gives up, lets it finish and drops the result.
// It touches no shared state and may run on any thread.
//
// The passphrase is read in place, never copied, kept or logged; the seed and
// the byte stream are wiped before this returns. The caller wipes its own copy
// (sodium_memzero) once done with it.
WheelSetMaking wheelSetFromPassphrase(std::span<const unsigned char> passphrase,
                                      int count = WheelSet::standard().count());
WheelSetMaking wheelSetFromPassphrase(std::string_view passphrase, int count = WheelSet::standard().count());

// The deterministic half of wheelSetFromPassphrase: the wheels shuffled from
// the byte stream randombytes_buf_deterministic makes of the seed. For wheel
// 1, 2, ..., count in turn, start from A-Z and for i = 25 down to 1 take the
// next stream byte b, skipping bytes with b >= 256 - (256 mod (i+1)), and
// swap the letters at places i and b mod (i+1). Each wheel goes on where the
// one before left the stream, so the first 24 wheels of a larger set are the
// 24-wheel set of the same seed, and a smaller set is the start of it
// ("correct horse battery staple" gives wheel 25 JOQTFMBLXAYUZGNSDIERCVKPHW). Tests
// and tools that want a set reproducible from a fixed seed use it directly.
// Throws std::invalid_argument for a count outside FewestWheels..MostWheels,
// and std::runtime_error in the practically impossible case that 4096 bytes
// run out, rather than make a set from a stream the procedure does not define.
WheelSet wheelSetFromSeed(const WheelSetSeed &seed, int count = WheelSet::standard().count());

// The number of characters in UTF-8 text (bytes that do not continue a
// character), as the passphrase length rule counts them.
std::size_t utf8Characters(std::span<const unsigned char> bytes);

// Why a passphrase is too short to make wheels from, or nothing when it is
// long enough: a prompt can refuse it before asking for it again.
std::string passphraseLengthError(std::span<const unsigned char> passphrase);

} // namespace torvane
