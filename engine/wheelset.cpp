/*
 * Builds and checks wheel sets. wheelCountError says whether a count is allowed. The constructor
 * refuses a wrong count or any alphabet that is not the 26 capitals once each, and stores each
 * wheel beside an inverse table from letter to index. standard() and m94() build their sets on
 * first use and return the same object after, and every lookup by wheel number goes through slot,
 * which throws outside 1..count().
 */
#include "engine/wheelset.h"

#include <stdexcept>

namespace torvane {

std::string wheelCountError(int count) {
    if (count >= FewestWheels && count <= MostWheels)
        return {};
    // 1 gives "1 wheel: a set needs 5 to 36" and 40 gives "40 wheels: a set needs 5 to 36".
    return std::to_string(count) + (count == 1 ? " wheel" : " wheels") + ": a set needs " +
           std::to_string(FewestWheels) + " to " + std::to_string(MostWheels);
}

WheelSet::WheelSet() : WheelSet(wheelAlphabets()) {}

WheelSet::WheelSet(std::span<const std::string_view> alphabets) {
    if (std::string error = wheelCountError(static_cast<int>(alphabets.size())); !error.empty())
        throw std::invalid_argument(error);
    wheels_.resize(alphabets.size());
    places_.resize(alphabets.size());
    for (std::size_t w = 0; w < wheels_.size(); ++w) {
        const std::string_view alphabet = alphabets[w];
        if (alphabet.size() != static_cast<std::size_t>(LettersPerWheel))
            throw std::invalid_argument("wheel " + std::to_string(w + 1) + " is not 26 letters");
        std::array<bool, LettersPerWheel> seen{};
        for (std::size_t i = 0; i < alphabet.size(); ++i) {
            const char c = alphabet[i];
            // After the length check, 26 letters that all pass this test are every capital exactly
            // once.
            if (c < 'A' || c > 'Z' || seen[static_cast<std::size_t>(c - 'A')])
                throw std::invalid_argument("wheel " + std::to_string(w + 1) +
                                            " is not a permutation of A-Z");
            seen[static_cast<std::size_t>(c - 'A')] = true;
            wheels_[w][i] = c;
            // A wheel beginning "QW" gets places_[w][16] = 0 and places_[w][22] = 1.
            places_[w][static_cast<std::size_t>(c - 'A')] = static_cast<std::uint8_t>(i);
        }
    }
}

const WheelSet &WheelSet::standard() {
    static const WheelSet set;
    return set;
}

const WheelSet &WheelSet::m94() {
    static const WheelSet set(m94Alphabets());
    return set;
}

std::size_t WheelSet::slot(int n) const {
    if (n < 1 || n > count())
        throw std::out_of_range("wheel number outside 1.." + std::to_string(count()));
    return static_cast<std::size_t>(n - 1);
}

std::string_view WheelSet::wheel(int n) const {
    const auto &letters = wheels_[slot(n)];
    return {letters.data(), letters.size()};
}

int WheelSet::indexOf(int n, int letter) const {
    // at() throws std::out_of_range for a letter outside 0..25.
    return places_[slot(n)].at(static_cast<std::size_t>(letter));
}

std::string WheelSet::canonicalText() const {
    std::string text;
    // Each line is at most two digits, a blank, 26 letters and a newline, 30 characters in all, so
    // one reservation covers the whole text.
    text.reserve(static_cast<std::size_t>(count()) * (LettersPerWheel + 4));
    for (int n = 1; n <= count(); ++n) {
        text += std::to_string(n);
        text += ' ';
        text += wheel(n);
        text += '\n';
    }
    return text;
}

} // namespace torvane
