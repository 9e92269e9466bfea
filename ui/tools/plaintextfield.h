#pragma once

#include <QPlainTextEdit>

namespace torvane {

// A plain text area that takes the text of whatever is pasted or dropped,
// and takes nothing when the clipboard holds nothing. Qt 6.4's own paste
// crashes on a clipboard that offers no format at all (an X11 session whose
// clipboard has no owner). Alt with a letter is a window's underlined key,
// never a letter to type: one that no control of the window underlines
// types nothing here either.
class PlainTextField : public QPlainTextEdit {
    Q_OBJECT
  public:
    using QPlainTextEdit::QPlainTextEdit;

  protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};

} // namespace torvane
