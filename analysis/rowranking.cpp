#include "analysis/rowranking.h"

#include "analysis/languagescorer.h"

#include <algorithm>

namespace torvane {

LanguageThresholds thresholdsOf(Language language) {
    // Measured on held-out text of each language, every language allowed
    // (bench/README.md, "Other languages"): moving a language's threshold
    // by a bit either way trades right orders flagged for wrong ones missed
    // without meeting both targets, so all keep English's.
    (void)language;
    return {RowRanking::EnglishScore, RowRanking::SureMargin};
}

RowRanking rankRows(const Cylinder &cylinder, LanguageChoice languages) {
    RowRanking ranking;
    for (int k = 0; k < RowCount; ++k)
        ranking.rows[static_cast<std::size_t>(k)].row = k;
    // Each row's best naming reading so far, which names its language.
    std::array<double, RowCount> naming{};
    bool first = true;
    for (Language language : AllLanguages) {
        if (languages && *languages != language)
            continue;
        const LanguageScorer &scorer = LanguageScorer::of(language);
        for (int k = 0; k < RowCount; ++k) {
            const auto &letters = cylinder.rowLetters(k);
            const LanguageScorer::Stretch stretch = scorer.bestLeadingStretch(letters.data(), letters.size());
            RatedRow &rated = ranking.rows[static_cast<std::size_t>(k)];
            double &named = naming[static_cast<std::size_t>(k)];
            if (first || stretch.score > rated.score) {
                rated.score = stretch.score;
                rated.messageLength = stretch.length;
            }
            if (first || stretch.naming > named) {
                named = stretch.naming;
                rated.language = language;
            }
        }
        first = false;
    }
    std::stable_sort(ranking.rows.begin(), ranking.rows.end(),
                     [](const RatedRow &a, const RatedRow &b) { return a.score > b.score; });
    ranking.margin = ranking.rows[0].score - ranking.rows[1].score;
    const LanguageThresholds thresholds = thresholdsOf(ranking.language());
    ranking.readable = ranking.rows[0].score >= thresholds.readableScore;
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
