/*
 * Turns probable words into a break's constraints: each word's letters are checked, then a word
 * with no place goes to `anywhere`, and a placed word writes its letter indices (counted from 'A')
 * into `required`, where a negative entry means no letter fixed. A parallel `owner` list records
 * which word set each position, only so that a clash can name both words. The first unusable word
 * stops the reading, with its reason in result.error.
 */
#include "analysis/breakwords.h"

#include "analysis/cylinder.h"

namespace torvane::breaking {

namespace {

bool setError(BreakResult &result, std::string message) {
    result.error = std::move(message);
    return false;
}

} // namespace

std::string counted(std::size_t count, const char *one, const char *many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

bool readWords(const std::vector<ProbableWord> &words, std::size_t letters, std::size_t block,
               Required &required, std::vector<std::string> &anywhere, BreakResult &result) {
    std::vector<std::string> owner(required.size());
    for (const ProbableWord &word : words) {
        const std::string upper = lettersOf(word.letters);
        // The sizes differ when lettersOf drops or adds a character, so a word must be letters
        // only.
        if (upper.size() != word.letters.size() || upper.empty())
            return setError(result, "probable word \"" + word.letters + "\": letters A-Z only");
        if (upper.size() < 3)
            return setError(result,
                            "probable word \"" + word.letters + "\" is too short (3 letters at least)");
        if (upper.size() > letters)
            return setError(result, "probable word \"" + word.letters + "\" is longer than the message");
        if (!word.at) {
            anywhere.push_back(upper);
            continue;
        }
        // A place past the last block is told in blocks, as it was given.
        if (*word.at >= letters)
            return setError(result, "probable word \"" + word.letters + "\" cannot stand in block " +
                                        std::to_string(*word.at / block + 1) + ": the text has " +
                                        counted(letters / block, "block", "blocks"));
        // The size was checked against `letters` above, so the subtraction cannot wrap; with 24
        // letters a 5-letter word fits at places 0 to 19.
        if (*word.at > letters - upper.size())
            return setError(result, "probable word \"" + word.letters + "\" does not fit at letter " +
                                        std::to_string(*word.at + 1) + " of " + std::to_string(letters));
        for (std::size_t i = 0; i < upper.size(); ++i) {
            const std::size_t at = *word.at + i;
            const int letter = upper[i] - 'A';
            // Two words may overlap where they agree; the later word then becomes the owner.
            if (required[at] >= 0 && required[at] != letter)
                return setError(result, "probable words \"" + owner[at] + "\" and \"" + word.letters +
                                            "\" put different letters at letter " + std::to_string(at + 1));
            required[at] = letter;
            owner[at] = word.letters;
        }
    }
    return true;
}

} // namespace torvane::breaking
