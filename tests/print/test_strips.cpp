/*
 * Checks the cut-out wheel strips drawWheelStrips prints: each strip reads a wheel's number, its
 * alphabet twice and its number again, up to twelve strips to a page, followed by a page of
 * instructions. Tests build a WheelStripsContent with ownSet, print it to a PDF in a temporary
 * folder through print(), then read the words back with PdfText and group them into columns by
 * their centres. A malformed set must make drawWheelStrips return false and leave no file.
 */
#include "engine/wheelset.h"
#include "pdftext.h"
#include "print/wheelstrips.h"
#include "tests/support/sandbox.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <map>
#include <random>

using namespace torvane;
using torvane::test::PdfText;
using torvane::test::PdfWord;

namespace {

// A set that is not the standard one: standard wheels shuffled by a seeded
// source, so a strip printed from the wrong alphabet shows; `count` of them,
// the standard ones taken again past the 24th.
WheelStripsContent ownSet(int count = 24) {
    WheelStripsContent content;
    // A fixed seed makes every run build the same shuffles; past the standard alphabets the modulo
    // starts over, so wheel 25 gets the first standard alphabet shuffled again by the next draws.
    std::mt19937 random(20261213);
    for (int n = 0; n < count; ++n) {
        std::string alphabet(wheelAlphabets()[std::size_t(n) % wheelAlphabets().size()]);
        std::shuffle(alphabet.begin(), alphabet.end(), random);
        content.alphabets.push_back(alphabet);
    }
    // Fixed texts the pages must repeat; the fingerprint is looked for on every page.
    content.fingerprint = QStringLiteral("3f9a 07c2 e1d4 5b68");
    content.setName = QStringLiteral("club.txt");
    return content;
}

// 72 points to the inch over 25.4 mm to the inch, about 2.835, so 4 mm is about 11.34 points.
constexpr double PointsPerMillimetre = 72 / 25.4;

} // namespace

class TestStrips : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void everyStripReadsItsAlphabetTwice_data();
    void everyStripReadsItsAlphabetTwice();
    void howToUseThemIsTheLastPage();
    void malformedSetPrintsNothing_data();
    void malformedSetPrintsNothing();

  private:
    // Prints to pdfPath_ on the given paper and returns drawWheelStrips' verdict.
    bool print(const WheelStripsContent &content, const QPageSize &paper);

    std::unique_ptr<QTemporaryDir> dir_;
    QString pdfPath_;
};

void TestStrips::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    pdfPath_ = dir_->filePath(QStringLiteral("strips.pdf"));
}

void TestStrips::cleanup() {
    dir_.reset();
}

bool TestStrips::print(const WheelStripsContent &content, const QPageSize &paper) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath_);
    printer.setPageSize(paper);
    return drawWheelStrips(printer, content);
}

// pages is the strip pages, 12 wheels each and rounded up, plus one: 24 gives 2 + 1, 25 gives 3 +
// 1, 5 gives 1 + 1.
void TestStrips::everyStripReadsItsAlphabetTwice_data() {
    QTest::addColumn<QPageSize>("paper");
    QTest::addColumn<int>("wheels");
    QTest::addColumn<int>("pages"); // pages of strips, then the one on how to use them
    QTest::newRow("A4") << QPageSize(QPageSize::A4) << 24 << 3;
    QTest::newRow("Letter") << QPageSize(QPageSize::Letter) << 24 << 3;
    // A last page of strips that is not full.
    QTest::newRow("25 wheels, A4") << QPageSize(QPageSize::A4) << 25 << 4;
    QTest::newRow("36 wheels, Letter") << QPageSize(QPageSize::Letter) << 36 << 4;
    QTest::newRow("5 wheels, A4") << QPageSize(QPageSize::A4) << 5 << 2;
}

