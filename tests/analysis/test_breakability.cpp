// How breakable a message is, as the sender is told: the table the sentences
// come from is the one bench/README.md shows, and each message is told the
// figure that applies to it.
#include "analysis/breakability.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>

using namespace torvane;

namespace {

// The table in bench/README.md is found between these two marks; readmeRows returns nothing if
// either is missing.
const QString kBegin = QStringLiteral("<!-- breakability table -->");
const QString kEnd = QStringLiteral("<!-- end of breakability table -->");

// The table rows between the marks, each cut into its trimmed cells.
QList<QStringList> readmeRows() {
    // The path comes from the TORVANE_BENCH_README macro; a file that cannot be opened yields an
    // empty list, which readmeShowsTheSameTable reports as a failure rather than passing with no
    // rows.
    QFile file(QStringLiteral(TORVANE_BENCH_README));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    const qsizetype begin = text.indexOf(kBegin), end = text.indexOf(kEnd);
    // A missing mark, or an end mark before the begin mark, gives no rows.
    if (begin < 0 || end < begin)
        return {};
    QList<QStringList> rows;
    const QStringList lines = text.mid(begin + kBegin.size(), end - begin - kBegin.size()).split(u'\n');
    for (const QString &line : lines) {
        // Only table lines are kept; the "|---" separator row under the heading is skipped.
        if (!line.startsWith(u'|') || line.startsWith(QStringLiteral("|---")))
            continue;
        QStringList cells = line.split(u'|');
        // A line "| 24 | 3 |" splits into "", " 24 ", " 3 ", "", so the first and last pieces are
        // dropped to leave just the cells.
        cells = cells.mid(1, cells.size() - 2);
        for (QString &cell : cells)
            cell = cell.trimmed().remove(u'`');
        rows << cells;
    }
    return rows.mid(1); // past the heading
}

// A linear search for the figure with both this row length and this block count; nullptr when none
// matches, which sentence() fails on.
const BreakabilityFigure *figureOf(int rowLetters, int blocks) {
    for (const BreakabilityFigure &figure : breakabilityFigures())
        if (figure.rowLetters == rowLetters && figure.blocks == blocks)
            return &figure;
    return nullptr;
}

} // namespace

class TestBreakability : public QObject {
    Q_OBJECT
  private slots:
    void readmeShowsTheSameTable();
    void sentence_data();
    void sentence();
};

void TestBreakability::readmeShowsTheSameTable() {
    const QList<QStringList> rows = readmeRows();
    const auto figures = breakabilityFigures();
    QVERIFY2(!rows.isEmpty(), "bench/README.md has no table between the breakability marks");
    // Rows and figures are paired by index, so the README must list them in the same order as
    // breakabilityFigures().
    QCOMPARE(rows.size(), qsizetype(figures.size()));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QStringList &row = rows[i];
        const BreakabilityFigure &figure = figures[std::size_t(i)];
        QCOMPARE(row.size(), 6);
        QCOMPARE(row[0], QString::number(figure.rowLetters));
        QCOMPARE(row[1], QString::number(figure.blocks));
        // A percent is written with one decimal, e.g. 12.5 as "12.5 %"; a figure with no percent
        // is written "rarely".
        QCOMPARE(row[2], figure.percent ? QStringLiteral("%1 %").arg(*figure.percent, 0, 'f', 1)
                                        : QStringLiteral("rarely"));
        QCOMPARE(row[3], QStringLiteral("%1 s").arg(figure.seconds));
        // A trial count of zero or less appears in the README as "-".
        QCOMPARE(row[4], figure.trials > 0 ? QString::number(figure.trials) : QStringLiteral("-"));
        QCOMPARE(row[5], QString::fromUtf8(figure.measuredBy));
    }
}

void TestBreakability::sentence_data() {
    QTest::addColumn<int>("blocks");
    QTest::addColumn<int>("rowLetters");
    // The figure the sentence must give: its row length and blocks.
    QTest::addColumn<int>("figureRow");
    QTest::addColumn<int>("figureBlocks");
    QTest::newRow("3 blocks of 24, measured") << 3 << 24 << 24 << 3;
    QTest::newRow("2 blocks of 24, measured") << 2 << 24 << 24 << 2;
    // A message longer than any measured one is given the largest measured figure for its row
    // length: 5 blocks of 24 is told the 4-block figure.
    QTest::newRow("5 blocks of 24: told the 4") << 5 << 24 << 24 << 4;
    QTest::newRow("40 blocks of 24: told the 8") << 40 << 24 << 24 << 8;
    QTest::newRow("the M-94, 9 blocks: its own 8") << 9 << 25 << 25 << 8;
    // Row lengths without their own figure for that block count fall back to rows of 24.
    QTest::newRow("the M-94, 3 blocks: rows of 24") << 3 << 25 << 24 << 3;
    QTest::newRow("36 wheels, 7 blocks: its own 6") << 7 << 36 << 36 << 6;
    QTest::newRow("10 wheels: rows of 24") << 4 << 10 << 24 << 4;
}

void TestBreakability::sentence() {
    QFETCH(int, blocks);
    QFETCH(int, rowLetters);
    QFETCH(int, figureRow);
    QFETCH(int, figureBlocks);
    const BreakabilityFigure *figure = figureOf(figureRow, figureBlocks);
    QVERIFY(figure);
    const QString said = QString::fromStdString(breakabilitySentence(std::size_t(blocks), rowLetters));
    QVERIFY2(said.startsWith(QStringLiteral("A message of %1 blocks ").arg(blocks)), qPrintable(said));
    if (figure->percent) {
        // The percent is rounded but kept below 100 unless it is at least 100: 99.6 rounds to 100
        // and is held at 99.
        const long whole = std::min(std::lround(*figure->percent), *figure->percent < 100 ? 99L : 100L);
        QVERIFY2(said.contains(QStringLiteral(" about %1 % of the time").arg(whole)), qPrintable(said));
    } else {
        QVERIFY2(said.contains(QStringLiteral(" rarely broken")), qPrintable(said));
    }
    // A longer message than measured is told which figure it was given.
    QCOMPARE(said.contains(QStringLiteral("at least as often as one of %1:").arg(figureBlocks)),
             figureBlocks < blocks);
    // Figures from rows of another length say so.
    QCOMPARE(said.contains(QStringLiteral("for rows of %1 letters").arg(figureRow)), figureRow != rowLetters);
    QVERIFY2(said.endsWith(u'.'), qPrintable(said));

    // One block is never broken by the program; nothing to tell of none.
    QVERIFY(QString::fromStdString(breakabilitySentence(1, rowLetters)).contains("two blocks or more"));
    // Zero blocks gives an empty sentence.
    QVERIFY(breakabilitySentence(0, rowLetters).empty());
}

QTEST_MAIN(TestBreakability)
#include "test_breakability.moc"
