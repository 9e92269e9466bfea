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
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

constexpr std::size_t kQuadgrams = 26 * 26 * 26 * 26;

// Adds the quadgrams that `text` (capitals) completes to `counts`: `window`
// holds the letters before it and `run` how many of them run on unbroken.
void addQuadgrams(const std::string &text, std::uint32_t &window, std::size_t &run,
                  std::vector<std::uint64_t> &counts, std::uint64_t &letters) {
    for (char c : text) {
        window = (window * 26 + static_cast<std::uint32_t>(c - 'A')) % kQuadgrams;
        ++letters;
        if (++run >= 4)
            ++counts[window];
    }
}

// Counts the quadgrams of the words of a word list (each word on its own:
// no quadgram runs from one word into the next, as the list's order is the
// alphabet's, not the language's) and of the lines kept; quadgrams run across
// the ends of lines kept one after the other, not across a line left out.
std::vector<std::uint64_t> countQuadgrams(const std::vector<std::string> &words,
                                          const std::vector<std::string> &lines,
                                          const std::vector<bool> &kept, std::uint64_t &letters) {
    std::vector<std::uint64_t> counts(kQuadgrams, 0);
    letters = 0;
    std::uint32_t window = 0;
    std::size_t run = 0;
    for (const std::string &word : words) {
        run = 0;
        addQuadgrams(word, window, run, counts, letters);
    }
    run = 0;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        if (kept[l])
            addQuadgrams(lines[l], window, run, counts, letters);
        else
            run = 0;
    }
    return counts;
}

// Tenths of a bit, as stored; 255 for a quadgram never seen.
std::vector<unsigned char> tableOf(const std::vector<std::uint64_t> &counts) {
    std::uint64_t total = 0;
    for (std::uint64_t count : counts)
        total += count;
    std::vector<unsigned char> table(kQuadgrams, 255);
    for (std::size_t i = 0; i < kQuadgrams; ++i) {
        if (counts[i] == 0)
            continue;
        const double tenths =
            std::round(-std::log2(static_cast<double>(counts[i]) / static_cast<double>(total)) * 10.0);
        table[i] = static_cast<unsigned char>(tenths < 254.0 ? tenths : 254.0);
    }
    return table;
}

// What a line of letters costs under a table, in tenths of a bit: a quadgram
// never seen costs a bit more than the rarest one seen.
unsigned char rarestOf(const std::vector<unsigned char> &table) {
    unsigned char rarest = 0;
    for (unsigned char stored : table)
        if (stored != 255 && stored > rarest)
            rarest = stored;
    return rarest;
}

std::uint64_t costOf(const std::string &letters, const std::vector<unsigned char> &table,
                     unsigned char rarest) {
    std::uint64_t cost = 0;
    std::uint32_t window = 0;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        window = (window * 26 + static_cast<std::uint32_t>(letters[i] - 'A')) % kQuadgrams;
        if (i >= 3)
            cost += table[window] == 255 ? rarest + 10u : table[window];
    }
    return cost;
}

// The letters of each line of `in` that has any, as the wheels carry them;
// with `raw`, those lines as they were read as well.
std::vector<std::string> foldedLines(std::istream &in, std::vector<std::string> *raw = nullptr) {
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        std::string folded = torvane::foldedLetters(line);
        if (folded.empty())
            continue;
        lines.push_back(std::move(folded));
        if (raw)
            raw->push_back(line);
    }
    return lines;
}

} // namespace

// quadgramcounter [--words WORD_LIST]... [--kept FILE] [OTHER_TABLE]
// With a word list, each of its words counts once besides the text: the
// words of everyday speech that the text (manuals) seldom or never uses. A
// further list adds the words the lists before it lack, as the wheels carry
// them ("citta" adds nothing to a list with "città").
// With another language's table given, a line of the text of four letters or
// more that reads better under it than under the table of the whole text is
// left out, and the table is counted again without those: a translated
// manual keeps option names, commands and untranslated paragraphs in
// English, which would otherwise teach the table English. The word list is
// not judged so: every word in it is the language's. With --kept, the lines
// of the text that were counted are written to FILE as they were read, for
// the word counter (wordcounter.cpp) to count the same text's words.
int main(int argc, char **argv) {
    std::vector<std::string> words;
    // The words of the lists before, as they are counted.
    std::unordered_set<std::string> listed;
    for (bool first = true; argc > 2 && std::string_view(argv[1]) == "--words"; first = false) {
        std::ifstream list(argv[2]);
        std::vector<std::string> more = foldedLines(list);
        if (!list.eof() || more.empty()) {
            std::fprintf(stderr, "quadgramcounter: cannot read the word list %s\n", argv[2]);
            return 1;
        }
        const std::size_t from = words.size();
        for (std::string &word : more)
            if (first || !listed.count(word))
                words.push_back(std::move(word));
        listed.insert(words.begin() + static_cast<std::ptrdiff_t>(from), words.end());
        argc -= 2;
        argv += 2;
    }
    const char *keptFile = nullptr;
    if (argc > 2 && std::string_view(argv[1]) == "--kept") {
        keptFile = argv[2];
        argc -= 2;
        argv += 2;
    }
    std::vector<unsigned char> other;
    if (argc > 1) {
        std::FILE *file = std::fopen(argv[1], "rb");
        other.resize(kQuadgrams);
        const bool read = file && std::fread(other.data(), 1, other.size(), file) == other.size();
        if (file)
            std::fclose(file);
        if (!read) {
            std::fprintf(stderr, "quadgramcounter: cannot read the table %s\n", argv[1]);
            return 1;
        }
    }
    std::vector<std::string> rawLines;
    const std::vector<std::string> lines = foldedLines(std::cin, &rawLines);
    std::vector<bool> kept(lines.size(), true);
    std::uint64_t letters = 0;
    std::vector<std::uint64_t> counts = countQuadgrams(words, lines, kept, letters);
    if (letters < 4) {
        std::fprintf(stderr, "quadgramcounter: no text on standard input\n");
        return 1;
    }
    std::vector<unsigned char> table = tableOf(counts);
    if (!other.empty()) {
        std::uint64_t left = 0;
        const unsigned char rarestOther = rarestOf(other), rarestOwn = rarestOf(table);
        for (std::size_t l = 0; l < lines.size(); ++l) {
            if (lines[l].size() >= 4 &&
                costOf(lines[l], other, rarestOther) < costOf(lines[l], table, rarestOwn)) {
                kept[l] = false;
                left += lines[l].size();
            }
        }
        std::fprintf(stderr, "quadgramcounter: %llu letters left out as the other language\n",
                     static_cast<unsigned long long>(left));
        counts = countQuadgrams(words, lines, kept, letters);
        table = tableOf(counts);
    }
    if (keptFile) {
        std::ofstream keptLines(keptFile, std::ios::binary);
        for (std::size_t l = 0; l < lines.size(); ++l)
            if (kept[l])
                keptLines << rawLines[l] << '\n';
        if (!keptLines.flush()) {
            std::fprintf(stderr, "quadgramcounter: cannot write %s\n", keptFile);
            return 1;
        }
    }
    std::fwrite(table.data(), 1, table.size(), stdout);
    std::fprintf(stderr, "quadgramcounter: %llu letters\n", static_cast<unsigned long long>(letters));
    return std::fflush(stdout) == 0 ? 0 : 1;
}
