#include "ui/main/updownarrows.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace torvane {

namespace {

// What a screen reader sees of the arrows: a spin button whose increase and
// decrease actions step the rows, so the control can be used without the
// mouse although it never takes the focus.
class ArrowsAccessible : public QAccessibleWidget {
  public:
    explicit ArrowsAccessible(UpDownArrows *arrows) : QAccessibleWidget(arrows, QAccessible::SpinBox) {}

    QStringList actionNames() const override { return {increaseAction(), decreaseAction()}; }
    void doAction(const QString &action) override {
        auto *arrows = static_cast<UpDownArrows *>(widget());
        if (action == increaseAction())
            arrows->stepUp();
        else if (action == decreaseAction())
            arrows->stepDown();
    }
    QStringList keyBindingsForAction(const QString &action) const override {
        if (action == increaseAction())
            return {UpDownArrows::stepUpKeys().toString(QKeySequence::NativeText)};
        if (action == decreaseAction())
            return {UpDownArrows::stepDownKeys().toString(QKeySequence::NativeText)};
        return {};
    }
};

QAccessibleInterface *arrowsAccessible(const QString &, QObject *object) {
    if (auto *arrows = qobject_cast<UpDownArrows *>(object))
        return new ArrowsAccessible(arrows);
    return nullptr;
}

// The border of one half: one device-independent pixel on every side, filled
// rather than stroked so that it lands on whole pixels at any scale.
void fillBorder(QPainter &painter, const QRect &area, const QColor &colour) {
    painter.fillRect(area.left(), area.top(), area.width(), 1, colour);
    painter.fillRect(area.left(), area.bottom(), area.width(), 1, colour);
    painter.fillRect(area.left(), area.top(), 1, area.height(), colour);
    painter.fillRect(area.right(), area.top(), 1, area.height(), colour);
}

} // namespace

UpDownArrows::UpDownArrows(QWidget *parent) : QWidget(parent) {
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(arrowsAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void UpDownArrows::stepUp() {
    if (isEnabled())
        emit up();
}

void UpDownArrows::stepDown() {
    if (isEnabled())
        emit down();
}

UpDownArrows::Half UpDownArrows::halfAt(const QPoint &point) const {
    if (!rect().contains(point))
        return Half::None;
    return point.y() < height() / 2 ? Half::Up : Half::Down;
}

void UpDownArrows::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // On a high-density screen the triangles are smoothed; at one device pixel
    // per pixel they stay aliased, which is sharper at this size.
    painter.setRenderHint(QPainter::Antialiasing, devicePixelRatioF() > 1.0);
    const QPalette &colours = palette();
    const int middle = height() / 2;
    const QRect upper(0, 0, width(), middle);
    const QRect lower(0, middle, width(), height() - middle);
    for (const auto &[half, area] : {std::pair{Half::Up, upper}, std::pair{Half::Down, lower}}) {
        painter.fillRect(area, pressed_ == half ? colours.mid() : colours.button());
        fillBorder(painter, area, colours.color(QPalette::Dark));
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
    pressed_ = halfAt(event->position().toPoint());
    // Show the pressed half before the wheels start turning.
    repaint();
    if (pressed_ == Half::Up)
        emit up();
    else if (pressed_ == Half::Down)
        emit down();
}

void UpDownArrows::mouseReleaseEvent(QMouseEvent *) {
    pressed_ = Half::None;
    update();
}

} // namespace torvane
