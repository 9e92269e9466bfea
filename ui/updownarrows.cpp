/*
 * Draws a two-part arrow control and turns a left-button press into an up or a down signal. halfAt
 * and paintEvent split the height at the same point, height() / 2, so the half drawn as pressed is
 * the half that was hit. A press records the half in pressed_, repaints at once and then emits; a
 * release clears it and schedules a normal repaint.
 */
#include "ui/updownarrows.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace torvane {

UpDownArrows::UpDownArrows(QWidget *parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    // Both halves together cover every pixel of the widget, so Qt need not clear the background
    // before paintEvent.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

UpDownArrows::Half UpDownArrows::halfAt(const QPoint &point) const {
    if (!rect().contains(point))
        return Half::None;
    // With a height of 23, the middle is 11: y 0 to 10 is Up and y 11 to 22 is Down.
    return point.y() < height() / 2 ? Half::Up : Half::Down;
}

void UpDownArrows::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const QPalette &colours = palette();
    const int middle = height() / 2;
    const QRect upper(0, 0, width(), middle);
    // The lower half takes the odd pixel: a height of 23 gives 11 rows above and 12 below.
    const QRect lower(0, middle, width(), height() - middle);
    for (const auto &[half, area] : {std::pair{Half::Up, upper}, std::pair{Half::Down, lower}}) {
        painter.fillRect(area, pressed_ == half ? colours.mid() : colours.button());
        painter.setPen(colours.color(QPalette::Dark));
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        // A filled triangle pointing away from the middle.
        const qreal cx = area.center().x() + 0.5;
        const qreal tip = half == Half::Up ? area.top() + 3.0 : area.bottom() - 2.0;
        const qreal base = half == Half::Up ? area.bottom() - 2.0 : area.top() + 3.0;
        QPainterPath arrow;
        arrow.moveTo(cx, tip);
        arrow.lineTo(cx + 3.5, base);
        arrow.lineTo(cx - 3.5, base);
        arrow.closeSubpath();
        painter.fillPath(arrow, isEnabled() ? colours.buttonText() : colours.mid());
    }
}

void UpDownArrows::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton)
        return;
    // A press outside the widget's rectangle gives Half::None, so neither signal is emitted.
    pressed_ = halfAt(event->position().toPoint());
    // Show the pressed half before the wheels start turning.
    repaint();
    if (pressed_ == Half::Up)
        emit up();
    else if (pressed_ == Half::Down)
        emit down();
}

void UpDownArrows::mouseReleaseEvent(QMouseEvent *) {
    // The release clears the pressed half wherever the pointer is, even off the widget.
    pressed_ = Half::None;
    update();
}

} // namespace torvane
