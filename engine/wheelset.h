#pragma once

#include "engine/wheels.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace torvane {

// The wheels a machine carries, wheel 1 first, each a permutation of A-Z:
// from FewestWheels to MostWheels of them. The standard set of 24 is the one
// every copy of the program ships with and uses unless told otherwise; the
// M-94's 25 discs are built in beside it; two people who agree on another set
// can use it instead, and the cypher works the same with any. Anything that is
// not such a set is refused when it is made.
class WheelSet {
  public:
    using Alphabets = std::vector<std::string_view>;

    // The standard set.
    WheelSet();
    // The set with these alphabets, wheel 1 first; there must be FewestWheels
    // to MostWheels of them, each the 26 capitals A-Z in some order. Throws
    // std::invalid_argument otherwise.
    explicit WheelSet(std::span<const std::string_view> alphabets);

    static const WheelSet &standard();
    static const WheelSet &m94();

    // How many wheels the set carries.
    int count() const { return static_cast<int>(wheels_.size()); }

    // The letters of wheel n (1..count()) in the order the wheel carries them.
    // Throws std::out_of_range for any other n.
    std::string_view wheel(int n) const;
    // The index (0..25) at which wheel n carries the letter (0..25, A = 0).
    int indexOf(int n, int letter) const;

    // The set as text: count() lines "N LETTERS\n" for N = 1..count(),
    // capitals. This is the form the set is written in and the form its
    // fingerprint is taken of, so it never changes.
    std::string canonicalText() const;

    bool operator==(const WheelSet &other) const { return wheels_ == other.wheels_; }

  private:
    std::size_t slot(int n) const;

    std::vector<std::array<char, LettersPerWheel>> wheels_;
    // places_[w][letter]: where wheel w + 1 carries the letter; kept beside
    // the wheels so that finding a letter costs one look-up.
    std::vector<std::array<std::uint8_t, LettersPerWheel>> places_;
};

// Why a set of this many wheels cannot be made, or an empty text when it can:
// "4 wheels: a set needs 5 to 36".
std::string wheelCountError(int count);

} // namespace torvane
