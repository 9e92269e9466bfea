// The quadgram tables, built by scripts/build-quadgrams and kept as
// data/quadgrams*.bin, are assembled straight into the library: no generated
// source to compile, and the program never looks for a data file at run time.
#include "analysis/languagescorer.h"

#if !defined(TORVANE_QUADGRAMS_EN) || !defined(TORVANE_QUADGRAMS_DE) || !defined(TORVANE_QUADGRAMS_FR) ||    \
    !defined(TORVANE_QUADGRAMS_ES) || !defined(TORVANE_QUADGRAMS_IT)
#error "TORVANE_QUADGRAMS_<LANGUAGE> must name data/quadgrams*.bin"
#endif

// Expands to assembler text for one table: a 16-byte-aligned begin label, the file's bytes pulled
// in whole by .incbin, then an end label. Both labels are global so the C++ declarations below can
// reach them, and hidden so they are not exported beyond the linked module.
#define TORVANE_TABLE(name, file)                                                                            \
    ".balign 16\n"                                                                                           \
    ".globl torvane_quadgrams_" name "_begin\n"                                                              \
    ".hidden torvane_quadgrams_" name "_begin\n"                                                             \
    "torvane_quadgrams_" name "_begin:\n"                                                                    \
    ".incbin \"" file "\"\n"                                                                                 \
    ".globl torvane_quadgrams_" name "_end\n"                                                                \
    ".hidden torvane_quadgrams_" name "_end\n"                                                               \
    "torvane_quadgrams_" name "_end:\n"

// Places all five tables in read-only data; .pushsection and .popsection restore whatever section
// was current, so code the compiler emits after this block is not put into .rodata.
asm(".pushsection .rodata\n" TORVANE_TABLE("en", TORVANE_QUADGRAMS_EN)
        TORVANE_TABLE("de", TORVANE_QUADGRAMS_DE) TORVANE_TABLE("fr", TORVANE_QUADGRAMS_FR)
            TORVANE_TABLE("es", TORVANE_QUADGRAMS_ES)
                TORVANE_TABLE("it", TORVANE_QUADGRAMS_IT) ".popsection\n");

extern "C" {
// C linkage keeps these names unmangled so they match the assembler labels; each table's byte
// count is end minus begin.
extern const unsigned char torvane_quadgrams_en_begin[], torvane_quadgrams_en_end[];
extern const unsigned char torvane_quadgrams_de_begin[], torvane_quadgrams_de_end[];
extern const unsigned char torvane_quadgrams_fr_begin[], torvane_quadgrams_fr_end[];
extern const unsigned char torvane_quadgrams_es_begin[], torvane_quadgrams_es_end[];
extern const unsigned char torvane_quadgrams_it_begin[], torvane_quadgrams_it_end[];
}

namespace torvane {

// Returns the bytes of the embedded file as a span bounded by its two labels, with no copy and no
// run-time file access.
std::span<const unsigned char> LanguageScorer::quadgramTable(Language language) {
    switch (language) {
    case Language::German:
        return {torvane_quadgrams_de_begin, torvane_quadgrams_de_end};
    case Language::French:
        return {torvane_quadgrams_fr_begin, torvane_quadgrams_fr_end};
    case Language::Spanish:
        return {torvane_quadgrams_es_begin, torvane_quadgrams_es_end};
    case Language::Italian:
        return {torvane_quadgrams_it_begin, torvane_quadgrams_it_end};
    case Language::English:
        break;
    }
    // English is reached both by its own case and by any Language value the switch does not list.
    return {torvane_quadgrams_en_begin, torvane_quadgrams_en_end};
}

} // namespace torvane