void TestStrips::everyStripReadsItsAlphabetTwice() {
    QFETCH(QPageSize, paper);
    QFETCH(int, wheels);
    QFETCH(int, pages);
    const WheelStripsContent content = ownSet(wheels);
    QVERIFY(print(content, paper));
    const PdfText pdf = PdfText::read(pdfPath_);
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
    QCOMPARE(pdf.pages.size(), pages);

    const QSizeF size = paper.size(QPageSize::Point);
    // Words starting more than 24 points below the printable top are taken as strip texts; the
    // notes above are left out.
    const double stripsTop = test::printableOrigin(paper).y() + 24;
    QSet<int> wheelsSeen;
    for (int page = 1; page <= pages; ++page) {
        QCOMPARE(pdf.pages[page - 1], size);
        QStringList words;
        for (const PdfWord &word : pdf.wordsOnPage(page)) {
            words << word.text;
            // Nothing runs off the paper.
            QVERIFY2(word.xMin >= 0 && word.xMax <= size.width() && word.yMin >= 0 &&
                         word.yMax <= size.height(),
                     qPrintable(QStringLiteral("page %1: \"%2\" off the page").arg(page).arg(word.text)));
        }
        // The fingerprint on every page, as two people read it out.
        QVERIFY2(words.join(u' ').contains(content.fingerprint), qPrintable(words.join(u' ')));
        if (page == pages) {
            const QString cut = QStringLiteral("Cut out the %1 strips").arg(wheels);
            QVERIFY2(words.join(u' ').contains(cut), qPrintable(words.join(u' ')));
            continue;
        }
        // Which wheels the page holds, of how many.
        const int first = 12 * (page - 1) + 1;
        const int last = std::min(first + 11, wheels);
        const QString note = QStringLiteral("Wheels %1 to %2 of %3, page %4 of %5.")
                                 .arg(first)
                                 .arg(last)
                                 .arg(wheels)
                                 .arg(page)
                                 .arg(pages);
        QVERIFY2(words.join(u' ').contains(note), qPrintable(words.join(u' ')));

        // The strips' texts by column, top to bottom.
        std::map<int, QList<PdfWord>> columns;
        // Each strip's words share a rounded centre, so every key gathers one strip, and the page
        // must have one column for each of its wheels.
        for (const PdfWord &word : pdf.wordsOnPage(page))
            if (word.yMin > stripsTop)
                columns[qRound((word.xMin + word.xMax) / 2)].append(word);
        QCOMPARE(int(columns.size()), last - first + 1);
        for (auto &[x, column] : columns) {
            std::sort(column.begin(), column.end(),
                      [](const PdfWord &a, const PdfWord &b) { return a.yMin < b.yMin; });
            // Number, 2 * LettersPerWheel letters, number.
            QCOMPARE(column.size(), 2 + 2 * LettersPerWheel);
            const int wheel = column.first().text.toInt();
            QVERIFY(wheel >= first && wheel <= last);
            QCOMPARE(column.last().text, column.first().text); // headed and footed by its number
            QVERIFY2(!wheelsSeen.contains(wheel), "a wheel printed twice");
            wheelsSeen.insert(wheel);
            QString letters;
            // Words 1 to size - 2 are the letters; spacing is checked from the second letter on,
            // since word 0 is the number, with 0.01 of slack for rounding.
            for (qsizetype i = 1; i + 1 < column.size(); ++i) {
                letters += column[i].text;
                if (i > 1) // cells a finger can slide by: at least 4 mm apart
                    QVERIFY(column[i].yMin - column[i - 1].yMin >= 4 * PointsPerMillimetre - 0.01);
            }
            const QString alphabet = QString::fromStdString(content.alphabets[std::size_t(wheel - 1)]);
            QCOMPARE(letters, alphabet + alphabet);
        }
    }
    // With no repeats and every number in range, this makes each wheel appear exactly once.
    QCOMPARE(wheelsSeen.size(), wheels);
}

void TestStrips::howToUseThemIsTheLastPage() {
    QVERIFY(print(ownSet(), QPageSize(QPageSize::A4)));
    const PdfText pdf = PdfText::read(pdfPath_);
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
    QStringList words;
    for (const PdfWord &word : pdf.wordsOnPage(3))
        words << word.text;
    const QString page = words.join(u' ');
    // simplified() collapses the line's spacing to match the page's words joined by single spaces.
    for (const QString &line : wheelStripsInstructions(24))
        QVERIFY2(page.contains(line.simplified()), qPrintable(line));
}

void TestStrips::malformedSetPrintsNothing_data() {
    QTest::addColumn<int>("wheels");
    QTest::addColumn<QString>("firstAlphabet");
    const QString good = QString::fromStdString(ownSet().alphabets[0]);
    QTest::newRow("4 wheels") << 4 << good;
    QTest::newRow("37 wheels") << 37 << good;
    QTest::newRow("25 letters") << 24 << good.left(25);
    QTest::newRow("a small letter") << 24 << QStringLiteral("a") + good.mid(1);
}

void TestStrips::malformedSetPrintsNothing() {
    QFETCH(int, wheels);
    QFETCH(QString, firstAlphabet);
    WheelStripsContent content = ownSet();
    // resize pads with copies of the last alphabet or drops the extras, then the first alphabet is
    // replaced, so each row breaks one rule: 4 or 37 wheels, either side of the 5 and 36 printed
    // above, a 25-letter alphabet, or a small letter.
    content.alphabets.resize(std::size_t(wheels), content.alphabets.back());
    content.alphabets[0] = firstAlphabet.toStdString();
    QVERIFY(!print(content, QPageSize(QPageSize::A4)));
    // Refusal leaves no file at pdfPath_, not even an empty one.
    QVERIFY(!QFile::exists(pdfPath_));
}

TORVANE_TEST_MAIN(TestStrips)
#include "test_strips.moc"
