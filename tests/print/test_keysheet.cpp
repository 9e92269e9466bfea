/*
 * Checks the printed key sheet of wheel alphabets. Each test prints the sheet to a PDF through a
 * recording platform, reads the PDF's words back with their boxes, and compares texts, order and
 * places. init gives each test a fresh RecordingPlatform and temporary folder. print() sets the
 * paper, clears the old PDF and calls PrintKeySheet, so PdfText::read sees only that call's
 * output. Places are baselines in points from the printable area's corner: the heading at (10,
 * 10), wheel n's number at (10, 30n) and its letters from x 40 in steps of 20. Further tests cover
 * the module's X and Y after printing, a cancelled dialog, the Tools menu and its shortcut, and
 * sets other than the standard one, which add fingerprint and name lines below the wheels.
 */
#include "engine/cypherengine.h"
#include "engine/wheels.h"
#include "keys/fingerprint.h"
#include "keys/wheelsetmaker.h"
#include "pdftext.h"
#include "tests/support/recordingplatform.h"
#include "tests/support/sandbox.h"
#include "ui/app.h"
#include "ui/info/printcommands.h"
#include "ui/main/machine.h"
#include "ui/main/window1.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

using namespace torvane;
using torvane::test::PdfText;
using torvane::test::PdfWord;
using torvane::test::printableOrigin;

namespace {

// Letter `index` (counted from 0) of standard wheel `wheel` (counted from 1, hence the -1), as a
// one-character string; letterOf(13, 7) is the eighth letter of the thirteenth standard alphabet.
QString letterOf(int wheel, int index) {
    return QString(
        QLatin1Char(wheelAlphabets()[static_cast<std::size_t>(wheel - 1)][static_cast<std::size_t>(index)]));
}

// Half a point either way: how far a measured baseline may sit from its expected place and still
// count as there.
constexpr double Tolerance = 0.5;

} // namespace

// Qt Test runs the private slots in declaration order, calling init before and cleanup after each
// one, and feeds each test the rows of its same-named _data slot.
class TestKeySheet : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void textsStandAtTheirPlaces_data();
    void textsStandAtTheirPlaces();
    void sheetHoldsEveryTextInOrder();
    void sameSheetWhateverTheWheelOrder();
    void onePageOnAnyPaper_data();
    void onePageOnAnyPaper();
    void cancelPrintsNothingAndChangesNothing();
    void machineNotYetFilledStillPrintsTheAlphabets();
    void toolsMenuPrintsTheSameSheet_data();
    void toolsMenuPrintsTheSameSheet();
    void ownSetPrintsItsAlphabetsFingerprintAndName_data();
    void ownSetPrintsItsAlphabetsFingerprintAndName();
    void setOfAnySizeOnOnePageNamed_data();
    void setOfAnySizeOnOnePageNamed();

  private:
    // The sheet of the engine's wheels; `setName` is the name it goes by,
    // when not the program's own.
    PdfText print(CypherEngine &engine, const QPageSize &paper = QPageSize(QPageSize::A4),
                  const QString &setName = {});
    // Turns a word's box into the point where its baseline starts, using the Helvetica 12 metrics
    // test::printFont gives, so tests compare against where text was placed rather than its box's
    // edges.
    static QPointF baselineOf(const PdfWord &word) {
        return word.baseline(test::printFont("Helvetica", 12, false));
    }

    // Receives the print: pageSize and pdfPath say on what paper and where the PDF goes,
    // cancelPrint makes the dialog refuse, and printDialogs and messages record what happened.
    std::unique_ptr<test::RecordingPlatform> platform_;
    // Owns the temporary folder holding sheet.pdf; the folder goes with its contents when reset.
    std::unique_ptr<QTemporaryDir> dir_;
};

// Fresh for every test, so counts such as printDialogs start at zero and no PDF from an earlier
// test can be read.
void TestKeySheet::init() {
    platform_ = std::make_unique<test::RecordingPlatform>();
    dir_ = std::make_unique<QTemporaryDir>();
    platform_->pdfPath = dir_->filePath(QStringLiteral("sheet.pdf"));
}

void TestKeySheet::cleanup() {
    platform_.reset();
    dir_.reset();
    TORVANE_VERIFY_NO_WINDOWS();
}

