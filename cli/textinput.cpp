/*
 * Gathers the text a command works on, from its words, standard input or a file. Both sources pass
 * their raw bytes through decoded, which turns them into UTF-8 with decodeText and notes on
 * standard error when the Windows-1252 fallback was used.
 */
#include "textinput.h"

#include "analysis/textdecoding.h"

#include "usageerror.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include <unistd.h>

namespace torvane::cli {

namespace {

std::string decoded(const std::string &bytes) {
    DecodedText text = decodeText(bytes);
    if (text.windows1252)
        std::fprintf(stderr,
                     "torvane-cli: note: the text is not UTF-8; it was read as Windows-1252 (Latin-1)\n");
    return std::move(text.utf8);
}

} // namespace

std::string textOrStandardInput(const std::vector<std::string> &words) {
    std::string bytes;
    if (!words.empty()) {
        for (const std::string &word : words)
            bytes += (bytes.empty() ? "" : " ") + word;
    } else {
        if (isatty(STDIN_FILENO))
            std::fprintf(stderr, "torvane-cli: reading the text from the terminal; end it with Ctrl+D\n");
        // istreambuf_iterator copies every byte to the end of input, blanks and line ends
        // included.
        bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    }
    return decoded(bytes);
}

std::string textOfFile(const std::string &path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        usage(path + " is a folder, not a file");
    // errno is cleared first, so a failed open without an errno of its own reports no stale
    // reason.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        usage("cannot open " + path + (errno ? std::string(": ") + std::strerror(errno) : ""));
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Only bad() marks a read error here, because reaching the end of the file is expected.
    if (in.bad())
        usage("cannot read " + path);
    return decoded(bytes);
}

} // namespace torvane::cli
