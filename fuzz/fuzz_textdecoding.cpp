// Feeds arbitrary bytes to the text decoding as if they were a text file or
// standard input, and checks that what it makes is UTF-8, that UTF-8 comes
// through untouched, that anything else is read byte for byte (one
// character each), and that the letters of the result can be taken.
#include "analysis/letterfolding.h"
#include "analysis/textdecoding.h"

#include <cstdint>
#include <cstdlib>

using namespace torvane;

namespace {

std::size_t characters(std::string_view utf8) {
    std::size_t count = 0;
    for (const char c : utf8)
        count += (static_cast<std::uint8_t>(c) & 0xC0) != 0x80;
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const DecodedText text = decodeText(bytes);
    if (!isUtf8(text.utf8) || text.windows1252 == isUtf8(bytes))
        std::abort();
    if (!text.windows1252 && text.utf8 != bytes)
        std::abort();
    if (text.windows1252 && characters(text.utf8) != size)
        std::abort();
    const std::string letters = foldedLetters(text.utf8);
    for (const char c : letters)
        if (c < 'A' || c > 'Z')
            std::abort();
    return 0;
}