// Deleting the earlier PDF first means a call that writes nothing shows up as a read error rather
// than as the previous sheet. An empty setName takes the one-argument PrintKeySheet, so the sheet
// carries no caller's name. A read error is also logged, so a failing test shows why.
PdfText TestKeySheet::print(CypherEngine &engine, const QPageSize &paper, const QString &setName) {
    platform_->pageSize = paper;
    QFile::remove(platform_->pdfPath);
    if (setName.isEmpty())
        PrintKeySheet(engine.module());
    else
        PrintKeySheet(engine.module(), setName);
    PdfText pdf = PdfText::read(platform_->pdfPath);
    if (!pdf.error.isEmpty())
        qWarning("%s", qPrintable(pdf.error));
    return pdf;
}

// Rows give a text and the expected start of its baseline; the numbers follow 30 points per wheel
// down and 20 per letter across, e.g. wheel 13 letter 7 at x 40 + 20 * 7 = 180, y 30 * 13 = 390,
// and letter 25 at 40 + 500 = 540.
void TestKeySheet::textsStandAtTheirPlaces_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPointF>("at"); // left edge and baseline, points from the printable area's corner
    QTest::newRow("heading") << QStringLiteral("Cylinder") << QPointF(10, 10);
    QTest::newRow("wheel 1 number") << QStringLiteral("1") << QPointF(10, 30);
    QTest::newRow("wheel 1 first letter") << letterOf(1, 0) << QPointF(40, 30);
    QTest::newRow("wheel 1 last letter") << letterOf(1, 25) << QPointF(540, 30);
    QTest::newRow("wheel 13 letter 7") << letterOf(13, 7) << QPointF(180, 390);
    QTest::newRow("wheel 24 number") << QStringLiteral("24") << QPointF(10, 720);
    QTest::newRow("wheel 24 first letter") << letterOf(24, 0) << QPointF(40, 720);
    QTest::newRow("wheel 24 last letter") << letterOf(24, 25) << QPointF(540, 720);
}

// The first word whose baseline lies within Tolerance of the place on both axes must be the text;
// if no word lies there, the test fails naming the place.
void TestKeySheet::textsStandAtTheirPlaces() {
    QFETCH(QString, text);
    QFETCH(QPointF, at);
    CypherEngine engine({1, 2});
    engine.Initialize();
    const PdfText pdf = print(engine);
    QVERIFY(pdf.error.isEmpty());
    // print() defaults to A4, so the corner is taken on A4 too.
    const QPointF expected = printableOrigin(QPageSize(QPageSize::A4)) + at;
    for (const PdfWord &word : pdf.words) {
        const QPointF found = baselineOf(word);
        if (qAbs(found.x() - expected.x()) < Tolerance && qAbs(found.y() - expected.y()) < Tolerance) {
            QCOMPARE(word.text, text);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("nothing printed at (%1, %2)").arg(at.x()).arg(at.y())));
}

// X and Y start at values the sheet never produces, so the checks at the end show that printing
// set them.
void TestKeySheet::sheetHoldsEveryTextInOrder() {
    CypherEngine engine({1, 2});
    engine.Initialize();
    engine.module().X = -5;
    engine.module().Y = 12345;
    const PdfText pdf = print(engine);
    QVERIFY(pdf.error.isEmpty());
    QCOMPARE(pdf.pages.size(), 1);

    // The heading is one text of three words; every other text is one word.
    QStringList expected{QStringLiteral("Cylinder"), QStringLiteral("#"), QStringLiteral("Letters")};
    // Three heading words, then for each of the standard 24 wheels its number and its letters: 3 +
    // 24 * 27 = 651 words, the count other tests expect.
    for (int n = 1; n <= WheelSet::standard().count(); ++n) {
        expected << QString::number(n);
        for (int i = 0; i < LettersPerWheel; ++i)
            expected << letterOf(n, i);
    }
    QStringList printed;
    for (const PdfWord &word : pdf.words)
        printed << word.text;
    QCOMPARE(printed, expected);

    // Each wheel's row: number and letters on one baseline, 30 points below
    // the previous row, letters 20 points apart.
    const QPointF origin = printableOrigin(QPageSize(QPageSize::A4));
    for (int n = 1; n <= WheelSet::standard().count(); ++n) {
        // Index of wheel n's number: past the 3 heading words and n - 1 earlier rows of 1 +
        // LettersPerWheel words; wheel 2's number is word 3 + 27 = 30.
        const qsizetype first = 3 + (n - 1) * (1 + LettersPerWheel);
        for (int i = 0; i <= LettersPerWheel; ++i) {
            const QPointF at = baselineOf(pdf.words.at(first + i)) - origin;
            QVERIFY2(qAbs(at.y() - 30 * n) < Tolerance,
                     qPrintable(QStringLiteral("wheel %1 text %2").arg(n).arg(i)));
            // i = 0 is the number at x 10; text i > 0 is letter i - 1 at 40 + 20 * (i - 1), so the
            // last letter, i = 26, stands at 540.
            const double x = i == 0 ? 10 : 40 + 20 * (i - 1);
            QVERIFY2(qAbs(at.x() - x) < Tolerance,
                     qPrintable(QStringLiteral("wheel %1 text %2").arg(n).arg(i)));
        }
    }
    // After printing, X and Y hold the last letter's place, x 540 on the last row at 720, whatever
    // they held before.
    QCOMPARE(engine.module().X, 540);
    QCOMPARE(engine.module().Y, 720);
}

