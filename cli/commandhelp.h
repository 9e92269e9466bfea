#pragma once

#include <string>
#include <string_view>

namespace torvane::cli {

// The help torvane-cli prints: a summary of every command for --help alone,
// and a command's own usage, options and exit statuses for COMMAND --help.

// The summary of every command.
std::string generalHelp();

// The help of one command, or nothing when `command` is not one.
std::string commandHelp(std::string_view command);

// Every command's name, in the order the help lists them, comma separated.
std::string commandNames();

} // namespace torvane::cli
