/*
 * Gives the print code one coordinate system in points, converting every position and size to
 * printer device units through a single scale taken from the printer's resolution.
 */
#include "print/pointpainter.h"

#include <QFontMetricsF>
#include <QPrinter>

namespace torvane {

// Example: at 600 dpi the scale is 600 / 72 ≈ 8.33 device units a point.
PointPainter::PointPainter(QPrinter &printer)
    : printer_(printer), painter_(&printer), scale_(printer.resolution() / 72.0) {}

PointPainter::~PointPainter() {
    end();
}

void PointPainter::setFont(const QString &family, qreal points, bool bold) {
    font_ = QFont(family);
    font_.setPointSizeF(points);
    font_.setBold(bold);
    painter_.setFont(font_);
}

void PointPainter::setColor(const QColor &color) {
    painter_.setPen(color);
}

void PointPainter::drawText(qreal x, qreal y, const QString &text) {
    painter_.drawText(toDevice(x, y), text);
}

void PointPainter::drawCentred(qreal left, qreal width, qreal baseline, const QString &text) {
    drawText(left + (width - textWidth(text)) / 2, baseline, text);
}

qreal PointPainter::textWidth(const QString &text) const {
    // The metrics are measured on the painter's device, then divided by the scale to return
    // points.
    return QFontMetricsF(painter_.font(), painter_.device()).horizontalAdvance(text) / scale_;
}

bool PointPainter::newPage() {
    return printer_.newPage();
}

void PointPainter::end() {
    // Guarded so the destructor does nothing after an explicit end().
    if (painter_.isActive())
        painter_.end();
}

} // namespace torvane
