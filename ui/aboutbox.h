#pragma once

#include <QWidget>

namespace torvane {

// The About window. At most one is open; instance() returns it, building and
// showing it first when none is open.
class AboutBox : public QWidget {
    Q_OBJECT
  public:
    static AboutBox *instance();
    static AboutBox *existing();

  private:
    explicit AboutBox(QWidget *parent = nullptr);
};

} // namespace torvane
