/*
 * Replaces the two toolbar extension icons with chevrons drawn as vectors at paint time, and
 * passes every other standard icon to a fresh instance of the running style. ChevronEngine strokes
 * two nested V shapes in the palette's button-text colour. AppStyle::standardIcon returns icons
 * built on ChevronEngine. install() puts the proxy in place only when the current style is not
 * already an AppStyle.
 */
#include "ui/appstyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>

namespace torvane {

namespace {

// "»", or its downward twin, in the text colour, at any size.
class ChevronEngine : public QIconEngine {
  public:
    explicit ChevronEngine(bool vertical) : vertical_(vertical) {}

    // The colour is looked up in the application palette on each paint, so a palette change shows
    // at the next repaint. The Disabled mode takes the disabled ButtonText colour, and every other
    // mode takes the active one.
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QPalette palette = QApplication::palette();
        painter->setPen(QPen(palette.color(mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active,
                                           QPalette::ButtonText),
                             1.5));
        // Insets a quarter of each side, keeping the middle half: a 16 x 16 rect gives a box from
        // 4,4 to 12,12, eight pixels across.
        const QRectF box = QRectF(rect).adjusted(rect.width() * 0.25, rect.height() * 0.25,
                                                 -rect.width() * 0.25, -rect.height() * 0.25);
        QPainterPath path;
        // Two strokes, the second offset by half the box, each reaching half the box deep. In the
        // horizontal 4..12 box, the first starts at x 4 and tips at 8, and the second starts at 8
        // and tips at 12.
        for (const qreal shift : {0.0, 0.5}) {
            if (vertical_) {
                const qreal y = box.top() + shift * box.height();
                path.moveTo(box.left(), y);
                path.lineTo(box.center().x(), y + box.height() / 2);
                path.lineTo(box.right(), y);
            } else {
                const qreal x = box.left() + shift * box.width();
                path.moveTo(x, box.top());
                path.lineTo(x + box.width() / 2, box.center().y());
                path.lineTo(x, box.bottom());
            }
        }
        painter->drawPath(path);
        painter->restore();
    }
    // A QIcon copies its engine through clone, so the direction has to travel with the copy.
    QIconEngine *clone() const override { return new ChevronEngine(vertical_); }

  private:
    bool vertical_;
};

} // namespace

// The proxy owns its base style, and QApplication::setStyle deletes the style it replaces. So the
// base here is a new instance made from the current style's name, not the current style object.
AppStyle::AppStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

QIcon AppStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                             const QWidget *widget) const {
    if (standardIcon == SP_ToolBarHorizontalExtensionButton)
        return QIcon(new ChevronEngine(false));
    if (standardIcon == SP_ToolBarVerticalExtensionButton)
        return QIcon(new ChevronEngine(true));
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}

void AppStyle::install() {
    // Stops a second call from wrapping an AppStyle inside another AppStyle.
    if (!qobject_cast<AppStyle *>(QApplication::style()))
        QApplication::setStyle(new AppStyle);
}

} // namespace torvane
