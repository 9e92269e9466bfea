#include "analysis/languagescorer.h"

#include "analysis/letterfolding.h"
#include "analysis/perlanguage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace torvane {

namespace {
constexpr std::size_t kTrigrams = 26 * 26 * 26;
constexpr std::size_t kQuadgrams = kTrigrams * 26;
} // namespace

const LanguageScorer &LanguageScorer::of(Language language) {
    return oncePerLanguage<LanguageScorer>(language, [](Language l) { return new LanguageScorer(l); });
}

LanguageScorer::LanguageScorer(Language language)
    : next_(kQuadgrams), start_(kTrigrams), first_(26), second_(26 * 26), third_(kTrigrams) {
    const std::span<const unsigned char> table = quadgramTable(language);
    if (table.size() != kQuadgrams)
        throw std::logic_error("the quadgram table has the wrong size");
    // Back to counts: the rarest quadgram in the table was seen once.
    unsigned char rarest = 0;
    for (unsigned char stored : table)
        if (stored != 255 && stored > rarest)
            rarest = stored;
    std::vector<double> quad(kQuadgrams, 0.0), tri(kTrigrams, 0.0), bi(26 * 26, 0.0), uni(26, 0.0);
    for (std::size_t i = 0; i < kQuadgrams; ++i) {
        if (table[i] == 255)
            continue;
        quad[i] = std::exp2((rarest - table[i]) / 10.0);
        tri[i % kTrigrams] += quad[i]; // the last three letters
    }
    for (std::size_t i = 0; i < kTrigrams; ++i)
        bi[i % (26 * 26)] += tri[i];
    for (std::size_t i = 0; i < 26 * 26; ++i)
        uni[i % 26] += bi[i];
    double letters = 0;
    for (double count : uni)
        letters += count;

    // Each letter's probability after the letters before it, each order
    // smoothed towards the next shorter one. No letter may cost more than
    // LetterFloor bits, so a name or an odd word in a message dents its row
    // instead of sinking it, while random letters still lose on average.
    auto smoothed = [](double count, double context, double shorter, double weight) {
        return (count + weight * shorter) / (context + weight);
    };
    std::vector<double> p1(26), p2(26 * 26), p3(kTrigrams);
    for (std::size_t d = 0; d < 26; ++d)
        p1[d] = (uni[d] + 1.0) / (letters + 26.0);
    auto contextSum = [](const std::vector<double> &counts, std::size_t context) {
        double sum = 0;
        for (std::size_t d = 0; d < 26; ++d)
            sum += counts[context * 26 + d];
        return sum;
    };
    for (std::size_t c = 0; c < 26; ++c) {
        const double context = contextSum(bi, c);
        for (std::size_t d = 0; d < 26; ++d)
            p2[c * 26 + d] = smoothed(bi[c * 26 + d], context, p1[d], BackoffWeight);
    }
    for (std::size_t bc = 0; bc < 26 * 26; ++bc) {
        const double context = contextSum(tri, bc);
        for (std::size_t d = 0; d < 26; ++d)
            p3[bc * 26 + d] = smoothed(tri[bc * 26 + d], context, p2[(bc % 26) * 26 + d], BackoffWeight);
    }
    const double randomLetter = std::log2(26.0);
    for (std::size_t a = 0; a < 26; ++a)
        first_[a] = static_cast<float>(std::log2(p1[a]) + randomLetter);
    for (std::size_t ab = 0; ab < 26 * 26; ++ab)
        second_[ab] = static_cast<float>(std::log2(p2[ab]) + randomLetter);
    for (std::size_t abc = 0; abc < kTrigrams; ++abc)
        third_[abc] = static_cast<float>(std::log2(p3[abc]) + randomLetter);
    for (std::size_t abc = 0; abc < kTrigrams; ++abc) {
        const double context = contextSum(quad, abc);
        for (std::size_t d = 0; d < 26; ++d) {
            const double p4 =
                smoothed(quad[abc * 26 + d], context, p3[(abc % (26 * 26)) * 26 + d], BackoffWeight);
            next_[abc * 26 + d] = static_cast<float>(std::log2(p4) + randomLetter);
        }
        const std::size_t a = abc / (26 * 26), ab = abc / 26;
        start_[abc] = static_cast<float>(
            std::max(std::log2(p1[a] * p2[ab] * p3[abc]) + 3 * randomLetter, -3 * LetterFloor));
    }
    // The same in whole steps, as stretches are scored: half the size of the
    // floats, so five languages' tables crowd the cache less, and sums that
    // come out the same in any order.
    fixedNext_.resize(kQuadgrams);
    for (std::size_t i = 0; i < kQuadgrams; ++i)
        fixedNext_[i] = static_cast<std::int16_t>(std::lround(std::max(double(next_[i]), -31.0) * Step));
    fixedStart_.resize(kTrigrams);
    for (std::size_t i = 0; i < kTrigrams; ++i)
        fixedStart_[i] = static_cast<std::int32_t>(std::lround(double(start_[i]) * Step));
}

