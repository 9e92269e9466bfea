// Tools > Break... through real events: a cipher text pasted, the search
// started, its progress and verdict, Use This Order setting the main
// window's wheel order and reading the text in the long message window;
// Cancel, the input it refuses, and the order handed over while a message
// is in progress.
#include "analysis/cylinder.h"
#include "analysis/longmessage.h"
#include "engine/randomgenerator.h"
#include "tests/analysis/receivermachine.h"
#include "tests/support/runningprogram.h"
#include "ui/main/machine.h"
#include "ui/tools/breakjob.h"
#include "ui/tools/breakwindow.h"
#include "ui/tools/longmessagedecipherpage.h"
#include "ui/tools/longmessagewindow.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

#include <random>

using namespace torvane;

namespace {

// Eight blocks of 24, the last one filled by the sender.
const char *const kMessage =
    "The harbour master kept the ledger of every ship that came in from the sea and every "
    "barrel they unloaded, and each evening he walked along the quay to count the boats "
    "that were tied up for the night and the nets they mended";

// What a sender elsewhere sends: the message under `order`, every block
// stepped to a row of its own, in groups of five.
QString sentCipher(const WheelOrder &order, const WheelSet &wheels, std::uint64_t seed) {
    RandomGenerator random(seed);
    EncipherOptions options;
    options.wheels = &wheels;
    return QString::fromStdString(groupsOfFive(encipherMessage(order, kMessage, random, options).cipher));
}

QString randomLetters(int count, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    QString letters;
    for (int i = 0; i < count; ++i)
        letters += QChar(u'A' + int(random() % 26));
    return letters;
}

QString sequenceOf(const WheelOrder &order) {
    return QString::fromStdString(formatWheelOrder(order));
}

} // namespace

class TestBreakWindow : public QObject, private test::RunningProgram {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void breaksPastedTextAndUsesTheOrder_data();
    void breaksPastedTextAndUsesTheOrder();
    void cancelStopsTheSearchAtOnce();
    void refusesInput_data();
    void refusesInput();
    void orderHandedOverWhileAMessageIsInProgress_data();
    void orderHandedOverWhileAMessageIsInProgress();

  private:
    BreakWindow *openBreak();
    template <typename T> T *part(BreakWindow *tool, const char *name) {
        auto *widget = tool->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no %s in the break window", name);
        return widget;
    }
};

void TestBreakWindow::init() {
    machine().setWheelSet(WheelSet::standard());
    QVERIFY(startProgram());
}

void TestBreakWindow::cleanup() {
    TORVANE_STOP_PROGRAM();
    machine().setWheelSet(WheelSet::standard());
}

