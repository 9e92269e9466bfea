/*
 * Reports a text area's selection start and length, read from its cursor, in a platform message
 * box.
 */
#include "ui/shared/textselection.h"

#include "platform/platform.h"

#include <QTextCursor>
#include <QTextEdit>

namespace torvane {

namespace {
const QString SelectionStart = QStringLiteral("Start: ");
const QString SelectionLength = QStringLiteral(" Length: ");
} // namespace

void showSelectionMessage(const QTextEdit *area) {
    const QTextCursor cursor = area->textCursor();
    const int start = cursor.selectionStart();
    // End minus start; with no selection both sit at the cursor, so the length is 0.
    const int length = cursor.selectionEnd() - start;
    platform().messageBox(SelectionStart + QString::number(start) + SelectionLength +
                          QString::number(length));
}

} // namespace torvane
