#pragma once

#include "engine/engineview.h"
#include "engine/module1.h"
#include "engine/panel.h"

#include <cstdint>
#include <optional>
#include <string>

namespace torvane {

// The operations of the main window that make up the cypher, over one
// machine state and one panel of named control slots. Notifications that the
// window toolkit would deliver nested (a write to MyNote runs
// MyNote_TextChange) are explicit calls here, so a headless engine behaves
// exactly like the window.
class CypherEngine {
  public:
    struct Seeds {
        std::uint64_t rotations; // for R, the generator of rotation indexes
        std::uint64_t shuffles;  // for the list and fill-alphabet shuffles
    };

    // Seeds from the system's random source; R is left for the application
    // to create at start-up. The machine carries the standard wheel set or
    // the one given.
    CypherEngine();
    explicit CypherEngine(WheelSet wheels);
    // Fixed seeds, for tests: R is created at once from seeds.rotations.
    explicit CypherEngine(Seeds seeds, WheelSet wheels = WheelSet::standard());

    Module1 &module() { return module_; }
    const Module1 &module() const { return module_; }
    Panel &panel() { return panel_; }
    const Panel &panel() const { return panel_; }
    void setView(EngineView *view) { view_ = view; }
    EngineView *view() const { return view_; }

    // Wheel set.
    const WheelSet &wheelSet() const { return module_.Wheels; }
    // How many wheels the machine carries: the length of every row.
    int count() const { return module_.Wheels.count(); }
    // Puts another set of wheels on the spindle: loads them (Initialize)
    // and, once an order and R are in place, applies the order again, so no
    // letter of the old wheels is left on show.
    void setWheelSet(WheelSet wheels);
    void Initialize();
    void LoadCylinderLetters(int n);
    void LoadLettersArray();

    // Wheel order.
    void ScrambleCylinders();
    void Scramble_Action();
    void Sort_Action();
    void Listbox1_Change();
    void UseOrder_Action();
    void DisplayCylinderLetters();

    // Setting the message.
    void MyNote_TextChange();
    void Solve_Action();
    // The message as it stood before the last Solve filled it up: the
    // letters the sender typed.
    const std::string &typedMessage() const { return typed_; }
    // Solves for `row` (a letter per wheel: the typed letters and a fill of the
    // caller's choosing) as Solve would, still remembering the letters typed
    // before, so that a later refill keeps them again.
    void SolveWithFill(const std::string &row);

    // Row stepping.
    void UpDownArrows25_Up();
    void UpDownArrows25_Down();
    // Turns all wheels `presses` rows at once, up for a positive number and
    // down for a negative one. The wheels end where that many presses of the
    // arrows would leave them; the arrows' waits are their own pacing and not
    // part of a step, so there are none here.
    void StepRows(int presses);

    // Seconds the row step waits after each wheel.
    static constexpr double StepWait = 0.01;

  private:
    void setMyNote(std::string text);
    // Turns the wheel at position n by `rows` letters (either way, 25 then 0
    // going up, 0 then 25 going down) and shows its new letter.
    void turnWheel(int n, int rows);
    void stepAll(int direction);
    std::vector<std::string> shuffled(std::vector<std::string> items);

    Module1 module_;
    Panel panel_;
    EngineView *view_ = nullptr;
    RandomGenerator shuffleSource_;
    std::string typed_;
};

} // namespace torvane
