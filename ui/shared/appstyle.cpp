/*
 * Wraps the application's style in a proxy that changes three things: toolbar extension buttons
 * get a drawn chevron icon, Fusion's line-field panels are drawn once into pixmaps and then
 * copied, and framed read-only line fields widen their text area to fit their text. The panel
 * cache is a short vector of key and pixmap pairs that lives in the const style and is filled
 * lazily inside drawPrimitive. The constructor sets cachesPanels_ once, so the cache is used only
 * under Fusion.
 */
#include "ui/shared/appstyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>

namespace torvane {

namespace {

// "»", or its downward twin, in the text colour, at any size.
class ChevronEngine : public QIconEngine {
  public:
    explicit ChevronEngine(bool vertical) : vertical_(vertical) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QPalette palette = QApplication::palette();
        // A disabled icon takes the disabled ButtonText colour, and every other mode takes the
        // active one.
        painter->setPen(QPen(palette.color(mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active,
                                           QPalette::ButtonText),
                             1.5));
        // A quarter of the size is cut from each side: in a 16 by 16 icon the box spans 4 to 12,
        // and the two strokes start at 4 and 8 and reach their points at 8 and 12.
        const QRectF box = QRectF(rect).adjusted(rect.width() * 0.25, rect.height() * 0.25,
                                                 -rect.width() * 0.25, -rect.height() * 0.25);
        QPainterPath path;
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
    // Each copy of the QIcon needs its own engine, so the clone keeps the same direction.
    QIconEngine *clone() const override { return new ChevronEngine(vertical_); }

  private:
    bool vertical_;
};

} // namespace

// Makes a fresh instance of the current style by name to serve as the base, rather than wrapping
// the style object that install then replaces; the Fusion check ignores case.
AppStyle::AppStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {
    cachesPanels_ = baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

void AppStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const {
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    // Only on pixels, at whole-pixel places: printing, and scaled or
    // fractional-ratio painting, take the style's own path.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 0;
    const bool cacheable = cachesPanels_ && element == PE_PanelLineEdit && frame &&
                           qobject_cast<const QLineEdit *>(widget) && painter->paintEngine() &&
                           painter->paintEngine()->type() == QPaintEngine::Raster &&
                           painter->transform().type() <= QTransform::TxTranslate &&
                           painter->transform().dx() == std::floor(painter->transform().dx()) &&
                           painter->transform().dy() == std::floor(painter->transform().dy()) && ratio >= 1 &&
                           ratio == std::floor(ratio) && !option->rect.isEmpty();
    if (!cacheable) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Colours name the drawing only while every brush is one plain colour.
    const QPalette::ColorGroup group = option->palette.currentColorGroup();
    // The key holds only the rgba of each role, which cannot stand for a gradient or texture
    // brush, so any role with such a brush sends the panel back to the style.
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        if (role != QPalette::NoRole &&
            option->palette.brush(group, QPalette::ColorRole(role)).style() != Qt::SolidPattern) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
    }
    PanelKey key;
    key.width = option->rect.width();
    key.height = option->rect.height();
    key.lineWidth = frame->lineWidth;
    key.ratio = int(ratio);
    // The top bit keeps right-to-left panels apart from left-to-right ones that share the same
    // state.
    key.state = unsigned(option->state) | (option->direction == Qt::RightToLeft ? 0x80000000u : 0u);
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        key.colours[static_cast<std::size_t>(role)] =
            option->palette.color(group, QPalette::ColorRole(role)).rgba();
    // A linear search is enough here, because the vector holds at most 32 entries.
    auto found = std::find_if(panels_.begin(), panels_.end(), [&](const Panel &p) { return p.key == key; });
    if (found == panels_.end()) {
        constexpr std::size_t MostPanels = 32;
        // At the cap the oldest entry, at the front, goes before the new one is added, so the
        // cache never holds more than 32 entries.
        if (panels_.size() == MostPanels)
            panels_.erase(panels_.begin());
        // The pixmap has ratio times the rect's pixels and carries that ratio: at ratio 2, a 100
        // by 24 panel is 200 by 48 pixels yet paints 100 by 24.
        QPixmap pixmap(option->rect.size() * key.ratio);
        pixmap.setDevicePixelRatio(key.ratio);
        pixmap.fill(Qt::transparent);
        QStyleOptionFrame atOrigin(*frame);
        // The panel is drawn at the pixmap's origin and later placed at the real rect's top-left.
        atOrigin.rect.moveTo(0, 0);
        QPainter onPixmap(&pixmap);
        QProxyStyle::drawPrimitive(element, &atOrigin, &onPixmap, widget);
        // The painter is ended before the pixmap is copied into the cache.
        onPixmap.end();
        panels_.push_back({key, pixmap});
        // Once the new entry is pushed it is the last one; the erase above can shift elements, so
        // the iterator is taken afresh.
        found = panels_.end() - 1;
    }
    painter->drawPixmap(option->rect.topLeft(), found->pixmap);
}

QIcon AppStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                             const QWidget *widget) const {
    // The QIcon takes ownership of the engine.
    if (standardIcon == SP_ToolBarHorizontalExtensionButton)
        return QIcon(new ChevronEngine(false));
    if (standardIcon == SP_ToolBarVerticalExtensionButton)
        return QIcon(new ChevronEngine(true));
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}

QRect AppStyle::subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const {
    QRect contents = QProxyStyle::subElementRect(element, option, widget);
    const auto *field = qobject_cast<const QLineEdit *>(widget);
    // Only the contents rect of a framed read-only QLineEdit changes; every other element or
    // widget keeps the style's answer.
    if (element != SE_LineEditContents || !field || !field->isReadOnly() || !field->hasFrame())
        return contents;
    // QLineEdit keeps two pixels on either side of its text, and the text
    // wants a pixel of air beyond them.
    constexpr int FieldMargin = 2 + 1;
    // For example, text 14 pixels wide needs 20.
    const int needed = field->fontMetrics().horizontalAdvance(field->text()) + 2 * FieldMargin;
    if (contents.width() >= needed)
        return contents;
    // Inside the frame's line, which every style draws one pixel wide here,
    // whatever room it otherwise keeps for its padding.
    const QRect inside = option->rect.adjusted(1, 0, -1, 0);
    const int width = std::min(inside.width(), needed);
    // This centres the text area inside the frame: with the inside 28 wide and 20 needed, the area
    // is 20 wide and starts 4 pixels in; when more is needed than the inside holds, the whole
    // inside is used.
    contents.setLeft(inside.left() + (inside.width() - width) / 2);
    contents.setWidth(width);
    return contents;
}

void AppStyle::install() {
    // An application style that is already an AppStyle stays in place, so a second call wraps
    // nothing.
    if (!qobject_cast<AppStyle *>(QApplication::style()))
        QApplication::setStyle(new AppStyle);
}

} // namespace torvane
