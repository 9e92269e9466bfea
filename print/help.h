#pragma once

#include <QMainWindow>

namespace torvane {

// The help window. At most one is open; instance() returns it, building and
// showing it first when none is open.
class Help : public QMainWindow {
    Q_OBJECT
  public:
    static Help *instance();
    static Help *existing();

  private:
    explicit Help(QWidget *parent = nullptr);
};

} // namespace torvane
