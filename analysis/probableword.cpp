/*
 * Splits a probable word written as WORD or WORD@BLOCK:PLACE at its first '@' and, when a place is
 * given, turns the two counts from one into a single letter offset from zero. For example, with
 * ten wheels "HELLO@3:4" gives (3 - 1) * 10 + (4 - 1) = 23.
 */
#include "analysis/probableword.h"

namespace torvane {

namespace {

// A whole number from 1 to `most`, digits only.
std::optional<std::size_t> countFromOne(std::string_view text, std::size_t most) {
    // Only one to twelve plain digits are read, so a sign, a space or an empty count is refused
    // before the range check.
    if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    std::size_t value = 0;
    for (char digit : text)
        value = value * 10 + static_cast<std::size_t>(digit - '0');
    if (value < 1 || value > most)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<ProbableWord> readProbableWord(std::string_view text, int blockLetters, std::string &error) {
    const auto block = static_cast<std::size_t>(blockLetters);
    const std::size_t at = text.find('@');
    // With no '@', substr(0, npos) keeps the whole text as the word and the place stays empty.
    ProbableWord word{std::string(text.substr(0, at)), std::nullopt};
    if (at == std::string_view::npos)
        return word;
    const std::string_view place = text.substr(at + 1);
    const std::size_t colon = place.find(':');
    const auto blockNumber = countFromOne(place.substr(0, colon), 1000000000);
    // A place with no colon leaves the letter empty, which is reported as an unreadable place.
    const auto letter =
        colon == std::string_view::npos ? std::nullopt : countFromOne(place.substr(colon + 1), block);
    if (!blockNumber || !letter) {
        error = "the place is BLOCK:PLACE, a block from 1 and a place from 1 to " + std::to_string(block);
        return std::nullopt;
    }
    word.at = (*blockNumber - 1) * block + (*letter - 1);
    return word;
}

} // namespace torvane
