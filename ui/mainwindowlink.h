#pragma once

class QWidget;

namespace torvane::MainWindowLink {

// The open main window ("Window1"), or nullptr when there is none (not yet
// built, or the application is shutting down). Lets the other windows reach
// it without depending on its class.
QWidget *window();
// Keyboard focus into the message field, when the main window is open.
void focusMessageField();
// Focus on the main window itself rather than one of its controls.
void focusWindow();

} // namespace torvane::MainWindowLink
