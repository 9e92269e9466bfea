// The English quadgram table, built by scripts/build-quadgrams and kept as
// data/quadgrams.bin, is assembled straight into the library: no generated
// source to compile, and the program never looks for a data file at run time.
#include "analysis/englishscorer.h"

#ifndef TORVANE_QUADGRAM_TABLE
#error "TORVANE_QUADGRAM_TABLE must name data/quadgrams.bin"
#endif

asm(".pushsection .rodata\n"
    ".balign 16\n"
    ".globl torvane_quadgram_table_begin\n"
    ".hidden torvane_quadgram_table_begin\n"
    "torvane_quadgram_table_begin:\n"
    ".incbin \"" TORVANE_QUADGRAM_TABLE "\"\n"
    ".globl torvane_quadgram_table_end\n"
    ".hidden torvane_quadgram_table_end\n"
    "torvane_quadgram_table_end:\n"
    ".popsection\n");

extern "C" const unsigned char torvane_quadgram_table_begin[];
extern "C" const unsigned char torvane_quadgram_table_end[];

namespace torvane {

std::span<const unsigned char> EnglishScorer::quadgramTable() {
    return {torvane_quadgram_table_begin, torvane_quadgram_table_end};
}

} // namespace torvane
