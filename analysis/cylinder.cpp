/*
 * Models a cylinder of wheels. The constructor turns each wheel of an order to its rotation and
 * stores every row as letter numbers 0..25. withDisplayRow works backwards from a wanted display
 * row to the rotations. row and rowLetters read any row, wrapping the press count. Helpers find a
 * letter's place on a wheel, count presses between letters, and fold text to A-Z.
 */
#include "analysis/cylinder.h"

#include "analysis/letterfolding.h"

#include <stdexcept>

namespace torvane {

namespace {

// Only ASCII letters of either case map to 0..25; anything else gives -1.
int upperLetter(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a';
    return -1;
}

} // namespace

int letterIndex(int wheel, int letter, const WheelSet &wheels) {
    return wheels.indexOf(wheel, letter);
}

// Adding LettersPerWheel before the remainder keeps the result in 0..25 when b sits before a. With
// a at index 20 and b at 3, (3 - 20 + 26) % 26 = 9.
int wheelDistance(int wheel, int a, int b, const WheelSet &wheels) {
    return (letterIndex(wheel, b, wheels) - letterIndex(wheel, a, wheels) + LettersPerWheel) %
           LettersPerWheel;
}

std::string lettersOf(std::string_view text) {
    return foldedLetters(text);
}

bool isOrderOf(const WheelOrder &order, const WheelSet &wheels) {
    return static_cast<int>(order.size()) == wheels.count() && isWheelOrder(order);
}

Cylinder::Cylinder(const WheelOrder &order, const Rotations &rotations, const WheelSet &wheels)
    : order_(order), rotations_(rotations) {
    if (!isOrderOf(order, wheels))
        throw std::invalid_argument("not a wheel order of the set");
    if (rotations.size() != order.size())
        throw std::invalid_argument("not a rotation for every wheel");
    for (std::size_t p = 0; p < order.size(); ++p) {
        const std::string_view wheel = wheels.wheel(order[p]);
        // Wrapped twice so that negative rotations work: -1 becomes 25.
        const int start = ((rotations[p] % RowCount) + RowCount) % RowCount;
        // Row k holds the letter k places past each wheel's start, so each press moves every wheel
        // to its next letter.
        for (int k = 0; k < RowCount; ++k)
            rows_[static_cast<std::size_t>(k)][p] =
                static_cast<std::uint8_t>(wheel[static_cast<std::size_t>((start + k) % RowCount)] - 'A');
    }
}

std::optional<Cylinder> Cylinder::withDisplayRow(const WheelOrder &order, std::string_view letters,
                                                 const WheelSet &wheels) {
    if (letters.size() != order.size() || !isOrderOf(order, wheels))
        return std::nullopt;
    Rotations rotations(order.size());
    for (std::size_t p = 0; p < rotations.size(); ++p) {
        const int letter = upperLetter(letters[p]);
        if (letter < 0)
            return std::nullopt;
        // A wheel's rotation is the index of the wanted letter, so row 0 shows that letter. Any
        // non-letter gives nothing.
        rotations[p] = letterIndex(order[p], letter, wheels);
    }
    return Cylinder(order, rotations, wheels);
}

std::span<const std::uint8_t> Cylinder::rowLetters(int k) const {
    // k is wrapped (-3 reads row 23), and only the first order-size letters count, since each
    // stored row has room for MostWheels.
    return std::span(rows_[static_cast<std::size_t>(((k % RowCount) + RowCount) % RowCount)])
        .first(order_.size());
}

std::string Cylinder::row(int k) const {
    std::string text(order_.size(), ' ');
    const auto letters = rowLetters(k);
    for (std::size_t p = 0; p < letters.size(); ++p)
        text[p] = static_cast<char>('A' + letters[p]);
    return text;
}

} // namespace torvane
