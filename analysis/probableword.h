#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace torvane {

// A word known to stand in the clear text: a greeting, a name, a word the
// subject makes likely.
struct ProbableWord {
    std::string letters;           // A-Z in either case; anything else is refused
    std::optional<std::size_t> at; // its first letter's place in the clear text, counted from 0
                                   // (block * letters of a block + place in block); empty: anywhere
};

// A probable word as people write it: WORD for a word of unknown place, or
// WORD@BLOCK:PLACE with the block counted from 1 and the place in the block
// from 1 to `blockLetters`, the number of wheels. Nothing, with `error` saying
// why, when the place does not read; the word's letters are judged by the
// breaker, which knows the message's length.
std::optional<ProbableWord> readProbableWord(std::string_view text, int blockLetters, std::string &error);

} // namespace torvane
