/*
 * Turns help text into printed pages. BodyLines wraps every paragraph to the column width on the
 * printer's own device, and printPages stacks those lines into blocks, one block to a page,
 * footing each page with its number and a stamp. The stamp's moment comes from now(), which reads
 * the clock shared with setClock through one function-local static; tests fix it by calling
 * setClock before printing.
 */
#include "print/helpprinter.h"

#include "print/pointpainter.h"

#include <QLocale>
#include <QPrinter>
#include <QTextLayout>

#include <vector>

namespace torvane {

namespace {

const QString BodyFont = QStringLiteral("Courier");
const QString FootFont = QStringLiteral("Arial");
constexpr qreal FontSize = 10;
constexpr qreal BlockLeft = 36;
constexpr qreal BlockTop = 36;
constexpr qreal BlockWidth = 492;  // the nominal 540-point page width less 48
constexpr qreal BlockHeight = 672; // the nominal 720-point page height less 48
// The foot's baseline lies 12 points below the block's lowest edge (36 + 672 = 708).
constexpr qreal FootY = 720;
constexpr qreal PageNumberX = 40;
constexpr qreal StampX = 100;
const QString PageLabel = QStringLiteral("page ");
const QString StampSeparator = QStringLiteral(", ");

// Starts empty, which now() reads as the system clock; it is shared by now() and setClock().
std::function<QDateTime()> &clock() {
    static std::function<QDateTime()> current;
    return current;
}

// The text broken into lines no wider than the column, paragraph by
// paragraph; an empty paragraph keeps its empty line.
class BodyLines {
  public:
    // The layouts are built on the printer, so line widths and heights come out in its device
    // units, the same units as columnWidth.
    BodyLines(const QString &text, const QFont &font, QPrinter &printer, qreal columnWidth) {
        // A carriage return and a line feed both end a paragraph.
        const QStringList paragraphs =
            QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')).split(u'\n');
        layouts_.reserve(static_cast<std::size_t>(paragraphs.size()));
        for (const QString &paragraph : paragraphs) {
            // Each QTextLine is a handle into its layout, so every layout is kept alive in
            // layouts_ for as long as lines_ is read; unique_ptr also keeps each layout's address
            // fixed while the vector grows.
            auto &layout = layouts_.emplace_back(std::make_unique<QTextLayout>(paragraph, font, &printer));
            QTextOption option;
            // Breaks at word boundaries, and inside a word only when that word is wider than the
            // column.
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout->setTextOption(option);
            layout->beginLayout();
            for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
                line.setLineWidth(columnWidth);
                lines_.push_back(line);
            }
            layout->endLayout();
        }
    }
    const std::vector<QTextLine> &lines() const { return lines_; }

  private:
    std::vector<std::unique_ptr<QTextLayout>> layouts_;
    std::vector<QTextLine> lines_;
};

void setBodyFont(PointPainter &page) {
    page.setFont(BodyFont, FontSize, true);
    page.setColor(Qt::black);
}

void drawFoot(PointPainter &page, int pageNumber, const QString &stamp) {
    page.setFont(FootFont, FontSize, false);
    page.drawText(PageNumberX, FootY, PageLabel + QString::number(pageNumber));
    page.drawText(StampX, FootY, stamp);
}

} // namespace

namespace HelpPrinting {

QString dateStamp(const QDateTime &moment) {
    const QLocale locale;
    return locale.toString(moment.time(), QLocale::ShortFormat) + StampSeparator +
           locale.toString(moment.date(), QLocale::ShortFormat);
}

int printPages(QPrinter &printer, const QString &text, const QString &stamp) {
    PointPainter page(printer);
    if (!page.isActive())
        return 0;
    setBodyFont(page);
    // The column is converted to device units because the layout measures on the printer.
    const BodyLines body(text, page.font(), printer, page.toDevice(BlockWidth));
    const auto &lines = body.lines();

    int pageNumber = 1;
    std::size_t next = 0;
    while (next < lines.size()) {
        // One block: as many whole lines as fit in its height, at least one
        // so that a line taller than a block cannot stall the job.
        const qreal blockHeight = page.toDevice(BlockHeight);
        const QPointF blockOrigin = page.toDevice(BlockLeft, BlockTop);
        qreal used = 0;
        std::size_t first = next;
        while (next < lines.size() && (next == first || used + lines[next].height() <= blockHeight)) {
            // A line's y() is its offset inside its own paragraph; subtracting it and adding
            // `used` stacks lines from different paragraphs directly under one another from the
            // block's top.
            lines[next].draw(&page.painter(), blockOrigin + QPointF(0, used - lines[next].y()));
            used += lines[next].height();
            ++next;
        }
        // A page is footed and a new one begun only while lines remain, so the last page's foot
        // comes after the loop; with no lines a single footed page is printed and 1 returned.
        if (next < lines.size()) {
            drawFoot(page, pageNumber, stamp);
            // drawFoot changed the painter's font, so the body settings are restored before the
            // next block.
            setBodyFont(page);
            ++pageNumber;
            page.newPage();
        }
    }
    drawFoot(page, pageNumber, stamp);
    page.end();
    return pageNumber;
}

QDateTime now() {
    return clock() ? clock()() : QDateTime::currentDateTime();
}

void setClock(std::function<QDateTime()> clockSource) {
    clock() = std::move(clockSource);
}

} // namespace HelpPrinting

} // namespace torvane
