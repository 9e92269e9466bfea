/*
 * Builds each language's byte cost tables from its scorer's next-letter gains, and turns a summed
 * cost back into bits over random letters.
 */
#include "analysis/breakmodel.h"

#include "analysis/languagescorer.h"
#include "analysis/perlanguage.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>

namespace torvane {

namespace {
const double kRandomLetterBits = std::log2(26.0);
}

// Example: 100 letters costing 6000 steps give 100 × log2 26 − 6000/20 ≈ 470.0 − 300 = 170 bits.
double BreakModel::bitsOverRandom(std::int64_t cost, std::size_t letters) {
    return static_cast<double>(letters) * kRandomLetterBits - static_cast<double>(cost) * CostStep;
}

const BreakModel &BreakModel::of(Language language) {
    return oncePerLanguage<BreakModel>(language, [](Language l) { return new BreakModel(l); });
}

BreakModel::BreakModel(Language language) {
    // The costliest letter is log2 26 plus LetterFloor bits, about 9.7, or 194 steps. So every
    // cost fits a byte and stays below the 255 that the least costs start from.
    static_assert((LetterFloor + 4.71) / CostStep < 255, "a cost must fit a byte");
    const LanguageScorer &scorer = LanguageScorer::of(language);
    std::size_t contexts = 1;
    for (int length = 0; length < 4; ++length) {
        std::vector<std::uint8_t> &table = tables_[static_cast<std::size_t>(length)];
        table.resize(contexts * 26);
        std::string context(static_cast<std::size_t>(length), 'A');
        for (std::size_t c = 0; c < contexts; ++c) {
            // Spells c out as letters with the newest as its last digit, so c × 26 + d indexes the
            // term whose last letter is d.
            std::size_t rest = c;
            for (int i = length - 1; i >= 0; --i, rest /= 26)
                context[static_cast<std::size_t>(i)] = static_cast<char>('A' + rest % 26);
            const std::array<double, 26> gains = scorer.nextLetterGains(context);
            for (std::size_t d = 0; d < 26; ++d) {
                // A gain below −LetterFloor is clamped there, and a negative cost is clamped to
                // zero, so every cost lies in 0..194.
                const double bits = kRandomLetterBits - std::max(gains[d], -LetterFloor);
                table[c * 26 + d] = static_cast<std::uint8_t>(std::lround(std::max(bits, 0.0) / CostStep));
            }
        }
        // Least costs: drop the letter at `slot` from the index.
        for (int slot = 0; slot <= length; ++slot) {
            std::vector<std::uint8_t> &least =
                least_[static_cast<std::size_t>(length)][static_cast<std::size_t>(slot)];
            least.assign(contexts, 255);
            // below is 26 to the power of the number of letters after `slot`. Example: one letter
            // before, slot 0 gives below 26, and index a × 26 + b maps to b.
            std::size_t below = 1;
            for (int i = slot; i < length; ++i)
                below *= 26;
            for (std::size_t at = 0; at < table.size(); ++at) {
                const std::size_t others = at / (below * 26) * below + at % below;
                least[others] = std::min(least[others], table[at]);
            }
        }
        contexts *= 26;
    }
}

} // namespace torvane
