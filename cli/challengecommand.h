#pragma once

#include <string>
#include <vector>

namespace torvane {

// torvane-cli challenge check (--file FILE | --code CODE) [ANSWER...]
// Reads the answer (the arguments, else standard input) and prints "right"
// (exit status 0) or "not right" (3); 2 for bad input: a challenge file that
// does not read, a code that is not one, an answer without letters.
int challengeCommand(const std::vector<std::string> &args);

} // namespace torvane
