#pragma once

#include <cstdint>
#include <random>

namespace torvane {

// A generator of whole numbers in a closed range. The program seeds it from
// the system's random source; tests give it a fixed seed.
class RandomGenerator {
  public:
    RandomGenerator();
    explicit RandomGenerator(std::uint64_t seed);

    // A number from lo to hi, both included, each equally likely.
    std::int32_t InRange(std::int32_t lo, std::int32_t hi);

  private:
    std::mt19937_64 engine_;
};

} // namespace torvane
