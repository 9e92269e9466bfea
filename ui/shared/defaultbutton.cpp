/*
 * Lets a plain window treat Return, keypad Enter and, on request, Escape as a press on a given
 * button.
 */
#include "ui/shared/defaultbutton.h"

#include <QKeyEvent>
#include <QPushButton>

namespace torvane {

bool isReturnKey(const QKeyEvent *event) {
    // The keypad's Enter arrives with the keypad modifier set.
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
           (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool pushDefaultButton(const QKeyEvent *event, QPushButton *button, bool escapeToo) {
    const bool escapeKey =
        escapeToo && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier;
    // The function returns true even when the button is disabled, so the key is used up all the
    // same.
    if (!isReturnKey(event) && !escapeKey)
        return false;
    if (button->isEnabled())
        button->click();
    return true;
}

} // namespace torvane