// Engines built from different seeds, the second also changed through its panel (note, solve,
// arrow), must print the same sheet word for word and place for place.
void TestKeySheet::sameSheetWhateverTheWheelOrder() {
    CypherEngine first({11, 12});
    first.Initialize();
    first.ScrambleCylinders();
    CypherEngine second({97, 98});
    second.Initialize();
    second.ScrambleCylinders();
    second.panel().MyNote = "HELLO";
    second.MyNote_TextChange();
    second.Solve_Action();
    second.UpDownArrows25_Up();
    // With equal sequences the comparison below would prove nothing about the wheel order.
    QVERIFY(first.panel().CylinderSequence != second.panel().CylinderSequence);

    const PdfText a = print(first);
    const PdfText b = print(second);
    QVERIFY(a.error.isEmpty() && b.error.isEmpty());
    QCOMPARE(a.words.size(), b.words.size());
    // Exact comparison with no Tolerance: the same drawing must land on the same coordinates.
    for (qsizetype k = 0; k < a.words.size(); ++k) {
        QCOMPARE(a.words[k].text, b.words[k].text);
        QCOMPARE(a.words[k].xMin, b.words[k].xMin);
        QCOMPARE(a.words[k].yMax, b.words[k].yMax);
    }
}

void TestKeySheet::onePageOnAnyPaper_data() {
    QTest::addColumn<QPageSize>("paper");
    QTest::newRow("A4") << QPageSize(QPageSize::A4);
    QTest::newRow("Letter") << QPageSize(QPageSize::Letter);
    QTest::newRow("Legal") << QPageSize(QPageSize::Legal);
}

// The printable corner moves with the paper, but the offsets from it stay the same on A4, Letter
// and Legal; the page must be the paper's size in points and hold all 651 words.
void TestKeySheet::onePageOnAnyPaper() {
    QFETCH(QPageSize, paper);
    CypherEngine engine({1, 2});
    engine.Initialize();
    const PdfText pdf = print(engine, paper);
    QVERIFY(pdf.error.isEmpty());
    QCOMPARE(pdf.pages.size(), 1);
    QCOMPARE(pdf.pages.first().toSize(), paper.sizePoints());
    // Neither scaled nor moved to fit: the same places from the printable corner.
    const QPointF origin = printableOrigin(paper);
    const QPointF heading = baselineOf(pdf.words.first()) - origin;
    const QPointF last = baselineOf(pdf.words.last()) - origin;
    QVERIFY(qAbs(heading.x() - 10) < Tolerance && qAbs(heading.y() - 10) < Tolerance);
    QVERIFY(qAbs(last.x() - 540) < Tolerance && qAbs(last.y() - 720) < Tolerance);
    QCOMPARE(pdf.words.size(), 651);
}

