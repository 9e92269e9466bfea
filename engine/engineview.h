#pragma once

namespace torvane {

// How the engine tells whoever shows its panel that something must reach the
// screen now. The window implements it; headless callers pass nothing or a
// recorder.
class EngineView {
  public:
    virtual ~EngineView() = default;
    // Show the panel as it stands, at once (after every single turn of Solve).
    virtual void showNow() = 0;
    // Show the panel as it stands, then block for the given seconds (row stepping).
    virtual void wait(double seconds) = 0;
    // Put the keyboard focus in the message field.
    virtual void focusMyNote() = 0;
};

} // namespace torvane
