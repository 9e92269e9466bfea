// Tools > Break... through real events: a cipher text pasted, the search
// started, its progress and verdict, Use This Order setting the main
// window's wheel order and reading the text in the long message window;
// Cancel, the input it refuses, and the order handed over while a message
// is in progress.
#include "analysis/cylinder.h"
#include "analysis/longmessage.h"
#include "engine/randomgenerator.h"
#include "keys/fingerprint.h"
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
    void leadAgreesWithTheNextBest();
    void resultMarkedOnceTheTextOrWheelsChange_data();
    void resultMarkedOnceTheTextOrWheelsChange();
    void closedAndReopenedKeepsItsWork_data();
    void closedAndReopenedKeepsItsWork();
    void knownPlacesKeptInTheOrder_data();
    void knownPlacesKeptInTheOrder();
    void breaksADaysMessagesTogether();
    void refusesInput_data();
    void refusesInput();
    void orderHandedOverWhileAMessageIsInProgress_data();
    void orderHandedOverWhileAMessageIsInProgress();

  private:
    BreakWindow *openBreak();
    // Pastes `cipher` into the window's field and breaks it; false when no
    // verdict came.
    bool breakText(BreakWindow *tool, const QString &cipher);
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
    // The wheel set and language a test chose go with it.
    App::setLanguages({});
    App::changeWheelSet(WheelSet::standard(), QStringLiteral("standard"));
    TORVANE_STOP_PROGRAM();
    machine().setWheelSet(WheelSet::standard());
}

bool TestBreakWindow::breakText(BreakWindow *tool, const QString &cipher) {
    auto *input = part<QPlainTextEdit>(tool, "CipherInput");
    QApplication::clipboard()->setText(cipher);
    input->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
    QSignalSpy concluded(tool, &BreakWindow::concluded);
    QTest::keyClick(input, Qt::Key_Return, Qt::ControlModifier);
    return concluded.wait(120000) || concluded.count() == 1;
}