// PrintKeySheet is called directly rather than through print(), which would try to read a PDF that
// must not exist; the dialog is still shown once, yet no file, no message and no change to X and Y
// may follow.
void TestKeySheet::cancelPrintsNothingAndChangesNothing() {
    CypherEngine engine({1, 2});
    engine.Initialize();
    engine.module().X = 7;
    engine.module().Y = 9;
    platform_->cancelPrint = true;
    PrintKeySheet(engine.module());
    QCOMPARE(platform_->printDialogs, 1);
    QVERIFY(!QFile::exists(platform_->pdfPath));
    QCOMPARE(engine.module().X, 7);
    QCOMPARE(engine.module().Y, 9);
    QVERIFY(platform_->messages.isEmpty());
}

// An engine that was never Initialize'd must print the same 651 texts as a filled one.
void TestKeySheet::machineNotYetFilledStillPrintsTheAlphabets() {
    CypherEngine filled({1, 2});
    filled.Initialize();
    CypherEngine empty({1, 2});
    const PdfText a = print(filled);
    const PdfText b = print(empty);
    QVERIFY(a.error.isEmpty() && b.error.isEmpty());
    QCOMPARE(b.words.size(), 651);
    for (qsizetype k = 0; k < a.words.size(); ++k)
        QCOMPARE(b.words[k].text, a.words[k].text);
}

void TestKeySheet::toolsMenuPrintsTheSameSheet_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Ctrl+Shift+P") << true;
    QTest::newRow("menu item") << false;
}

