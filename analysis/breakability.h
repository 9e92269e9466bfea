#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace torvane {

// How often a message of so many blocks was broken from its cipher text
// alone, by the program's own break on held-out English with each block
// stepped to a row of its own, one thread of the 2-core development
// machine. bench/README.md ("How breakable a message is") shows the same
// table; a test keeps the two alike.
struct BreakabilityFigure {
    int rowLetters = 0;             // the wheels of the set the messages were made with
    int blocks = 0;                 // blocks of the message
    std::optional<double> percent;  // exact wheel orders, per cent of the trials; none: not measured,
                                    // known only to be rare
    double seconds = 0;             // the time each trial was allowed
    int trials = 0;                 // 0 when not measured
    const char *measuredBy = "";    // the command that measures it (bench/README.md)
};

// Every figure, by row length, then by blocks.
std::span<const BreakabilityFigure> breakabilityFigures();

// One sentence for a sender: how breakable a message of `blocks` blocks of
// `rowLetters` letters is without its key, from the figure measured for the
// most blocks not above it (a longer message is broken at least as often).
// Rows of a length nothing was measured on are told the figures of rows of
// 24 and that they were measured there. Empty for no blocks.
std::string breakabilitySentence(std::size_t blocks, int rowLetters);

} // namespace torvane
