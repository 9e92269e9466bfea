#include "keys/wheelsetmaker.h"

#include "keys/sodium.h"

#include <sodium.h>

#include <stdexcept>

namespace torvane {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// The salt is fixed, and names this way of making wheels: a later way would
// take a new salt, so the same phrase never gives two different sets under
// one name.
constexpr std::string_view kSalt = "torvane-wheels-1";
static_assert(kSalt.size() == crypto_pwhash_SALTBYTES);
// Some 26 bytes a wheel are used on average, under a thousand for the largest
// set; the chance of needing 4096 is nil.
constexpr std::size_t kStreamBytes = 4096;

// Wipes what it holds when it goes, on every way out, exceptions included.
template <std::size_t N> struct WipedBytes {
    std::array<unsigned char, N> bytes{};
    WipedBytes() = default;
    WipedBytes(const WipedBytes &) = delete;
    WipedBytes &operator=(const WipedBytes &) = delete;
    ~WipedBytes() { sodium_memzero(bytes.data(), bytes.size()); }
};

// The alphabets as the WheelSet constructor takes them; wiped too, as they
// are the key. Room for the largest set; the first `count` are used.
struct WipedWheels {
    std::array<std::array<char, LettersPerWheel>, MostWheels> wheels{};
    std::size_t count = 0;
    WipedWheels() = default;
    WipedWheels(const WipedWheels &) = delete;
    WipedWheels &operator=(const WipedWheels &) = delete;
    ~WipedWheels() { sodium_memzero(wheels.data(), sizeof wheels); }

    WheelSet set() const {
        WheelSet::Alphabets alphabets;
        for (std::size_t w = 0; w < count; ++w)
            alphabets.emplace_back(wheels[w].data(), wheels[w].size());
        return WheelSet(alphabets);
    }
};

// Each wheel A-Z shuffled by Fisher-Yates from i = 25 down to 1, swapping
// places i and b mod (i+1) for the next byte b from nextByte(). A byte at or
// above 256 - (256 mod (i+1)) is skipped, as those would make the low places
// likelier: every place is then exactly as likely.
template <typename NextByte> WheelSet shuffledWheels(int count, NextByte nextByte) {
    if (std::string error = wheelCountError(count); !error.empty())
        throw std::invalid_argument(error);
    WipedWheels made;
    made.count = static_cast<std::size_t>(count);
    for (std::size_t w = 0; w < made.count; ++w) {
        auto &wheel = made.wheels[w];
        std::copy(kAlphabet.begin(), kAlphabet.end(), wheel.begin());
        for (unsigned i = LettersPerWheel - 1; i >= 1; --i) {
            const unsigned places = i + 1;
            const unsigned limit = 256 - 256 % places;
            unsigned b = 0;
            do
                b = nextByte();
            while (b >= limit);
            std::swap(wheel[i], wheel[b % places]);
        }
    }
    return made.set();
}

} // namespace

std::size_t utf8Characters(std::span<const unsigned char> bytes) {
    std::size_t characters = 0;
    for (unsigned char b : bytes)
        if ((b & 0xc0) != 0x80)
            ++characters;
    return characters;
}

std::string passphraseLengthError(std::span<const unsigned char> passphrase) {
    const std::size_t characters = utf8Characters(passphrase);
    if (characters >= PassphraseMinCharacters)
        return {};
    return "a passphrase needs at least " + std::to_string(PassphraseMinCharacters) +
           " characters, this one has " + std::to_string(characters) +
           ": a shorter one can be guessed by trying phrases";
}

WheelSet randomWheelSet(int count) {
    requireSodium();
    // Bytes fetched a block at a time: one call to the system's random source
    // per set rather than one per letter.
    WipedBytes<1024> block;
    std::size_t next = block.bytes.size();
    return shuffledWheels(count, [&block, &next] {
        if (next == block.bytes.size()) {
            randombytes_buf(block.bytes.data(), block.bytes.size());
            next = 0;
        }
        return block.bytes[next++];
    });
}

WheelSet wheelSetFromSeed(const WheelSetSeed &seed, int count) {
    requireSodium();
    WipedBytes<kStreamBytes> stream;
    randombytes_buf_deterministic(stream.bytes.data(), stream.bytes.size(), seed.data());
    std::size_t next = 0;
    return shuffledWheels(count, [&stream, &next] {
        if (next == stream.bytes.size())
            throw std::runtime_error("the wheel stream ran out of bytes");
        return stream.bytes[next++];
    });
}

WheelSetMaking wheelSetFromPassphrase(std::span<const unsigned char> passphrase, int count) {
    WheelSetMaking making;
    making.error = wheelCountError(count);
    if (making.error.empty())
        making.error = passphraseLengthError(passphrase);
    if (!making.error.empty())
        return making;
    requireSodium();
    WipedBytes<std::tuple_size_v<WheelSetSeed>> seed;
    if (crypto_pwhash(seed.bytes.data(), seed.bytes.size(), reinterpret_cast<const char *>(passphrase.data()),
                      passphrase.size(), reinterpret_cast<const unsigned char *>(kSalt.data()),
                      crypto_pwhash_OPSLIMIT_MODERATE, crypto_pwhash_MEMLIMIT_MODERATE,
                      crypto_pwhash_ALG_ARGON2ID13) != 0) {
        making.error = "not enough memory to make wheels from a passphrase (256 MiB needed)";
        return making;
    }
    making.set = wheelSetFromSeed(seed.bytes, count);
    return making;
}

WheelSetMaking wheelSetFromPassphrase(std::string_view passphrase, int count) {
    return wheelSetFromPassphrase(
        std::span<const unsigned char>(reinterpret_cast<const unsigned char *>(passphrase.data()),
                                       passphrase.size()),
        count);
}

} // namespace torvane
