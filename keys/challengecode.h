#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace torvane {

// The check code of a challenge: it tells whether an answer is the message
// without telling the message. Sixteen random bytes of salt, and the 16-byte
// BLAKE2b hash, keyed with the salt, of "torvane-challenge-1\n" followed by
// the message's letters as the wheels carry them (capitals A-Z, the fill left
// out). Written as 64 lowercase hex digits: the salt's 32, then the hash's 32.
// The salt keeps two challenges of the same message from sharing a code, and
// a list of hashes of likely messages from being made once for every code.
inline constexpr std::size_t ChallengeSaltBytes = 16;
inline constexpr std::size_t ChallengeHashBytes = 16;
inline constexpr std::size_t ChallengeCodeDigits = 2 * (ChallengeSaltBytes + ChallengeHashBytes);
using ChallengeSalt = std::array<std::uint8_t, ChallengeSaltBytes>;

// The code of `letters` (capitals A-Z) under a fresh salt from the system's
// random source. Throws std::invalid_argument for anything but capitals, or
// none, and std::runtime_error when libsodium cannot start.
std::string makeChallengeCode(std::string_view letters);

// The same under a given salt: the same letters and salt give the same code.
std::string challengeCodeWithSalt(std::string_view letters, const ChallengeSalt &salt);

// 64 lowercase hex digits and nothing else.
bool isChallengeCode(std::string_view code);

// The code was made from exactly these letters (capitals A-Z). The hashes are
// compared in constant time. False for a code that is not one
// (isChallengeCode) and for letters that are not capitals.
bool challengeCodeMatches(std::string_view code, std::string_view letters);

} // namespace torvane
