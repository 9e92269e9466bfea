#include "analysis/wordreader.h"

#include "analysis/letterfolding.h"
#include "analysis/perlanguage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace torvane {

const WordReader &WordReader::of(Language language) {
    return oncePerLanguage<WordReader>(language, [](Language l) { return new WordReader(l); });
}

std::uint64_t WordReader::keyOf(std::string_view capitals) {
    std::uint64_t key = 0;
    for (char c : capitals)
        key = key << 5 | static_cast<std::uint64_t>(c - 'A' + 1);
    return key << 8;
}

namespace {
const double kRandomLetterBits = std::log2(26.0);
} // namespace

float WordReader::gainOf(std::size_t length, unsigned cost) {
    return static_cast<float>(kRandomLetterBits * static_cast<double>(length) - cost / 10.0);
}

double WordReader::mostGain(std::size_t count) {
    return kRandomLetterBits * static_cast<double>(count);
}

double WordReader::leastGain(std::size_t count) {
    return -WordCost * static_cast<double>((count + LongestWord - 1) / LongestWord);
}

// Each key comes once, in alphabetical order: a word's beginnings before it,
// and none of them again with a later word (which shares at least as many
// letters with the word before it as with any earlier one).
template <typename F> void WordReader::forEachKey(std::span<const unsigned char> table, F f) {
    std::string word;
    for (std::size_t at = 0; at < table.size();) {
        if (at + 2 > table.size())
            throw std::logic_error("the word table is damaged");
        const std::size_t shared = table[at], rest = table[at + 1];
        if (shared > word.size() || at + 2 + rest + 1 > table.size() || shared + rest > LongestWord ||
            shared + rest == 0 || table[at + 2 + rest] >= NoWord)
            throw std::logic_error("the word table is damaged");
        word.resize(shared);
        for (std::size_t i = 0; i < rest; ++i) {
            const unsigned char letter = table[at + 2 + i];
            if (letter < 'A' || letter > 'Z')
                throw std::logic_error("the word table is damaged");
            word += static_cast<char>(letter);
        }
        // Shorter beginnings came with the word before.
        for (std::size_t length = shared + 1; length < word.size(); ++length)
            f(std::string_view(word).substr(0, length), std::nullopt);
        f(std::string_view(word), std::optional<unsigned>(table[at + 2 + rest]));
        at += 2 + rest + 1;
    }
}

WordReader::WordReader(Language language) {
    const std::span<const unsigned char> table = wordTable(language);
    // Counted first, so that the table is made at its size, three quarters
    // full, with no list of keys beside it.
    std::size_t keys = 0;
    forEachKey(table, [&](std::string_view, std::optional<unsigned>) { ++keys; });
    slots_.assign(keys * 4 / 3 + 1, 0);
    forEachKey(table, [&](std::string_view letters, std::optional<unsigned> cost) {
        const std::uint64_t key = keyOf(letters);
        slots_[slotOf(key)] = key | cost.value_or(NoWord);
    });
    shortSlots_.assign(kShortKeys, 0);
    for (std::uint64_t slot : slots_) {
        const std::uint64_t letters = slot >> 8;
        if (slot == 0 || letters >= std::uint64_t{1} << 15)
            continue; // an empty slot, or more than three letters
        std::size_t index = 0, length = 0;
        for (std::uint64_t rest = letters; rest != 0; rest >>= 5)
            ++length;
        for (std::size_t i = length; i-- > 0;)
            index = index * 26 + static_cast<std::size_t>((letters >> (5 * i)) & 31) - 1;
        shortSlots_[shortOffset(length) + index] = static_cast<std::uint16_t>(NoWord + 1 + (slot & 0xFF));
    }
}

std::size_t WordReader::slotOf(std::uint64_t key) const {
    std::size_t slot = firstSlotOf(key);
    while (slots_[slot] != 0 && (slots_[slot] & ~std::uint64_t{0xFF}) != key)
        slot = slot + 1 == slots_.size() ? 0 : slot + 1;
    return slot;
}

bool WordReader::knows(std::string_view word) const {
    if (word.empty() || word.size() > LongestWord ||
        std::any_of(word.begin(), word.end(), [](char c) { return c < 'A' || c > 'Z'; }))
        return false;
    const std::uint64_t slot = slots_[slotOf(keyOf(word))];
    return slot != 0 && (slot & 0xFF) != NoWord;
}

double WordReader::gain(const std::uint8_t *letters, std::size_t count) const {
    if (count == 0)
        return 0;
    // best[j]: the most the first j letters gain, split into words. A row
    // needs no more than the stack.
    constexpr double unreached = -std::numeric_limits<double>::infinity();
    std::array<double, 64> onStack;
    std::vector<double> onHeap;
    double *best = onStack.data();
    if (count + 1 > onStack.size()) {
        onHeap.resize(count + 1);
        best = onHeap.data();
    }
    std::fill(best, best + count + 1, unreached);
    best[0] = 0;
    // The four-letter words and beginnings are where most readings first
    // leave the cache: ask for all of them at once rather than one by one.
    for (std::size_t i = 0; i + 4 <= count; ++i) {
        std::uint64_t key = 0;
        for (std::size_t j = i; j < i + 4; ++j)
            key = key << 5 | static_cast<std::uint64_t>(letters[j] + 1);
        __builtin_prefetch(&slots_[firstSlotOf(key << 8)]);
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (best[i] == unreached)
            continue;
        // The rest of the row as the start of a word it cuts off.
        if (count - i <= LongestWord)
            best[count] = std::max(best[count], best[i]);
        const std::size_t last = std::min(count, i + LongestWord);
        for (std::size_t j = i + 1; j <= last; ++j)
            best[j] = std::max(best[j], best[i] - WordCost);
        std::size_t index = 0;
        std::uint64_t key = 0;
        for (std::size_t j = i + 1; j <= last; ++j) {
            const std::uint8_t letter = letters[j - 1];
            key = key << 5 | static_cast<std::uint64_t>(letter + 1);
            unsigned cost;
            if (j - i <= 3) {
                index = index * 26 + letter;
                const std::uint16_t found = shortSlots_[shortOffset(j - i) + index];
                if (found == 0)
                    break; // no word starts with these letters
                cost = found - NoWord - 1;
            } else {
                const std::uint64_t found = slots_[slotOf(key << 8)];
                if (found == 0)
                    break;
                cost = static_cast<unsigned>(found & 0xFF);
            }
            if (cost != NoWord)
                best[j] = std::max(best[j], best[i] + gainOf(j - i, cost));
        }
    }
    return best[count];
}

double WordReader::gain(std::string_view text) const {
    const std::vector<std::uint8_t> letters = letterNumbers(text);
    return gain(letters.data(), letters.size());
}

} // namespace torvane
