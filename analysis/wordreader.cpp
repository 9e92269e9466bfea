#include "analysis/wordreader.h"

#include "analysis/letterfolding.h"
#include "analysis/perlanguage.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace torvane {

const WordReader &WordReader::of(Language language) {
    return oncePerLanguage<WordReader>(language, [](Language l) { return new WordReader(l); });
}

WordReader::WordReader(Language language) {
    const std::span<const unsigned char> table = wordTable(language);
    // The words, checked, and every key the table will hold: each word and
    // each of its beginnings, so that a reading stops as soon as no word
    // starts with the letters it has.
    struct Word {
        std::uint64_t key;
        float gain;
    };
    std::vector<Word> words;
    std::vector<std::uint64_t> beginnings;
    const double randomLetter = std::log2(26.0);
    std::string word;
    for (std::size_t at = 0; at < table.size();) {
        if (at + 2 > table.size())
            throw std::logic_error("the word table is damaged");
        const std::size_t shared = table[at], rest = table[at + 1];
        if (shared > word.size() || at + 2 + rest + 1 > table.size() || shared + rest > LongestWord ||
            shared + rest == 0)
            throw std::logic_error("the word table is damaged");
        word.resize(shared);
        for (std::size_t i = 0; i < rest; ++i) {
            const unsigned char letter = table[at + 2 + i];
            if (letter < 'A' || letter > 'Z')
                throw std::logic_error("the word table is damaged");
            word += static_cast<char>(letter);
        }
        std::uint64_t key = 0;
        for (std::size_t i = 0; i < word.size(); ++i) {
            key = key << 5 | static_cast<std::uint64_t>(word[i] - 'A' + 1);
            if (i + 1 < word.size() && i >= shared) // shorter ones came with the word before
                beginnings.push_back(key);
        }
        words.push_back({key, static_cast<float>(randomLetter * static_cast<double>(word.size()) -
                                                 table[at + 2 + rest] / 10.0)});
        at += 2 + rest + 1;
    }
    // At most half full.
    const std::size_t slots =
        std::bit_ceil(std::max<std::size_t>(2 * (words.size() + beginnings.size()), 16));
    slots_.assign(slots, Slot{0, std::numeric_limits<float>::quiet_NaN()});
    mask_ = slots - 1;
    for (std::uint64_t key : beginnings)
        slots_[slotOf(key)].key = key;
    for (const Word &w : words)
        slots_[slotOf(w.key)] = {w.key, w.gain};
    // Words and beginnings of three letters or fewer, also by their letters
    // alone: every reading looks them up, and these few stay in the cache.
    shortGains_.assign(kShortKeys, std::numeric_limits<float>::quiet_NaN());
    shortBeginnings_.assign(kShortKeys, 0);
    for (const Slot &slot : slots_) {
        const std::uint64_t key = slot.key;
        if (key == 0 || key >= std::uint64_t{1} << 15)
            continue; // no key, or more than three letters
        std::size_t index = 0, length = 0;
        for (std::uint64_t rest = key; rest != 0; rest >>= 5)
            ++length;
        for (std::size_t i = length; i-- > 0;)
            index = index * 26 + static_cast<std::size_t>((key >> (5 * i)) & 31) - 1;
        index += shortOffset(length);
        shortBeginnings_[index] = 1;
        shortGains_[index] = slot.gain;
    }
}

std::size_t WordReader::slotOf(std::uint64_t key) const {
    std::size_t slot = firstSlotOf(key);
    while (slots_[slot].key != 0 && slots_[slot].key != key)
        slot = (slot + 1) & mask_;
    return slot;
}

bool WordReader::knows(std::string_view word) const {
    if (word.empty() || word.size() > LongestWord)
        return false;
    std::uint64_t key = 0;
    for (char c : word) {
        if (c < 'A' || c > 'Z')
            return false;
        key = key << 5 | static_cast<std::uint64_t>(c - 'A' + 1);
    }
    const Slot &slot = slots_[slotOf(key)];
    return slot.key == key && !std::isnan(slot.gain);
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
        __builtin_prefetch(&slots_[firstSlotOf(key)]);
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
            float wordGain;
            if (j - i <= 3) {
                index = index * 26 + letter;
                const std::size_t at = shortOffset(j - i) + index;
                if (!shortBeginnings_[at])
                    break; // no word starts with these letters
                wordGain = shortGains_[at];
            } else {
                const Slot &slot = slots_[slotOf(key)];
                if (slot.key != key)
                    break;
                wordGain = slot.gain;
            }
            if (!std::isnan(wordGain))
                best[j] = std::max(best[j], best[i] + wordGain);
        }
    }
    return best[count];
}

double WordReader::gain(std::string_view text) const {
    const std::vector<std::uint8_t> letters = letterNumbers(text);
    return gain(letters.data(), letters.size());
}

} // namespace torvane
