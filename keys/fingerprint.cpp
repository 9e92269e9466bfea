/*
 * Hashes the set's canonical text with unkeyed BLAKE2b-256 and shows only the first 8 bytes. Each
 * byte is two lowercase hex digits, and a space follows every second byte.
 */
#include "keys/fingerprint.h"

#include "keys/sodium.h"

#include <sodium.h>

#include <array>

namespace torvane {

std::string wheelSetFingerprint(const WheelSet &wheels) {
    requireSodium();
    const std::string text = wheels.canonicalText();
    std::array<unsigned char, 32> hash{};
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char *>(text.data()),
                       text.size(), nullptr, 0);
    constexpr char digits[] = "0123456789abcdef";
    std::string shown;
    for (std::size_t i = 0; i < 8; ++i) {
        // Spaces go before bytes 2, 4 and 6, so the result is always 19 characters long.
        if (i > 0 && i % 2 == 0)
            shown += ' ';
        shown += digits[hash[i] >> 4];
        shown += digits[hash[i] & 0x0f];
    }
    return shown;
}

} // namespace torvane
