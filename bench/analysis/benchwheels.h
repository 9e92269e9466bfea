// The wheel sets the analysis benchmarks are measured on, named on their
// command lines:
//   standard      the standard 24 wheels (the default)
//   m94           the M-94's 25 discs
//   random:SEED   24 wheels: the standard ones shuffled by a seeded source
//   seeded:N:SEED N wheels (5..36) shuffled from the byte stream of a fixed
//                 seed, as a passphrase's set is made (wheelSetFromSeed); the
//                 seed's first eight bytes are SEED, least significant first,
//                 the rest zero
#pragma once

#include "engine/wheels.h"
#include "engine/wheelset.h"
#include "keys/wheelsetmaker.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace torvane::bench {

inline WheelSet wheelsNamed(const std::string &name) {
    if (name == "standard")
        return WheelSet::standard();
    if (name == "m94")
        return WheelSet::m94();
    if (name.rfind("random:", 0) == 0) {
        std::mt19937_64 random(std::strtoull(name.c_str() + 7, nullptr, 10));
        std::vector<std::string> letters;
        for (std::string_view wheel : wheelAlphabets()) {
            std::string alphabet(wheel);
            std::shuffle(alphabet.begin(), alphabet.end(), random);
            letters.push_back(alphabet);
        }
        const std::vector<std::string_view> alphabets(letters.begin(), letters.end());
        return WheelSet(alphabets); // copies the letters
    }
    if (name.rfind("seeded:", 0) == 0) {
        char *end = nullptr;
        const long count = std::strtol(name.c_str() + 7, &end, 10);
        if (*end == ':') {
            const std::uint64_t number = std::strtoull(end + 1, nullptr, 10);
            WheelSetSeed seed{};
            for (std::size_t i = 0; i < 8; ++i)
                seed[i] = static_cast<unsigned char>(number >> (8 * i));
            return wheelSetFromSeed(seed, static_cast<int>(count));
        }
    }
    std::fprintf(stderr, "unknown wheel set \"%s\": standard, m94, random:SEED or seeded:N:SEED\n",
                 name.c_str());
    std::exit(2);
}

} // namespace torvane::bench
