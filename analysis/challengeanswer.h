#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

namespace torvane {

// How many letters the message of a challenge may have. The cipher text is
// whole blocks; the message ends in its last block and fill makes up the
// rest, or the message fills its blocks and a last block of fill alone comes
// after it. So of `blocks` blocks of `blockLetters` letters the message has
// at least (blocks - 1) * blockLetters letters (and one) and at most all.
struct MessageLengths {
    std::size_t fewest = 1;
    std::size_t most = 0;
};
MessageLengths challengeMessageLengths(int blocks, int blockLetters);

// Tells whether letters (capitals A-Z) are the message: the check code's
// test (challengeCodeMatches with the challenge's code).
using MessageTest = std::function<bool(std::string_view letters)>;

// An answer is read as every text is, its letters only, folded as the wheels
// carry them (lettersOf). It is right when its letters are the message's, or
// begin with them and the rest is no longer than the fill: a solver cannot
// always tell where the fill starts, and may give some or all of it. With
// `lengths` (from the challenge file) every length of message they allow up
// to the answer's is tried; an answer longer than the cipher text is not
// right. Without them (the check code alone, which does not tell the
// message's length) the answer's letters must be the message's exactly.
bool isRightAnswer(std::string_view answer, const MessageTest &isMessage,
                   const std::optional<MessageLengths> &lengths);

} // namespace torvane
