// The held-out English the analysis benchmarks read: text the quadgram table
// (King James Bible and WordNet's definitions) was not built from.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace torvane::bench {

struct HeldOutSet {
    const char *name;
    std::vector<std::string> paths;
};

// Debian's fortunes and fortunes-min: the files of quotations, jokes and
// sayings in prose, leaving out those of program code, chat logs, verse and
// made-up words.
inline HeldOutSet fortuneSet() {
    HeldOutSet set{"fortunes", {}};
    for (const char *file :
         {"cookie",     "education", "food",     "fortunes",  "humorists",     "kids",   "law",
          "literature", "love",      "medicine", "men-women", "miscellaneous", "people", "pets",
          "platitudes", "politics",  "science",  "sports",    "wisdom",        "work"})
        set.paths.push_back(std::string("/usr/share/games/fortunes/") + file);
    return set;
}

inline HeldOutSet licenceSet() {
    HeldOutSet set{"licences", {}};
    for (const char *file : {"GPL-3", "Apache-2.0", "MPL-2.0", "GFDL-1.3", "Artistic"})
        set.paths.push_back(std::string("/usr/share/common-licenses/") + file);
    return set;
}

// The letters of the held-out texts, and where each word starts in them, so
// that messages start at a word as real ones do.
struct Corpus {
    std::string letters;
    std::vector<std::size_t> wordStarts;
};

inline Corpus loadCorpus(const HeldOutSet &set) {
    Corpus corpus;
    for (const std::string &path : set.paths) {
        std::ifstream file(path);
        if (!file) {
            std::fprintf(stderr, "bench_analysis: cannot read %s (scripts/setup test installs it)\n",
                         path.c_str());
            std::exit(1);
        }
        std::stringstream text;
        text << file.rdbuf();
        bool inWord = false;
        for (char c : text.str()) {
            const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
            if (letter && !inWord)
                corpus.wordStarts.push_back(corpus.letters.size());
            inWord = letter;
            if (letter)
                corpus.letters += static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
        }
    }
    return corpus;
}

} // namespace torvane::bench
