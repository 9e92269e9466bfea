#pragma once

#include <QFont>
#include <QPainter>

class QPrinter;

namespace torvane {

// Draws on a printer in points (1/72 inch), with the origin at the top-left
// corner of the printable area, whatever the printer's resolution. Fonts are
// sized in points on the printer itself, so their metrics match what lands on
// paper. The painter starts on construction and ends with the object or end().
class PointPainter {
  public:
    explicit PointPainter(QPrinter &printer);
    ~PointPainter();
    PointPainter(const PointPainter &) = delete;
    PointPainter &operator=(const PointPainter &) = delete;

    // False when the printer could not start (for example an output file
    // that cannot be written).
    bool isActive() const { return painter_.isActive(); }

    // Family by name. The desktop's font configuration picks the stand-in
    // for a missing family (Helvetica, Arial and Courier map to their
    // metric-compatible twins); a style hint would override that choice.
    void setFont(const QString &family, qreal points, bool bold);
    const QFont &font() const { return font_; }
    void setColor(const QColor &color);

    // One line of text, left edge at x, baseline at y; no wrapping.
    void drawText(qreal x, qreal y, const QString &text);
    // One line of text in the middle of the cell from `left`, `width` wide.
    void drawCentred(qreal left, qreal width, qreal baseline, const QString &text);
    // How wide the text runs in the current font, in points.
    qreal textWidth(const QString &text) const;

    // Points to printer device units.
    qreal toDevice(qreal points) const { return points * scale_; }
    QPointF toDevice(qreal x, qreal y) const { return {x * scale_, y * scale_}; }

    QPainter &painter() { return painter_; }
    QPrinter &printer() { return printer_; }
    bool newPage();
    // Finishes the last page and hands the job over.
    void end();

  private:
    QPrinter &printer_;
    QPainter painter_;
    QFont font_;
    qreal scale_;
};

} // namespace torvane