// The global machine() is replaced before App starts, so the window opens on that engine; one
// print by Ctrl+Shift+P in the note field or by the ToolsPrintKeySheet action is then compared
// with a direct print of the same engine.
void TestKeySheet::toolsMenuPrintsTheSameSheet() {
    QFETCH(bool, byKey);
    machine() = CypherEngine(CypherEngine::Seeds{5, 6});
    App app([](int) {});
    Window1 *window = Window1::instance();
    // The key click reaches MyNote only once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(window));
    QFile::remove(platform_->pdfPath);
    if (byKey)
        QTest::keyClick(window->MyNote(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    else
        window->menuBar()->findChild<QAction *>(QStringLiteral("ToolsPrintKeySheet"))->trigger();
    QCOMPARE(platform_->printDialogs, 1);
    // Read before print(machine()) below, which deletes and rewrites the same path.
    const PdfText fromMenu = PdfText::read(platform_->pdfPath);
    QVERIFY2(fromMenu.error.isEmpty(), qPrintable(fromMenu.error));
    // The very sheet the print command draws, the one the About box's corner prints.
    const PdfText direct = print(machine());
    QVERIFY(direct.error.isEmpty());
    QCOMPARE(fromMenu.pages.size(), 1);
    QCOMPARE(fromMenu.words.size(), direct.words.size());
    for (qsizetype k = 0; k < direct.words.size(); ++k) {
        QCOMPARE(fromMenu.words[k].text, direct.words[k].text);
        QCOMPARE(fromMenu.words[k].xMin, direct.words[k].xMin);
        QCOMPARE(fromMenu.words[k].yMax, direct.words[k].yMax);
    }
    window->close();
}

// The last row's 200 Ws are far wider than Letter paper, so the name must be cut short and marked
// with an ellipsis.
void TestKeySheet::ownSetPrintsItsAlphabetsFingerprintAndName_data() {
    QTest::addColumn<QPageSize>("paper");
    QTest::addColumn<bool>("filled"); // the machine's alphabets loaded, as once the main window opens
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("printedName"); // "..." where it is cut short
    QTest::newRow("A4") << QPageSize(QPageSize::A4) << true << "club wheels.txt"
                        << "club wheels.txt";
    QTest::newRow("Letter") << QPageSize(QPageSize::Letter) << true << "made at random"
                            << "made at random";
    QTest::newRow("not yet filled") << QPageSize(QPageSize::A4) << false << "club.txt"
                                    << "club.txt";
    QTest::newRow("a name wider than the page")
        << QPageSize(QPageSize::Letter) << true << QString(200, u'W') << "...";
}

// seed.fill(42) gives a repeatable set that is not the standard one; the expected words are the
// standard layout with own's letters, then the fingerprint line split into words, then the words
// of the name label.
void TestKeySheet::ownSetPrintsItsAlphabetsFingerprintAndName() {
    QFETCH(QPageSize, paper);
    QFETCH(bool, filled);
    QFETCH(QString, name);
    QFETCH(QString, printedName);
    WheelSetSeed seed{};
    seed.fill(42);
    const WheelSet own = wheelSetFromSeed(seed);
    CypherEngine engine({1, 2}, own);
    if (filled)
        engine.Initialize();
    const PdfText pdf = print(engine, paper, name);
    QVERIFY(pdf.error.isEmpty());
    QCOMPARE(pdf.pages.size(), 1);

    QStringList expected{QStringLiteral("Cylinder"), QStringLiteral("#"), QStringLiteral("Letters")};
    for (int n = 1; n <= WheelSet::standard().count(); ++n) {
        expected << QString::number(n);
        for (int i = 0; i < LettersPerWheel; ++i)
            expected << QString(QLatin1Char(own.wheel(n)[static_cast<std::size_t>(i)]));
    }
    expected << QStringLiteral("Wheel") << QStringLiteral("set") << QStringLiteral("fingerprint")
             << QString::fromStdString(wheelSetFingerprint(own)).split(u' ');
    expected << QStringLiteral("Wheel") << QStringLiteral("set") << QStringLiteral("name");
    QStringList printed;
    for (const PdfWord &word : pdf.words)
        printed << word.text;
    // Only the part up to the name label is compared word for word; the name's words are joined
    // back with spaces and checked on their own, since a cut name need not split into the same
    // words.
    QCOMPARE(printed.mid(0, expected.size()), expected);
    const QString nameLine = printed.mid(expected.size()).join(u' ');
    if (printedName == u"...") {
        // QChar(0x2026) is the Unicode horizontal ellipsis.
        QVERIFY2(nameLine.contains(QChar(0x2026)) && nameLine.startsWith(u'W'), qPrintable(nameLine));
    } else {
        QCOMPARE(nameLine, printedName);
    }
    // Below the wheels, on the page, and the defined texts where they were.
    const QPointF origin = printableOrigin(paper);
    // Word 651 is the first after the 24 rows, the fingerprint line's first word, 30 points below
    // the last row at 720; expected.size() - 3 is the name label's first word, 16 points lower at
    // 766.
    const QPointF at = baselineOf(pdf.words.at(651)) - origin;
    QVERIFY(qAbs(at.x() - 10) < Tolerance && qAbs(at.y() - 750) < Tolerance);
    const QPointF nameAt = baselineOf(pdf.words.at(expected.size() - 3)) - origin;
    QVERIFY(qAbs(nameAt.x() - 10) < Tolerance && qAbs(nameAt.y() - 766) < Tolerance);
    // No word may reach past the page's height and width less the printable corner's offsets.
    for (const PdfWord &word : pdf.words)
        QVERIFY2(word.yMax <= pdf.pages.first().height() - origin.y() &&
                     word.xMax <= pdf.pages.first().width() - origin.x(),
                 qPrintable(word.text));

    // Each letter in the middle of its cell: a column's letters, narrow or
    // wide, share one centre, 20 points from the next column's.
    for (int i = 0; i < LettersPerWheel; ++i) {
        for (int n = 1; n <= WheelSet::standard().count(); ++n) {
            // Wheel n's letter i is its row's first word plus one for the number; its box's
            // midpoint must sit at 50 + 20 * i, the middle of the 20-point cell starting at 40 +
            // 20 * i, within 0.2, tighter than Tolerance.
            const PdfWord &letter = pdf.words.at(3 + (n - 1) * (1 + LettersPerWheel) + 1 + i);
            const double centre = (letter.xMin + letter.xMax) / 2 - origin.x();
            QVERIFY2(qAbs(centre - (50 + 20 * i)) < 0.2,
                     qPrintable(QStringLiteral("wheel %1 letter %2 (%3) centred at %4")
                                    .arg(n)
                                    .arg(i)
                                    .arg(letter.text)
                                    .arg(centre)));
        }
    }
    // Still the last letter's place, not that of the lines drawn below it.
    QCOMPARE(engine.module().X, 540);
    QCOMPARE(engine.module().Y, 720);
}

// Each pitch keeps the last row at or above 720: 25 * 28 = 700 and 36 * 20 = 720, while 5 wheels
// keep the standard 30, ending at 150.
void TestKeySheet::setOfAnySizeOnOnePageNamed_data() {
    QTest::addColumn<QPageSize>("paper");
    QTest::addColumn<int>("wheels"); // 25: the M-94
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("printedName");
    QTest::addColumn<int>("pitch"); // points between two wheels' baselines
    // The M-94 goes by its own name, whatever it was opened as.
    QTest::newRow("M-94, A4") << QPageSize(QPageSize::A4) << 25 << QString() << "M-94" << 28;
    QTest::newRow("M-94 from a file, Letter") << QPageSize(QPageSize::Letter) << 25 << "discs.txt"
                                              << "M-94" << 28;
    QTest::newRow("36 wheels, Letter") << QPageSize(QPageSize::Letter) << 36 << "big.txt"
                                       << "big.txt" << 20;
    QTest::newRow("5 wheels, A4") << QPageSize(QPageSize::A4) << 5 << "small.txt"
                                  << "small.txt" << 30;
}

void TestKeySheet::setOfAnySizeOnOnePageNamed() {
    QFETCH(QPageSize, paper);
    QFETCH(int, wheels);
    QFETCH(QString, name);
    QFETCH(QString, printedName);
    QFETCH(int, pitch);
    WheelSetSeed seed{};
    seed.fill(36);
    // 25 wheels selects the M-94 set rather than a seeded one, and the rows expect it printed as
    // M-94 whatever name is passed.
    const WheelSet set = wheels == 25 ? WheelSet::m94() : wheelSetFromSeed(seed, wheels);
    CypherEngine engine({1, 2}, set);
    engine.Initialize();
    const PdfText pdf = print(engine, paper, name);
    QVERIFY(pdf.error.isEmpty());
    QCOMPARE(pdf.pages.size(), 1);

    QStringList expected{QStringLiteral("Cylinder"), QStringLiteral("#"), QStringLiteral("Letters")};
    for (int n = 1; n <= wheels; ++n) {
        expected << QString::number(n);
        for (int i = 0; i < LettersPerWheel; ++i)
            expected << QString(QLatin1Char(set.wheel(n)[static_cast<std::size_t>(i)]));
    }
    expected << QStringLiteral("Wheel") << QStringLiteral("set") << QStringLiteral("fingerprint")
             << QString::fromStdString(wheelSetFingerprint(set)).split(u' ');
    expected << QStringLiteral("Wheel") << QStringLiteral("set") << QStringLiteral("name") << printedName;
    QStringList printed;
    for (const PdfWord &word : pdf.words)
        printed << word.text;
    QCOMPARE(printed, expected);

    // Every wheel on its own baseline, none below where the 24th of the
    // standard sheet stands, the set's lines below the last, all on the page.
    const QPointF origin = printableOrigin(paper);
    for (int n = 1; n <= wheels; ++n) {
        // Wheel n's number is word 3 + (n - 1) * (1 + LettersPerWheel), at x 10 and y pitch * n;
        // with 36 wheels, wheel 36 stands at 720.
        const QPointF at = baselineOf(pdf.words.at(3 + (n - 1) * (1 + LettersPerWheel))) - origin;
        QVERIFY2(qAbs(at.y() - pitch * n) < Tolerance && qAbs(at.x() - 10) < Tolerance,
                 qPrintable(QStringLiteral("wheel %1 at %2").arg(n).arg(at.y())));
    }
    QVERIFY(pitch * wheels <= 720);
    // The first word after all rows begins the fingerprint line, 30 points below the last row: 700
    // + 30 = 730 for the M-94 at pitch 28.
    const QPointF fingerprintAt = baselineOf(pdf.words.at(3 + wheels * (1 + LettersPerWheel))) - origin;
    QVERIFY(qAbs(fingerprintAt.y() - (pitch * wheels + 30)) < Tolerance);
    for (const PdfWord &word : pdf.words)
        QVERIFY2(word.yMax <= pdf.pages.first().height() - origin.y() &&
                     word.xMax <= pdf.pages.first().width() - origin.x(),
                 qPrintable(word.text));
    QCOMPARE(engine.module().X, 540);
    // Y is the last row's baseline, pitch * wheels, e.g. 28 * 25 = 700.
    QCOMPARE(engine.module().Y, pitch * wheels);
}

TORVANE_TEST_MAIN(TestKeySheet)
#include "test_keysheet.moc"
