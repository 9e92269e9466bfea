#include "analysis/letterfolding.h"

#include <iterator>
#include <stdexcept>

namespace torvane {

namespace {

// What each letter of U+00C0..U+017F is written as on the wheels; "" for the
// two signs in that range that are not letters (× and ÷). A letter that
// German, French, Spanish and Italian do not use (Þ, Ð, Ħ, Ŋ) gets the letter
// a reader without it would write.
// clang-format off
constexpr const char *kLatin[] = {
    // U+00C0: À Á Â Ã Ä Å Æ Ç È É Ê Ë Ì Í Î Ï
    "A", "A", "A", "A", "AE", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
    // U+00D0: Ð Ñ Ò Ó Ô Õ Ö × Ø Ù Ú Û Ü Ý Þ ß
    "D", "N", "O", "O", "O", "O", "OE", "", "O", "U", "U", "U", "UE", "Y", "TH", "SS",
    // U+00E0: à á â ã ä å æ ç è é ê ë ì í î ï
    "A", "A", "A", "A", "AE", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
    // U+00F0: ð ñ ò ó ô õ ö ÷ ø ù ú û ü ý þ ÿ
    "D", "N", "O", "O", "O", "O", "OE", "", "O", "U", "U", "U", "UE", "Y", "TH", "Y",
    // U+0100: Ā ā Ă ă Ą ą Ć ć Ĉ ĉ Ċ ċ Č č Ď ď
    "A", "A", "A", "A", "A", "A", "C", "C", "C", "C", "C", "C", "C", "C", "D", "D",
    // U+0110: Đ đ Ē ē Ĕ ĕ Ė ė Ę ę Ě ě Ĝ ĝ Ğ ğ
    "D", "D", "E", "E", "E", "E", "E", "E", "E", "E", "E", "E", "G", "G", "G", "G",
    // U+0120: Ġ ġ Ģ ģ Ĥ ĥ Ħ ħ Ĩ ĩ Ī ī Ĭ ĭ Į į
    "G", "G", "G", "G", "H", "H", "H", "H", "I", "I", "I", "I", "I", "I", "I", "I",
    // U+0130: İ ı Ĳ ĳ Ĵ ĵ Ķ ķ ĸ Ĺ ĺ Ļ ļ Ľ ľ Ŀ
    "I", "I", "IJ", "IJ", "J", "J", "K", "K", "K", "L", "L", "L", "L", "L", "L", "L",
    // U+0140: ŀ Ł ł Ń ń Ņ ņ Ň ň ŉ Ŋ ŋ Ō ō Ŏ ŏ
    "L", "L", "L", "N", "N", "N", "N", "N", "N", "N", "N", "N", "O", "O", "O", "O",
    // U+0150: Ő ő Œ œ Ŕ ŕ Ŗ ŗ Ř ř Ś ś Ŝ ŝ Ş ş
    "O", "O", "OE", "OE", "R", "R", "R", "R", "R", "R", "S", "S", "S", "S", "S", "S",
    // U+0160: Š š Ţ ţ Ť ť Ŧ ŧ Ũ ũ Ū ū Ŭ ŭ Ů ů
    "S", "S", "T", "T", "T", "T", "T", "T", "U", "U", "U", "U", "U", "U", "U", "U",
    // U+0170: Ű ű Ų ų Ŵ ŵ Ŷ ŷ Ÿ Ź ź Ż ż Ž ž ſ
    "U", "U", "U", "U", "W", "W", "Y", "Y", "Y", "Z", "Z", "Z", "Z", "Z", "Z", "S",
};
// clang-format on
static_assert(std::size(kLatin) == 0x180 - 0xC0);

constexpr char32_t kCombiningDiaeresis = 0x308;
constexpr char32_t kCapitalSharpS = 0x1E9E;

bool continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The code point of the well-formed sequence at `at`, and its length; a length
// of 0 for a byte that does not start one (a stray continuation byte, a cut
// sequence, an overlong form, a surrogate, a value past U+10FFFF).
struct Decoded {
    char32_t code = 0;
    std::size_t length = 0;
};

Decoded decode(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t code = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        least = 0x10000;
    } else {
        return {};
    }
    if (text.size() - at < length)
        return {};
    for (std::size_t i = 1; i < length; ++i) {
        if (!continuation(byte(i)))
            return {};
        code = (code << 6) | (byte(i) & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {};
    return {code, length};
}

// Folds `utf8` onto the end of `letters`, calling gap() for each character
// that is no letter (a blank, a sign, a digit, another script, a bad byte);
// an accent written as a mark after its letter belongs to that letter.
template <typename Gap> void fold(std::string_view utf8, std::string &letters, Gap gap) {
    // Whether the last letter written was a plain A, O or U, which a combining
    // diaeresis turns into an umlaut (text in decomposed form writes Ä so).
    bool umlautBase = false;
    std::size_t at = 0;
    while (at < utf8.size()) {
        const auto c = static_cast<unsigned char>(utf8[at]);
        if (c < 0x80) {
            ++at;
            char upper = static_cast<char>(c);
            if (upper >= 'a' && upper <= 'z')
                upper = static_cast<char>(upper - 'a' + 'A');
            if (upper >= 'A' && upper <= 'Z') {
                letters += upper;
                umlautBase = upper == 'A' || upper == 'O' || upper == 'U';
            } else {
                umlautBase = false;
                gap();
            }
            continue;
        }
        const Decoded decoded = decode(utf8, at);
        if (decoded.length == 0) {
            ++at; // a bad byte: skipped, the next one is read afresh
            umlautBase = false;
            gap();
            continue;
        }
        at += decoded.length;
        const char32_t code = decoded.code;
        if (code >= 0xC0 && code < 0x180 && *kLatin[code - 0xC0] != '\0') {
            letters += kLatin[code - 0xC0];
        } else if (code == kCapitalSharpS) {
            letters += "SS";
        } else if (code == kCombiningDiaeresis && umlautBase) {
            letters += 'E';
        } else if (code >= 0x300 && code <= 0x36F) {
            continue; // another accent on the letter before: that letter stands as it is
        } else {
            gap();
        }
        umlautBase = false;
    }
}

} // namespace

void appendFoldedLetters(std::string_view utf8, std::string &letters) {
    fold(utf8, letters, [] {});
}

std::vector<std::string> foldedWords(std::string_view utf8) {
    std::vector<std::string> words;
    std::string letters;
    std::size_t start = 0;
    auto endWord = [&] {
        if (letters.size() > start)
            words.push_back(letters.substr(start));
        start = letters.size();
    };
    fold(utf8, letters, endWord);
    endWord();
    return words;
}

std::string foldedLetters(std::string_view utf8) {
    std::string letters;
    letters.reserve(utf8.size());
    appendFoldedLetters(utf8, letters);
    return letters;
}

std::vector<std::uint8_t> letterNumbers(std::string_view capitals) {
    std::vector<std::uint8_t> numbers;
    numbers.reserve(capitals.size());
    for (char c : capitals) {
        if (c < 'A' || c > 'Z')
            throw std::invalid_argument("read text must be capitals A-Z");
        numbers.push_back(static_cast<std::uint8_t>(c - 'A'));
    }
    return numbers;
}

} // namespace torvane
