#pragma once

#include <QWidget>

class QTextBrowser;

namespace torvane {

// A short guide to the Tools menu: each item, its keys and what it does, and
// the receiver's way through with the keyboard alone. Opened by F1 or
// Help > Tools Guide; closed by Ctrl+W, Escape or its close box, it is only
// hidden, and opens again where the reader left it.
class Guide : public QWidget {
    Q_OBJECT
  public:
    // The guide, built the first time and shown at the front.
    static Guide *instance();
    // The guide while it is on the screen, or nothing.
    static Guide *existing();

    // The guide's text as the window shows it, in rich text.
    static QString guideText();

    QTextBrowser *textArea() const { return Text; }

  protected:
    void keyPressEvent(QKeyEvent *event) override;

  private:
    explicit Guide(QWidget *parent = nullptr);

    QTextBrowser *Text = nullptr;
};

} // namespace torvane
