#pragma once

#include "analysis/rowranking.h"
#include "engine/randomgenerator.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvane {

// Reports blocks done out of blocks in all; called from the thread doing the
// work, every few hundred blocks and once at the end.
using BlockProgress = std::function<void(std::size_t done, std::size_t total)>;

// Messages of any length, cut into blocks of as many letters as there are
// wheels, each block an ordinary row of the cylinder stepped to a row of its
// own.
struct EncipherOptions {
    std::optional<int> presses;                // up presses from each clear row to its cipher row, 1..25;
                                               // a random number per block when empty
    int fillTries = 400;                       // fills tried for the last block, at most
    BlockProgress progress;                    // may be empty
    const std::atomic<bool> *cancel = nullptr; // set it to stop early; may be null
    const WheelSet *wheels = nullptr;          // the wheels the order threads; null: the standard set
    LanguageChoice languages;                  // the languages the receiver reads in (see decipherMessage)
};

struct Encipherment {
    std::string cipher;             // capitals, a whole number of blocks
    std::vector<int> presses;       // per block, up presses from its clear row to its cipher row
    std::size_t messageLetters = 0; // letters of the message; the rest of the last block is fill
    bool fillSure = true;           // the finder is sure of the last block (false if no fill made it so)
    // decipherMessage of this cipher sets the fill apart exactly where the
    // message ends (its fillStart is messageLetters); when false, warn the
    // sender that the receiver's last letters will not split as sent. Also
    // false for whole blocks whose last block reads as if it ended early and
    // no block of fill after it could be read as such.
    bool splitExact = true;
    bool cancelled = false;                // stopped by the cancel flag; cipher holds the blocks done
    Language language = Language::English; // the language the fill was drawn in
};

// Keeps the letters of the text (A-Z after case folding; everything else is
// dropped) and cuts them into blocks, a letter for each wheel of the order. The
// last block is filled up with
// letters drawn until the receiver's own reading of it (decipherMessage) is
// sure of its row (and finds its language in it, when it is the only block) and
// sets the fill apart exactly where the message ends: the fill opens with
// letters the message's language would hardly follow it with, then runs on in
// letters that read like that language to the row finder. A message of whole
// blocks that the receiver would read as ending early gets one more block, of
// fill alone, that the receiver sets apart whole. A text without letters
// gives an empty cipher. Throws std::invalid_argument for an order that is
// not one of the set's or presses outside 1..25.
Encipherment encipherMessage(const WheelOrder &order, std::string_view text, RandomGenerator &random,
                             const EncipherOptions &options = {});

// One block of a deciphered message.
struct BlockReading {
    std::string text;   // the best row: a letter for each wheel
    int presses = 0;    // up presses from the cipher block to it, 1..25 (0 if the block reads best as it is)
    RowRanking ranking; // every row of the block's cylinder, rows counted from the cipher block
};

struct Decipherment {
    std::vector<BlockReading> blocks;
    std::string error;         // one line when the cipher is not whole blocks; blocks is then empty
    std::size_t fillStart = 0; // letters of clearText() before the last block's fill, or its size
                               // when no fill can be told apart (see messageLettersInLastBlock)
    bool cancelled = false;
    Language language = Language::English; // the message's language (see decipherMessage)

    // The best rows of all blocks, one after the other.
    std::string clearText() const;
    // Every block has a sure ranking.
    bool allSure() const;
    // Some row of the block reads as the message's language (false with a
    // wrong wheel order); the last block of several counts when it is sure, as
    // it may be mostly fill and the blocks before it vouch for the order.
    bool readable(std::size_t block) const;
    // readable() holds for every block.
    bool allReadable() const;
};

// Ignores everything in the cipher text but letters. Each block's row is the
// one the language scorer rates best in the message's language. With one
// language chosen that is the message's language; otherwise a message of one
// block is read in every language, its language the best row's, and a longer
// message takes the language its first blocks (up to LanguageSampleBlocks,
// the last block left out as it may be mostly fill) read best in, as
// messageLanguage finds it. In the last block the fill is set apart by
// messageLettersInLastBlock, provided that block is sure. Throws
// std::invalid_argument for an order that is not one of the set's.
Decipherment decipherMessage(const WheelOrder &order, std::string_view cipher,
                             const BlockProgress &progress = {}, const std::atomic<bool> *cancel = nullptr,
                             const WheelSet &wheels = WheelSet::standard(), LanguageChoice languages = {});
inline constexpr std::size_t LanguageSampleBlocks = 16;

// The language of a message whose first cipher blocks (a letter for each
// wheel of the order each, at least one) are `sample`, as decipherMessage
// decides it.
Language messageLanguage(const WheelOrder &order, std::string_view sample, const WheelSet &wheels,
                         LanguageChoice languages);

// Where the message ends in the last block of a long message as the
// receiver reads it: the letters of `lastRow` (capitals, a whole row) that
// belong to the message, from 0 to all of them, all meaning no fill. The fill starts at the sharpest
// break in the message's language: the place, after the block's first letter, where the
// next letters (three, fewer at the end of the block) are least likely to
// follow what comes before them, provided they lose more than BreakBits a
// letter on average. The whole block is fill (0) when a block comes before it
// and its first letters break off from that block more sharply still, by more
// than FillBlockBits a letter: the block of fill alone that ends a message of
// whole blocks whose own last letters would read as the fill's start. Text of
// the language hardly ever breaks that sharply at a block's start, so older
// messages read as they always did. `before`: the clear text of the blocks
// before it (its last letters are the context of the block's first ones). A
// function of these letters alone, so that the sender can run it on the fills
// it tries.
std::size_t messageLettersInLastBlock(std::string_view before, std::string_view lastRow, Language language);
inline constexpr int BreakLetters = 3;
inline constexpr double BreakBits = 3.0;
inline constexpr double FillBlockBits = 12.0;

// Letters in groups of five, blanks between groups, ten groups to a line.
std::string groupsOfFive(std::string_view letters);

} // namespace torvane
