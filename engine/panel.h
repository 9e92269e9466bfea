#pragma once

#include "engine/wheels.h"

#include <array>
#include <string>
#include <vector>

namespace torvane {

// The engine's whole view of the main window: the named controls it reads and
// writes, as plain slots. The window shows these; the engine reads back exactly
// what it wrote. Families are reached by number 1..N, N being the number of
// wheels in use; the panel has room for the largest set.
class Panel {
  public:
    std::string &SetC(int n);
    const std::string &SetC(int n) const;
    std::string &StaticText(int n);
    const std::string &StaticText(int n) const;

    // Listbox1: row i (top first) holds the wheel number of spindle position i+1.
    std::vector<std::string> Listbox1Rows;
    bool Listbox1Enabled = false;

    std::string CylinderSequence;
    std::string CylinderLetters;
    std::string MyNote;
    bool MatchVisible = false;
    bool SolveEnabled = false;
    bool ScrambleEnabled = false;

  private:
    static std::size_t index(int n);

    std::array<std::string, MostWheels> setC_{};
    std::array<std::string, MostWheels> staticText_{};
};

} // namespace torvane
