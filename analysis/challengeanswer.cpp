#include "analysis/challengeanswer.h"

#include "analysis/cylinder.h"

#include <algorithm>
#include <string>

namespace torvane {

MessageLengths challengeMessageLengths(int blocks, int blockLetters) {
    if (blocks < 1 || blockLetters < 1)
        return {1, 0};
    const auto letters = static_cast<std::size_t>(blockLetters);
    const auto whole = static_cast<std::size_t>(blocks) * letters;
    return {std::max<std::size_t>(whole - letters, 1), whole};
}

bool isRightAnswer(std::string_view answer, const MessageTest &isMessage,
                   const std::optional<MessageLengths> &lengths) {
    const std::string letters = lettersOf(answer);
    if (letters.empty())
        return false;
    if (!lengths)
        return isMessage(letters);
    // The rest after a message of m letters is no longer than its fill
    // (most - m) exactly when the answer is no longer than the cipher text.
    if (letters.size() > lengths->most)
        return false;
    for (std::size_t m = std::max<std::size_t>(lengths->fewest, 1); m <= letters.size(); ++m)
        if (isMessage(std::string_view(letters).substr(0, m)))
            return true;
    return false;
}

} // namespace torvane
