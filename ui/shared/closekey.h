#pragma once

class QWidget;

namespace torvane {

// Makes the desktop's standard Close key (Ctrl+W; Ctrl+F4 too where the
// desktop uses it) close `window`, wherever in it the keyboard is. For every
// window but the main one, which the same key must not end the program from.
void installCloseKey(QWidget *window);

} // namespace torvane
