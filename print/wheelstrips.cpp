/*
 * Prints a wheel set as paper strips to cut out and slide, twelve strips to a page, each alphabet
 * written twice down its strip, followed by a page of instructions. wellFormed checks the content
 * first and drawPages lays out every page. drawWheelStrips opens and ends its own print job,
 * whereas appendWheelStrips continues on a painter that is already drawing and leaves ending it to
 * the caller.
 */
#include "print/wheelstrips.h"

#include "engine/wheels.h"
#include "print/pointpainter.h"

#include <QPen>
#include <QPrinter>
#include <QStringList>

#include <algorithm>

namespace torvane {

namespace {

const QString StripFont = QStringLiteral("Helvetica");
constexpr qreal LetterSize = 9;
constexpr qreal HeadSize = 8;
constexpr qreal NoteSize = 8;

constexpr int StripsPerPage = 12;
constexpr qreal CellHeight = 12;  // points: 4.23 mm, above the 4 mm a finger can slide by
constexpr qreal HeadHeight = 16;  // the wheel number above and below the letters
constexpr qreal StripWidth = 30;  // 10.6 mm
constexpr qreal StripGap = 8;     // room for scissors between two cut lines
constexpr qreal NoteBaseline = 9; // the page's two lines of text above the strips
constexpr qreal NoteSpacing = 11;
constexpr qreal StripsTop = 28;
// The alphabet is repeated, so cell k holds letter k modulo LettersPerWheel.
constexpr int CellsPerStrip = 2 * LettersPerWheel;

const QString SetNote = QStringLiteral("Wheel set \u201c%1\u201d, fingerprint %2");
const QString PageNote = QStringLiteral("Wheels %1 to %2 of %3, page %4 of %5. Cut along the dashed lines.");

// The usual gap between the letters of a line of text: a baseline sits this
// far below the top of a cell for the capitals to stand in its middle.
qreal baselineIn(qreal top, qreal height, qreal size) {
    // Drops the baseline about half a capital's height below the cell's centre. Example: a cell at
    // top 44, 12 high, with 9-point letters gives 44 + 6 + 3.24 = 53.24.
    return top + height / 2 + size * 0.36;
}

void drawLine(PointPainter &page, qreal x1, qreal y1, qreal x2, qreal y2) {
    page.painter().drawLine(page.toDevice(x1, y1), page.toDevice(x2, y2));
}

void drawStrip(PointPainter &page, qreal left, int wheel, const std::string &alphabet) {
    // The strip's height is a head above the letters, the cells, and a head below them.
    const qreal bottom = StripsTop + 2 * HeadHeight + CellsPerStrip * CellHeight;
    QPainter &painter = page.painter();

    // The cut lines: dashed, all round the strip.
    QPen cut(Qt::black, page.toDevice(0.6), Qt::DashLine);
    painter.setPen(cut);
    drawLine(page, left, StripsTop, left + StripWidth, StripsTop);
    drawLine(page, left, bottom, left + StripWidth, bottom);
    drawLine(page, left, StripsTop, left, bottom);
    drawLine(page, left + StripWidth, StripsTop, left + StripWidth, bottom);

    // Thin rules between the cells, so a row is easy to follow across strips.
    painter.setPen(QPen(Qt::gray, page.toDevice(0.3)));
    const qreal lettersTop = StripsTop + HeadHeight;
    // The `<=` draws one more rule than there are cells, so the first cell has a rule above it and
    // the last one below it.
    for (int cell = 0; cell <= CellsPerStrip; ++cell) {
        const qreal y = lettersTop + cell * CellHeight;
        drawLine(page, left, y, left + StripWidth, y);
    }

    painter.setPen(Qt::black);
    const QString number = QString::number(wheel);
    page.setFont(StripFont, HeadSize, true);
    page.drawCentred(left, StripWidth, baselineIn(StripsTop, HeadHeight, HeadSize), number);
    page.drawCentred(left, StripWidth, baselineIn(bottom - HeadHeight, HeadHeight, HeadSize), number);
    page.setFont(StripFont, LetterSize, false);
    for (int cell = 0; cell < CellsPerStrip; ++cell) {
        // Indexing needs no check, because wellFormed has already required every alphabet to be
        // exactly LettersPerWheel letters long.
        const QChar letter = QLatin1Char(alphabet[static_cast<std::size_t>(cell % LettersPerWheel)]);
        page.drawCentred(left, StripWidth, baselineIn(lettersTop + cell * CellHeight, CellHeight, LetterSize),
                         QString(letter));
    }
}

// Accepts only a wheel count from FewestWheels to MostWheels and alphabets made of exactly
// LettersPerWheel letters, each from A to Z.
bool wellFormed(const WheelStripsContent &content) {
    if (content.alphabets.size() < std::size_t(FewestWheels) ||
        content.alphabets.size() > std::size_t(MostWheels))
        return false;
    for (const std::string &alphabet : content.alphabets) {
        if (alphabet.size() != LettersPerWheel)
            return false;
        for (char letter : alphabet)
            if (letter < 'A' || letter > 'Z')
                return false;
    }
    return true;
}

void drawPages(PointPainter &page, const WheelStripsContent &content, bool afterOthers) {
    QPrinter &printer = page.printer();
    const int count = int(content.alphabets.size());
    // Ceiling division, then one extra page for the instructions. Example: 25 wheels give 3 strip
    // pages and 4 pages in all.
    const int stripPages = (count + StripsPerPage - 1) / StripsPerPage;
    const int pages = stripPages + 1;
    for (int sheet = 0; sheet < stripPages; ++sheet) {
        // A fresh job already stands on its first page, so the first sheet turns a page only when
        // earlier pages have been drawn.
        if (sheet > 0 || afterOthers)
            page.newPage();
        const int first = sheet * StripsPerPage + 1;
        const int last = std::min(first + StripsPerPage - 1, count);
        page.setColor(Qt::black);
        page.setFont(StripFont, NoteSize, false);
        // A set named after a long path keeps its fingerprint on the line.
        const QString name = page.painter().fontMetrics().elidedText(content.setName, Qt::ElideMiddle,
                                                                     int(page.toDevice(StripsPerPage * 16)));
        page.drawText(0, NoteBaseline, SetNote.arg(name, content.fingerprint));
        page.drawText(0, NoteBaseline + NoteSpacing,
                      PageNote.arg(first).arg(last).arg(count).arg(sheet + 1).arg(pages));
        for (int wheel = first; wheel <= last; ++wheel)
            drawStrip(page, (wheel - first) * (StripWidth + StripGap) + StripGap / 2, wheel,
                      content.alphabets[static_cast<std::size_t>(wheel - 1)]);
    }

    // The page on how to use them, wrapped to the printable width.
    page.newPage();
    page.setColor(Qt::black);
    // The width is in points, the same units as the positions passed to toDevice.
    const qreal width = printer.pageLayout().paintRectPoints().width();
    const QStringList lines = wheelStripsInstructions(count);
    qreal y = 0;
    auto paragraph = [&](const QString &text, qreal points, bool bold, qreal spaceAfter) {
        page.setFont(StripFont, points, bold);
        // The box starts at the running y and is as wide as the printable area, with a fixed
        // height of 1000 points.
        const QRectF box(page.toDevice(0, y), QSizeF(page.toDevice(width), page.toDevice(1000)));
        QRectF used;
        page.painter().drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text, &used);
        // The height drawText reports is in device units; dividing by one point's worth of units
        // advances y in points.
        y += used.height() / page.toDevice(1) + spaceAfter;
    };
    // The first line is the heading; the rest follow in 11 points, ending with the set's name and
    // fingerprint in bold.
    paragraph(lines.first(), 14, true, 12);
    for (qsizetype i = 1; i < lines.size(); ++i)
        paragraph(lines[i], 11, false, 8);
    paragraph(
        QStringLiteral("Wheel set \u201c%1\u201d, fingerprint %2").arg(content.setName, content.fingerprint),
        11, true, 0);
}

} // namespace

