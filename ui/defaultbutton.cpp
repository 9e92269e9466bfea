/*
 * Turns an unmodified Return or Enter, and also Escape when escapeToo is set, into a click on the
 * given button. It tells the caller whether the key was taken.
 */
#include "ui/defaultbutton.h"

#include <QKeyEvent>
#include <QPushButton>

namespace torvane {

bool pushDefaultButton(const QKeyEvent *event, QPushButton *button, bool escapeToo) {
    // The keypad's Enter arrives with the keypad modifier set.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool returnKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool escapeKey = escapeToo && event->key() == Qt::Key_Escape;
    // A key with any modifier, such as Shift+Return, is left to the caller.
    if (modifiers != Qt::NoModifier || !(returnKey || escapeKey))
        return false;
    // A disabled button still takes the key: true comes back though nothing is clicked.
    if (button->isEnabled())
        button->click();
    return true;
}

} // namespace torvane
