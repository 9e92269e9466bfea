#pragma once

#include <QKeySequence>
#include <QWidget>

namespace torvane {

// A small pair of arrows, up above down, that turns the wheels a row at a
// time. It never takes the keyboard focus, so clicking it leaves the focus in
// the message field; the window's shortcuts and a screen reader's increase and
// decrease actions press it through stepUp() and stepDown().
class UpDownArrows : public QWidget {
    Q_OBJECT
  public:
    explicit UpDownArrows(QWidget *parent = nullptr);

    // Presses one arrow as a click would, unless the control is disabled.
    void stepUp();
    void stepDown();
    // The window's keys for the two arrows.
    static QKeySequence stepUpKeys() { return QKeySequence(Qt::CTRL | Qt::Key_Up); }
    static QKeySequence stepDownKeys() { return QKeySequence(Qt::CTRL | Qt::Key_Down); }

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
