#pragma once

#include "analysis/cylinder.h"

#include <array>

namespace torvane {

// One row of a cylinder as the English scorer rates it.
struct RatedRow {
    int row = 0;           // up presses from the display row, 0..25
    double score = 0;      // bits, of the best leading stretch (see EnglishScorer)
    int englishLength = 0; // letters of that stretch: where English ends
};

// The 26 rows of a cylinder, best first.
struct RowRanking {
    std::array<RatedRow, RowCount> rows{}; // rows[0] the best, then the runner-ups in order
    double margin = 0;                     // bits the best row leads the runner-up by
    bool english = false;                  // the best row reads as English at all
    bool sure = false;                     // the margin leaves no real doubt which row is best

    const RatedRow &best() const { return rows[0]; }
    // The scores by row number rather than by rank: scoresByRow()[k] is row k's.
    std::array<double, RowCount> scoresByRow() const;

    // Measured on held-out English (bench/README.md): a best row at or above
    // EnglishScore is English; with a wrong wheel order no row reaches it. A
    // margin of SureMargin or more picks the message row.
    static constexpr double EnglishScore = 14.0;
    static constexpr double SureMargin = 8.0;
};

// Rates every row of the cylinder; ties go to the lower row number.
RowRanking rankRows(const Cylinder &cylinder);

} // namespace torvane
