/*
 * Seeds a 64-bit Mersenne Twister from a given seed, or from two std::random_device draws with one
 * shifted 32 bits up. InRange makes a fresh uniform distribution for each draw.
 */
#include "engine/randomgenerator.h"

namespace torvane {

namespace {
std::uint64_t systemSeed() {
    std::random_device device;
    return (std::uint64_t{device()} << 32) ^ device();
}
} // namespace

RandomGenerator::RandomGenerator() : engine_(systemSeed()) {}

RandomGenerator::RandomGenerator(std::uint64_t seed) : engine_(seed) {}

std::int32_t RandomGenerator::InRange(std::int32_t lo, std::int32_t hi) {
    std::uniform_int_distribution<std::int32_t> distribution(lo, hi);
    return distribution(engine_);
}

} // namespace torvane
