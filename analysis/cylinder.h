#pragma once

#include "analysis/wheelorder.h"
#include "engine/wheelset.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace torvane {

inline constexpr int RowCount = LettersPerWheel;

// The rotation index of each wheel, position 1 first: what the engine keeps as
// PPointer(1..N). The display row shows letter PPointer(n) of the wheel at
// position n.
using Rotations = std::vector<int>;

// The 26 rows of a cylinder with its wheels in a given order and turned to
// given rotations. Row k is what k presses of the up arrow show (each press
// moves every wheel to its next letter); row 0 is the display row. A row has a
// letter for each wheel of the set. The wheels are those of the standard set
// unless another set is given.
class Cylinder {
  public:
    // Throws std::invalid_argument unless the order holds every wheel of the
    // set once and there is a rotation for each.
    Cylinder(const WheelOrder &order, const Rotations &rotations,
             const WheelSet &wheels = WheelSet::standard());

    // The cylinder turned so that the display row spells the given letters
    // (either case), one for each wheel of the set, as Solve leaves it;
    // nothing when the text is not exactly that many letters or the order is
    // not one of the set's.
    static std::optional<Cylinder> withDisplayRow(const WheelOrder &order, std::string_view letters,
                                                  const WheelSet &wheels = WheelSet::standard());

    const WheelOrder &order() const { return order_; }
    const Rotations &rotations() const { return rotations_; }
    // The letters of a row: the number of wheels.
    int count() const { return static_cast<int>(order_.size()); }

    // Row k in capitals; k counts up presses and may be any whole number (26
    // presses come back to the display row, a negative k counts down presses).
    std::string row(int k) const;
    // Row k as letter numbers 0..25 (A = 0), for scoring.
    std::span<const std::uint8_t> rowLetters(int k) const;

  private:
    WheelOrder order_;
    Rotations rotations_;
    // Room for the largest set; a row uses its first count() letters.
    std::array<std::array<std::uint8_t, MostWheels>, RowCount> rows_;
};

// Whether the order holds each wheel of the set exactly once.
bool isOrderOf(const WheelOrder &order, const WheelSet &wheels);

// Where each letter sits on each wheel: letterIndex(w, 'C' - 'A') is the
// index of C on wheel w (1..N).
int letterIndex(int wheel, int letter, const WheelSet &wheels = WheelSet::standard());

// The number of up presses that turn letter a into letter b on the wheel
// (0..25).
int wheelDistance(int wheel, int a, int b, const WheelSet &wheels = WheelSet::standard());

// The letters of a text (UTF-8) as the wheels carry them, in capitals A-Z:
// accented Latin letters folded to their base letter, Ä Ö Ü written AE OE UE,
// ß as SS (see foldedLetters); everything else is left out.
std::string lettersOf(std::string_view text);

} // namespace torvane
