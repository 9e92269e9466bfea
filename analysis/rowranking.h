#pragma once

#include "analysis/cylinder.h"
#include "analysis/language.h"

#include <array>

namespace torvane {

// One row of a cylinder as the language scorer rates it.
struct RatedRow {
    int row = 0;           // up presses from the display row, 0..25
    double score = 0;      // bits, of the best leading stretch (see LanguageScorer)
    int messageLength = 0; // letters of that stretch: where the message ends
    // The language it is read as, of those allowed: the one whose stretch
    // reads best as LanguageScorer::Stretch::naming has it, which need not
    // be the one that gave the score.
    Language language = Language::English;
};

// What a ranking's verdicts ask of the best row, per language. Measured on
// held-out text of each language (bench/README.md).
struct LanguageThresholds {
    double readableScore; // a best row at or above it reads as the language;
                          // with a wrong wheel order no row reaches it
    double sureMargin;    // a margin of this many bits or more picks the message row
    // When every language is allowed: the best row reads as its language
    // when its score plus ReadableWordWeight times what its words gain
    // (WordReader::gain) reaches this.
    double readableWithWords;
};
LanguageThresholds thresholdsOf(Language language);

// The 26 rows of a cylinder, best first.
struct RowRanking {
    std::array<RatedRow, RowCount> rows{}; // rows[0] the best, then the runner-ups in order
    double margin = 0;                     // bits the best row leads the runner-up by
    bool readable = false;                 // the best row reads as its language at all
    bool sure = false;                     // the margin leaves no real doubt which row is best

    const RatedRow &best() const { return rows[0]; }
    // The language of the best row.
    Language language() const { return rows[0].language; }
    // The scores by row number rather than by rank: scoresByRow()[k] is row k's.
    std::array<double, RowCount> scoresByRow() const;

    // A row that reads as a language is named by its words as well as its
    // letters when another language's naming reading of it comes within
    // this many bits of the best (WordReader).
    static constexpr double WordGate = 10.0;

    // English's thresholds (thresholdsOf gives every language's).
    static constexpr double EnglishScore = 14.0;
    static constexpr double SureMargin = 8.0;
    // With every language allowed, the best of five languages' readings of
    // noise reaches EnglishScore more often than English's alone, and a
    // message row that reads little better than noise letter by letter may
    // still be made of words. So the verdict then also weighs the best row's
    // words: noise rarely splits into words of its language, a message
    // nearly always does.
    static constexpr double ReadableWordWeight = 0.3;
    static constexpr double ReadableWithWords = 16.0;
};

// Rates every row of the cylinder in each language the choice allows, a row
// counting at its best language's score and named by the language whose
// naming reading of it is best; a row that reads as a language, with another
// one's reading within WordGate bits, by its naming reading and the words it
// splits into together (WordReader::gain). Ties go to the lower row number,
// and between languages to the earlier one in AllLanguages. The best row
// reads as its language (`readable`) at its threshold, or with every
// language allowed when its score and its words together reach
// readableWithWords.
RowRanking rankRows(const Cylinder &cylinder, LanguageChoice languages = {});

} // namespace torvane