LanguageScorer::Stretch LanguageScorer::bestLeadingStretch(const std::uint8_t *letters,
                                                           std::size_t count) const {
    Stretch best;
    if (count < 3)
        return best;
    // A stretch of `length` letters, stopping before the end of the text or
    // not, in whole steps of 1/Step bits. Scores below 0 still count: they
    // rank the rows when none reads as the language.
    constexpr std::int32_t stopCost = static_cast<std::int32_t>(StopCost * Step);
    constexpr std::int32_t floor = -static_cast<std::int32_t>(LetterFloor * Step);
    const std::size_t start = (std::size_t{letters[0]} * 26 + letters[1]) * 26 + letters[2];
    std::int32_t score = fixedStart_[start];
    std::int32_t bestScore = count > 3 ? score - stopCost : score;
    std::size_t bestLength = 3;
    // Read from the object: with both floors known when it compiles this
    // loop, GCC 12 branches on which one a letter falls below, and
    // mispredicts on every row of random letters (twice the time).
    const std::int32_t namingFloor = fixedNamingFloor_;
    std::int32_t naming = score, bestNaming = bestScore;
    for (std::size_t i = 3; i < count; ++i) {
        // From the four letters themselves rather than from the last
        // context: no chain of multiplications from one letter to the next.
        const std::size_t quadgram =
            ((std::size_t{letters[i - 3]} * 26 + letters[i - 2]) * 26 + letters[i - 1]) * 26 + letters[i];
        score += std::max(static_cast<std::int32_t>(fixedNext_[quadgram]), floor);
        naming += std::max(static_cast<std::int32_t>(fixedNext_[quadgram]), namingFloor);
        const std::int32_t worth = i + 1 < count ? score - stopCost : score;
        if (worth > bestScore) {
            bestScore = worth;
            bestNaming = i + 1 < count ? naming - stopCost : naming;
            bestLength = i + 1;
        }
    }
    best.score = static_cast<double>(bestScore) / Step;
    best.length = static_cast<int>(bestLength);
    best.naming = static_cast<double>(bestNaming) / Step;
    return best;
}

namespace {
std::uint8_t letterNumber(char c) {
    if (c < 'A' || c > 'Z')
        throw std::invalid_argument("scored text must be capitals A-Z");
    return static_cast<std::uint8_t>(c - 'A');
}
} // namespace

double LanguageScorer::gainAfter(std::string_view context, std::size_t letter) const {
    std::size_t abc = 0;
    for (char c : context)
        abc = abc * 26 + letterNumber(c);
    const std::size_t at = abc * 26 + letter;
    switch (context.size()) {
    case 0:
        return first_[letter];
    case 1:
        return second_[at];
    case 2:
        return third_[at];
    default:
        return next_[at];
    }
}

std::array<double, 26> LanguageScorer::nextLetterGains(std::string_view before) const {
    const std::string_view context = before.substr(before.size() - std::min<std::size_t>(3, before.size()));
    std::array<double, 26> gains{};
    for (std::size_t d = 0; d < 26; ++d)
        gains[d] = gainAfter(context, d);
    return gains;
}

std::vector<double> LanguageScorer::letterGains(std::string_view before, std::string_view text) const {
    std::string context(before.substr(before.size() - std::min<std::size_t>(3, before.size())));
    std::vector<double> gains;
    gains.reserve(text.size());
    for (char c : text) {
        gains.push_back(gainAfter(context, letterNumber(c)));
        context += c;
        if (context.size() > 3)
            context.erase(0, 1);
    }
    return gains;
}

LanguageScorer::Stretch LanguageScorer::bestLeadingStretch(std::string_view text) const {
    const std::vector<std::uint8_t> letters = letterNumbers(text);
    return bestLeadingStretch(letters.data(), letters.size());
}

Language bestLanguage(std::string_view text, LanguageChoice languages) {
    if (languages)
        return *languages;
    Language best = Language::English;
    double bestScore = 0;
    bool first = true;
    for (Language language : AllLanguages) {
        const double score = LanguageScorer::of(language).bestLeadingStretch(text).score;
        if (first || score > bestScore) {
            best = language;
            bestScore = score;
        }
        first = false;
    }
    return best;
}

} // namespace torvane
