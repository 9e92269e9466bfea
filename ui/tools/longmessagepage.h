#pragma once

#include <QString>
#include <QWidget>

class QPlainTextEdit;

namespace torvane {

// What the two pages of the long message window have in common: a text the
// user brings (typed, pasted or opened from a file) and a text the page
// makes from it, and which of the two Save As saves.
class LongMessagePage : public QWidget {
    Q_OBJECT
  public:
    // A text of the page as the window's file commands name it.
    struct Text {
        QPlainTextEdit *field = nullptr;
        QString saveTitle; // the title of the Save As chooser
        QString fileName;  // the name it suggests
    };

    explicit LongMessagePage(QWidget *parent = nullptr);

    // The text Open... reads into, and the title of its chooser.
    QPlainTextEdit *input() const { return input_.field; }
    const QString &openTitle() const { return openTitle_; }
    // The text Save As saves: the one of this page last worked in, or else
    // its result, or failing that its input.
    const Text &textToSave() const;
    // Some text is in the input or the result.
    bool holdsText() const;

    // Whether the page's action may start (a wheel order, no work running).
    virtual void setStartable(bool startable) = 0;

  signals:
    // A line for the window's status line.
    void said(const QString &text);

  protected:
    // Called once the page's fields exist.
    void setTexts(const QString &openTitle, Text input, Text result);

  private:
    QString openTitle_;
    Text input_, result_;
    QPlainTextEdit *lastWorkedIn_ = nullptr;
};

} // namespace torvane
