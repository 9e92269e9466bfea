#include "textinput.h"

#include "analysis/textdecoding.h"

#include <cstdio>
#include <iostream>
#include <iterator>

#include <unistd.h>

namespace torvane::cli {

std::string textOrStandardInput(const std::vector<std::string> &words) {
    std::string bytes;
    if (!words.empty()) {
        for (const std::string &word : words)
            bytes += (bytes.empty() ? "" : " ") + word;
    } else {
        if (isatty(STDIN_FILENO))
            std::fprintf(stderr, "torvane-cli: reading the text from the terminal; end it with Ctrl+D\n");
        bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    }
    DecodedText text = decodeText(bytes);
    if (text.windows1252)
        std::fprintf(stderr,
                     "torvane-cli: note: the text is not UTF-8; it was read as Windows-1252 (Latin-1)\n");
    return std::move(text.utf8);
}

} // namespace torvane::cli