BreakWindow *TestBreakWindow::openBreak() {
    QTest::keyClick(window->MyNote(), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    BreakWindow *tool = BreakWindow::existing();
    return tool && QTest::qWaitForWindowExposed(tool) ? tool : nullptr;
}

void TestBreakWindow::breaksPastedTextAndUsesTheOrder_data() {
    QTest::addColumn<QString>("set");       // standard, own or M-94
    QTest::addColumn<QString>("counted");   // what the window says of the letters
    QTest::addColumn<QString>("firstLine"); // of the clear text, a block to a line
    QTest::newRow("standard wheels") << "standard"
                                     << "192 letters, 8 blocks of 24."
                                     << "THEHARBOURMASTERKEPTTHEL";
    QTest::newRow("wheels of the user's own") << "own"
                                              << "192 letters, 8 blocks of 24."
                                              << "THEHARBOURMASTERKEPTTHEL";
    // Blocks of 25, as long as the M-94 has discs.
    QTest::newRow("the M-94") << "M-94"
                              << "200 letters, 8 blocks of 25."
                              << "THEHARBOURMASTERKEPTTHELE";
}

void TestBreakWindow::breaksPastedTextAndUsesTheOrder() {
    QFETCH(QString, set);
    QFETCH(QString, counted);
    QFETCH(QString, firstLine);
    const bool ownSet = set == u"own";
    const WheelSet wheels = ownSet           ? test::ownSet(41)
                            : set == u"M-94" ? WheelSet::m94()
                                             : WheelSet::standard();
    if (set != u"standard")
        QVERIFY(App::changeWheelSet(wheels, set));
    const WheelOrder order = test::shuffledOrder(ownSet ? 7 : 3, wheels.count());
    const QString cipher = sentCipher(order, wheels, 5);

    BreakWindow *tool = openBreak();
    QVERIFY(tool);
    auto *input = part<QPlainTextEdit>(tool, "CipherInput");
    QCOMPARE(QApplication::focusWidget(), input);
    QApplication::clipboard()->setText(cipher);
    QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(input->toPlainText(), cipher);
    QCOMPARE(part<QLabel>(tool, "LetterCount")->text(), counted);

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
    QVERIFY2(shown.first().contains(QStringLiteral(" of %1 wheels placed").arg(wheels.count())),
             qPrintable(shown.first()));

    const QString sequence = sequenceOf(order);
    auto *verdict = part<QLabel>(tool, "Verdict");
    QVERIFY2(verdict->text().startsWith(QStringLiteral("Sure: the wheel order is ") + sequence),
             qPrintable(verdict->text()));
    QCOMPARE(part<QLineEdit>(tool, "BestOrder")->text(), sequence);
    // Every text that reports the result says what the result holds: how
    // well it reads, the wheels it was found with, and a lead that is the
    // first runner-up's distance, to the tenth of a bit.
    const BreakResult *result = tool->result();
    QVERIFY(result && result->sure);
    QCOMPARE(part<QLabel>(tool, "BestScore")->text(),
             QStringLiteral("%1 bits a letter as English").arg(result->bitsPerLetter, 0, 'f', 2));
    QCOMPARE(part<QLabel>(tool, "WheelSetInUse")->text(),
             QStringLiteral("Wheel set: %1, fingerprint %2")
                 .arg(set, QString::fromStdString(wheelSetFingerprint(wheels))));
    const QString behind =
        part<QListWidget>(tool, "RunnersUp")->item(0)->text().section(u' ', 0, 0, QString::SectionSkipEmpty);
    QVERIFY2(verdict->text().contains(QStringLiteral("leads the next order found by %1 bits").arg(behind)),
             qPrintable(verdict->text() + u'|' + behind));
    QVERIFY2(
        verdict->text().contains(QStringLiteral("(%1 bits a letter)").arg(result->bitsPerLetter, 0, 'f', 2)),
        qPrintable(verdict->text()));
    // Ended sure, however soon: the bar is full.
    QCOMPARE(progress->value(), progress->maximum());
    const QStringList lines = part<QPlainTextEdit>(tool, "ClearText")->toPlainText().split(u'\n');
    QCOMPARE(lines.size(), 8);
    QCOMPARE(lines[0], firstLine);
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
                  verdict.contains(QStringLiteral("stopped after")) &&
                  verdict.contains(QStringLiteral("More time, a probable word or one row for all blocks"))),
             qPrintable(verdict));
    // Found nothing sure: the wheels and languages it searched with, which
    // may not be the sender's.
    QVERIFY2(verdict.endsWith(QStringLiteral(
                 " Searched with the wheel set standard, fingerprint 89c4 2551 d1cc ca66, reading English, "
                 "German, French, Spanish or Italian: the message may have been made with another wheel set, "
                 "or be in another language.")),
             qPrintable(verdict));
    // Stopped, the bar stays where the search stopped.
    auto *progress = part<QProgressBar>(tool, "Progress");
    QVERIFY(progress->value() < progress->maximum());
    QVERIFY(!tool->isRunning());
    QVERIFY(part<QPushButton>(tool, "Start")->isEnabled());
    // Escape with nothing running closes the window.
    QTest::keyClick(tool, Qt::Key_Escape);
    QTRY_VERIFY(!BreakWindow::existing());
}

// The lead the verdict says and the first runner-up's "behind" come from
// the same numbers: scores a few cost steps apart whose lead, as the search
// reckons it, rounds the other way than their difference.
void TestBreakWindow::leadAgreesWithTheNextBest() {
    const double base = 96 * 4.7;
    auto day = std::make_shared<DayBreak>();
    BreakResult *stopped = &day->result;
    stopped->found = true;
    stopped->order = test::shuffledOrder(3);
    stopped->clearText = std::string(96, 'E');
    stopped->score = base - 1 * 0.05;
    stopped->bitsPerLetter = stopped->score / 96;
    stopped->margin = 3 * 0.05;
    stopped->runnersUp = {ScoredOrder{test::shuffledOrder(4), base - 4 * 0.05}};
    stopped->cancelled = true;
    stopped->seconds = 6.7;
    stopped->attempts = 2;
    QVERIFY(QString::number(stopped->score - stopped->runnersUp[0].score, 'f', 1) !=
            QString::number(stopped->margin, 'f', 1));

    BreakWindow *tool = openBreak();
    QVERIFY(tool);
    part<QSpinBox>(tool, "Seconds")->setValue(3600);
    part<QPlainTextEdit>(tool, "CipherInput")->setPlainText(randomLetters(4 * 24, 13));
    QTest::mouseClick(part<QPushButton>(tool, "Start"), Qt::LeftButton);
    QVERIFY(tool->isRunning());
    // The search stopped after 6.7 s, as the job reports it.
    emit tool->findChild<BreakJob *>()->finished(day);
    const QString behind =
        part<QListWidget>(tool, "RunnersUp")->item(0)->text().section(u' ', 0, 0, QString::SectionSkipEmpty);
    const QString verdict = part<QLabel>(tool, "Verdict")->text();
    QVERIFY2(verdict.contains(QStringLiteral("leads the next by %1 bits").arg(behind)),
             qPrintable(verdict + u'|' + behind));
    QVERIFY2(verdict.contains(QStringLiteral("stopped after 6.7 s")), qPrintable(verdict));
    tool->close();
}

