// The held-out text the analysis benchmarks read: for each language, text
// its quadgram table was not built from (for English the King James Bible
// and WordNet's definitions; the other tables' sources are named in
// data/quadgrams-*.README.md).
#pragma once

#include "analysis/language.h"
#include "analysis/letterfolding.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace torvane::bench {

struct HeldOutSet {
    const char *name;
    std::vector<std::string> paths;
    torvane::Language language = torvane::Language::English;
    bool html = false; // web pages: only the text between the tags counts, no preformatted blocks
    // Fortune cookies whose attributions ("-- Jorge Luis Borges. (1899-1986)
    // Escritor argentino.") are left out: mostly names from other languages,
    // not the language's own text.
    bool withoutAttributions = false;
    // The pages a translation was made from: its lines found word for word in
    // them were left untranslated, and are left out.
    std::vector<std::string> originals = {};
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

// Every file of a folder but the fortune program's index files (.dat), and
// the names given, in name order.
inline std::vector<std::string> filesIn(const std::string &folder,
                                        const std::vector<std::string> &leftOut = {}) {
    std::vector<std::string> paths;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        bool skip = !entry.is_regular_file() || entry.path().extension() == ".dat" ||
                    entry.path().extension() == ".u8";
        for (const std::string &out : leftOut)
            skip = skip || name == out;
        if (!skip)
            paths.push_back(entry.path().string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// German, Spanish and Italian fortune cookies (fortunes-de, fortunes-es,
// fortunes-it), leaving out the files of pictures, name lists and quizzes.
inline HeldOutSet germanSet() {
    return {
        "German fortunes",
        filesIn("/usr/share/games/fortunes/de", {"asciiart", "namen", "vornamen", "quiz", "translations"}),
        torvane::Language::German, false, true};
}

inline HeldOutSet spanishSet() {
    return {"Spanish fortunes", filesIn("/usr/share/games/fortunes/es"), torvane::Language::Spanish, false,
            true};
}

// The Italian file "banner" is a picture of the collection's name.
inline HeldOutSet italianSet() {
    return {"Italian fortunes", filesIn("/usr/share/games/fortunes/it", {"banner"}),
            torvane::Language::Italian, false, true};
}

inline std::vector<std::string> pagesIn(const std::string &folder) {
    std::vector<std::string> pages;
    for (const std::string &page : filesIn(folder))
        if (page.size() > 5 && page.compare(page.size() - 5, 5, ".html") == 0)
            pages.push_back(page);
    return pages;
}

// Debian 12 has no French fortunes: the Debian Developer's Reference and
// the aptitude manual in French (developers-reference-fr, aptitude-doc-fr),
// manuals like the French table's sources but not among them, without the
// lines they left in English (developers-reference, aptitude-doc-en).
inline HeldOutSet frenchSet() {
    HeldOutSet set{"French manuals", {}, torvane::Language::French, true};
    for (const char *page : {"best-pkging-practices", "beyond-pkging", "developer-duties", "l10n",
                             "new-maintainer", "pkgs", "resources", "scope", "tools"}) {
        set.paths.push_back(std::string("/usr/share/developers-reference/fr/") + page + ".html");
        set.originals.push_back(std::string("/usr/share/developers-reference/") + page + ".html");
    }
    for (const std::string &page : pagesIn("/usr/share/doc/aptitude/html/fr"))
        set.paths.push_back(page);
    for (const std::string &page : pagesIn("/usr/share/doc/aptitude/html/en"))
        set.originals.push_back(page);
    return set;
}

inline std::vector<HeldOutSet> otherLanguageSets() {
    return {germanSet(), frenchSet(), spanishSet(), italianSet()};
}

// The running text of a web page: preformatted blocks, code set in the
// running text (option names, commands, file names: <code>), scripts and
// styles left out, tags taken out, entities read as a blank.
inline std::string textOfPage(const std::string &page) {
    std::string lower(page);
    for (char &c : lower)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    std::string text;
    std::size_t at = 0;
    while (at < page.size()) {
        const char c = page[at];
        if (c == '<') {
            std::size_t end = page.find('>', at);
            for (const char *block : {"pre", "script", "style", "code"}) {
                const std::string open = std::string("<") + block;
                if (lower.compare(at, open.size(), open) == 0 &&
                    (at + open.size() >= page.size() ||
                     !std::isalpha(static_cast<unsigned char>(lower[at + open.size()])))) {
                    const std::size_t close = lower.find(std::string("</") + block, at);
                    end = close == std::string::npos ? std::string::npos : page.find('>', close);
                }
            }
            at = end == std::string::npos ? page.size() : end + 1;
            text += ' ';
        } else if (c == '&') {
            const std::size_t end = page.find(';', at);
            at = end == std::string::npos || end - at > 10 ? at + 1 : end + 1;
            text += ' ';
        } else {
            text += c;
            ++at;
        }
    }
    return text;
}

// The letters of the held-out texts, and where each word starts in them, so
// that messages start at a word as real ones do.
struct Corpus {
    std::string letters;
    std::vector<std::size_t> wordStarts;
};

inline std::string readHeldOut(const std::string &path) {
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "bench_analysis: cannot read %s (scripts/setup test installs it)\n",
                     path.c_str());
        std::exit(1);
    }
    std::stringstream read;
    read << file.rdbuf();
    return read.str();
}

// Calls f with each line of text, without its line end.
template <typename F> void forEachLine(const std::string &text, F f) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
        f(line);
}

