#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "analysis/language.h"

namespace torvane {

// How much a text looks like one language rather than random letters, from
// that language's letter-quadgram statistics (for English those of the King
// James Bible and of WordNet's definitions, data/quadgrams.bin; the others'
// sources are named beside their tables). Scores are in bits: the log2 of how
// much likelier the letters are as the language than as letters drawn at
// random. A short message is followed by random fill letters, so a text is
// scored by its best leading stretch: the message raises the score, the fill
// after it would only lower it. A stretch that stops before the text does
// pays StopCost for saying where the message ends.
class LanguageScorer {
  public:
    struct Stretch {
        double score = 0; // bits; below 0 when even the best stretch reads worse than random letters
        int length = 0;   // letters in the best leading stretch (3 or more): where the message ends
        // The same stretch with a letter costing at most NamingFloor bits
        // instead of LetterFloor: what names the language. The floor that
        // keeps a name or an odd word from sinking a row also blurs how much
        // better one language reads a text than a neighbour does.
        double naming = 0;
    };

    // Built on first use, once per language, safely from any thread.
    static const LanguageScorer &of(Language language);

    // letters: letter numbers 0..25 (A = 0).
    Stretch bestLeadingStretch(const std::uint8_t *letters, std::size_t count) const;
    // text: capitals A-Z only.
    Stretch bestLeadingStretch(std::string_view text) const;

    // What each letter A-Z would gain (bits, not floored) as the language after
    // `before` (capitals; its last three letters count).
    std::array<double, 26> nextLetterGains(std::string_view before) const;
    // What each letter of `text` gains (bits, not floored) as the language after
    // the letters before it, the last three of `before` included.
    std::vector<double> letterGains(std::string_view before, std::string_view text) const;

    // The committed table of a language: 26^4 bytes, -log2 of each
    // quadgram's probability in tenths of a bit, 255 for a quadgram its texts
    // never show.
    static std::span<const unsigned char> quadgramTable(Language language);

    // How many letters' worth of weight the shorter context gets when a
    // longer one is smoothed towards it.
    static constexpr double BackoffWeight = 16.0;
    // The most one letter can count against the language, in bits.
    static constexpr double LetterFloor = 1.5;
    // The same when the language is named: lower, so that the letters one
    // language expects and its neighbour does not weigh in, yet bounded, so
    // that one stray letter (a fill letter, a foreign name) does not decide
    // it alone. Measured on held-out text of the five languages: no floor,
    // 3, 4, 5, 6 and 8 bits were tried.
    static constexpr double NamingFloor = 6.0;
    // Bits a leading stretch pays for ending before the last letter: how
    // unlikely it is, a priori, that a message ends just there and fill
    // follows. Without it the best of 25 rows of random letters would often
    // win with a short start that happens to look like the language.
    static constexpr double StopCost = 6.0;
    // Stretches are scored in whole steps of 1/Step bits.
    static constexpr double Step = 1024.0;

  private:
    explicit LanguageScorer(Language language);
    // The gain of a letter (0..25) after a context of at most three capitals.
    double gainAfter(std::string_view context, std::size_t letter) const;

    // next_[abcd]: bits gained by d following abc (floored only where a
    // stretch is scored); start_[abc]: bits of the first three letters.
    std::vector<float> next_;
    std::vector<float> start_;
    // One letter's bits on its own, after one letter and after two.
    std::vector<float> first_, second_, third_;
    // next_ (down to -31 bits) and start_ in steps of 1/Step bits.
    std::vector<std::int16_t> fixedNext_;
    std::vector<std::int32_t> fixedStart_;
    std::int32_t fixedNamingFloor_ = -static_cast<std::int32_t>(NamingFloor * Step);
};

// The language, of those the choice allows, whose best leading stretch of
// `text` (capitals A-Z only) scores highest; English for a text too short to
// tell, and the earlier one in AllLanguages on a tie.
Language bestLanguage(std::string_view text, LanguageChoice languages = {});

} // namespace torvane
