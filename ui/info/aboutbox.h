#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace torvane {

// The About window: product name, running version, credits, the two address
// buttons, and the top right corner that prints the key sheet. At most one is
// open; instance() returns it, building and showing it first when none is open.
class AboutBox : public QWidget {
    Q_OBJECT
  public:
    static AboutBox *instance();
    static AboutBox *existing();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    explicit AboutBox(QWidget *parent = nullptr);
    void CreateControls();
    void StaticText4_Open();
    void PushButton1_Action();
    void PushButton2_Action();
    void Canvas1_MouseEnter();

    QPushButton *PushButton1 = nullptr;
    QPushButton *PushButton2 = nullptr;
    QLabel *StaticText2 = nullptr;
    QLabel *StaticText1 = nullptr;
    QLabel *StaticText3 = nullptr;
    QLabel *StaticText4 = nullptr;
    QWidget *Canvas1 = nullptr;
    bool pointerInCanvas_ = false;
};

} // namespace torvane