void TestBreakWindow::resultMarkedOnceTheTextOrWheelsChange_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("marked"); // the result greyed and not to be used
    QTest::newRow("another text pasted") << "paste" << true;
    QTest::newRow("another text pasted, then undone") << "paste, undo" << false;
    QTest::newRow("blanks between the groups changed") << "blanks" << false;
    QTest::newRow("another wheel set") << "set" << true;
    QTest::newRow("another wheel set, then back") << "set, back" << false;
    QTest::newRow("another language") << "language" << false;
}

// A result stays for the text and wheels it was found for: after another
// paste or another wheel set it is greyed and Use This Order disabled, and
// the verdict says whose it is; back to them, it is the result again.
void TestBreakWindow::resultMarkedOnceTheTextOrWheelsChange() {
    QFETCH(QString, change);
    QFETCH(bool, marked);
    const QString cipher = sentCipher(test::shuffledOrder(3), WheelSet::standard(), 5);
    BreakWindow *tool = openBreak();
    QVERIFY(tool);
    QVERIFY(breakText(tool, cipher));
    QVERIFY(tool->result() && tool->result()->sure);
    auto *verdict = part<QLabel>(tool, "Verdict");
    const QString found = verdict->text();
    auto *input = part<QPlainTextEdit>(tool, "CipherInput");
    if (change.startsWith(QLatin1String("paste"))) {
        QApplication::clipboard()->setText(sentCipher(test::shuffledOrder(4), WheelSet::standard(), 6));
        QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
        if (change.endsWith(QLatin1String("undo")))
            QTest::keyClick(input, Qt::Key_Z, Qt::ControlModifier);
    } else if (change == QLatin1String("blanks")) {
        input->setPlainText(QString(cipher).remove(u' '));
    } else if (change.startsWith(QLatin1String("set"))) {
        QVERIFY(App::changeWheelSet(test::ownSet(41), QStringLiteral("club.txt")));
        if (change.endsWith(QLatin1String("back")))
            QVERIFY(App::changeWheelSet(WheelSet::standard(), QStringLiteral("standard")));
    } else {
        App::setLanguages(Language::German);
    }
    for (const char *name : {"BestOrder", "BestScore", "ClearText", "RunnersUp"})
        QVERIFY2(part<QWidget>(tool, name)->isEnabled() == !marked, name);
    QCOMPARE(part<QPushButton>(tool, "UseOrder")->isEnabled(), !marked);
    // Marked, not thrown away: the result is all there, and so is its verdict.
    QCOMPARE(part<QLineEdit>(tool, "BestOrder")->text(), sequenceOf(test::shuffledOrder(3)));
    QVERIFY2(verdict->text().endsWith(found), qPrintable(verdict->text()));
    if (change == QLatin1String("paste"))
        QVERIFY2(verdict->text().startsWith(QStringLiteral("Found for the cipher text as it was before")),
                 qPrintable(verdict->text()));
    else if (change == QLatin1String("set"))
        QVERIFY2(
            verdict->text().startsWith(QStringLiteral("Found with the wheel set standard, fingerprint 89c4 "
                                                      "2551 d1cc ca66, not the one now in use")),
            qPrintable(verdict->text()));
    else if (change == QLatin1String("language"))
        QVERIFY2(
            verdict->text().startsWith(QStringLiteral("Searched reading English, German, French, Spanish "
                                                      "or Italian; rows are read in German now")),
            qPrintable(verdict->text()));
    else
        QCOMPARE(verdict->text(), found);

    // Started again, the window works with what is there now; while it
    // runs, the order of the last result cannot be used. Stopped at once,
    // what it found so far is the result.
    QSignalSpy concluded(tool, &BreakWindow::concluded);
    QTest::mouseClick(part<QPushButton>(tool, "Start"), Qt::LeftButton);
    QVERIFY(!part<QPushButton>(tool, "UseOrder")->isEnabled());
    QVERIFY(!part<QPushButton>(tool, "Start")->isEnabled());
    QTest::mouseClick(part<QPushButton>(tool, "Cancel"), Qt::LeftButton);
    QVERIFY(concluded.wait(60000) || concluded.count() == 1);
    for (const char *name : {"BestOrder", "BestScore", "ClearText", "RunnersUp"})
        QVERIFY2(part<QWidget>(tool, name)->isEnabled(), name);
    tool->close();
}

