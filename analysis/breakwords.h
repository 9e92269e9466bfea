#pragma once

#include "analysis/breaker.h"
#include "analysis/breakproblem.h"

#include <cstddef>
#include <string>
#include <vector>

namespace torvane::breaking {

// "1 block", "3 blocks".
std::string counted(std::size_t count, const char *one, const char *many);

// Reads the probable words into letters fixed at places (those of known
// place) and words to look for anywhere; false with result.error set when a
// word cannot be used. `block`: the letters of a block.
bool readWords(const std::vector<ProbableWord> &words, std::size_t letters, std::size_t block,
               Required &required, std::vector<std::string> &anywhere, BreakResult &result);

} // namespace torvane::breaking
