#include "ui/main/notefield.h"

#include "ui/main/notevalidator.h"

namespace torvane {

namespace {
constexpr int PasteLimit = 1 << 22;
} // namespace

NoteField::NoteField(int limit, QWidget *parent)
    : QLineEdit(parent), validator_(new NoteValidator(limit, this)) {
    setValidator(validator_);
    // The field cuts what it is given at its length limit before the filter
    // sees it; with the default of 32767 a message at the end of a long mail
    // would be lost. The filter keeps no more letters than there are wheels,
    // whatever comes in.
    setMaxLength(PasteLimit);
    // A paste from the Edit menu has no event of ours around it: finish it as
    // soon as the field has undone the rejected edit.
    connect(this, &QLineEdit::inputRejected, this,
            [this] { QMetaObject::invokeMethod(this, &NoteField::insertFiltered, Qt::QueuedConnection); });
}

int NoteField::limit() const {
    return validator_->limit();
}

void NoteField::setLimit(int limit) {
    validator_->setLimit(limit);
    if (text().size() > limit)
        setText(text().left(limit));
}

void NoteField::keyPressEvent(QKeyEvent *event) {
    QLineEdit::keyPressEvent(event);
    insertFiltered();
}

void NoteField::dropEvent(QDropEvent *event) {
    QLineEdit::dropEvent(event);
    insertFiltered();
}

void NoteField::insertFiltered() {
    const auto wanted = validator_->takeFiltered();
    if (!wanted)
        return;
    const QString current = text();
    if (wanted->text == current)
        return; // a refused letter: nothing goes in
    // Replace only the part that differs, as one undoable insertion.
    const qsizetype shorter = std::min(current.size(), wanted->text.size());
    qsizetype prefix = 0;
    while (prefix < shorter && current[prefix] == wanted->text[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           current[current.size() - 1 - suffix] == wanted->text[wanted->text.size() - 1 - suffix])
        ++suffix;
    const auto replaced = static_cast<int>(current.size() - prefix - suffix);
    // The filtered text is an undo step of its own. The field starts a new
    // step whenever its cursor moves; a paste asks for one itself, a drop
    // does not and would join the letters typed just before it.
    if (!current.isEmpty())
        setCursorPosition(cursorPosition() == 0 ? static_cast<int>(current.size()) : 0);
    if (replaced > 0)
        setSelection(static_cast<int>(prefix), replaced);
    else
        setCursorPosition(static_cast<int>(prefix));
    insert(wanted->text.mid(prefix, wanted->text.size() - prefix - suffix));
    setCursorPosition(wanted->cursor);
}

} // namespace torvane
