/*
 * Keeps Alt with a printable character out of the text area so the window can use it, and takes
 * pasted or dropped data only as plain text.
 */
#include "ui/tools/plaintextfield.h"

#include <QKeyEvent>
#include <QMimeData>

namespace torvane {

void PlainTextField::keyPressEvent(QKeyEvent *event) {
    // AltGr, which types letters on many keyboards, does not come as Alt.
    const Qt::KeyboardModifiers held = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (held == Qt::AltModifier && !event->text().isEmpty() && event->text().at(0).isPrint()) {
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// A null source, or one with no text, is refused, so nothing gets inserted.
bool PlainTextField::canInsertFromMimeData(const QMimeData *source) const {
    return source && source->hasText();
}

void PlainTextField::insertFromMimeData(const QMimeData *source) {
    if (source && source->hasText())
        insertPlainText(source->text());
}

} // namespace torvane
