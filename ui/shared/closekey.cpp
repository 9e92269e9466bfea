/*
 * Gives a window a Close-key shortcut that is a child of the window, so the shortcut goes away
 * with it.
 */
#include "ui/shared/closekey.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace torvane {

void installCloseKey(QWidget *window) {
    auto *shortcut = new QShortcut(QKeySequence::Close, window);
    shortcut->setObjectName(QStringLiteral("closeKey"));
    // With WindowShortcut the key works from any widget inside this window, and from no other
    // window.
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, &QWidget::close);
}

} // namespace torvane
