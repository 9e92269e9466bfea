// The quadgram and word tables, built by scripts/build-quadgrams and kept as
// data/quadgrams*.bin and data/words*.bin, are assembled straight into the
// library: no generated source to compile, and the program never looks for a
// data file at run time.
#include "analysis/languagescorer.h"
#include "analysis/wordreader.h"

#include <iterator>

#if !defined(TORVANE_QUADGRAMS_EN) || !defined(TORVANE_QUADGRAMS_DE) || !defined(TORVANE_QUADGRAMS_FR) ||    \
    !defined(TORVANE_QUADGRAMS_ES) || !defined(TORVANE_QUADGRAMS_IT)
#error "TORVANE_QUADGRAMS_<LANGUAGE> must name data/quadgrams*.bin"
#endif
#if !defined(TORVANE_WORDS_EN) || !defined(TORVANE_WORDS_DE) || !defined(TORVANE_WORDS_FR) ||                \
    !defined(TORVANE_WORDS_ES) || !defined(TORVANE_WORDS_IT)
#error "TORVANE_WORDS_<LANGUAGE> must name data/words*.bin"
#endif

// Lays one file down in the object: a 16-byte-aligned begin label, the file's bytes through
// .incbin, then an end label right after, so end minus begin is the file's size. .globl with
// .hidden makes the labels visible to the library's other objects but does not export them from a
// shared library. The file argument is pasted inside quotes, so each TORVANE_* macro must expand
// to a string literal holding a path.
#define TORVANE_TABLE(name, file)                                                                            \
    ".balign 16\n"                                                                                           \
    ".globl torvane_" name "_begin\n"                                                                        \
    ".hidden torvane_" name "_begin\n"                                                                       \
    "torvane_" name "_begin:\n"                                                                              \
    ".incbin \"" file "\"\n"                                                                                 \
    ".globl torvane_" name "_end\n"                                                                          \
    ".hidden torvane_" name "_end\n"                                                                         \
    "torvane_" name "_end:\n"

// One file-scope asm statement puts all ten tables in read-only data. The assembler reads the
// files while building. .popsection gives the compiler back the section it was in, so the code
// after this statement is placed as before.
asm(".pushsection .rodata\n" TORVANE_TABLE("quadgrams_en", TORVANE_QUADGRAMS_EN)
        TORVANE_TABLE("quadgrams_de", TORVANE_QUADGRAMS_DE) TORVANE_TABLE("quadgrams_fr",
                                                                          TORVANE_QUADGRAMS_FR)
            TORVANE_TABLE("quadgrams_es", TORVANE_QUADGRAMS_ES) TORVANE_TABLE("quadgrams_it",
                                                                              TORVANE_QUADGRAMS_IT)
                TORVANE_TABLE("words_en", TORVANE_WORDS_EN) TORVANE_TABLE("words_de", TORVANE_WORDS_DE)
                    TORVANE_TABLE("words_fr", TORVANE_WORDS_FR) TORVANE_TABLE("words_es", TORVANE_WORDS_ES)
                        TORVANE_TABLE("words_it", TORVANE_WORDS_IT) ".popsection\n");

extern "C" {
// C linkage keeps these names unmangled, so they match the labels the macro writes. As arrays of
// unknown bound, only their addresses are used, and those can appear in constant expressions.
extern const unsigned char torvane_quadgrams_en_begin[], torvane_quadgrams_en_end[];
extern const unsigned char torvane_quadgrams_de_begin[], torvane_quadgrams_de_end[];
extern const unsigned char torvane_quadgrams_fr_begin[], torvane_quadgrams_fr_end[];
extern const unsigned char torvane_quadgrams_es_begin[], torvane_quadgrams_es_end[];
extern const unsigned char torvane_quadgrams_it_begin[], torvane_quadgrams_it_end[];
extern const unsigned char torvane_words_en_begin[], torvane_words_en_end[];
extern const unsigned char torvane_words_de_begin[], torvane_words_de_end[];
extern const unsigned char torvane_words_fr_begin[], torvane_words_fr_end[];
extern const unsigned char torvane_words_es_begin[], torvane_words_es_end[];
extern const unsigned char torvane_words_it_begin[], torvane_words_it_end[];
}

namespace torvane {

namespace {

// Where each language's tables begin and end, in the order of Language
// (addresses only, so that they are fixed before any code runs).
struct Tables {
    const unsigned char *quadgramsBegin, *quadgramsEnd, *wordsBegin, *wordsEnd;
};
// Only addresses are stored here, so the table can be constexpr; the bytes themselves are read
// when a span is made from them.
constexpr Tables kTables[] = {
    {torvane_quadgrams_en_begin, torvane_quadgrams_en_end, torvane_words_en_begin, torvane_words_en_end},
    {torvane_quadgrams_de_begin, torvane_quadgrams_de_end, torvane_words_de_begin, torvane_words_de_end},
    {torvane_quadgrams_fr_begin, torvane_quadgrams_fr_end, torvane_words_fr_begin, torvane_words_fr_end},
    {torvane_quadgrams_es_begin, torvane_quadgrams_es_end, torvane_words_es_begin, torvane_words_es_end},
    {torvane_quadgrams_it_begin, torvane_quadgrams_it_end, torvane_words_it_begin, torvane_words_it_end},
};
// One row per language, neither more nor fewer.
static_assert(std::size(kTables) == AllLanguages.size());
// A new language must be added to the enum, to AllLanguages and as a row here in the same place.
static_assert(int(Language::English) == 0 && int(Language::German) == 1 && int(Language::French) == 2 &&
                  int(Language::Spanish) == 3 && int(Language::Italian) == 4,
              "kTables is indexed by Language");

} // namespace

// The span runs from label to label, so its size is the file's size; the only size check is the
// LanguageScorer constructor's, against 26^4 bytes.
std::span<const unsigned char> LanguageScorer::quadgramTable(Language language) {
    const Tables &tables = kTables[static_cast<std::size_t>(language)];
    return {tables.quadgramsBegin, tables.quadgramsEnd};
}

// Built the same way from the word table's labels, with no check of its size or contents here.
std::span<const unsigned char> WordReader::wordTable(Language language) {
    const Tables &tables = kTables[static_cast<std::size_t>(language)];
    return {tables.wordsBegin, tables.wordsEnd};
}

} // namespace torvane
