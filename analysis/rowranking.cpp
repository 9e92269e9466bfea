#include "analysis/rowranking.h"

#include "analysis/englishscorer.h"

#include <algorithm>

namespace torvane {

RowRanking rankRows(const Cylinder &cylinder) {
    const EnglishScorer &scorer = EnglishScorer::instance();
    RowRanking ranking;
    for (int k = 0; k < RowCount; ++k) {
        const auto &letters = cylinder.rowLetters(k);
        const EnglishScorer::Stretch stretch = scorer.bestLeadingStretch(letters.data(), letters.size());
        ranking.rows[static_cast<std::size_t>(k)] = {k, stretch.score, stretch.length};
    }
    std::stable_sort(ranking.rows.begin(), ranking.rows.end(),
                     [](const RatedRow &a, const RatedRow &b) { return a.score > b.score; });
    ranking.margin = ranking.rows[0].score - ranking.rows[1].score;
    ranking.english = ranking.rows[0].score >= RowRanking::EnglishScore;
    ranking.sure = ranking.margin >= RowRanking::SureMargin;
    return ranking;
}

std::array<double, RowCount> RowRanking::scoresByRow() const {
    std::array<double, RowCount> scores{};
    for (const RatedRow &rated : rows)
        scores[static_cast<std::size_t>(rated.row)] = rated.score;
    return scores;
}

} // namespace torvane
