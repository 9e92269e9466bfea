#pragma once

#include <QPlainTextEdit>

namespace torvane {

// A plain text area that takes the text of whatever is pasted or dropped,
// and takes nothing when the clipboard holds nothing. Qt 6.4's own paste
// crashes on a clipboard that offers no format at all (an X11 session whose
// clipboard has no owner).
class PlainTextField : public QPlainTextEdit {
    Q_OBJECT
  public:
    using QPlainTextEdit::QPlainTextEdit;

  protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};

} // namespace torvane
