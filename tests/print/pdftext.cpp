/*
 * Runs poppler's pdftotext on a PDF and turns its bounding-box XML into page sizes and per-word
 * boxes in points, so tests can check printed output. PdfText::read fills the lists, wordsOnPage
 * filters them by page, and PdfWord::baseline turns a word's box back into the point it was drawn
 * from; printableOrigin and printFont supply the page offset and the font that those positions are
 * measured with.
 */
#include "pdftext.h"

#include <QFontMetricsF>
#include <QPrinter>
#include <QProcess>
#include <QXmlStreamReader>

namespace torvane::test {

PdfText PdfText::read(const QString &pdfPath) {
    PdfText result;
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-bbox"), QStringLiteral("-raw"), pdfPath, QStringLiteral("-")});
    // Waits up to 30 seconds. A process that did not start, crashed or exited non-zero ends here
    // with its error string and stderr, and with no pages or words.
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitStatus() != QProcess::NormalExit ||
        pdftotext.exitCode() != 0) {
        result.error = QStringLiteral("pdftotext failed: ") + pdftotext.errorString() + u' ' +
                       QString::fromLocal8Bit(pdftotext.readAllStandardError());
        return result;
    }
    QXmlStreamReader xml(pdftotext.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto attributes = xml.attributes();
        auto number = [&](const char *name) { return attributes.value(QLatin1String(name)).toDouble(); };
        if (xml.name() == QLatin1String("page")) {
            result.pages << QSizeF(number("width"), number("height"));
        } else if (xml.name() == QLatin1String("word")) {
            // The page is the count of page elements seen so far, so the first page's words get 1,
            // matching wordsOnPage's numbering.
            PdfWord word{static_cast<int>(result.pages.size()),
                         number("xMin"),
                         number("yMin"),
                         number("xMax"),
                         number("yMax"),
                         QString()};
            word.text = xml.readElementText();
            result.words << word;
        }
    }
    // Words read before a parse error are kept, so callers must check error and not only the
    // lists.
    if (xml.hasError())
        result.error = xml.errorString();
    return result;
}

QPointF printableOrigin(const QPageSize &paper) {
    // A throwaway PDF printer for this paper: the corner of its paint rectangle is the margin
    // offset, in points.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(paper);
    return printer.pageLayout().paintRectPoints().topLeft();
}

QFont printFont(const QString &family, qreal points, bool bold) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QPointF PdfWord::baseline(const QFont &font) const {
    // The word's box reaches the font's descent below the baseline; measure
    // it on a printer so it is in points at full precision.
    static QPrinter printer(QPrinter::HighResolution);
    // The printer is built on the first call and shared by every later one. For example, a descent
    // of 50 device pixels at 1200 dpi becomes 3 points.
    const double descent = QFontMetricsF(font, &printer).descent() * 72.0 / printer.resolution();
    return {xMin, yMax - descent};
}

QList<PdfWord> PdfText::wordsOnPage(int page) const {
    QList<PdfWord> onPage;
    for (const PdfWord &word : words) {
        // Keeps draw order; a page number with no words, or outside the read pages, gives an empty
        // list.
        if (word.page == page)
            onPage << word;
    }
    return onPage;
}

} // namespace torvane::test
