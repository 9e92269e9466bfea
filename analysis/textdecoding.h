#pragma once

#include <string>
#include <string_view>

namespace torvane {

// A text as read from a file or standard input, as UTF-8.
struct DecodedText {
    std::string utf8;
    // The bytes were not UTF-8 and were read as Windows-1252: say so once.
    bool windows1252 = false;
};

// Bytes that are well-formed UTF-8 throughout (ASCII among them) are the text
// as they stand. Any other bytes are read, all of them, as Windows-1252: the
// code page of older Windows and of most Latin-1 files, Latin-1 with its
// letters and signs in 0x80-0x9F (€, Š, Œ, Ž, curly quotes, ...); the five
// bytes it leaves unused there stand for the control characters of the same
// number. Nothing is lost or refused.
DecodedText decodeText(std::string_view bytes);

// Every byte belongs to a well-formed UTF-8 sequence: no stray continuation
// byte, cut sequence, overlong form, surrogate or value past U+10FFFF.
bool isUtf8(std::string_view bytes);

} // namespace torvane
