/*
 * Draws the paper kit with QPainter into a PDF, working in millimetres from the paper's top left
 * corner. writeKitPdf lays discs out on pageGrid's grid, centred across the page, and starts a new
 * page once a grid is full. For each disc, drawDisc draws the cut circle, the hole and its cross,
 * and the letters placed by DiscArtwork::letterPlace, then drawText sets the three middle lines.
 * Each page ends with a footer line and a 50 mm scale line. The letters are drawn as text in the
 * font, not as outlines.
 */
#include "fabricate/kitpdf.h"

#include "fabricate/discartwork.h"
#include "fabricate/letterfont.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace torvane {

namespace {

// Filled, in order, with name, fingerprint, page, page count and paper.
const QString Footer =
    QStringLiteral("Torvane wheel set %1, fingerprint %2 - page %3 of %4 (%5) - print at 100 %: "
                   "this line is 50 mm long");
// Pen widths and lengths are in millimetres, because the painter is scaled to millimetres.
constexpr double ScaleLine = 50.0;
constexpr double CutLine = 0.25;
constexpr double MarkLine = 0.15;

// A line of text centred on its baseline point, shrunk to its room.
void drawText(QPainter &painter, const DiscText &line) {
    const QFont font = LetterFont::textFont();
    // The text is measured at the font's own size and brought to `capHeight` by scaling.
    const QFontMetricsF metrics(font, painter.device());
    const double width = metrics.horizontalAdvance(line.text);
    double scale = line.capHeight / metrics.capHeight();
    // The shrink is judged on the scaled width, so both widths are in millimetres. For example, 2
    // mm caps from a font with caps 7 units high give scale 0.286; a text 140 units wide is then
    // 40 mm, and `widest` 30 cuts the scale to 0.214.
    scale *= line.shrink(width * scale);
    painter.save();
    painter.setFont(font);
    painter.translate(line.baseline);
    painter.scale(scale, scale);
    // Offsetting by half the unscaled width centres the text on the baseline point.
    painter.drawText(QPointF(-width / 2, 0), line.text);
    painter.restore();
}

void drawDisc(QPainter &painter, const LetterFont &font, const DiscArtwork &artwork, std::string_view letters,
              const KitParameters &parameters) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, CutLine));
    const double radius = parameters.diameter / 2;
    painter.drawEllipse(QPointF(0, 0), radius, radius);
    painter.setPen(QPen(Qt::black, MarkLine));
    painter.drawPath(artwork.hole());
    const double hole = parameters.holeDiameter() / 2;
    // A cross through the centre marks where to bore or punch the hole.
    painter.drawLine(QPointF(-hole, 0), QPointF(hole, 0));
    painter.drawLine(QPointF(0, -hole), QPointF(0, hole));

    painter.setPen(Qt::black);
    painter.setFont(LetterFont::textFont());
    for (int index = 0; index < int(letters.size()); ++index) {
        const char letter = letters[std::size_t(index)];
        painter.save();
        // Combined with the disc's translation, so letterPlace works in the disc's coordinates.
        painter.setTransform(artwork.letterPlace(index), true);
        painter.scale(font.scale(), font.scale());
        // Shifting by inkCentre(letter) puts the letter's ink, not its advance, on the radial line
        // through x = 0.
        painter.drawText(QPointF(-font.inkCentre(letter), 0), QString(QChar(letter)));
        painter.restore();
    }
}

} // namespace

bool writeKitPdf(QIODevice &device, const WheelSet &set, const QString &setName, const QString &fingerprint,
                 const KitParameters &parameters) {
    const LetterFont font(parameters.letterHeight);
    const DiscGrid grid = pageGrid(parameters);
    // Checked here as well because a grid with capacity 0 would divide by zero in the page count
    // below.
    if (!font.loaded() || grid.capacity() == 0)
        return false;
    const DiscArtwork artwork(parameters);

    QPdfWriter pdf(&device);
    pdf.setCreator(QStringLiteral("Torvane"));
    pdf.setTitle(QStringLiteral("Torvane wheel set %1, fingerprint %2").arg(setName, fingerprint));
    const QPageSize paper(parameters.page == KitPage::A4 ? QPageSize::A4 : QPageSize::Letter);
    pdf.setPageLayout(
        QPageLayout(paper, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&pdf))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    // Millimetres from the paper's top left corner.
    const double perMillimetre = pdf.resolution() / 25.4;
    const double step = parameters.diameter + DiscGrid::DiscGap;
    const double width = pageWidth(parameters.page), height = pageHeight(parameters.page);
    // The grid is columns · step − gap wide. For 60 mm discs on A4 that is 186 mm, so it starts 12
    // mm from the left.
    const double left = (width - (grid.columns * step - DiscGrid::DiscGap)) / 2;
    // A ceiling division: 25 wheels with 12 per page take 3 pages.
    const int pages = (set.count() + grid.capacity() - 1) / grid.capacity();

    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !pdf.newPage())
            return false;
        // The transform is reset on each page so the millimetre scale is set afresh for that page.
        painter.resetTransform();
        painter.scale(perMillimetre, perMillimetre);
        // Wheels are numbered from 1, so page 2 of a 12-disc grid holds wheels 13 to 24.
        const int first = page * grid.capacity() + 1;
        const int last = std::min(set.count(), first + grid.capacity() - 1);
        for (int wheel = first; wheel <= last; ++wheel) {
            const int place = wheel - first;
            painter.save();
            // Rows start at the top margin; only the columns are centred.
            painter.translate(left + parameters.diameter / 2 + (place % grid.columns) * step,
                              PageMargin + parameters.diameter / 2 + (place / grid.columns) * step);
            drawDisc(painter, font, artwork, set.wheel(wheel), parameters);
            for (const DiscText &line : artwork.middle(wheel, setName, fingerprint))
                drawText(painter, line);
            painter.restore();
        }
        const double footerTop = height - PageMargin - PageFooter;
        // The footer has caps 2.2 mm high and may be shrunk to the width between the margins.
        drawText(painter,
                 {Footer.arg(setName, fingerprint)
                      .arg(page + 1)
                      .arg(pages)
                      .arg(parameters.page == KitPage::A4 ? QStringLiteral("A4") : QStringLiteral("Letter")),
                  {width / 2, footerTop + PageFooter * 0.4},
                  2.2,
                  width - 2 * PageMargin});
        painter.setPen(QPen(Qt::black, CutLine));
        const double lineY = footerTop + PageFooter * 0.8;
        // The scale line is drawn at its true 50 mm, so a printout can be measured against it.
        painter.drawLine(QPointF((width - ScaleLine) / 2, lineY), QPointF((width + ScaleLine) / 2, lineY));
    }
    // end() reports whether the painting could be finished.
    return painter.end();
}

} // namespace torvane
