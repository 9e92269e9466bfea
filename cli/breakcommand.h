#pragma once

#include <string>
#include <vector>

namespace torvane {

// torvane-cli break: finds the wheel order of a cipher text without it.
//   break [--wheels FILE] [--word WORD[@BLOCK:PLACE]]... [--fix PLACE:WHEEL]... [--seconds N]
//         [--threads N] [--seed N]
//         [--one-row] [TEXT...]
// Prints the order on the first line and the clear text on the second;
// returns the exit status: 0 sure, 3 not sure or nothing found (the best
// guess still printed), 2 bad input (one line on standard error).
int breakCommand(const std::vector<std::string> &args);

} // namespace torvane
