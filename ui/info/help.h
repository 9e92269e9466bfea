#pragma once

#include <QMainWindow>

class QPushButton;
class QTextEdit;

namespace torvane {

// The help window: the fixed help text in a read-only area, with the help
// window's own menu bar. At most one is open; instance() returns it, building
// and showing it first when none is open.
class Help : public QMainWindow {
    Q_OBJECT
  public:
    static Help *instance();
    static Help *existing();

    // The help text as the window shows it and prints it: four paragraphs
    // with one empty line between them.
    static QString helpText();

    QTextEdit *textArea() const { return TextArea1; }

  signals:
    // The window has closed, however that happened.
    void closed();

  protected:
    // Closing, however it happens, hands the keyboard back to the main
    // window's message field.
    void closeEvent(QCloseEvent *event) override;

  private:
    explicit Help(QWidget *parent = nullptr);
    void Layout();
    void CreateControls();
    void AddMenuHandlers();
    void PushButton1_Action();

    QTextEdit *TextArea1 = nullptr;
    QPushButton *PushButton1 = nullptr;
};

} // namespace torvane
