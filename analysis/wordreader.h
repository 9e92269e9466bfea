#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "analysis/language.h"

namespace torvane {

// Reads letters as a run of a language's words. Letter statistics alone
// cannot always tell neighbouring languages apart in 24 letters:
// METTEMMOAVANTILELANCETTE reads a shade better as French letter by letter,
// but it is METTEMMO AVANTI LE LANCETTE in Italian and no such run of French
// words. The words and how often each is used come from the same texts as
// the language's quadgram table, and from its word list (data/words*.bin).
class WordReader {
  public:
    // Built on first use, once per language, safely from any thread.
    static const WordReader &of(Language language);

    // Bits the letters (0..25, A = 0) gain over random letters when read as
    // the language's words, split where they read best: each word its
    // -log2 probability, a run of letters that is no word WordCost bits
    // more than random letters, and the last letters free to be the start
    // of a word the row cuts off.
    double gain(const std::uint8_t *letters, std::size_t count) const;
    double gain(std::string_view text) const; // capitals A-Z only

    // The bounds of gain() for `count` letters, in any language: every
    // letter's random-letter bits at most, and at least WordCost for each
    // run of LongestWord letters.
    static double mostGain(std::size_t count);
    static double leastGain(std::size_t count);

    // Whether `word` (capitals) is one of the language's words.
    bool knows(std::string_view word) const;

    // The committed table of a language (the format is described in
    // analysis/tools/wordcounter.cpp).
    static std::span<const unsigned char> wordTable(Language language);

    // The longest word the table holds; a longer one reads as letters.
    static constexpr std::size_t LongestWord = 11;
    // What a run of letters that is no word of the language costs, in bits,
    // besides its letters at random.
    static constexpr double WordCost = 12.0;

  private:
    explicit WordReader(Language language);

    // A slot of the open-addressed table holds a key of letters, five bits
    // a letter (A = 1) with the first letter highest, shifted up a byte; the
    // low byte is the word's cost as the table gives it, in tenths of a bit,
    // or NoWord for letters that only begin words. 0 is an empty slot.
    static constexpr unsigned NoWord = 255;
    static std::uint64_t keyOf(std::string_view capitals);
    // Calls f(letters, cost) with every key the table will hold: each word
    // with its cost, and each beginning of a word with none, so that a
    // reading stops as soon as no word starts with the letters it has.
    template <typename F> static void forEachKey(std::span<const unsigned char> table, F f);
    // The key's hash, its high 32 bits, taken to 0..slots_.size()-1 by a
    // multiplication, so that the table can be of any size (below 2^32)
    // rather than a power of two.
    std::size_t firstSlotOf(std::uint64_t key) const {
        const std::uint64_t hash = (key * 0x9E3779B97F4A7C15ull) >> 32;
        return static_cast<std::size_t>((hash * slots_.size()) >> 32);
    }
    // Where `key` is, or the empty slot where it would go.
    std::size_t slotOf(std::uint64_t key) const;
    // Bits a word of `length` letters and `cost` gains over random letters.
    static float gainOf(std::size_t length, unsigned cost);

    std::vector<std::uint64_t> slots_;
    // The keys of three letters or fewer again, at shortOffset(length) +
    // the letters read as a number in base 26: every reading looks them up,
    // and these few stay in the cache. 0 where no word starts so.
    static constexpr std::size_t shortOffset(std::size_t length) {
        return length == 1 ? 0 : length == 2 ? 26 : 26 + 26 * 26;
    }
    static constexpr std::size_t kShortKeys = 26 + 26 * 26 + 26 * 26 * 26;
    std::vector<std::uint16_t> shortSlots_; // NoWord + 1 + the cost byte, or 0
};

} // namespace torvane
