#pragma once

#include "engine/wheels.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace torvane {

// The 24 wheels a machine carries, wheel 1 first, each a permutation of A-Z.
// The standard set is the one every copy of the program ships with; two
// people who agree on another set can use it instead, and the cypher works
// the same with either. A WheelSet always holds 24 permutations: anything
// else is refused when it is made.
class WheelSet {
  public:
    using Alphabets = std::array<std::string_view, WheelCount>;

    // The standard set.
    WheelSet();
    // The set with these alphabets, wheel 1 first; each must be the 26
    // capitals A-Z in some order. Throws std::invalid_argument otherwise.
    explicit WheelSet(const Alphabets &alphabets);

    static const WheelSet &standard();

    // The letters of wheel n (1..24) in the order the wheel carries them.
    // Throws std::out_of_range for any other n.
    std::string_view wheel(int n) const;
    // The index (0..25) at which wheel n carries the letter (0..25, A = 0).
    int indexOf(int n, int letter) const;

    // The set as text: 24 lines "N LETTERS\n" for N = 1..24, capitals. This
    // is the form the set is written in and the form its fingerprint is taken
    // of, so it never changes.
    std::string canonicalText() const;

    bool operator==(const WheelSet &other) const { return wheels_ == other.wheels_; }

  private:
    static std::size_t slot(int n);

    std::array<std::array<char, LettersPerWheel>, WheelCount> wheels_{};
    // places_[w][letter]: where wheel w + 1 carries the letter; kept beside
    // the wheels so that finding a letter costs one look-up.
    std::array<std::array<std::uint8_t, LettersPerWheel>, WheelCount> places_{};
};

} // namespace torvane
