#pragma once

#include <QWidget>

namespace torvane {

// The version window. At most one is open; instance() returns it, building
// and showing it first when none is open.
class selfTest : public QWidget {
    Q_OBJECT
  public:
    static selfTest *instance();
    static selfTest *existing();

  private:
    explicit selfTest(QWidget *parent = nullptr);
};

} // namespace torvane
