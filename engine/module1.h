#pragma once

#include "engine/randomgenerator.h"
#include "engine/wheels.h"
#include "engine/wheelset.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace torvane {

// 26 one-letter texts, indices 0..25.
using LetterArray = std::array<std::string, LettersPerWheel>;

// The machine state. One object per machine, so a sender and a receiver can
// live side by side in one process. Families are reached by number 1..N, N
// being the number of wheels the machine carries.
class Module1 {
  public:
    LetterArray &C(int n);
    const LetterArray &C(int n) const;
    LetterArray &P(int n);
    const LetterArray &P(int n) const;
    std::int32_t &PPointer(int n);
    std::int32_t PPointer(int n) const;

    // The wheels this machine carries; Initialize loads C(1..N) from them.
    WheelSet Wheels;
    LetterArray Letters{};
    std::int32_t Z = 0;
    bool ScrambleFlag = false;
    std::unique_ptr<RandomGenerator> R;
    std::int32_t X = 0;
    std::int32_t Y = 0;

  private:
    std::size_t index(int n) const;

    // Room for the largest set; only the first N are in use.
    std::array<LetterArray, MostWheels> c_{};
    std::array<LetterArray, MostWheels> p_{};
    std::array<std::int32_t, MostWheels> pPointer_{};
};

} // namespace torvane
