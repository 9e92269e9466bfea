/*
 * Drives the running program through real key and mouse events to check that the wheel set chosen
 * in the wheel-set window reaches the main window, its dialogs, the stored set file and the tools
 * windows. Each slot starts from init's fresh program with the standard set and no stored set
 * file, and cleanup stops the program, puts the standard set back and removes that file and the
 * temporary directory. The helpers openWindow, openSet, click and typeAndSolve stand between the
 * slots and the windows. openSet writes a set's canonical text into the temporary directory and
 * leaves that path on the recorder before pressing Open..., which serves as the answer the file
 * dialog gets. The recorder also holds the answers to save, confirm and print questions and
 * collects the messages and questions shown, which slots then compare; some slots stop and reopen
 * the program to see what it remembers.
 */
#include "analysis/cylinder.h"
#include "engine/wheelsetreader.h"
#include "keys/fingerprint.h"
#include "keys/wheelsetmaker.h"
#include "prefs/prefmodule.h"
#include "prefs/wheelsetstore.h"
#include "tests/print/pdftext.h"
#include "tests/support/commandline.h"
#include "tests/support/runningprogram.h"
#include "tests/support/sandbox.h"
#include "ui/main/machine.h"
#include "ui/main/machinecylinder.h"
#include "ui/main/window1.h"
#include "ui/tools/breakwindow.h"
#include "ui/tools/cylinderwindow.h"
#include "ui/tools/longmessagewindow.h"
#include "ui/tools/passphrasedialog.h"
#include "ui/tools/passphrasework.h"
#include "ui/tools/wheelorderdialog.h"
#include "ui/tools/wheelsetwindow.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <map>

using namespace torvane;
using test::listRows;
using test::PdfText;
using test::PdfWord;

