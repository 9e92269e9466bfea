#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace torvane::cli {

// One option as given: its name ("--file") and its value, read when asked
// for, from after "=" or else from the next argument (a usage error when
// there is none). `inlineValue` tells whether "=" gave one, for options that
// take none.
struct GivenOption {
    std::string name;
    std::function<std::string()> value;
    bool inlineValue = false;
};

// Reads a command's arguments as every command takes them: options (starting
// with "--") may come before or after the words, and "--" ends them; every
// other argument is added to `words`. `take` is called for each option in
// turn and refuses one it does not know with a usage error.
void readOptions(const std::vector<std::string> &args, std::vector<std::string> &words,
                 const std::function<void(const GivenOption &)> &take);

// A whole number from `lo` to `hi`, digits only (at most 18 of them).
std::optional<long long> wholeNumber(const std::string &text, long long lo, long long hi);

// A number of seconds as people write one here: digits, and a fraction
// after a point. Nothing for anything else, so that "1,5" or "1x" is
// refused rather than read as 1, and no exponent or hex form slips through.
std::optional<double> secondsIn(const std::string &text);

} // namespace torvane::cli
