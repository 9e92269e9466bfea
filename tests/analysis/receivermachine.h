#pragma once

#include "analysis/wheelorder.h"
#include "engine/cypherengine.h"

#include <string>

namespace torvane::test {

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