// The lines of text that `keep` keeps, each ended by a line end.
template <typename Keep> std::string linesKept(const std::string &text, Keep keep) {
    std::string kept;
    forEachLine(text, [&](const std::string &line) {
        if (keep(line))
            kept += line + '\n';
    });
    return kept;
}

// A fortune file without its attributions: from a line indented and opening
// with "-- " to the "%" that ends the fortune.
inline std::string withoutAttributions(const std::string &text) {
    bool attribution = false;
    return linesKept(text, [&](const std::string &line) {
        if (line == "%")
            attribution = false;
        const std::size_t first = line.find_first_not_of(" \t");
        if (first != std::string::npos && first > 0 && line.compare(first, 3, "-- ") == 0)
            attribution = true;
        return !attribution;
    });
}

inline Corpus loadCorpus(const HeldOutSet &set) {
    Corpus corpus;
    // Lines of a dozen letters or more found in an original are its words
    // left standing; shorter ones (a heading, a name) may match by chance.
    std::set<std::string> untranslated;
    for (const std::string &path : set.originals)
        forEachLine(textOfPage(readHeldOut(path)), [&](const std::string &line) {
            std::string folded = torvane::foldedLetters(line);
            if (folded.size() >= 12)
                untranslated.insert(std::move(folded));
        });
    for (const std::string &path : set.paths) {
        std::string text = readHeldOut(path);
        if (set.html)
            text = textOfPage(text);
        if (set.withoutAttributions)
            text = withoutAttributions(text);
        if (!untranslated.empty())
            text = linesKept(text, [&](const std::string &line) {
                return !untranslated.count(torvane::foldedLetters(line));
            });
        // A word is a run of ASCII letters and of anything not ASCII (the
        // accented letters), its letters as the wheels carry them.
        std::string word;
        auto endWord = [&] {
            const std::size_t before = corpus.letters.size();
            torvane::appendFoldedLetters(word, corpus.letters);
            if (corpus.letters.size() > before)
                corpus.wordStarts.push_back(before);
            word.clear();
        };
        for (char c : text) {
            const bool inWord = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c & 0x80);
            if (inWord)
                word += c;
            else if (!word.empty())
                endWord();
        }
        endWord();
    }
    return corpus;
}

} // namespace torvane::bench
