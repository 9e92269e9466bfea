#include "analysis/rowranking.h"

#include "analysis/languagescorer.h"
#include "analysis/wordreader.h"

#include <algorithm>
#include <limits>

namespace torvane {

LanguageThresholds thresholdsOf(Language language) {
    // Measured on held-out text of each language, every language allowed
    // (bench/README.md, "Other languages"): moving a language's threshold
    // by a bit either way trades right orders flagged for wrong ones missed
    // without meeting both targets, so all keep English's.
    // With every language allowed, a score and its words together were
    // measured the same way: 16 bits with the words at 0.3 meets the
    // targets for right and wrong orders in every language.
    (void)language;
    return {RowRanking::EnglishScore, RowRanking::SureMargin, RowRanking::ReadableWithWords};
}

namespace {

// Whether the best row reads as its language when its words count too:
// its score plus ReadableWordWeight times what its words gain. The words
// are read only when they can tip the verdict.
bool readsWithWords(const Cylinder &cylinder, const RatedRow &best, double threshold) {
    const auto length = static_cast<std::size_t>(best.messageLength);
    constexpr double weight = RowRanking::ReadableWordWeight;
    if (best.score + weight * WordReader::leastGain(length) >= threshold)
        return true;
    if (best.score + weight * WordReader::mostGain(length) < threshold)
        return false;
    const auto &letters = cylinder.rowLetters(best.row);
    return best.score + weight * WordReader::of(best.language).gain(letters.data(), length) >= threshold;
}

} // namespace

RowRanking rankRows(const Cylinder &cylinder, LanguageChoice languages) {
    RowRanking ranking;
    for (int k = 0; k < RowCount; ++k)
        ranking.rows[static_cast<std::size_t>(k)].row = k;
    // Each language's naming reading of each row and the length of its
    // stretch (left unset for a language not allowed: never read).
    constexpr std::size_t languageCount = AllLanguages.size();
    std::array<std::array<double, languageCount>, RowCount> namingIn;
    std::array<std::array<int, languageCount>, RowCount> lengthIn;
    bool first = true;
    for (Language language : AllLanguages) {
        if (languages && *languages != language)
            continue;
        const LanguageScorer &scorer = LanguageScorer::of(language);
        for (int k = 0; k < RowCount; ++k) {
            const auto &letters = cylinder.rowLetters(k);
            const LanguageScorer::Stretch stretch = scorer.bestLeadingStretch(letters.data(), letters.size());
            RatedRow &rated = ranking.rows[static_cast<std::size_t>(k)];
            auto &naming = namingIn[static_cast<std::size_t>(k)];
            naming[static_cast<std::size_t>(language)] = stretch.naming;
            lengthIn[static_cast<std::size_t>(k)][static_cast<std::size_t>(language)] = stretch.length;
            if (first || stretch.score > rated.score) {
                rated.score = stretch.score;
                rated.messageLength = stretch.length;
            }
            if (first || stretch.naming > naming[static_cast<std::size_t>(rated.language)])
                rated.language = language;
        }
        first = false;
    }
    // A row that reads as a language, and nearly as well (within WordGate
    // bits) as another, is named by the words it splits into as well as by
    // its letters. Only such rows: every language reads noise about equally
    // badly, and the words cost far more time than the letters.
    if (!languages) {
        for (RatedRow &rated : ranking.rows) {
            if (rated.score < thresholdsOf(rated.language).readableScore)
                continue;
            const auto &naming = namingIn[static_cast<std::size_t>(rated.row)];
            const double close = naming[static_cast<std::size_t>(rated.language)] - RowRanking::WordGate;
            if (std::count_if(naming.begin(), naming.end(),
                              [&](double reading) { return reading >= close; }) < 2)
                continue;
            const auto &letters = cylinder.rowLetters(rated.row);
            double best = -std::numeric_limits<double>::infinity();
            for (Language language : AllLanguages) {
                const auto at = static_cast<std::size_t>(language);
                if (naming[at] < close)
                    continue;
                const auto length =
                    static_cast<std::size_t>(lengthIn[static_cast<std::size_t>(rated.row)][at]);
                const double reading = naming[at] + WordReader::of(language).gain(letters.data(), length);
                if (reading > best) {
                    best = reading;
                    rated.language = language;
                }
            }
        }
    }
    // Best first, rows of equal score in row order: an insertion sort, which
    // keeps that order and, unlike std::stable_sort, asks for no memory.
    for (std::size_t i = 1; i < ranking.rows.size(); ++i) {
        const RatedRow moving = ranking.rows[i];
        std::size_t at = i;
        for (; at > 0 && ranking.rows[at - 1].score < moving.score; --at)
            ranking.rows[at] = ranking.rows[at - 1];
        ranking.rows[at] = moving;
    }
    ranking.margin = ranking.rows[0].score - ranking.rows[1].score;
    const LanguageThresholds thresholds = thresholdsOf(ranking.language());
    ranking.readable = languages ? ranking.rows[0].score >= thresholds.readableScore
                                 : readsWithWords(cylinder, ranking.rows[0], thresholds.readableWithWords);
    ranking.sure = ranking.margin >= thresholds.sureMargin;
    return ranking;
}

std::array<double, RowCount> RowRanking::scoresByRow() const {
    std::array<double, RowCount> scores{};
    for (const RatedRow &rated : rows)
        scores[static_cast<std::size_t>(rated.row)] = rated.score;
    return scores;
}

} // namespace torvane
