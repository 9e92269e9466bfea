#pragma once

class QKeyEvent;
class QPushButton;

namespace torvane {

// Our windows are plain windows, not dialogs, so their default button does
// not react to Return by itself. A window's keyPressEvent hands the key here:
// Return, or Enter on the keypad, without other modifiers pushes the button
// (when it is enabled); with `escapeToo`, so does Escape, for a button that is
// the cancel button as well. True when the key was one of these and is used
// up, whether or not the button was enabled.
bool pushDefaultButton(const QKeyEvent *event, QPushButton *button, bool escapeToo = false);

// Return, or Enter on the keypad, without other modifiers: the key that
// chooses or confirms.
bool isReturnKey(const QKeyEvent *event);

} // namespace torvane