BreakWindow *TestBreakWindow::openBreak() {
    QTest::keyClick(window->MyNote(), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    BreakWindow *tool = BreakWindow::existing();
    return tool && QTest::qWaitForWindowExposed(tool) ? tool : nullptr;
}

void TestBreakWindow::breaksPastedTextAndUsesTheOrder_data() {
    QTest::addColumn<bool>("ownSet");
    QTest::newRow("standard wheels") << false;
    QTest::newRow("wheels of the user's own") << true;
}

void TestBreakWindow::breaksPastedTextAndUsesTheOrder() {
    QFETCH(bool, ownSet);
    const WheelSet wheels = ownSet ? test::ownSet(41) : WheelSet::standard();
    if (ownSet)
        QVERIFY(App::changeWheelSet(wheels, QStringLiteral("own")));
    const WheelOrder order = test::shuffledOrder(ownSet ? 7 : 3);
    const QString cipher = sentCipher(order, wheels, 5);

    BreakWindow *tool = openBreak();
    QVERIFY(tool);
    auto *input = part<QPlainTextEdit>(tool, "CipherInput");
    QCOMPARE(QApplication::focusWidget(), input);
    QApplication::clipboard()->setText(cipher);
    QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(input->toPlainText(), cipher);
    QCOMPARE(part<QLabel>(tool, "LetterCount")->text(), QStringLiteral("192 letters, 8 blocks of 24."));

    auto *progress = part<QProgressBar>(tool, "Progress");
    QSignalSpy concluded(tool, &BreakWindow::concluded);
    // What the bar shows after each report of the search, however quick it is.
    QStringList shown;
    connect(tool->findChild<BreakJob *>(), &BreakJob::progressed, tool, [&] { shown << progress->text(); });
    QTest::keyClick(input, Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(tool->isRunning());
    QVERIFY(!part<QPushButton>(tool, "Start")->isEnabled());
    QVERIFY(part<QPushButton>(tool, "Cancel")->isEnabled());
    QVERIFY(concluded.wait(120000) || concluded.count() == 1);
    // The bar named the search while it ran.
    QVERIFY(!shown.isEmpty());
    QVERIFY2(shown.first().startsWith(QStringLiteral("search 1, ")), qPrintable(shown.first()));

    const QString sequence = sequenceOf(order);
    auto *verdict = part<QLabel>(tool, "Verdict");
    QVERIFY2(verdict->text().startsWith(QStringLiteral("Sure: the wheel order is ") + sequence),
             qPrintable(verdict->text()));
    QCOMPARE(part<QLineEdit>(tool, "BestOrder")->text(), sequence);
    const QStringList lines = part<QPlainTextEdit>(tool, "ClearText")->toPlainText().split(u'\n');
    QCOMPARE(lines.size(), 8);
    QCOMPARE(lines[0], QStringLiteral("THEHARBOURMASTERKEPTTHEL"));
    QVERIFY(part<QListWidget>(tool, "RunnersUp")->count() > 0);
    QVERIFY(part<QPushButton>(tool, "Start")->isEnabled());

    // Use This Order: the main window's wheel order, and the text read in
    // the long message window under it.
    auto *use = part<QPushButton>(tool, "UseOrder");
    QVERIFY(use->isEnabled());
    QCOMPARE(QApplication::focusWidget(), use);
    QTest::keyClick(use, Qt::Key_Return);
    QCOMPARE(window->CylinderSequence()->text(), sequence);
    LongMessageWindow *reader = LongMessageWindow::existing();
    QVERIFY(reader);
    QSignalSpy read(reader, &LongMessageWindow::finished);
    QVERIFY(read.count() == 1 || read.wait(60000));
    QCOMPARE(reader->findChild<QTabWidget *>(QStringLiteral("Modes"))->currentWidget(),
             static_cast<QWidget *>(reader->decipherPage()));
    QCOMPARE(reader->findChild<QPlainTextEdit *>(QStringLiteral("CipherInput"))->toPlainText(), cipher);
    QString clear = reader->findChild<QPlainTextEdit *>(QStringLiteral("ClearText"))->toPlainText();
    QVERIFY2(clear.remove(u' ').remove(u'\n').startsWith(QStringLiteral("THEHARBOURMASTERKEPTTHELEDGER")),
             qPrintable(clear));
    reader->close();

    // A message solved in the main window meanwhile and kept: the order
    // stays, and the window says it was not set.
    QTest::keyClicks(window->MyNote(), QStringLiteral("hello"));
    QTest::keyClick(window->MyNote(), Qt::Key_Return);
    const QString kept = window->CylinderSequence()->text();
    recorder->confirmAnswer = false;
    QTest::mouseClick(use, Qt::LeftButton);
    QCOMPARE(recorder->questions.size(), 1);
    QCOMPARE(window->CylinderSequence()->text(), kept);
    QVERIFY2(verdict->text().startsWith(QStringLiteral("The wheel order was not set")),
             qPrintable(verdict->text()));
    QVERIFY(!LongMessageWindow::existing());
    tool->close();
}

void TestBreakWindow::cancelStopsTheSearchAtOnce() {
    BreakWindow *tool = openBreak();
    QVERIFY(tool);
    // Random letters are never sure: the search would run the hour allowed.
    part<QSpinBox>(tool, "Seconds")->setValue(3600);
    part<QPlainTextEdit>(tool, "CipherInput")->setPlainText(randomLetters(4 * 24, 11));
    QSignalSpy concluded(tool, &BreakWindow::concluded);
    QTest::mouseClick(part<QPushButton>(tool, "Start"), Qt::LeftButton);
    QVERIFY(tool->isRunning());
    // Stopped once the search has reported, so that there is something to stop.
    QSignalSpy reported(tool->findChild<BreakJob *>(), &BreakJob::progressed);
    QVERIFY(reported.wait(60000));
    QTest::keyClick(tool, Qt::Key_Escape);
    // Taken at once, the window still open.
    QCOMPARE(part<QLabel>(tool, "Verdict")->text(), QStringLiteral("Stopping…"));
    QVERIFY(!part<QPushButton>(tool, "Cancel")->isEnabled());
    QVERIFY(tool->isVisible());
    QVERIFY(concluded.wait(30000));
    const QString verdict = part<QLabel>(tool, "Verdict")->text();
    QVERIFY2(verdict.startsWith(QStringLiteral("Nothing found")) ||
                 (verdict.startsWith(QStringLiteral("Not sure")) &&
                  verdict.contains(QStringLiteral("stopped after"))),
             qPrintable(verdict));
    QVERIFY(!tool->isRunning());
    QVERIFY(part<QPushButton>(tool, "Start")->isEnabled());
    // Escape with nothing running closes the window.
    QTest::keyClick(tool, Qt::Key_Escape);
    QTRY_VERIFY(!BreakWindow::existing());
}

void TestBreakWindow::refusesInput_data() {
    QTest::addColumn<QString>("cipher");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("verdict");
    const QString two = randomLetters(48, 2);
    QTest::newRow("nothing")
        << QString() << QString()
        << "Not started: No letters yet: paste the cipher text, two or more blocks of 24 letters.";
    QTest::newRow("too few for a block")
        << randomLetters(10, 1) << QString()
        << "Not started: 10 letters: 14 letters missing for 1 whole block of 24.";
    QTest::newRow("one block") << randomLetters(24, 1) << QString()
                               << "Not started: 24 letters, 1 block of 24: two or more blocks are needed.";
    QTest::newRow("not whole blocks, in groups")
        << QString::fromStdString(groupsOfFive(randomLetters(50, 1).toStdString())) << QString()
        << "Not started: 50 letters: 22 letters missing for 3 whole blocks of 24, or 2 extra over 2 blocks.";
    QTest::newRow("a place beyond the block") << two << "DEAR@1:30"
                                              << "Not started: probable word DEAR@1:30: the place is "
                                                 "BLOCK:PLACE, a block from 1 and a place from 1 "
                                                 "to 24.";
    QTest::newRow("a word with a digit") << two << "ATTACK, DE4R"
                                         << "Not started: probable word \"DE4R\": letters A-Z only.";
    QTest::newRow("a word beyond the message")
        << two << "ATTACK@2:22"
        << "Not started: probable word \"ATTACK\" does not fit at letter 46 of 48.";
}

void TestBreakWindow::refusesInput() {
    QFETCH(QString, cipher);
    QFETCH(QString, words);
    QFETCH(QString, verdict);
    BreakWindow *tool = openBreak();
    QVERIFY(tool);
    part<QPlainTextEdit>(tool, "CipherInput")->setPlainText(cipher);
    QTest::keyClicks(part<QLineEdit>(tool, "ProbableWords"), words);
    QSignalSpy concluded(tool, &BreakWindow::concluded);
    // Return in the words field starts, as the window's default button.
    QTest::keyClick(part<QLineEdit>(tool, "ProbableWords"), Qt::Key_Return);
    QVERIFY(concluded.count() == 1 || concluded.wait(30000));
    QCOMPARE(part<QLabel>(tool, "Verdict")->text(), verdict);
    QVERIFY(part<QLineEdit>(tool, "BestOrder")->text().isEmpty());
    QVERIFY(!part<QPushButton>(tool, "UseOrder")->isEnabled());
    QVERIFY(!tool->isRunning());
    tool->close();
}

void TestBreakWindow::orderHandedOverWhileAMessageIsInProgress_data() {
    QTest::addColumn<bool>("solved");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("questions");
    QTest::newRow("typed, not solved: as a drag") << false << false << true << 0;
    QTest::newRow("solved, kept") << true << false << false << 1;
    QTest::newRow("solved, given up") << true << true << true << 1;
}

void TestBreakWindow::orderHandedOverWhileAMessageIsInProgress() {
    QFETCH(bool, solved);
    QFETCH(bool, answer);
    QFETCH(bool, taken);
    QFETCH(int, questions);
    QTest::keyClicks(window->MyNote(), QStringLiteral("hello"));
    if (solved)
        QTest::keyClick(window->MyNote(), Qt::Key_Return);
    const QString before = window->CylinderSequence()->text();
    const WheelOrder order = test::shuffledOrder(19);
    recorder->confirmAnswer = answer;
    QCOMPARE(App::useWheelOrder(order), taken);
    QCOMPARE(recorder->questions.size(), questions);
    QCOMPARE(window->CylinderSequence()->text(), taken ? sequenceOf(order) : before);
    QVERIFY(window->MyNote()->text().startsWith(solved ? QStringLiteral("HELLO") : QStringLiteral("hello")));
    // A message given up is open to Solve again, under the new order.
    QCOMPARE(window->Solve()->isEnabled(), !solved || taken);
}

QTEST_MAIN(TestBreakWindow)
#include "test_breakwindow.moc"
