#pragma once

#include <QMenuBar>

namespace torvane {

// The help window's menu bar: File and Edit only.
class MenuBar2 : public QMenuBar {
    Q_OBJECT
  public:
    explicit MenuBar2(QWidget *parent = nullptr);

  private:
    void Untitled0();
    void Untitled1();
};

} // namespace torvane
