#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace torvane {

// The version window: shows the running version and starts the update check.
// At most one is open; instance() returns it, building and showing it first
// when none is open.
class selfTest : public QWidget {
    Q_OBJECT
  public:
    static selfTest *instance();
    static selfTest *existing();

  signals:
    // The user asked for the update check.
    void checkRequested();

  protected:
    void keyPressEvent(QKeyEvent *event) override;

  private:
    explicit selfTest(QWidget *parent = nullptr);
    void StaticText2_Open();
    void PushButton1_Action();

    QLabel *StaticText1;
    QLabel *StaticText2;
    QPushButton *PushButton1;
};

} // namespace torvane
