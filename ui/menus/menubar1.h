#pragma once

#include <QMenuBar>

namespace torvane {

// The main window's menu bar: File, Edit, Tools, Check for Update, Help.
class MenuBar1 : public QMenuBar {
    Q_OBJECT
  public:
    explicit MenuBar1(QWidget *parent = nullptr);
    // The tips of the Tools items that name the number of wheels name
    // `count`; the standard set's until told.
    void showWheels(int count);

  private:
    void Untitled0();
    void Untitled1();
    void ToolsMenu();
    void Untitled2();
    void Untitled3();
};

} // namespace torvane
