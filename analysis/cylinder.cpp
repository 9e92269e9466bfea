#include "analysis/cylinder.h"

#include "analysis/letterfolding.h"

#include <stdexcept>

namespace torvane {

namespace {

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

int wheelDistance(int wheel, int a, int b, const WheelSet &wheels) {
    return (letterIndex(wheel, b, wheels) - letterIndex(wheel, a, wheels) + LettersPerWheel) %
           LettersPerWheel;
}

std::string lettersOf(std::string_view text) {
    return foldedLetters(text);
}

Cylinder::Cylinder(const WheelOrder &order, const Rotations &rotations, const WheelSet &wheels)
    : order_(order), rotations_(rotations) {
    if (!isWheelOrder(order))
        throw std::invalid_argument("not a wheel order");
    for (std::size_t p = 0; p < static_cast<std::size_t>(WheelCount); ++p) {
        const std::string_view wheel = wheels.wheel(order[p]);
        const int start = ((rotations[p] % RowCount) + RowCount) % RowCount;
        for (int k = 0; k < RowCount; ++k)
            rows_[static_cast<std::size_t>(k)][p] =
                static_cast<std::uint8_t>(wheel[static_cast<std::size_t>((start + k) % RowCount)] - 'A');
    }
}

std::optional<Cylinder> Cylinder::withDisplayRow(const WheelOrder &order, std::string_view letters,
                                                 const WheelSet &wheels) {
    if (letters.size() != static_cast<std::size_t>(WheelCount) || !isWheelOrder(order))
        return std::nullopt;
    Rotations rotations{};
    for (std::size_t p = 0; p < rotations.size(); ++p) {
        const int letter = upperLetter(letters[p]);
        if (letter < 0)
            return std::nullopt;
        rotations[p] = letterIndex(order[p], letter, wheels);
    }
    return Cylinder(order, rotations, wheels);
}

const std::array<std::uint8_t, WheelCount> &Cylinder::rowLetters(int k) const {
    return rows_[static_cast<std::size_t>(((k % RowCount) + RowCount) % RowCount)];
}

std::string Cylinder::row(int k) const {
    std::string text(static_cast<std::size_t>(WheelCount), ' ');
    const auto &letters = rowLetters(k);
    for (std::size_t p = 0; p < letters.size(); ++p)
        text[p] = static_cast<char>('A' + letters[p]);
    return text;
}

} // namespace torvane