// The first entry is the title, which drawPages sets as the heading; the strip count is written
// into step 1.
QStringList wheelStripsInstructions(int count) {
    return {
        QStringLiteral("How to use the strips"),
        QStringLiteral("1. Cut out the %1 strips along the dashed lines.").arg(count),
        QStringLiteral("2. Lay them side by side in the order of the wheel sequence: for 5-1-2-..., strip 5 "
                       "at the left, then strip 1, strip 2, and so on."),
        QStringLiteral("3. To send: slide each strip up or down until your message reads along one line, "
                       "left to right."),
        QStringLiteral("4. Read any other line: it is the cipher text. Send it, and the wheel sequence "
                       "separately."),
        QStringLiteral("5. To read: lay the strips in the same order, slide them until the cipher text reads "
                       "along one line, and look along the other lines for the clear text."),
        QStringLiteral("Each alphabet is written twice down its strip, so the 26 lines of the cylinder can "
                       "always be read at once."),
        QStringLiteral("Before you use the set, compare its fingerprint with your correspondent's, aloud."),
    };
}

bool drawWheelStrips(QPrinter &printer, const WheelStripsContent &content) {
    // Malformed content is rejected before the printer is opened, so no job is started.
    if (!wellFormed(content))
        return false;
    PointPainter page(printer);
    if (!page.isActive())
        return false;
    drawPages(page, content, false);
    page.end();
    return true;
}

bool appendWheelStrips(PointPainter &page, const WheelStripsContent &content) {
    if (!wellFormed(content) || !page.isActive())
        return false;
    // afterOthers is true here, so the strips begin on a fresh page after whatever the caller has
    // already drawn.
    drawPages(page, content, true);
    return true;
}

} // namespace torvane