void TestBreakWindow::closedAndReopenedKeepsItsWork_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("searching"); // closed while the search runs
    QTest::newRow("Ctrl+W") << "Ctrl+W" << false;
    QTest::newRow("Escape") << "Escape" << false;
    QTest::newRow("close box") << "close box" << false;
    QTest::newRow("close box while searching") << "close box" << true;
}

// Closed however, the window comes back from the menu with the cipher text,
// the probable words and what the search found. Closed while searching, the
// search stops and what it found so far is there.
void TestBreakWindow::closedAndReopenedKeepsItsWork() {
    QFETCH(QString, how);
    QFETCH(bool, searching);
    BreakWindow *tool = openBreak();
    QVERIFY(tool);
    const QString cipher =
        searching ? randomLetters(4 * 24, 12) : sentCipher(test::shuffledOrder(3), WheelSet::standard(), 5);
    QTest::keyClicks(part<QLineEdit>(tool, "ProbableWords"),
                     searching ? QString() : QStringLiteral("HARBOUR"));
    QSignalSpy concluded(tool, &BreakWindow::concluded);
    if (searching) {
        part<QSpinBox>(tool, "Seconds")->setValue(3600);
        part<QPlainTextEdit>(tool, "CipherInput")->setPlainText(cipher);
        QTest::mouseClick(part<QPushButton>(tool, "Start"), Qt::LeftButton);
        QSignalSpy reported(tool->findChild<BreakJob *>(), &BreakJob::progressed);
        QVERIFY(reported.wait(60000));
    } else {
        QVERIFY(breakText(tool, cipher));
    }
    const QString verdict = part<QLabel>(tool, "Verdict")->text();
    QWidget *focused = QApplication::focusWidget();
    if (how == QLatin1String("Ctrl+W"))
        QTest::keyClick(focused, Qt::Key_W, Qt::ControlModifier);
    else if (how == QLatin1String("Escape"))
        QTest::keyClick(focused, Qt::Key_Escape);
    else
        tool->close();
    QTRY_VERIFY(!BreakWindow::existing());
    if (searching) {
        // Stopped, and concluded while closed.
        QVERIFY(concluded.wait(30000));
        QVERIFY(!tool->isRunning());
    }
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(openBreak(), tool);
    QCOMPARE(part<QPlainTextEdit>(tool, "CipherInput")->toPlainText(), cipher);
    if (searching) {
        const QString stopped = part<QLabel>(tool, "Verdict")->text();
        QVERIFY2(stopped.startsWith(QStringLiteral("Nothing found")) ||
                     stopped.contains(QStringLiteral("stopped after")),
                 qPrintable(stopped));
        QVERIFY(part<QPushButton>(tool, "Start")->isEnabled());
    } else {
        QCOMPARE(part<QLineEdit>(tool, "ProbableWords")->text(), QStringLiteral("HARBOUR"));
        QCOMPARE(part<QLabel>(tool, "Verdict")->text(), verdict);
        QCOMPARE(part<QLineEdit>(tool, "BestOrder")->text(), sequenceOf(test::shuffledOrder(3)));
        QVERIFY(part<QPushButton>(tool, "UseOrder")->isEnabled());
    }
    tool->close();
}

