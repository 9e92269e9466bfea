#pragma once

#include <QWidget>

namespace torvane {

// A small pair of arrows, up above down, that turns the wheels a row at a
// time. It never takes the keyboard focus, so clicking it leaves the focus in
// the message field.
class UpDownArrows : public QWidget {
    Q_OBJECT
  public:
    explicit UpDownArrows(QWidget *parent = nullptr);

  signals:
    void up();
    void down();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

  private:
    enum class Half { None, Up, Down };
    Half halfAt(const QPoint &point) const;
    Half pressed_ = Half::None;
};

} // namespace torvane
