#pragma once

#include <string>
#include <vector>

namespace torvane::cli {

// The text a command works on, as UTF-8: the words given, joined by blanks,
// else all of standard input (at a terminal, after saying once how to end
// it). Text that is not UTF-8 is read as Windows-1252, which Latin-1 text is
// as well, and one note on standard error says so.
std::string textOrStandardInput(const std::vector<std::string> &words);

// The text of the file at `path`, as UTF-8, read as standard input is;
// a usage error naming the file when it cannot be read.
std::string textOfFile(const std::string &path);

} // namespace torvane::cli
