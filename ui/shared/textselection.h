#pragma once

class QTextEdit;

namespace torvane {

// The hidden selection buttons of the instructions and the help text: a
// message box saying where the area's selection starts and how long it is,
// "Start: 12 Length: 5".
void showSelectionMessage(const QTextEdit *area);

} // namespace torvane
