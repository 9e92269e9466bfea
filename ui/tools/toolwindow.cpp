/*
 * Sets up a top-level tool window with only a title bar and close box, and closes it on a bare
 * Escape; other keys go on to QWidget.
 */
#include "ui/tools/toolwindow.h"

#include "ui/shared/closekey.h"

#include <QKeyEvent>

namespace torvane {

ToolWindow::ToolWindow(const QString &objectName, const QString &title, QWidget *parent) : QWidget(parent) {
    setObjectName(objectName);
    setWindowTitle(title);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    installCloseKey(this);
}

void ToolWindow::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace torvane
