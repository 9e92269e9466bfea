#include "analysis/textdecoding.h"

#include <cstdint>

namespace torvane {

namespace {

// What Windows-1252 has at 0x80-0x9F; the bytes it leaves unused (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) keep the control character of their number.
// clang-format off
constexpr char16_t kHighControls[32] = {
    // 0x80: €       (unused) ‚       ƒ       „       …       †       ‡
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    // 0x88: ˆ       ‰       Š       ‹       Œ       (unused) Ž      (unused)
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    // 0x90: (unused) ‘      ’       “       ”       •       –       —
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    // 0x98: ˜       ™       š       ›       œ       (unused) ž      Ÿ
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
// clang-format on

void appendUtf8(char32_t code, std::string &out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The bytes of the well-formed sequence starting at `at`, or 0. After the
// lead byte the second one's range depends on the lead (which is what rules
// out overlong forms, surrogates and values past U+10FFFF); the rest are
// plain continuation bytes.
std::size_t sequenceAt(std::string_view bytes, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[at + i]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    std::uint8_t low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (bytes.size() - at < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    return length;
}

} // namespace

bool isUtf8(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = sequenceAt(bytes, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

DecodedText decodeText(std::string_view bytes) {
    DecodedText text;
    if (isUtf8(bytes)) {
        text.utf8.assign(bytes);
        return text;
    }
    text.windows1252 = true;
    text.utf8.reserve(bytes.size() + bytes.size() / 4);
    for (const char c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        appendUtf8(byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char32_t(byte), text.utf8);
    }
    return text;
}

} // namespace torvane