void TestBreakWindow::knownPlacesKeptInTheOrder_data() {
    QTest::addColumn<QList<int>>("places");   // wheels at these places (from 1) are said to be known
    QTest::addColumn<QList<int>>("wheelsAt"); // known to be the wheel the message's order has at these places
    QTest::addColumn<QString>("verdict");     // how it starts
    QTest::newRow("true places") << QList<int>{5, 20} << QList<int>{5, 20} << "Sure: the wheel order is ";
    QTest::newRow("a wheel at the place of another")
        << QList<int>{3} << QList<int>{17}
        << "Nothing found: no wheel order that reads well keeps the known places";
}

// The field's pairs are what the search keeps: true ones give the order,
// sure; a wheel put where the message's order has another is found out.
void TestBreakWindow::knownPlacesKeptInTheOrder() {
    QFETCH(QList<int>, places);
    QFETCH(QList<int>, wheelsAt);
    QFETCH(QString, verdict);
    const WheelOrder order = test::shuffledOrder(3);
    BreakWindow *tool = openBreak();
    QVERIFY(tool);
    QStringList pairs;
    for (qsizetype i = 0; i < places.size(); ++i)
        pairs << QStringLiteral("%1:%2").arg(places[i]).arg(order[std::size_t(wheelsAt[i] - 1)]);
    QTest::keyClicks(part<QLineEdit>(tool, "KnownPlaces"), pairs.join(QStringLiteral(", ")));
    QVERIFY(breakText(tool, sentCipher(order, WheelSet::standard(), 5)));
    auto *shown = part<QLabel>(tool, "Verdict");
    QVERIFY2(shown->text().startsWith(verdict), qPrintable(shown->text()));
    if (places == wheelsAt) {
        QCOMPARE(part<QLineEdit>(tool, "BestOrder")->text(), sequenceOf(order));
    } else {
        QVERIFY(part<QLineEdit>(tool, "BestOrder")->text().isEmpty());
        QVERIFY(!part<QPushButton>(tool, "UseOrder")->isEnabled());
    }
    tool->close();
}

void TestBreakWindow::refusesInput_data() {
    QTest::addColumn<QString>("cipher");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("places");
    QTest::addColumn<QString>("verdict");
    const QString two = randomLetters(48, 2);
    QTest::newRow("nothing")
        << QString() << QString() << QString()
        << "Not started: No letters yet: paste the cipher text, two or more blocks of 24 letters.";
    QTest::newRow("too few for a block")
        << randomLetters(10, 1) << QString() << QString()
        << "Not started: 10 letters: 14 letters missing for 1 whole block of 24.";
    QTest::newRow("one block") << randomLetters(24, 1) << QString() << QString()
                               << "Not started: 24 letters, 1 block of 24: two or more blocks are needed.";
    QTest::newRow("not whole blocks, in groups")
        << QString::fromStdString(groupsOfFive(randomLetters(50, 1).toStdString())) << QString() << QString()
        << "Not started: 50 letters: 22 letters missing for 3 whole blocks of 24, or 2 extra over 2 blocks.";
    QTest::newRow("a place beyond the block") << two << "DEAR@1:30" << QString()
                                              << "Not started: probable word DEAR@1:30: the place is "
                                                 "BLOCK:PLACE, a block from 1 and a place from 1 "
                                                 "to 24.";
    QTest::newRow("a word with a digit")
        << two << "ATTACK, DE4R" << QString() << "Not started: probable word \"DE4R\": letters A-Z only.";
    QTest::newRow("a word beyond the message")
        << two << "ATTACK@2:22" << QString()
        << "Not started: probable word \"ATTACK\" does not fit at letter 46 of 48.";
    QTest::newRow("a known place not a pair")
        << two << QString() << "3:17 9-2"
        << "Not started: known place \"9-2\" is not PLACE:WHEEL (for example 3:17).";
    QTest::newRow("a known wheel at two places")
        << two << "ATTACK"
        << "3:17, 9:17"
        << "Not started: known places 3:17 and 9:17 put wheel 17 at two places.";
    QTest::newRow("a known place beyond the spindle")
        << two << QString() << "25:1"
        << "Not started: known place 25:1: the place must be 1 to 24.";
    // Several messages pasted with an empty line between them: each must be
    // whole blocks, though together they are.
    QTest::newRow("the second message not whole blocks")
        << two + "\n\n" + randomLetters(30, 3) + "\n\n" + randomLetters(18, 4) << QString() << QString()
        << "Not started: Message 2: 30 letters: 18 letters missing for 2 whole blocks of 24, or 6 extra over "
           "1 block.";
}

