#pragma once

#include <QFont>
#include <QList>
#include <QPageSize>
#include <QPointF>
#include <QSizeF>
#include <QString>

namespace torvane::test {

// The words of a PDF in the order they were drawn, with their boxes in points
// from the page's top-left corner, as poppler's pdftotext -bbox -raw reports
// them.
struct PdfWord {
    int page; // 1-based
    double xMin, yMin, xMax, yMax;
    QString text;

    // Left edge and baseline of the word, drawn in font.
    QPointF baseline(const QFont &font) const;
};

// Where the printable area starts on the paper, in points, for the printer
// the recording platform hands out.
QPointF printableOrigin(const QPageSize &paper);

// A font as printed: family, size in points, weight.
QFont printFont(const QString &family, qreal points, bool bold);

struct PdfText {
    QList<QSizeF> pages; // page sizes in points
    QList<PdfWord> words;
    QString error; // empty when the file was read

    static PdfText read(const QString &pdfPath);
    QList<PdfWord> wordsOnPage(int page) const;
};

} // namespace torvane::test