namespace {

// Sets of our own, made from fixed seeds so that every run sees the same wheels.
WheelSet seededSet(unsigned char seed, int count = 24) {
    // Zero-filled, then every byte set to the seed, so seed 7 always gives the same set of `count`
    // wheels; the default of 24 is the count the New Set spin box starts at.
    WheelSetSeed bytes{};
    bytes.fill(seed);
    return wheelSetFromSeed(bytes, count);
}

// As a QString so it compares directly with the Fingerprint field's text.
QString fingerprintOf(const WheelSet &set) {
    return QString::fromStdString(wheelSetFingerprint(set));
}

// A passphrase with the fingerprint and first wheel its 24-wheel set must have; the 25-wheel slot
// expects the same first wheel but a different fingerprint.
const QString VectorPhrase = QStringLiteral("correct horse battery staple");
const QString VectorFingerprint = QStringLiteral("4ff6 c7f3 aeec 6552");
const QString VectorWheel1 = QStringLiteral("LOBJFNIYGEZQSPXRMCTHADUVKW");

// A file that cannot be opened reads as empty, so a missing stored set file and an empty one
// compare equal.
QByteArray fileText(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Key events for each character, those QTest::keyClicks has no key for too.
void typeText(QWidget *field, const QString &text) {
    // Each character goes as its own text with Qt::Key_unknown, which carries letters such as ä
    // that have no key code; sendEvent delivers both events straight to `field`, whatever has the
    // focus.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QApplication::sendEvent(field, &release);
    }
}

// True only when the file opens and every byte is written; a short write counts as a failure.
bool writeFile(const QString &path, const QByteArray &text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace

// Privately inherits the running-program support, which gives the slots `window`, `recorder`,
// machine() and the start and stop calls; QtTest runs each slot after its _data slot, once per
// row.
class TestWheelSet : public QObject, private test::RunningProgram {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void solveAndArrowsUseTheChosenSet();
    void newRandomAndUseStandard();
    void randomSetNeverSavedIsOfferedToBeSaved_data();
    void randomSetNeverSavedIsOfferedToBeSaved();
    void setThatExistsElsewhereIsReplacedWithoutAsking_data();
    void setThatExistsElsewhereIsReplacedWithoutAsking();
    void closedWindowShowsTheSetInUse();
    void badFileRefusedAndNothingChanges_data();
    void badFileRefusedAndNothingChanges();
    void asksFirstWhenAMessageIsInProgress_data();
    void asksFirstWhenAMessageIsInProgress();
    void savedSetOpensAsTheSameSet();
    void stripsPrintFromTheWindow();
    void rememberedAcrossARestart();
    void refusedPassphrases_data();
    void refusedPassphrases();
    void passphraseMakesTheSetOffTheGuiThread();
    void keyWordGivesTheOrder();
    void keyWordWithoutLettersRefused();
    void keysCloseTheWindow_data();
    void keysCloseTheWindow();
    void m94ChosenAndRememberedAcrossARestart();
    void newSetOfTheWheelsAskedFor_data();
    void newSetOfTheWheelsAskedFor();
    void passphraseSetOfTheWheelsAskedFor();
    void keyWordRepeatedToTheSetsWheels();
    void toolsWindowsWorkOnRowsOfTheSetsWheels();
    void toolsWindowsFitASmallScreenWithTheMostWheels();

  private:
    // Returns null when either the main window or the opened wheel-set window fails to become
    // active.
    WheelSetWindow *openWindow();
    // Writes `set` to a file and opens it through the window's Open...
    QString openSet(WheelSetWindow *setWindow, const WheelSet &set, const QString &fileName);
    void click(WheelSetWindow *setWindow, const char *button);
    void typeAndSolve(const QString &message);

    // Made anew in init and reset in cleanup, which deletes every file a test wrote into it.
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestWheelSet::init() {
    // Made before the program starts so that helpers can write into it from the first step.
    dir_ = std::make_unique<QTemporaryDir>();
    // Every test starts from a fresh program with the standard set.
    QFile::remove(wheelSetStore::filePath());
    // The machine outlives a program restart, so it is reset before startProgram; the restart
    // slots rely on the same reset to show that a set afterwards comes from the stored file.
    machine().setWheelSet(WheelSet::standard());
    // A failure here fails the slot before its body runs.
    QVERIFY(startProgram());
}

void TestWheelSet::cleanup() {
    // The program is stopped first and the set and file reset after, leaving the next init the
    // same state as the first one.
    TORVANE_STOP_PROGRAM();
    machine().setWheelSet(WheelSet::standard());
    QFile::remove(wheelSetStore::filePath());
    dir_.reset();
}

WheelSetWindow *TestWheelSet::openWindow() {
    // The menu's keys reach the main window while it is the active one.
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return nullptr;
    // Ctrl+Shift+E on the message field opens the wheel-set window.
    QTest::keyClick(window->MyNote(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    // Null when the key opened no window.
    WheelSetWindow *setWindow = WheelSetWindow::existing();
    if (setWindow && !QTest::qWaitForWindowActive(setWindow))
        return nullptr;
    return setWindow;
}

void TestWheelSet::click(WheelSetWindow *setWindow, const char *button) {
    // Looked up by object name; a failed QVERIFY2 returns from this helper only, so the failure is
    // recorded but the calling slot goes on.
    auto *pushButton = setWindow->findChild<QPushButton *>(QLatin1String(button));
    QVERIFY2(pushButton, button);
    QTest::mouseClick(pushButton, Qt::LeftButton);
}

// Returns the written path, or an empty string without pressing Open... when the file cannot be
// written.
QString TestWheelSet::openSet(WheelSetWindow *setWindow, const WheelSet &set, const QString &fileName) {
    const QString path = dir_->filePath(fileName);
    const std::string text = set.canonicalText();
    if (!writeFile(path, QByteArray::fromStdString(text)))
        return {};
    // Set before the click, so the path is ready when the button asks for a file.
    recorder->openPath = path;
    click(setWindow, "OpenSet");
    return path;
}

// Ctrl+A selects what the field holds so the typed message replaces it, and Return solves it, as
// the Match and letters checks after this call expect.
void TestWheelSet::typeAndSolve(const QString &message) {
    window->activateWindow();
    // A QVERIFY failure returns from this helper before any key is sent.
    QVERIFY(QTest::qWaitForWindowActive(window));
    window->MyNote()->setFocus();
    QTest::keyClick(window->MyNote(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(window->MyNote(), message);
    QTest::keyClick(window->MyNote(), Qt::Key_Return);
}

// The main window's own controls, driven by real events, work with the set
// chosen in the window: Solve spells the message with its wheels, the arrows
// step along its rows, and the cylinder window shows its rows.
void TestWheelSet::solveAndArrowsUseTheChosenSet() {
    WheelSetWindow *setWindow = openWindow();
    QVERIFY(setWindow);
    // A fresh program shows the standard set by that name.
    QCOMPARE(setWindow->findChild<QLineEdit *>(QStringLiteral("WheelSetName"))->text(),
             QStringLiteral("standard"));
    const WheelSet own = seededSet(7);
    openSet(setWindow, own, QStringLiteral("club.txt"));
    // Opening the file makes it the machine's set at once, with no further step.
    QVERIFY(machine().wheelSet() == own);
    // The set goes by the file's name, not its full path.
    QCOMPARE(setWindow->findChild<QLineEdit *>(QStringLiteral("WheelSetName"))->text(),
             QStringLiteral("club.txt"));
    QCOMPARE(setWindow->findChild<QLineEdit *>(QStringLiteral("Fingerprint"))->text(), fingerprintOf(own));
    const QStringList lines =
        setWindow->findChild<QPlainTextEdit *>(QStringLiteral("WheelSetText"))->toPlainText().split(u'\n');
    // One text line per wheel.
    QCOMPARE(lines.size(), WheelSet::standard().count());
    // lines[6] is the seventh line, for wheel 7: its number, a space and the wheel's 26 letters;
    // simplified() removes any padding around them.
    QCOMPARE(lines[6].simplified(), QStringLiteral("7 ") + QString::fromLatin1(own.wheel(7).data(), 26));
    setWindow->close();

    // At once, before any Solve: every column shows a letter of its wheel
    // from the new set, where the rotation says.
    const Module1 &module = machine().module();
    // SetC(n) holds the number of the wheel in column n and PPointer(n) its rotation, so each
    // column must show that wheel's letter at that index in the new set.
    for (int n = 1; n <= WheelSet::standard().count(); ++n) {
        const int wheel = window->SetC(n)->text().toInt();
        QCOMPARE(window->StaticText(n)->text(),
                 QString(QLatin1Char(own.wheel(wheel)[std::size_t(module.PPointer(n))])));
    }

    typeAndSolve(QStringLiteral("meetatthemillatnoon"));
    // Match shows once the message has been solved and the letter row is the message itself.
    QVERIFY(window->Match()->isVisible());
    QCOMPARE(window->CylinderLetters()->text(), window->MyNote()->text());
    // The order is read back from the sequence text the main window shows; an unparsable text
    // leaves it empty and fails the next check.
    const auto order = parseWheelOrder(window->CylinderSequence()->text().toStdString()).order;
    QVERIFY(order);
    // Column n's rotation goes to index n - 1, so rotations runs from 0.
    Rotations rotations(order->size());
    for (int n = 1; n <= WheelSet::standard().count(); ++n)
        rotations[std::size_t(n - 1)] = module.PPointer(n);
    // Two cylinders with the same order and rotations, one with the chosen set and one built
    // without a set, to tell which the window really uses.
    const Cylinder mine(*order, rotations, own);
    const Cylinder standard(*order, rotations);
    // Row 0 is the row spelling the message.
    QCOMPARE(QString::fromStdString(mine.row(0)), window->CylinderLetters()->text());

    // Ctrl+Up moves to row 1; the two Ctrl+Down that follow go 1 to 0 to -1.
    QTest::keyClick(window->MyNote(), Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(window->CylinderLetters()->text(), QString::fromStdString(mine.row(1)));
    QVERIFY(mine.row(1) != standard.row(1)); // a check that the set is really used
    QTest::keyClick(window->MyNote(), Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(window->MyNote(), Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(window->CylinderLetters()->text(), QString::fromStdString(mine.row(-1)));

    // Ctrl+Shift+L opens the cylinder window.
    QTest::keyClick(window->MyNote(), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    CylinderWindow *cylinder = CylinderWindow::existing();
    QVERIFY(cylinder);
    // Table row k shows cylinder row k - 1: table row 0 is row -1, table row 1 the message row 0,
    // and rows 13 and 25 rows 12 and 24; spaces are stripped before comparing.
    for (int k : {0, 1, 13, 25})
        QCOMPARE(cylinder->rows()->item(k, CylinderWindow::Letters)->text().remove(u' '),
                 QString::fromStdString(mine.row(k - 1)));
    cylinder->close();
}

void TestWheelSet::newRandomAndUseStandard() {
    WheelSetWindow *setWindow = openWindow();
    QVERIFY(setWindow);
    auto *useStandard = setWindow->findChild<QPushButton *>(QStringLiteral("UseStandard"));
    // Use Standard stays disabled while the standard set is in use.
    QVERIFY(!useStandard->isEnabled());
    click(setWindow, "NewRandom");
    QVERIFY(!(machine().wheelSet() == WheelSet::standard()));
    QVERIFY(setWindow->set() == machine().wheelSet());
    QCOMPARE(setWindow->name(), WheelSetWindow::RandomName);
    QVERIFY(useStandard->isEnabled());
    // The random set is stored at once.
    QVERIFY(QFile::exists(wheelSetStore::filePath()));

    // The random set exists nowhere else: the user is asked first.
    recorder->saveAnswer = Platform::SaveChoice::Discard;
    click(setWindow, "UseStandard");
    // Exactly one save question, answered with Discard.
    QCOMPARE(recorder->saveQuestions.size(), 1);
    QVERIFY(machine().wheelSet() == WheelSet::standard());
    QCOMPARE(setWindow->name(), QStringLiteral("standard"));
    // The standard set's fixed fingerprint.
    QCOMPARE(setWindow->findChild<QLineEdit *>(QStringLiteral("Fingerprint"))->text(),
             QStringLiteral("89c4 2551 d1cc ca66"));
    // Disabled again now that the standard set is in use.
    QVERIFY(!useStandard->isEnabled());
    // The standard set leaves no file behind.
    QVERIFY(!QFile::exists(wheelSetStore::filePath()));
    setWindow->close();
}

void TestWheelSet::randomSetNeverSavedIsOfferedToBeSaved_data() {
    // Each row names the button, the answer to the save question, whether the save-file chooser is
    // cancelled and whether the random set is then replaced: Cancel and a cancelled chooser keep
    // it, Discard and a completed Save replace it.
    QTest::addColumn<QString>("replacedBy"); // the button that replaces the set
    QTest::addColumn<int>("answer");         // Platform::SaveChoice
    QTest::addColumn<bool>("chooserCancelled");
    QTest::addColumn<bool>("replaced");
    using Choice = Platform::SaveChoice;
    QTest::newRow("Use Standard, Cancel") << "UseStandard" << int(Choice::Cancel) << false << false;
    QTest::newRow("New Random, Discard") << "NewRandom" << int(Choice::Discard) << false << true;
    QTest::newRow("Open..., Save As...") << "OpenSet" << int(Choice::Save) << false << true;
    QTest::newRow("Use Standard, Save As... cancelled")
        << "UseStandard" << int(Choice::Save) << true << false;
}

// A set made at random and never saved cannot be had again: before it is
// replaced, the user may save it, discard it or keep it.
void TestWheelSet::randomSetNeverSavedIsOfferedToBeSaved() {
    QFETCH(QString, replacedBy);
    QFETCH(int, answer);
    QFETCH(bool, chooserCancelled);
    QFETCH(bool, replaced);
    WheelSetWindow *setWindow = openWindow();
    QVERIFY(setWindow);
    // The first New Random replaces the standard set, which asks nothing.
    click(setWindow, "NewRandom");
    QVERIFY(recorder->saveQuestions.isEmpty()); // the standard set is in every copy
    const WheelSet random = machine().wheelSet();
    QVERIFY(!(random == WheelSet::standard()));

    recorder->saveAnswer = Platform::SaveChoice(answer);
    const QString saved = dir_->filePath(QStringLiteral("random.txt"));
    // An empty save path stands for a chooser that was cancelled.
    recorder->savePath = chooserCancelled ? QString() : saved;
    const WheelSet other = seededSet(17);
    // Open... replaces the random set with `other`; the other buttons replace it with the standard
    // set or a new random one.
    if (replacedBy == QLatin1String("OpenSet"))
        openSet(setWindow, other, QStringLiteral("other.txt"));
    else
        click(setWindow, qPrintable(replacedBy));
    QCOMPARE(recorder->saveQuestions.size(), 1);
    QVERIFY2(recorder->saveQuestions[0].contains(QStringLiteral("made at random and has not been saved")),
             qPrintable(recorder->saveQuestions[0]));
    // Compared as one value: the set differs from the random one exactly when the row expects it
    // replaced.
    QCOMPARE(!(machine().wheelSet() == random), replaced);
    QVERIFY(setWindow->set() == machine().wheelSet());
    // Kept, it still goes by the random set's name.
    if (!replaced)
        QCOMPARE(setWindow->name(), WheelSetWindow::RandomName);
    // Saved, the file holds the set that was replaced.
    const bool savedFirst = Platform::SaveChoice(answer) == Platform::SaveChoice::Save && !chooserCancelled;
    QCOMPARE(QFile::exists(saved), savedFirst);
    if (savedFirst) {
        // The program's own reader, given the path in the local 8-bit encoding; the saved file
        // must hold exactly the random set.
        const WheelSetReading reading = readWheelSetFile(QFile::encodeName(saved).toStdString());
        QVERIFY2(reading.set, reading.error.c_str());
        QVERIFY(*reading.set == random);
        QVERIFY(machine().wheelSet() == other);
    }
    setWindow->close();
}

void TestWheelSet::setThatExistsElsewhereIsReplacedWithoutAsking_data() {
    // Three sets that can be had again: the standard set, one opened from a file and a random set
    // once saved.
    QTest::addColumn<QString>("inUse");
    QTest::newRow("the standard set") << "standard";
    QTest::newRow("a set opened from a file") << "file";
    QTest::newRow("a random set, saved") << "saved";
}

void TestWheelSet::setThatExistsElsewhereIsReplacedWithoutAsking() {
    QFETCH(QString, inUse);
    WheelSetWindow *setWindow = openWindow();
    QVERIFY(setWindow);
    if (inUse == QLatin1String("file")) {
        openSet(setWindow, seededSet(19), QStringLiteral("club.txt"));
    } else if (inUse == QLatin1String("saved")) {
        click(setWindow, "NewRandom");
        const WheelSet random = machine().wheelSet();
        // The chooser's answer for Save As..., ready before the click.
        recorder->savePath = dir_->filePath(QStringLiteral("kept.txt"));
        click(setWindow, "SaveSetAs");
        // Saved, it goes by its file's name, here and at the next start.
        QCOMPARE(setWindow->name(), QStringLiteral("kept.txt"));
        QCOMPARE(App::wheelSetName(), QStringLiteral("kept.txt"));
        QVERIFY(machine().wheelSet() == random);
        // The stored set file names the saved file, which is how the name returns at the next
        // start.
        QVERIFY(fileText(wheelSetStore::filePath()).contains("kept.txt"));
    }
    const WheelSet before = machine().wheelSet();
    // From the standard set the only change is New Random; from the others, Use Standard.
    click(setWindow, inUse == QLatin1String("standard") ? "NewRandom" : "UseStandard");
    // In all three rows nothing is asked before the set is replaced.
    QVERIFY(recorder->saveQuestions.isEmpty());
    QVERIFY(!(machine().wheelSet() == before));
    setWindow->close();
}

// The window, closed, shows the set in use when it opens again, and the main
// window's title names a set other than the standard one.
void TestWheelSet::closedWindowShowsTheSetInUse() {
    WheelSetWindow *setWindow = openWindow();
    QVERIFY(setWindow);
    // Closed while the standard set is in use, when the title is the program's name alone.
    setWindow->close();
    QCOMPARE(window->windowTitle(), QStringLiteral("Torvane"));
    const WheelSet own = seededSet(23);
    // Changed directly, not through the window, to show that the closed window follows the set in
    // use.
    QVERIFY(App::changeWheelSet(own, QStringLiteral("club.txt")));
    QCOMPARE(window->windowTitle(),
             QStringLiteral("Torvane — wheel set club.txt, fingerprint ") + fingerprintOf(own));
    // Reopening gives back the same window object, now showing the new set, name and fingerprint.
    QCOMPARE(openWindow(), setWindow);
    QVERIFY(setWindow->set() == own);
    QCOMPARE(setWindow->name(), QStringLiteral("club.txt"));
    QCOMPARE(setWindow->findChild<QLineEdit *>(QStringLiteral("Fingerprint"))->text(), fingerprintOf(own));
    // Back to the standard set, the title drops the set's name and fingerprint.
    click(setWindow, "UseStandard");
    QCOMPARE(window->windowTitle(), QStringLiteral("Torvane"));
    setWindow->close();
}

void TestWheelSet::badFileRefusedAndNothingChanges_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("reason");
    // Each bad text is a good set's text spoiled in one way.
    QByteArray good = QByteArray::fromStdString(seededSet(3).canonicalText());
    QByteArray seven = good;
    // `at` is the first letter of wheel 7, three characters after the newline that starts "7 ";
    // copying it over the second letter makes "7 ABC..." read "7 AAC...".
    const qsizetype at = seven.indexOf("\n7 ") + 3;
    seven[at + 1] = seven[at];
    QTest::newRow("letter twice") << seven << QStringLiteral("wheel 7: ");
    // The last line left out makes a set of 23; a gap is a set with a wheel missing.
    QTest::newRow("wheel missing") << good.left(good.indexOf("\n12 ") + 1) +
                                          good.mid(good.indexOf("\n13 ") + 1)
                                   << QStringLiteral("wheel 12 is missing");
    // Everything before wheel 5's line: wheels 1 to 4 only, one below the least of 5.
    QTest::newRow("too few wheels") << good.left(good.indexOf("\n5 ") + 1)
                                    << QStringLiteral("4 wheels: a set needs 5 to 36");
    // Plain prose, refused at its first line.
    QTest::newRow("not a wheel set") << QByteArray("Dear Anne,\nthe wheels are in the drawer.\n")
                                     << QStringLiteral("line 1: ");
    // 70000 bytes, refused by size before any line is read.
    QTest::newRow("too large") << QByteArray(70000, '#') << QStringLiteral("70000 bytes is too large");
}

void TestWheelSet::badFileRefusedAndNothingChanges() {
    QFETCH(QByteArray, text);
    QFETCH(QString, reason);
    WheelSetWindow *setWindow = openWindow();
    QVERIFY(setWindow);
    // A good set is opened first, so the refusal must leave that set, its name and the main window
    // as they were.
    const WheelSet before = seededSet(9);
    openSet(setWindow, before, QStringLiteral("before.txt"));
    // The stored set file's contents are kept to prove the refusal writes nothing there.
    const QByteArray remembered = fileText(wheelSetStore::filePath());
    const QString sequence = window->CylinderSequence()->text();
    const QString red = window->CylinderLetters()->text();

    const QString path = dir_->filePath(QStringLiteral("letter.txt"));
    QVERIFY(writeFile(path, text));
    recorder->openPath = path;
    click(setWindow, "OpenSet");
    // One message, naming the file and the reason.
    QCOMPARE(recorder->messages.size(), 1);
    QVERIFY2(recorder->messages[0].contains(QStringLiteral("letter.txt")), qPrintable(recorder->messages[0]));
    QVERIFY2(recorder->messages[0].contains(reason), qPrintable(recorder->messages[0]));
    QVERIFY(machine().wheelSet() == before);
    QVERIFY(setWindow->set() == before);
    QCOMPARE(setWindow->name(), QStringLiteral("before.txt"));
    QCOMPARE(window->CylinderSequence()->text(), sequence);
    QCOMPARE(window->CylinderLetters()->text(), red);
    QCOMPARE(fileText(wheelSetStore::filePath()), remembered);
    setWindow->close();
}

void TestWheelSet::asksFirstWhenAMessageIsInProgress_data() {
    // "open" in the long-message column is a marker: the window is opened but nothing is typed
    // into it.
    QTest::addColumn<QString>("message");     // typed into the main window
    QTest::addColumn<QString>("longMessage"); // typed into the long message window
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    // With nothing in progress, nothing is asked and the set changes.
    QTest::newRow("nothing in progress") << ""
                                         << "" << false << false;
    QTest::newRow("message, change") << "attack"
                                     << "" << true << true;
    QTest::newRow("message, keep") << "attack"
                                   << "" << false << true;
    QTest::newRow("long message, keep") << ""
                                        << "meet me at the mill" << false << true;
    QTest::newRow("long message, change") << ""
                                          << "meet me at the mill" << true << true;
    // Asked only because of the main window's message: an empty Long Message window is not at
    // stake.
    QTest::newRow("message, long message window open but empty") << "attack"
                                                                 << "open" << false << true;
}

void TestWheelSet::asksFirstWhenAMessageIsInProgress() {
    QFETCH(QString, message);
    QFETCH(QString, longMessage);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    if (!message.isEmpty())
        typeAndSolve(message);
    if (!longMessage.isEmpty()) {
        // Ctrl+Shift+M opens the Long Message window.
        QTest::keyClick(window->MyNote(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
        LongMessageWindow *longWindow = LongMessageWindow::existing();
        QVERIFY(longWindow);
        if (longMessage != QLatin1String("open"))
            QTest::keyClicks(longWindow->findChild<QPlainTextEdit *>(QStringLiteral("MessageText")),
                             longMessage);
    }
    // The letter row is kept to prove that a refused change leaves it.
    const QString red = window->CylinderLetters()->text();
    WheelSetWindow *setWindow = openWindow();
    QVERIFY(setWindow);
    // The answer the question will get.
    recorder->confirmAnswer = answer;
    const WheelSet own = seededSet(11);
    openSet(setWindow, own, QStringLiteral("own.txt"));
    // Asked only when a message is in progress, and then once.
    QCOMPARE(recorder->questions.size(), asked ? 1 : 0);
    // The question names only what is at stake.
    if (asked) {
        const QString question = recorder->questions[0];
        QCOMPARE(question.contains(QStringLiteral("in the main window")), !message.isEmpty());
        QCOMPARE(question.contains(QStringLiteral("Long Message")),
                 !longMessage.isEmpty() && longMessage != QLatin1String("open"));
    }
    // The set changes when nothing was asked or the answer was yes; the stored file exists then
    // only, as init removed it.
    const bool changed = !asked || answer;
    QCOMPARE(machine().wheelSet() == own, changed);
    QCOMPARE(setWindow->set() == own, changed);
    QCOMPARE(QFile::exists(wheelSetStore::filePath()), changed);
    if (!changed)
        QCOMPARE(window->CylinderLetters()->text(), red);
    // A solved message can be solved again with the new wheels.
    if (!message.isEmpty() && changed) {
        // Return solves the same message again under the new set, and the letter row spells it.
        QVERIFY(window->Solve()->isEnabled());
        QTest::keyClick(window->MyNote(), Qt::Key_Return);
        QCOMPARE(window->CylinderLetters()->text(), window->MyNote()->text());
    }
    setWindow->close();
    // Only rows that opened the Long Message window have one to close.
    if (LongMessageWindow *longWindow = LongMessageWindow::existing())
        longWindow->close();
}

void TestWheelSet::savedSetOpensAsTheSameSet() {
    WheelSetWindow *setWindow = openWindow();
    QVERIFY(setWindow);
    const WheelSet own = seededSet(21);
    openSet(setWindow, own, QStringLiteral("first.txt"));
    const QString saved = dir_->filePath(QStringLiteral("saved.txt"));
    recorder->savePath = saved;
    // Saved through the chooser's answer, with no message shown.
    click(setWindow, "SaveSetAs");
    QVERIFY(recorder->messages.isEmpty());
    // The saved file has no read permission for group or others.
    QVERIFY((QFile::permissions(saved) & (QFile::ReadGroup | QFile::ReadOther)) == 0);
    const WheelSetReading reading = readWheelSetFile(QFile::encodeName(saved).toStdString());
    QVERIFY2(reading.set, reading.error.c_str());
    QVERIFY(*reading.set == own);
    // The saved text also carries the fingerprint.
    QVERIFY(fileText(saved).contains(fingerprintOf(own).toLatin1()));

    // A save that cannot be written says so and leaves the set in use.
    recorder->savePath = dir_->filePath(QStringLiteral("no such folder/saved.txt"));
    // A path inside a folder that does not exist cannot be written: one message, and the set in
    // use stays.
    click(setWindow, "SaveSetAs");
    QCOMPARE(recorder->messages.size(), 1);
    QVERIFY(machine().wheelSet() == own);
    setWindow->close();
}

// The strips print through the print dialog into a real PDF: 24 strips,
// each its wheel's alphabet twice, and the set's fingerprint.
void TestWheelSet::stripsPrintFromTheWindow() {
    WheelSetWindow *setWindow = openWindow();
    QVERIFY(setWindow);
    const WheelSet own = seededSet(5);
    openSet(setWindow, own, QStringLiteral("strips.txt"));
    // Where the print dialog's PDF is written.
    recorder->pdfPath = dir_->filePath(QStringLiteral("strips.pdf"));
    click(setWindow, "PrintStrips");
    // One print dialog per press.
    QCOMPARE(recorder->printDialogs, 1);
    const PdfText pdf = PdfText::read(recorder->pdfPath);
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));

    // Words whose top lies more than 24 below the printable origin belong to the strips; words
    // above that line are left out of the strips.
    const double stripsTop = test::printableOrigin(recorder->pageSize).y() + 24;
    // Keyed by wheel number, so strips come out in wheel order.
    std::map<int, QString> strips; // wheel -> letters down its strip
    QStringList everything;
    for (int page = 1; page <= pdf.pages.size(); ++page) {
        std::map<int, QList<PdfWord>> columns;
        for (const PdfWord &word : pdf.wordsOnPage(page)) {
            everything << word.text;
            if (word.yMin > stripsTop)
                columns[qRound((word.xMin + word.xMax) / 2)].append(word);
        }
        for (auto &[x, column] : columns) {
            // A strip's column has its wheel number first, its letters twice and one word more at
            // the end, 54 words with 26 letters per wheel; any other column is skipped.
            if (column.size() != 2 + 2 * LettersPerWheel)
                continue;
            // Sorted top to bottom, so the number comes first and the letters in order.
            std::sort(column.begin(), column.end(),
                      [](const PdfWord &a, const PdfWord &b) { return a.yMin < b.yMin; });
            QString letters;
            // The first word, the number, and the last word are left out of the letters.
            for (qsizetype i = 1; i + 1 < column.size(); ++i)
                letters += column[i].text;
            strips[column.first().text.toInt()] = letters;
        }
    }
    // One strip per wheel.
    QCOMPARE(int(strips.size()), WheelSet::standard().count());
    for (int n = 1; n <= WheelSet::standard().count(); ++n) {
        const QString alphabet = QString::fromLatin1(own.wheel(n).data(), LettersPerWheel);
        QCOMPARE(strips[n], alphabet + alphabet);
    }
    // The fingerprint has spaces and so is split into words; joining every word on every page with
    // spaces puts it back together.
    QVERIFY(everything.join(u' ').contains(fingerprintOf(own)));

    // Cancelled, nothing prints.
    QFile::remove(recorder->pdfPath);
    // The print dialog is answered with Cancel.
    recorder->cancelPrint = true;
    click(setWindow, "PrintStrips");
    QVERIFY(!QFile::exists(recorder->pdfPath));
    setWindow->close();
}

void TestWheelSet::rememberedAcrossARestart() {
    const QString prefs = prefModule::prefsFilePath();
    WheelSetWindow *setWindow = openWindow();
    QVERIFY(setWindow);
    const WheelSet own = seededSet(13);
    openSet(setWindow, own, QStringLiteral("remembered.txt"));
    const QString path = wheelSetStore::filePath();
    // The stored set file lies in the same folder as the preferences file.
    QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(prefs).absolutePath());
    // Apart from the user bits, the permissions are owner read and write only.
    QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser),
             QFile::Permissions(QFile::ReadOwner | QFile::WriteOwner) &
                 ~(QFile::ReadUser | QFile::WriteUser));
    // No read or write permission for group or others.
    QCOMPARE(QFile::permissions(path) &
                 (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());
    setWindow->close();

    // The program ends and starts again, its machine fresh.
    QVERIFY(stopProgram().isEmpty());
    // The preferences file holds only the window position line.
    QCOMPARE(fileText(prefs), prefModule::positionLine(prefModule::Window1Top, prefModule::Window1Left));
    // The machine is put back to the standard set, so the set found after opening can only have
    // come from the stored file.
    machine().setWheelSet(WheelSet::standard());
    QVERIFY(openProgram());
    QVERIFY(machine().wheelSet() == own);
    // The main window says at once that these are not the standard wheels.
    QCOMPARE(window->windowTitle(),
             QStringLiteral("Torvane — wheel set remembered.txt, fingerprint ") + fingerprintOf(own));
    setWindow = openWindow();
    QVERIFY(setWindow);
    QCOMPARE(setWindow->name(), QStringLiteral("remembered.txt"));
    QCOMPARE(setWindow->findChild<QLineEdit *>(QStringLiteral("Fingerprint"))->text(), fingerprintOf(own));
    // Each column of the reopened main window shows its wheel's letter from the remembered set.
    for (int n = 1; n <= WheelSet::standard().count(); ++n) {
        const int wheel = window->SetC(n)->text().toInt();
        QCOMPARE(window->StaticText(n)->text(),
                 QString(QLatin1Char(own.wheel(wheel)[std::size_t(machine().module().PPointer(n))])));
    }
    setWindow->close();
    // The preferences file is checked again after the second run.
    QVERIFY(stopProgram().isEmpty());
    // The preferences file holds the position line and nothing of the wheels.
    QCOMPARE(fileText(prefs), prefModule::positionLine(prefModule::Window1Top, prefModule::Window1Left));
    // Started again, so cleanup finds a running program as after every other slot.
    QVERIFY(startProgram());
}

void TestWheelSet::refusedPassphrases_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("reason");
    // Two phrases differing only by a final "!".
    QTest::newRow("differ") << VectorPhrase << VectorPhrase + u'!' << QStringLiteral("differ");
    // 11 characters, below the least of 16.
    QTest::newRow("too short") << QStringLiteral("open sesame") << QStringLiteral("open sesame")
                               << QStringLiteral("at least 16 characters, this one has 11");
    // Characters, not bytes: 15 letters of two bytes each are still too few.
    QTest::newRow("short in characters")
        << QStringLiteral("ääääääääääääääá") << QStringLiteral("ääääääääääääääá")
        << QStringLiteral("this one has 15");
}

// Each row is refused at Return with its reason, and no background work begins.
void TestWheelSet::refusedPassphrases() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, reason);
    WheelSetWindow *setWindow = openWindow();
    QVERIFY(setWindow);
    click(setWindow, "FromPassphrase");
    PassphraseDialog *dialog = setWindow->passphraseDialog();
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    auto *phrase = dialog->findChild<QLineEdit *>(QStringLiteral("Passphrase"));
    auto *again = dialog->findChild<QLineEdit *>(QStringLiteral("PassphraseAgain"));
    // Both fields hide what is typed.
    QCOMPARE(phrase->echoMode(), QLineEdit::Password);
    QCOMPARE(again->echoMode(), QLineEdit::Password);
    // typeText, so that letters such as ä arrive.
    typeText(phrase, first);
    typeText(again, second);
    // The typed phrase reached the field whole.
    QCOMPARE(phrase->text(), first);
    QTest::keyClick(again, Qt::Key_Return);
    // Refused before any work: not working, no busy bar, an error shown and no passphrase work
    // running.
    QVERIFY(!dialog->working());
    QVERIFY(!dialog->busy()->isVisible());
    QVERIFY(dialog->error()->isVisible());
    QVERIFY2(dialog->error()->text().contains(reason), qPrintable(dialog->error()->text()));
    // Both fields are cleared and the focus returns to the first.
    QVERIFY(phrase->text().isEmpty() && again->text().isEmpty());
    QCOMPARE(dialog->focusWidget(), phrase);
    QCOMPARE(PassphraseWork::running(), 0);
    QVERIFY(machine().wheelSet() == WheelSet::standard());
    // Escape closes the dialog only; the wheel-set window stays open.
    QTest::keyClick(again, Qt::Key_Escape);
    QTRY_VERIFY(!setWindow->passphraseDialog());
    QVERIFY(WheelSetWindow::existing());
    setWindow->close();
}

// The one test that stretches a passphrase, twice: once given up on, once
// to the end. The window keeps answering while it works.
void TestWheelSet::passphraseMakesTheSetOffTheGuiThread() {
    WheelSetWindow *setWindow = openWindow();
    QVERIFY(setWindow);
    // Opens the dialog with Alt+P and enters the vector phrase twice; returns null when any wait
    // fails.
    const auto start = [&]() -> PassphraseDialog * {
        setWindow->activateWindow();
        if (!QTest::qWaitForWindowActive(setWindow))
            return nullptr;
        QTest::keyClick(setWindow, Qt::Key_P, Qt::AltModifier);
        // A mnemonic clicks its button a moment after the key.
        if (!QTest::qWaitFor([&] { return setWindow->passphraseDialog() != nullptr; }, 5000))
            return nullptr;
        PassphraseDialog *dialog = setWindow->passphraseDialog();
        if (!QTest::qWaitForWindowActive(dialog))
            return nullptr;
        // keyClicks serves here, as the phrase has only ASCII letters and spaces.
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("Passphrase")), VectorPhrase);
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("PassphraseAgain")), VectorPhrase);
        QTest::keyClick(dialog->findChild<QLineEdit *>(QStringLiteral("PassphraseAgain")), Qt::Key_Return);
        return dialog;
    };

    // A QPointer becomes null once the dialog is deleted, which lets the slot keep it across the
    // cancel.
    QPointer<PassphraseDialog> dialog = start();
    QVERIFY(dialog);
    QVERIFY(dialog->working());
    QVERIFY(dialog->busy()->isVisible());
    QCOMPARE(dialog->busy()->maximum(), 0); // a busy bar, not a count
    QVERIFY(dialog->cancel()->isEnabled());
    // Make is disabled while the work runs.
    QVERIFY(!dialog->make()->isEnabled());
    // The phrase has left the fields.
    QVERIFY(dialog->findChild<QLineEdit *>(QStringLiteral("Passphrase"))->text().isEmpty());
    // While it works, the event loop runs: timers fire and the window paints.
    int ticks = 0;
    // A 10 ms timer that must fire ten times, about 100 ms, while the work is still running.
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(10);
    QTRY_VERIFY(ticks >= 10);
    QVERIFY(dialog->working());
    // The dialog can still paint itself into an image.
    const QImage painted = dialog->grab().toImage();
    QVERIFY(!painted.isNull());
    // Cancel closes it at once and the set stays; the dropped work finishes
    // on its own and changes nothing.
    QTest::mouseClick(dialog->cancel(), Qt::LeftButton);
    // The dialog is gone at once while its work still runs.
    QVERIFY(!setWindow->passphraseDialog());
    QVERIFY(PassphraseWork::running() > 0);
    // Waits up to 60 seconds for the dropped work to end.
    QTRY_COMPARE_WITH_TIMEOUT(PassphraseWork::running(), 0, 60000);
    // Delivers any result the finished work queued, before checking that the set did not change.
    QCoreApplication::processEvents();
    QVERIFY(machine().wheelSet() == WheelSet::standard());
    QCOMPARE(setWindow->name(), QStringLiteral("standard"));

    dialog = start();
    QVERIFY(dialog);
    // This time the dialog closes itself when the set is made.
    QTRY_VERIFY_WITH_TIMEOUT(!setWindow->passphraseDialog(), 60000);
    // The made set goes by the passphrase name and matches the vector's fingerprint and first
    // wheel.
    QCOMPARE(setWindow->name(), WheelSetWindow::PassphraseName);
    QCOMPARE(setWindow->findChild<QLineEdit *>(QStringLiteral("Fingerprint"))->text(), VectorFingerprint);
    QCOMPARE(fingerprintOf(machine().wheelSet()), VectorFingerprint);
    QCOMPARE(QString::fromLatin1(machine().wheelSet().wheel(1).data(), LettersPerWheel), VectorWheel1);
    setWindow->close();

    // A correspondent makes the set from the same phrase with torvane-cli:
    // the same fingerprint, and a message it enciphers with that set reads
    // back in the Long Message window under the set the window made.
    const test::CommandRun made = test::runCommand(
        QStringLiteral(TORVANE_CLI), {QStringLiteral("make-wheels"), QStringLiteral("--passphrase")},
        VectorPhrase.toUtf8() + '\n', 120000);
    QCOMPARE(made.status, 0);
    // The output begins with the fingerprint line and is written whole as the set file.
    QVERIFY2(made.out.startsWith(QStringLiteral("# fingerprint ") + VectorFingerprint), qPrintable(made.out));
    const QString setFile = dir_->filePath(QStringLiteral("shared.txt"));
    QVERIFY(writeFile(setFile, made.out.toUtf8()));
    // The main window's order, so both sides use the same wheels in the same order.
    const QString order = window->CylinderSequence()->text();
    const test::CommandRun sent =
        test::runCommand(QStringLiteral(TORVANE_CLI),
                         {QStringLiteral("encrypt"), QStringLiteral("--wheels"), setFile,
                          QStringLiteral("--order"), order, QStringLiteral("--row"), QStringLiteral("7"),
                          QStringLiteral("Meet me by the old mill at noon and bring the map of the ford")});
    QCOMPARE(sent.status, 0);
    // Made if not already open.
    LongMessageWindow *reader = LongMessageWindow::instance();
    QVERIFY(QTest::qWaitForWindowExposed(reader));
    // Tab 1 holds the cipher input and the Decipher button.
    reader->findChild<QTabWidget *>()->setCurrentIndex(1);
    reader->findChild<QPlainTextEdit *>(QStringLiteral("CipherInput"))->setPlainText(sent.out);
    // The spy is made before the click so the finished signal cannot be missed.
    QSignalSpy shown(reader, &LongMessageWindow::finished);
    QTest::mouseClick(reader->findChild<QPushButton *>(QStringLiteral("Decipher")), Qt::LeftButton);
    QVERIFY(shown.wait(120000));
    // The clear text, spaces removed, is the enciphered sentence in capitals.
    QCOMPARE(reader->findChild<QPlainTextEdit *>(QStringLiteral("ClearText"))->toPlainText().remove(u' '),
             QStringLiteral("MEETMEBYTHEOLDMILLATNOONANDBRINGTHEMAPOFTHEFORD"));
    reader->close();
}

// Set Wheel Order by a key word, with the keyboard alone.
void TestWheelSet::keyWordGivesTheOrder() {
    // A message is in the main window before the dialog opens.
    QTest::keyClicks(window->MyNote(), QStringLiteral("hello"));
    // Ctrl+Shift+O opens the Set Wheel Order dialog.
    QTest::keyClick(window->MyNote(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    WheelOrderDialog *dialog = WheelOrderDialog::existing();
    QVERIFY(dialog);
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    // Waited for, as the dialog may become the active window only after a moment.
    QTRY_COMPARE(QApplication::activeWindow(), dialog);
    // Alt+K chooses the key word and puts the focus in its field.
    QTest::keyClick(dialog->field(), Qt::Key_K, Qt::AltModifier);
    QTRY_VERIFY(dialog->byKeyWord()->isChecked());
    QCOMPARE(dialog->focusWidget(), dialog->keyWord());
    QTest::keyClicks(dialog->keyWord(), QStringLiteral("the strip cipher"));
    QTest::keyClick(dialog->keyWord(), Qt::Key_Return);
    QTRY_VERIFY(!WheelOrderDialog::existing());
    // The key word's letters, spaces dropped, repeated to 24 and numbered in A-Z order, equal
    // letters left to right: the Cs at positions 9 and 23 get 1 and 2, the first T gets 21.
    const QString expected = QStringLiteral("21-6-3-19-22-16-9-13-1-10-14-7-4-17-23-8-5-20-24-18-11-15-2-12");
    QCOMPARE(window->CylinderSequence()->text(), expected);
    // The list box shows the same order, its rows joined by dashes.
    QCOMPARE(listRows(window->Listbox1()).join(u'-'), expected);
}

void TestWheelSet::keyWordWithoutLettersRefused() {
    QTest::keyClicks(window->MyNote(), QStringLiteral("hello"));
    const QStringList rows = listRows(window->Listbox1());
    QTest::keyClick(window->MyNote(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    WheelOrderDialog *dialog = WheelOrderDialog::existing();
    QVERIFY(dialog);
    // Typing in the key word field chooses the key word.
    QTest::keyClicks(dialog->keyWord(), QStringLiteral("1234 !"));
    QVERIFY(dialog->byKeyWord()->isChecked());
    QTest::keyClick(dialog->keyWord(), Qt::Key_Return);
    // The dialog stays open with the error, and the list box keeps its rows.
    QVERIFY(WheelOrderDialog::existing());
    QVERIFY(dialog->error()->isVisible());
    QCOMPARE(dialog->error()->text(), QStringLiteral("the key word has no letters A-Z"));
    QCOMPARE(listRows(window->Listbox1()), rows);
    QTest::keyClick(dialog->keyWord(), Qt::Key_Escape);
    QTRY_VERIFY(!WheelOrderDialog::existing());
}

void TestWheelSet::keysCloseTheWindow_data() {
    // Two keys that each close the window.
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("Escape") << QKeySequence(Qt::Key_Escape);
    QTest::newRow("Ctrl+W") << QKeySequence(Qt::CTRL | Qt::Key_W);
}

void TestWheelSet::keysCloseTheWindow() {
    QFETCH(QKeySequence, keys);
    WheelSetWindow *setWindow = openWindow();
    QVERIFY(setWindow);
    // Every control is named for a screen reader and reachable by Tab.
    QSet<QWidget *> reached;
    // Twenty presses of Tab, more than the ten controls checked, gather each widget the focus
    // reaches.
    for (int i = 0; i < 20; ++i) {
        reached.insert(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    for (const char *name : {"WheelSetText", "WheelSetName", "Fingerprint", "NewRandom", "FromPassphrase",
                             "OpenSet", "SaveSetAs", "PrintStrips", "NewSetWheels", "UseM94"}) {
        auto *control = setWindow->findChild<QWidget *>(QLatin1String(name));
        QVERIFY2(control, name);
        QVERIFY2(reached.contains(control), name);
        QVERIFY2(!control->accessibleDescription().isEmpty(), name);
        // A control needs an accessible name, or as a button its text.
        QVERIFY2(!control->accessibleName().isEmpty() ||
                     !qobject_cast<QPushButton *>(control)->text().isEmpty(),
                 name);
    }
    // Sent to whichever widget has the focus after the Tab presses.
    QTest::keySequence(QApplication::focusWidget(), keys);
    QTRY_VERIFY(!WheelSetWindow::existing());
}

// The M-94 is one button away, goes by its own name everywhere, and is there
// again at the next start.
void TestWheelSet::m94ChosenAndRememberedAcrossARestart() {
    // The fixed fingerprint of the m94 set.
    const QString m94Fingerprint = QStringLiteral("3344 0109 95ef 5431");
    WheelSetWindow *setWindow = openWindow();
    QVERIFY(setWindow);
    auto *useM94 = setWindow->findChild<QPushButton *>(QStringLiteral("UseM94"));
    auto *useStandard = setWindow->findChild<QPushButton *>(QStringLiteral("UseStandard"));
    QVERIFY(useM94 && useM94->isEnabled());
    click(setWindow, "UseM94");
    QVERIFY(machine().wheelSet() == WheelSet::m94());
    QCOMPARE(setWindow->name(), QStringLiteral("M-94"));
    QCOMPARE(setWindow->findChild<QLineEdit *>(QStringLiteral("Fingerprint"))->text(), m94Fingerprint);
    const QStringList lines =
        setWindow->findChild<QPlainTextEdit *>(QStringLiteral("WheelSetText"))->toPlainText().split(u'\n');
    // 25 wheels, one line each.
    QCOMPARE(lines.size(), 25);
    // The last line is wheel 25's.
    QCOMPARE(lines[24].simplified(), QStringLiteral("25 AZDNBUHYFWJLVGRCQMPSOEXTKI"));
    // Its button is disabled while it is in use, and Use Standard enabled.
    QVERIFY(!useM94->isEnabled());
    QVERIFY(useStandard->isEnabled());
    QCOMPARE(window->windowTitle(),
             QStringLiteral("Torvane — wheel set M-94, fingerprint ") + m94Fingerprint);
    // Every copy of the program has it: replacing it asks nothing.
    click(setWindow, "NewRandom");
    QVERIFY(recorder->saveQuestions.isEmpty());
    // Opened from a file of its wheels, it is the M-94 still.
    recorder->saveAnswer = Platform::SaveChoice::Discard;
    // A file holding the same wheels is known by its wheels: the name becomes "M-94", not the
    // file's.
    openSet(setWindow, WheelSet::m94(), QStringLiteral("discs.txt"));
    // Opening it replaced the random set, which was offered to be saved first.
    QVERIFY(recorder->saveQuestions.size() == 1); // the random set was offered to be saved
    QVERIFY(machine().wheelSet() == WheelSet::m94());
    QCOMPARE(setWindow->name(), QStringLiteral("M-94"));
    setWindow->close();

    QVERIFY(stopProgram().isEmpty());
    machine().setWheelSet(WheelSet::standard());
    // After a restart with the machine reset, the m94 set comes back under its own name and title.
    QVERIFY(openProgram());
    QVERIFY(machine().wheelSet() == WheelSet::m94());
    QCOMPARE(App::wheelSetName(), QStringLiteral("M-94"));
    QCOMPARE(window->windowTitle(),
             QStringLiteral("Torvane — wheel set M-94, fingerprint ") + m94Fingerprint);
    setWindow = openWindow();
    QVERIFY(setWindow);
    QCOMPARE(setWindow->name(), QStringLiteral("M-94"));
    click(setWindow, "UseStandard");
    QVERIFY(machine().wheelSet() == WheelSet::standard());
    // Back on the standard set, no stored set file is left.
    QVERIFY(!QFile::exists(wheelSetStore::filePath()));
    setWindow->close();
}

void TestWheelSet::newSetOfTheWheelsAskedFor_data() {
    QTest::addColumn<QString>("typed"); // into the Wheels box
    // The rows run from the starting 24 through the ends of the range 5 to 36 and the first counts
    // beyond it; 0 marks a refusal.
    QTest::addColumn<int>("wheels");    // the set made; 0: refused
    QTest::addColumn<QString>("button");
    // Nothing typed: the spin box keeps its 24.
    QTest::newRow("24, as at start") << "" << 24 << "NewRandom";
    QTest::newRow("25") << "25" << 25 << "NewRandom";
    QTest::newRow("36") << "36" << 36 << "NewRandom";
    QTest::newRow("5") << "5" << 5 << "NewRandom";
    QTest::newRow("4") << "4" << 0 << "NewRandom";
    QTest::newRow("37") << "37" << 0 << "NewRandom";
    // A count out of range is refused before any passphrase dialog opens.
    QTest::newRow("4, from a passphrase") << "4" << 0 << "FromPassphrase";
}

void TestWheelSet::newSetOfTheWheelsAskedFor() {
    QFETCH(QString, typed);
    QFETCH(int, wheels);
    QFETCH(QString, button);
    WheelSetWindow *setWindow = openWindow();
    QVERIFY(setWindow);
    QSpinBox *count = setWindow->newSetWheels();
    QCOMPARE(count->value(), 24);
    if (!typed.isEmpty()) {
        count->setFocus(Qt::OtherFocusReason);
        // Selected first, so the typed digits replace the 24.
        count->selectAll();
        QTest::keyClicks(count, typed);
    }
    recorder->saveAnswer = Platform::SaveChoice::Discard;
    click(setWindow, qPrintable(button));
    if (wheels == 0) {
        QCOMPARE(recorder->messages.size(), 1);
        // One message naming the count typed and the range allowed.
        QCOMPARE(recorder->messages[0],
                 QStringLiteral("No wheel set was made: %1 wheels: a set needs 5 to 36.").arg(typed));
        QVERIFY(machine().wheelSet() == WheelSet::standard());
        // Refused, the standard set stays and no passphrase dialog is open.
        QVERIFY(!setWindow->passphraseDialog());
    } else {
        QVERIFY(recorder->messages.isEmpty());
        QCOMPARE(machine().wheelSet().count(), wheels);
        QCOMPARE(setWindow->set().count(), wheels);
        QCOMPARE(setWindow->name(), WheelSetWindow::RandomName);
        // One text block per wheel.
        QCOMPARE(setWindow->findChild<QPlainTextEdit *>(QStringLiteral("WheelSetText"))->blockCount(),
                 wheels);
        // The window still fits a small screen.
        QVERIFY(setWindow->frameGeometry().height() <= 768);
        // Remembered, as many wheels as it has.
        QCOMPARE(wheelSetStore::load().set.count(), wheels);
    }
    setWindow->close();
}

// A set of 25 from the phrase of the 24-wheel vector: its first 24 wheels
// are that set's, and so is its first wheel.
void TestWheelSet::passphraseSetOfTheWheelsAskedFor() {
    WheelSetWindow *setWindow = openWindow();
    QVERIFY(setWindow);
    // 25 wheels asked for before the dialog opens.
    setWindow->newSetWheels()->setValue(25);
    click(setWindow, "FromPassphrase");
    PassphraseDialog *dialog = setWindow->passphraseDialog();
    QVERIFY(dialog);
    // The other side needs to ask for as many.
    QVERIFY(dialog->findChild<QLabel *>(QStringLiteral("passphraseExplanation"))
                ->text()
                .contains(QStringLiteral("It makes 25 wheels")));
    QTest::keyClicks(dialog->passphrase(), VectorPhrase);
    QTest::keyClicks(dialog->again(), VectorPhrase);
    QTest::keyClick(dialog->again(), Qt::Key_Return);
    // Waits up to 60 seconds for the dialog to close with the set made.
    QTRY_VERIFY_WITH_TIMEOUT(!setWindow->passphraseDialog(), 60000);
    QCOMPARE(machine().wheelSet().count(), 25);
    // The first wheel is the 24-wheel vector's, but the 25th wheel changes the fingerprint.
    QCOMPARE(QString::fromLatin1(machine().wheelSet().wheel(1).data(), LettersPerWheel), VectorWheel1);
    QVERIFY(fingerprintOf(machine().wheelSet()) != VectorFingerprint);
    QCOMPARE(setWindow->name(), WheelSetWindow::PassphraseName);
    setWindow->close();
}

// Under the M-94 a key word is repeated to 25 letters, and the sequence
// takes 25 numbers.
void TestWheelSet::keyWordRepeatedToTheSetsWheels() {
    // The m94 set is made current directly.
    QVERIFY(App::changeWheelSet(WheelSet::m94(), QStringLiteral("M-94")));
    QTest::keyClicks(window->MyNote(), QStringLiteral("hello"));
    QTest::keyClick(window->MyNote(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    WheelOrderDialog *dialog = WheelOrderDialog::existing();
    QVERIFY(dialog);
    // The prompt's example order ends with 25.
    QVERIFY(
        dialog->findChild<QLabel *>(QStringLiteral("wheelOrderPrompt"))->text().contains(u"(5-1-2-...-25)"));
    // Records each order the dialog hands back.
    QSignalSpy chosen(dialog, &WheelOrderDialog::orderChosen);

    // An order of the standard set's 24 wheels is none of 25.
    QTest::keyClicks(dialog->field(),
                     QStringLiteral("1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16-17-18-19-20-21-22-23-24"));
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    QVERIFY(chosen.isEmpty());
    QCOMPARE(dialog->error()->text(), QStringLiteral("25 is missing"));
    // setText replaces the 24 numbers with 20.
    dialog->field()->setText(QStringLiteral("1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16-17-18-19-20"));
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    QVERIFY(chosen.isEmpty());
    QCOMPARE(dialog->error()->text(), QStringLiteral("25 wheels needed, 20 given"));

    const QString expected =
        QStringLiteral("22-6-3-20-23-17-9-13-1-10-14-7-4-18-24-8-5-21-25-19-11-15-2-12-16");
    // Typing in the key word field chooses the key word.
    QTest::keyClicks(dialog->keyWord(), QStringLiteral("THESTRIPCIPHER"));
    // The label previews the order before Return: the key word repeated to 25 and ranked as with
    // 24, so a fourth P at position 25 takes 16 and the Ts 22 to 25.
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("keyWordOrder"))->text(),
             QStringLiteral("Gives the order ") + expected);
    QTest::keyClick(dialog->keyWord(), Qt::Key_Return);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen[0][0].toStringList().join(u'-'), expected);
    // The dialog may have closed itself on choosing; reject() only if it is still open.
    if (WheelOrderDialog::existing())
        dialog->reject();
    QTRY_VERIFY(!WheelOrderDialog::existing());
}

// Under the M-94 the tools windows take rows and blocks of 25 letters: the
// long message window takes the main window's order of 25 wheels and reads
// back what it enciphers, Break counts blocks of 25, and the cylinder shows
// whole rows.
void TestWheelSet::toolsWindowsWorkOnRowsOfTheSetsWheels() {
    // Open before the set changes, the window takes the order of 25 the
    // main window shows after it.
    QTest::keyClick(window->MyNote(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    LongMessageWindow *longWindow = LongMessageWindow::existing();
    QVERIFY(longWindow);
    // Opened under the standard set, its order has 24 numbers.
    QCOMPARE(longWindow->findChild<QLineEdit *>(QStringLiteral("WheelOrder"))->text().split(u'-').size(), 24);
    QVERIFY(App::changeWheelSet(WheelSet::m94(), QStringLiteral("M-94")));
    const QString sequence = window->CylinderSequence()->text();
    QCOMPARE(sequence.split(u'-').size(), 25);
    // After the change it shows the main window's order of 25.
    QCOMPARE(longWindow->findChild<QLineEdit *>(QStringLiteral("WheelOrder"))->text(), sequence);
    auto *encipher = longWindow->findChild<QPushButton *>(QStringLiteral("Encipher"));
    QVERIFY(encipher->isEnabled());
    QCOMPARE(encipher->accessibleDescription(),
             QStringLiteral("Enciphers the message in blocks of 25 letters"));
    longWindow->job()->seed(25);
    // 47 letters, which fill two blocks of 25, so the cipher text has 50 letters.
    const QString message = QStringLiteral("Meet me by the old mill at noon and bring the map of the ford");
    longWindow->findChild<QPlainTextEdit *>(QStringLiteral("MessageText"))->setPlainText(message);
    // Used for both the encipher and decipher runs, each waited up to 60 seconds.
    QSignalSpy finished(longWindow, &LongMessageWindow::finished);
    QTest::mouseClick(encipher, Qt::LeftButton);
    QVERIFY(finished.wait(60000));
    QVERIFY2(longWindow->findChild<QLabel *>(QStringLiteral("Status"))->text().contains(u"2 blocks of 25"),
             qPrintable(longWindow->findChild<QLabel *>(QStringLiteral("Status"))->text()));
    const QString cipher =
        longWindow->findChild<QPlainTextEdit *>(QStringLiteral("CipherText"))->toPlainText();
    // Spaces and line breaks removed, 50 letters remain.
    QCOMPARE(QString(cipher).remove(u' ').remove(u'\n').size(), 50);
    longWindow->findChild<QTabWidget *>()->setCurrentIndex(1);
    longWindow->findChild<QPlainTextEdit *>(QStringLiteral("CipherInput"))->setPlainText(cipher);
    QTest::mouseClick(longWindow->findChild<QPushButton *>(QStringLiteral("Decipher")), Qt::LeftButton);
    QVERIFY(finished.wait(60000));
    // Deciphered, the clear text gives the message's 47 letters in capitals.
    QCOMPARE(longWindow->findChild<QPlainTextEdit *>(QStringLiteral("ClearText"))->toPlainText().remove(u' '),
             QStringLiteral("MEETMEBYTHEOLDMILLATNOONANDBRINGTHEMAPOFTHEFORD"));
    longWindow->close();

    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // Ctrl+Shift+B opens the Break window.
    QTest::keyClick(window->MyNote(), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    BreakWindow *breaker = BreakWindow::existing();
    QVERIFY(breaker);
    auto *letterCount = breaker->findChild<QLabel *>(QStringLiteral("LetterCount"));
    QCOMPARE(letterCount->text(),
             QStringLiteral("No letters yet: paste the cipher text, two or more blocks of 25 letters."));
    // 50 letters count as two blocks of 25.
    breaker->findChild<QPlainTextEdit *>(QStringLiteral("CipherInput"))->setPlainText(QString(50, u'Q'));
    QCOMPARE(letterCount->text(), QStringLiteral("50 letters, 2 blocks of 25."));
    breaker->close();

    // 25 letters, one per wheel of the m94 set.
    typeAndSolve(QStringLiteral("meetmeattheoldmillatnoonx"));
    QTest::keyClick(window->MyNote(), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    CylinderWindow *cylinder = CylinderWindow::existing();
    QVERIFY(cylinder);
    // Table row 0 is cylinder row -1, which, cylinder 0 being the message, still has 25 letters.
    QTableWidgetItem *display = cylinder->rows()->item(0, CylinderWindow::Letters);
    QCOMPARE(display->text().remove(u' '), QStringLiteral("MEETMEATTHEOLDMILLATNOONX"));
    QFont font = display->font();
    // The row's letters fit inside the Letters column.
    QVERIFY(QFontMetrics(font).horizontalAdvance(display->text()) <
            cylinder->rows()->columnWidth(CylinderWindow::Letters));
    cylinder->close();
}

// With 36 wheels, rows, blocks and orders are half as long again as with 24:
// every tools window still fits a screen of 1366 by 768, with its fields as
// wide as the longest text they show.
void TestWheelSet::toolsWindowsFitASmallScreenWithTheMostWheels() {
    // 36 wheels made from seed 36, the largest count allowed.
    QVERIFY(App::changeWheelSet(seededSet(36, 36), QStringLiteral("big.txt")));
    // 24 letters solved, giving the tools windows an order of 36.
    typeAndSolve(QStringLiteral("meetmeattheoldmillatnoon"));
    // "36" 36 times between dashes, 107 characters: no order of 36 wheels is longer, as each
    // number has at most two digits.
    const QString widestOrder = QStringLiteral("36-").repeated(36).chopped(1);
    const auto fits = [](QWidget *tool) {
        // The least the window can be shown at, whatever it opened at.
        const QSize size = tool->minimumSizeHint().expandedTo(tool->minimumSize());
        if (size.width() > 1366 || size.height() > 768)
            qWarning("%s needs %dx%d", qPrintable(tool->objectName()), size.width(), size.height());
        // True when the window can be shown in 1366 by 768; a window too large is also named with
        // its size in a warning.
        return size.width() <= 1366 && size.height() <= 768;
    };

    LongMessageWindow *longWindow = LongMessageWindow::instance();
    auto *order = longWindow->findChild<QLineEdit *>(QStringLiteral("WheelOrder"));
    QCOMPARE(order->text().split(u'-').size(), 36);
    // The order field is wider than the 36-number order it shows.
    QVERIFY(order->minimumWidth() > order->fontMetrics().horizontalAdvance(order->text()));
    QVERIFY2(fits(longWindow),
             qPrintable(QStringLiteral("%1x%2").arg(longWindow->width()).arg(longWindow->height())));
    longWindow->close();

    BreakWindow *breaker = BreakWindow::instance();
    auto *best = breaker->findChild<QLineEdit *>(QStringLiteral("BestOrder"));
    // The best-order field is wider than the widest order.
    QVERIFY(best->minimumWidth() > best->fontMetrics().horizontalAdvance(widestOrder));
    QVERIFY2(fits(breaker), qPrintable(QStringLiteral("%1x%2").arg(breaker->width()).arg(breaker->height())));
    breaker->close();

    CylinderWindow *cylinder = CylinderWindow::instance(machine());
    QTableWidgetItem *display = cylinder->rows()->item(0, CylinderWindow::Letters);
    // The cylinder's row holds 36 letters and fits its column.
    QCOMPARE(display->text().remove(u' ').size(), 36);
    QVERIFY(QFontMetrics(display->font()).horizontalAdvance(display->text()) <
            cylinder->rows()->columnWidth(CylinderWindow::Letters));
    QVERIFY(fits(cylinder));
    cylinder->close();

    QVERIFY(fits(WheelSetWindow::instance()));
    WheelSetWindow::instance()->close();
}

TORVANE_TEST_MAIN(TestWheelSet)
#include "test_wheelset.moc"
