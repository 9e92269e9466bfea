/*
 * Makes and checks challenge check codes. challengeCodeWithSalt hashes the letters under a salt
 * and writes the salt and then the hash as hex, and makeChallengeCode only adds a random salt.
 * challengeCodeMatches runs the other way: it splits a code back into salt and hash, hashes the
 * letters again under that salt and compares. isChallengeCode runs before any parsing, so readHex
 * only ever sees 64 lowercase hex digits.
 */
#include "keys/challengecode.h"

#include "keys/sodium.h"

#include <sodium.h>

#include <algorithm>
#include <stdexcept>

namespace torvane {

namespace {

// Names what is hashed, so that the same letters hashed for another purpose,
// or by a later form of the code, never give the same bytes.
constexpr std::string_view kCodeContext = "torvane-challenge-1\n";

bool allCapitals(std::string_view letters) {
    return std::all_of(letters.begin(), letters.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// The salt is the BLAKE2b key and the output is 16 bytes; the context goes in before the letters,
// so no run of letters can stand in for it.
std::array<std::uint8_t, ChallengeHashBytes> hashOf(std::string_view letters, const ChallengeSalt &salt) {
    requireSodium();
    crypto_generichash_state state;
    std::array<std::uint8_t, ChallengeHashBytes> hash{};
    crypto_generichash_init(&state, salt.data(), salt.size(), hash.size());
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char *>(kCodeContext.data()),
                              kCodeContext.size());
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char *>(letters.data()),
                              letters.size());
    crypto_generichash_final(&state, hash.data(), hash.size());
    return hash;
}

// Each byte is written high nibble first, so 0x3c becomes "3c".
void appendHex(const std::uint8_t *bytes, std::size_t count, std::string &out) {
    static constexpr char kDigits[] = "0123456789abcdef";
    for (std::size_t i = 0; i < count; ++i) {
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 0x0f];
    }
}

// Reads only lowercase hex: 'f' gives 15, while an uppercase or other character gives a
// meaningless value.
int hexValue(char c) {
    return c >= '0' && c <= '9' ? c - '0' : c - 'a' + 10;
}

// Writes digits.size() / 2 bytes into `bytes`, which must have that much room; an odd last digit
// is ignored.
void readHex(std::string_view digits, std::uint8_t *bytes) {
    for (std::size_t i = 0; i < digits.size() / 2; ++i)
        bytes[i] = static_cast<std::uint8_t>(hexValue(digits[2 * i]) << 4 | hexValue(digits[2 * i + 1]));
}

} // namespace

std::string challengeCodeWithSalt(std::string_view letters, const ChallengeSalt &salt) {
    // The letters are checked before any hashing, so an empty or lowercase message throws instead
    // of getting a code.
    if (letters.empty() || !allCapitals(letters))
        throw std::invalid_argument("a check code is made from capitals A-Z");
    const auto hash = hashOf(letters, salt);
    std::string code;
    // The salt and the hash together take exactly ChallengeCodeDigits characters.
    code.reserve(ChallengeCodeDigits);
    appendHex(salt.data(), salt.size(), code);
    appendHex(hash.data(), hash.size(), code);
    return code;
}

std::string makeChallengeCode(std::string_view letters) {
    requireSodium();
    ChallengeSalt salt{};
    randombytes_buf(salt.data(), salt.size());
    return challengeCodeWithSalt(letters, salt);
}

bool isChallengeCode(std::string_view code) {
    return code.size() == ChallengeCodeDigits && std::all_of(code.begin(), code.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

bool challengeCodeMatches(std::string_view code, std::string_view letters) {
    if (!isChallengeCode(code) || letters.empty() || !allCapitals(letters))
        return false;
    ChallengeSalt salt{};
    std::array<std::uint8_t, ChallengeHashBytes> expected{};
    // The first 32 digits are the salt and the remaining 32 are the hash, the same order
    // challengeCodeWithSalt writes them in.
    readHex(code.substr(0, 2 * ChallengeSaltBytes), salt.data());
    readHex(code.substr(2 * ChallengeSaltBytes), expected.data());
    const auto hash = hashOf(letters, salt);
    return sodium_memcmp(hash.data(), expected.data(), hash.size()) == 0;
}

} // namespace torvane
