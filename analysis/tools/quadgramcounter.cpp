// Builds a quadgram table from UTF-8 text on standard input and writes it to
// standard output: 26^4 bytes, one per quadgram, index
// ((a * 26 + b) * 26 + c) * 26 + d with A = 0. A byte holds the quadgram's
// -log2 probability in tenths of a bit, rounded; 255 marks a quadgram the
// text never shows, so the reader chooses the floor for those itself.
//
// Only the letters of the input count, as the wheels carry them (capitals,
// accents left off, Ä as AE, ß as SS: foldedLetters, the same reading the
// program gives a message), and quadgrams run across word and line ends, as
// the letters of a typed message do; whatever is not running text (verse
// references, dictionary entries' bookkeeping, markup) is taken out before it
// reaches the counter (scripts/build-quadgrams).
#include "analysis/letterfolding.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

int main() {
    constexpr std::size_t kQuadgrams = 26 * 26 * 26 * 26;
    std::vector<std::uint64_t> counts(kQuadgrams, 0);
    std::uint64_t letters = 0;
    std::uint32_t window = 0;
    std::string line;
    std::string folded;
    while (std::getline(std::cin, line)) {
        folded.clear();
        torvane::appendFoldedLetters(line, folded);
        for (char c : folded) {
            window = (window * 26 + static_cast<std::uint32_t>(c - 'A')) % kQuadgrams;
            if (++letters >= 4)
                ++counts[window];
        }
    }
    if (letters < 4) {
        std::fprintf(stderr, "quadgramcounter: no text on standard input\n");
        return 1;
    }
    const double total = static_cast<double>(letters - 3);
    std::vector<unsigned char> table(kQuadgrams, 255);
    for (std::size_t i = 0; i < kQuadgrams; ++i) {
        if (counts[i] == 0)
            continue;
        const double tenths = std::round(-std::log2(static_cast<double>(counts[i]) / total) * 10.0);
        table[i] = static_cast<unsigned char>(tenths < 254.0 ? tenths : 254.0);
    }
    std::fwrite(table.data(), 1, table.size(), stdout);
    std::fprintf(stderr, "quadgramcounter: %llu letters\n", static_cast<unsigned long long>(letters));
    return std::fflush(stdout) == 0 ? 0 : 1;
}
