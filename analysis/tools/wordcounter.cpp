// Builds a word table from UTF-8 text on standard input and writes it to
// standard output: how often the language uses each word of at most
// WordReader::LongestWord letters, as the wheels carry them (foldedWords:
// "l'acqua" is L and ACQUA).
//
// The table lists the words in alphabetical order, each written against the
// one before it: a byte for how many leading letters it shares with that
// one, a byte for how many letters follow, those letters (A-Z), and a byte
// for the word's -log2 probability in tenths of a bit, rounded (254 at
// most).
#include "analysis/letterfolding.h"
#include "analysis/wordreader.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <string_view>

// wordcounter [--list WORD_LIST]...
// With a word list, each of its words of two letters or more counts half as
// much as one use in the text: the words of everyday speech that the text
// (manuals) seldom or never uses, at a weight that does not outdo the words
// the text does use. Its one-letter pieces ("'s") are left out. A further
// list adds the words the lists before it lack, as the wheels carry them
// ("citta" adds nothing to a list with "città").
int main(int argc, char **argv) {
    // Half-uses, so that every weight is a whole number.
    std::map<std::string, std::uint64_t> weight;
    std::uint64_t total = 0;
    auto add = [&](const std::string &word, std::uint64_t halves) {
        if (word.size() > torvane::WordReader::LongestWord)
            return;
        weight[word] += halves;
        total += halves;
    };
    std::set<std::string> listed; // the words of the lists before
    int at = 1;
    for (; at + 1 < argc && std::string_view(argv[at]) == "--list"; at += 2) {
        std::ifstream list(argv[at + 1]);
        std::string line;
        std::size_t entries = 0;
        std::set<std::string> inThisList;
        while (std::getline(list, line)) {
            ++entries;
            for (const std::string &word : torvane::foldedWords(line))
                if (word.size() >= 2 && !listed.count(word)) {
                    add(word, 1);
                    inThisList.insert(word);
                }
        }
        if (!list.eof() || entries == 0) {
            std::fprintf(stderr, "wordcounter: cannot read the word list %s\n", argv[at + 1]);
            return 1;
        }
        listed.merge(inThisList);
    }
    if (at != argc) {
        std::fprintf(stderr, "usage: wordcounter [--list WORD_LIST]... <TEXT >TABLE\n");
        return 2;
    }
    std::string line;
    while (std::getline(std::cin, line))
        for (const std::string &word : torvane::foldedWords(line))
            add(word, 2);
    if (weight.empty()) {
        std::fprintf(stderr, "wordcounter: no words on standard input\n");
        return 1;
    }
    std::string table;
    std::string before;
    for (const auto &[word, halves] : weight) {
        std::size_t shared = 0;
        while (shared < before.size() && shared < word.size() && before[shared] == word[shared])
            ++shared;
        table += static_cast<char>(shared);
        table += static_cast<char>(word.size() - shared);
        table.append(word, shared);
        const double tenths =
            std::round(-std::log2(static_cast<double>(halves) / static_cast<double>(total)) * 10.0);
        table += static_cast<char>(static_cast<unsigned char>(tenths < 254.0 ? tenths : 254.0));
        before = word;
    }
    std::fwrite(table.data(), 1, table.size(), stdout);
    std::fprintf(stderr, "wordcounter: %zu words\n", weight.size());
    return std::fflush(stdout) == 0 ? 0 : 1;
}
