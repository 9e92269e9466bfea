/*
 * Reaches the main window by search, not by a held pointer: each call looks through the top-level
 * widgets for a visible one named "Window1", so a hidden or closed window counts as none.
 */
#include "ui/mainwindowlink.h"

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

namespace torvane::MainWindowLink {

QWidget *window() {
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *candidate : windows) {
        if (candidate->objectName() == QLatin1String("Window1") && candidate->isVisible())
            return candidate;
    }
    return nullptr;
}

void focusMessageField() {
    if (QWidget *main = window()) {
        if (auto *note = main->findChild<QLineEdit *>(QStringLiteral("MyNote"))) {
            // Activating first brings the window to the front, so the focus set next lands in the
            // active window.
            main->activateWindow();
            note->setFocus(Qt::OtherFocusReason);
        }
    }
}

void focusWindow() {
    if (QWidget *main = window()) {
        main->activateWindow();
        main->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace torvane::MainWindowLink
