#pragma once

#include "analysis/wheelorder.h"
#include "engine/cypherengine.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace torvane::test {

// An order of `count` wheels drawn from a seeded source.
inline WheelOrder shuffledOrder(std::uint64_t seed, int count = WheelSet::standard().count()) {
    WheelOrder order = sortedWheelOrder(count);
    std::mt19937_64 random(seed);
    std::shuffle(order.begin(), order.end(), random);
    return order;
}

// A set of `count` wheels no copy of the program ships with: the standard
// wheels, taken again from the first for a set of more, shuffled by a seeded
// source.
inline WheelSet ownSet(std::uint64_t seed, int count = WheelSet::standard().count()) {
    std::vector<std::string> letters;
    std::mt19937_64 random(seed);
    for (int n = 0; n < count; ++n) {
        std::string alphabet(wheelAlphabets()[static_cast<std::size_t>(n) % wheelAlphabets().size()]);
        std::shuffle(alphabet.begin(), alphabet.end(), random);
        letters.push_back(alphabet);
    }
    const WheelSet::Alphabets alphabets(letters.begin(), letters.end());
    return WheelSet(alphabets); // copies the letters
}

// A receiver's machine carrying `wheels`: the order set through the wheel
// list, a block pasted into the message field, solved, and stepped up
// `presses` rows. What the main window would show in its red field.
inline std::string solveAndStep(const WheelOrder &order, const std::string &block, int presses,
                                const WheelSet &wheels = WheelSet::standard()) {
    CypherEngine engine({11, 13}, wheels);
    engine.Initialize();
    engine.panel().Listbox1Rows.clear();
    for (int wheel : order)
        engine.panel().Listbox1Rows.push_back(std::to_string(wheel));
    engine.UseOrder_Action();
    engine.panel().MyNote = block;
    engine.MyNote_TextChange();
    engine.Solve_Action();
    for (int i = 0; i < presses; ++i)
        engine.UpDownArrows25_Up();
    return engine.panel().CylinderLetters;
}

} // namespace torvane::test