// Three messages under one order, pasted with an empty line between them:
// counted each, broken together, and shown each apart with its fill after a
// blank.
void TestBreakWindow::breaksADaysMessagesTogether() {
    const char *const texts[] = {
        "The convoy leaves the northern harbour at dawn tomorrow",
        "Send two more crates of rifles and the doctor with the next train",
        "Bridge at the river is down so the column will march by the hills",
    };
    const WheelOrder order = test::shuffledOrder(23);
    QStringList ciphers;
    for (std::uint64_t m = 0; m < 3; ++m) {
        RandomGenerator random(30 + m);
        ciphers << QString::fromStdString(groupsOfFive(encipherMessage(order, texts[m], random).cipher));
    }
    BreakWindow *tool = openBreak();
    QVERIFY(tool);
    App::setLanguages(Language::English);
    QVERIFY(breakText(tool, ciphers.join(QStringLiteral("\n\n"))));
    QCOMPARE(part<QLabel>(tool, "LetterCount")->text(),
             QStringLiteral("3 messages of 2, 3 and 3 blocks of 24, 8 blocks in all."));
    const QString verdict = part<QLabel>(tool, "Verdict")->text();
    QVERIFY2(verdict.startsWith(QStringLiteral("Sure: the wheel order is ") + sequenceOf(order)), qPrintable(verdict));
    const QStringList shown = part<QPlainTextEdit>(tool, "ClearText")->toPlainText().split(QStringLiteral("\n\n"));
    QCOMPARE(shown.size(), 3);
    for (int m = 0; m < 3; ++m) {
        // A block to a line, the message's letters, then its fill after a blank.
        QCOMPARE(std::size_t(shown[m].count(u'\n') + 1), lettersOf(ciphers[m].toStdString()).size() / 24);
        QString read = shown[m];
        read.remove(u'\n');
        const QString message = QString::fromStdString(lettersOf(texts[m]));
        QVERIFY2(read.startsWith(message + u' '), qPrintable(read));
    }
    // Joined into one message, the text is another than the one broken.
    auto *input = part<QPlainTextEdit>(tool, "CipherInput");
    input->setPlainText(ciphers.join(u'\n'));
    QVERIFY(!part<QPushButton>(tool, "UseOrder")->isEnabled());
    tool->close();
}

void TestBreakWindow::refusesInput() {
    QFETCH(QString, cipher);
    QFETCH(QString, words);
    QFETCH(QString, places);
    QFETCH(QString, verdict);
    BreakWindow *tool = openBreak();
    QVERIFY(tool);
    part<QPlainTextEdit>(tool, "CipherInput")->setPlainText(cipher);
    QTest::keyClicks(part<QLineEdit>(tool, "ProbableWords"), words);
    QTest::keyClicks(part<QLineEdit>(tool, "KnownPlaces"), places);
    QSignalSpy concluded(tool, &BreakWindow::concluded);
    // Return in the words field starts, as the window's default button.
    QTest::keyClick(part<QLineEdit>(tool, "ProbableWords"), Qt::Key_Return);
    QVERIFY(concluded.count() == 1 || concluded.wait(30000));
    QCOMPARE(part<QLabel>(tool, "Verdict")->text(), verdict);
    // The field at fault has the keyboard, to be put right.
    if (!places.isEmpty())
        QCOMPARE(QApplication::focusWidget(), part<QLineEdit>(tool, "KnownPlaces"));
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
