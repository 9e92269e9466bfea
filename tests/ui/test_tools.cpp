/*
 * Drives the program's tool windows end to end with real key and mouse events sent to the running
 * main window: the Set Wheel Order dialog, the Cylinder window, Find Clear Text, Sender Check and
 * the Tools > Language choice. The results on screen are then checked against the engine's own
 * functions (cylinderOf, rankRows, checkSend, rowSpelling), rebuilt outside the window. init seeds
 * the shared machine() and starts the program, and cleanup puts the standard wheel set back and
 * stops it. Helpers such as setWheelOrder, typeAndSolve and receive perform the user's steps in
 * the order the window needs them. Sender runs a separate seeded engine as the other party's
 * machine, so a cipher text and its message row can be fed in as a receiver would paste them.
 */
#include "analysis/rowranking.h"
#include "analysis/sendercheck.h"
#include "engine/cypherengine.h"
#include "prefs/languagestore.h"
#include "tests/support/runningprogram.h"
#include "tests/support/sandbox.h"
#include "ui/main/machine.h"
#include "ui/main/machinecylinder.h"
#include "ui/main/window1.h"
#include "ui/tools/cleartextwindow.h"
#include "ui/tools/cylinderwindow.h"
#include "ui/tools/sendercheckwindow.h"
#include "ui/tools/wheelorderdialog.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace torvane;
using test::focusName;
using test::listRows;

namespace {

// A fixed wheel order, so that rows and scores do not depend on the order
// the window scrambled at start.
const QString FixedOrder = QStringLiteral("7-3-19-24-1-12-5-22-9-16-2-20-11-14-6-23-18-4-13-21-8-15-10-17");

// Reads the pointer of wheels 1..count from the engine's module and stores wheel n at index n-1,
// so two snapshots taken before and after an action can be compared with ==. The vector is sized
// by the standard wheel set's count.
Rotations rotationsOf(const CypherEngine &engine) {
    Rotations rotations(static_cast<std::size_t>(WheelSet::standard().count()));
    for (int n = 1; n <= WheelSet::standard().count(); ++n)
        rotations[static_cast<std::size_t>(n - 1)] = engine.module().PPointer(n);
    return rotations;
}

// Asks Qt's accessibility layer for the text a screen reader gets for `object`. When no interface
// exists it returns a marker string rather than an empty one, so a comparison fails with a
// readable value instead of matching an empty text by chance.
QString spoken(QObject *object, QAccessible::Text what) {
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(what) : QStringLiteral("<no accessible interface>");
}

// The letters the window's machine shows on its row, as a QString, for comparing with the main
// window's label and with cylinder rows.
QString red() {
    return QString::fromStdString(machine().panel().CylinderLetters);
}

// A sender's machine with fixed seeds: its message solved and stepped up.
struct Sender {
    // Both engine seeds come from one number (seed 11 gives {11, 348}, since 11*31+7 = 348), so
    // each seed gives one reproducible sender. The steps run in this order: initialize, scramble
    // to a random wheel order, set the note, run the text-change handler, Solve, record the solved
    // row, then press up `presses` times.
    Sender(std::uint64_t seed, const std::string &message, int presses) : engine({seed, seed * 31 + 7}) {
        engine.Initialize();
        engine.ScrambleCylinders();
        engine.panel().MyNote = lettersOf(message); // as the message field keeps it
        // The text-change handler runs before Solve, in the same order as typing and then pressing
        // Return would run them in the window.
        engine.MyNote_TextChange();
        engine.Solve_Action();
        // Taken right after Solve and before any up presses, so messageRow holds the row that
        // spells the message with whatever Solve filled in, not the row that is sent.
        messageRow = engine.panel().CylinderLetters;
        for (int i = 0; i < presses; ++i)
            engine.UpDownArrows25_Up();
    }
    // The row shown after the presses, which is what the sender sends as cipher text.
    QString cipher() const { return QString::fromStdString(engine.panel().CylinderLetters); }
    // The wheel order as the panel spells it, in the form a receiver pastes into Set Wheel Order.
    QString sequence() const { return QString::fromStdString(engine.panel().CylinderSequence); }
    // Dereferences the parsed order without a check, so the panel's own sequence has to parse.
    WheelOrder order() const { return *parseWheelOrder(engine.panel().CylinderSequence).order; }

    // Held by value, so a Sender's wheels turn independently of the window's machine().
    CypherEngine engine;
    std::string messageRow;
};

// A sender whose short message, stepped 6 up, leaves the receiver in doubt
// (a few fills in a hundred do), found by the sender check itself among fixed
// seeds.
std::optional<Sender> senderInDoubt() {
    // Tries seeds 1 to 2999, and two messages per seed, building a sender stepped 6 up each time
    // and returning the first whose check is in doubt. With fixed seeds the search always ends on
    // the same sender, so the tests that call it see the same rows on every run. It returns
    // nullopt if no candidate qualifies, and each caller QVERIFYs the result.
    for (std::uint64_t seed = 1; seed < 3000; ++seed) {
        for (const char *message : {"the boat is ready", "wait here"}) {
            Sender candidate(seed, message, 6);
            // The 6 passed here matches the 6 presses given to the candidate, so the check looks
            // at the row actually sent.
            const SendCheck check = checkSend(candidate.order(), candidate.messageRow, 6);
            // Picked, readable and not sure: the finder would land on the message row and could
            // read it, but not with enough margin to be sure.
            if (check.picked && check.ranking.readable && !check.ranking.sure)
                return candidate;
        }
    }
    return std::nullopt;
}

} // namespace

// QtTest runs each private slot as one test function, calling init before it and cleanup after it.
// A slot ending in _data supplies the rows that its partner reads with QFETCH. Privately a
// test::RunningProgram, the program whose main window the slots drive.
class TestTools : public QObject, private test::RunningProgram {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void toolsMenuItems();
    void setWheelOrderOnlyWhileTheListTakesADrag();
    void badOrderRefusedAndNothingChanges_data();
    void badOrderRefusedAndNothingChanges();
    void goodOrderAppliedLikeADrag();
    void cylinderShowsRowsAndRanking();
    void languageRememberedAcrossARestart();
    void cylinderFollowsTheWheels();
    void cylinderMarksTheBestRowOnly_data();
    void cylinderMarksTheBestRowOnly();
    void choosingARowTurnsLikeThatManyPresses_data();
    void choosingARowTurnsLikeThatManyPresses();
    void dragAcrossRowsChoosesNone();
    void receiverFindsTheClearText();
    void findClearTextNeedsASolvedCipherText_data();
    void findClearTextNeedsASolvedCipherText();
    void findClearTextWithNoEnglishRowTurnsNothing_data();
    void findClearTextWithNoEnglishRowTurnsNothing();
    void findClearTextNotSureOffersTheRunnerUps();
    void senderCheckVerdicts_data();
    void senderCheckVerdicts();
    void senderCheckWarnsAndNewFillMendsIt();
    void senderCheckSaysNoFillMendsAVeryShortMessage_data();
    void senderCheckSaysNoFillMendsAVeryShortMessage();
    void senderCheckButtonsStayWhereTheyAre();
    void closeKeyClosesTheToolWindow_data();
    void closeKeyClosesTheToolWindow();
    void resultTextsReachScreenReaders_data();
    void resultTextsReachScreenReaders();

  private:
    // Goes through the system clipboard and Ctrl+V, so the field's own paste handling runs.
    // Whatever was on the clipboard before is overwritten.
    void paste(QWidget *field, const QString &text);
    // Ctrl+Shift+O, paste `sequence`, Return: the dialog, or null when none opened.
    QDialog *setWheelOrder(const QString &sequence);
    // Types `message` into MyNote (replacing what is there) and solves it.
    void typeAndSolve(const QString &message);
    // As the receiver does: the cipher text pasted, the order set, Solve.
    void receive(const QString &cipher, const QString &sequence);
    // Ctrl+F in the main window: the Find Clear Text window it opened.
    ClearTextWindow *findClearText();
    // Ctrl+Shift+L in the main window. Returns the Cylinder window, or null when none opened or it
    // did not become active, so callers can send keys to it straight away.
    CylinderWindow *openCylinder();
    // Brings about the result text `which` by real key and mouse events, and
    // returns the label that shows it.
    QLabel *showResult(const QString &which);
};

// Runs before each test: the machine is replaced by a seeded one, then the program is started.
void TestTools::init() {
    // The window's own machine, seeded: Scramble's orders, Solve's fills and
    // the rows the wheels turn to are the same on every run.
    machine() = CypherEngine(CypherEngine::Seeds{20240607, 77});
    // The seeded machine is assigned before the program starts, so the window opens on it.
    QVERIFY(startProgram());
}

// Runs after each test so the next test starts from the standard set.
void TestTools::cleanup() {
    // A wheel set a test chose goes with it.
    if (!(machine().wheelSet() == WheelSet::standard()))
        App::changeWheelSet(WheelSet::standard(), QStringLiteral("standard"));
    // The wheel set is changed through App while the program still runs; after the stop, the
    // machine's set is also reset directly.
    TORVANE_STOP_PROGRAM();
    machine().setWheelSet(WheelSet::standard());
}

// Sets the clipboard, then sends Ctrl+V to `field`.
void TestTools::paste(QWidget *field, const QString &text) {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

QDialog *TestTools::setWheelOrder(const QString &sequence) {
    // The shortcut is sent to MyNote, so the main window's own key handling decides whether the
    // dialog opens.
    QTest::keyClick(window->MyNote(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    auto *dialog = window->findChild<QDialog *>(QStringLiteral("WheelOrderDialog"));
    // A dialog that is absent or hidden means the command was refused; tests such as
    // setWheelOrderOnlyWhileTheListTakesADrag rely on that null.
    if (!dialog || !dialog->isVisible())
        return nullptr;
    auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("wheelOrderField"));
    paste(field, sequence);
    // Return submits the sequence. The dialog pointer is returned whether or not it was refused,
    // so callers check its error label or wait until WheelOrderDialog::existing() is null.
    QTest::keyClick(field, Qt::Key_Return);
    return dialog;
}

// Ctrl+A selects the current text so the typed keys replace it, and Return runs Solve (see the
// "Solve locks the list" note below).
void TestTools::typeAndSolve(const QString &message) {
    // A tool window may hold the activation, so the main window is activated and MyNote focused
    // first.
    window->activateWindow();
    window->MyNote()->setFocus();
    QTest::keyClick(window->MyNote(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(window->MyNote(), message);
    QTest::keyClick(window->MyNote(), Qt::Key_Return);
}

// The order of steps matters: the cipher is pasted first, because the order command needs text
// typed. The dialog has to be gone before Return, or Return would go to the dialog.
void TestTools::receive(const QString &cipher, const QString &sequence) {
    window->activateWindow();
    window->MyNote()->setFocus();
    QTest::keyClick(window->MyNote(), Qt::Key_A, Qt::ControlModifier);
    paste(window->MyNote(), cipher);
    QVERIFY(setWheelOrder(sequence));
    QTRY_VERIFY(!WheelOrderDialog::existing());
    QTest::keyClick(window->MyNote(), Qt::Key_Return);
    // After Solve the wheels show the pasted row itself, so the receiver's row 0 is the cipher
    // text.
    QCOMPARE(window->CylinderLetters()->text(), cipher);
}

// Ctrl+F is handled by the main window, so it must be active. Returns whatever Find Clear Text
// window exists, which may be one opened earlier.
ClearTextWindow *TestTools::findClearText() {
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return nullptr;
    // The shortcut goes to MyNote; the window it opens is then fetched through
    // ClearTextWindow::existing().
    QTest::keyClick(window->MyNote(), Qt::Key_F, Qt::ControlModifier);
    return ClearTextWindow::existing();
}

// Opens the cylinder view with Ctrl+Shift+L and waits for it to become active.
CylinderWindow *TestTools::openCylinder() {
    QTest::keyClick(window->MyNote(), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    CylinderWindow *cylinder = CylinderWindow::existing();
    if (cylinder && !QTest::qWaitForWindowActive(cylinder))
        return nullptr;
    return cylinder;
}

// Checks the menu bar layout (Edit second, Tools third), the first four Tools items in order, a
// status tip on each item, and that no two shortcuts clash.
void TestTools::toolsMenuItems() {
    QMenuBar *bar = window->menuBar();
    const QList<QAction *> menus = bar->actions();
    QCOMPARE(menus.value(1)->objectName(), QStringLiteral("EditMenu"));
    QCOMPARE(menus.value(2)->objectName(), QStringLiteral("ToolsMenu"));
    const QStringList expected{"ToolsSetWheelOrder", "ToolsCylinder", "ToolsFindClearText",
                               "ToolsSenderCheck"};
    // Separators are skipped; every other item needs a status tip, and either a key or a submenu.
    const QList<QAction *> items = bar->findChild<QMenu *>(QStringLiteral("ToolsMenu"))->actions();
    QStringList names;
    for (QAction *item : items) {
        if (item->isSeparator())
            continue;
        names << item->objectName();
        QVERIFY2(!item->statusTip().isEmpty(), qPrintable(item->objectName()));
        // Every command has a key; the Language submenu holds settings.
        QVERIFY2(!item->shortcut().isEmpty() || item->menu(), qPrintable(item->objectName()));
    }
    // Only the first four names are compared, so items after them, such as the Language submenu,
    // may follow in any order.
    QCOMPARE(names.mid(0, expected.size()), expected);
    // No key does two things: not among the menus, nor with the window's own keys.
    QList<QKeySequence> taken{QKeySequence(Qt::CTRL | Qt::Key_Up),
                              QKeySequence(Qt::CTRL | Qt::Key_Down),
                              QKeySequence(Qt::ALT | Qt::Key_Up),
                              QKeySequence(Qt::ALT | Qt::Key_Down),
                              QKeySequence(Qt::ALT | Qt::Key_PageUp),
                              QKeySequence(Qt::ALT | Qt::Key_PageDown),
                              QKeySequence(Qt::Key_Return)};
    // The list starts with the main window's own keys, so an action using one of them fails. Each
    // action's key is added once it has passed, so a second action with the same key fails too.
    // Only each action's primary shortcut() is checked.
    for (QAction *action : bar->findChildren<QAction *>()) {
        if (action->shortcut().isEmpty())
            continue;
        QVERIFY2(!taken.contains(action->shortcut()), qPrintable(action->objectName()));
        taken << action->shortcut();
    }
}

// The list takes a drag only once something is typed and until Solve. The menu item's enabled
// state follows that, and while it is off, the shortcut opens no dialog.
void TestTools::setWheelOrderOnlyWhileTheListTakesADrag() {
    QAction *item = window->menuBar()->findChild<QAction *>(QStringLiteral("ToolsSetWheelOrder"));
    QVERIFY(!window->Listbox1()->isEnabled());
    QVERIFY(!item->isEnabled());
    QVERIFY(!setWheelOrder(FixedOrder));
    // Typing one letter is enough to unlock the list and enable the command.
    QTest::keyClicks(window->MyNote(), QStringLiteral("x"));
    QVERIFY(item->isEnabled());
    QTest::keyClick(window->MyNote(), Qt::Key_Return); // Solve locks the list
    QVERIFY(!item->isEnabled());
    QVERIFY(!setWheelOrder(FixedOrder));
}

// Each row gives a bad sequence and the exact error expected for it. Dashes, spaces and commas all
// serve as separators. The "twice" row holds 24 numbers with 17 repeated and 24 absent, yet the
// message names the repeat. The "missing" row gives 23 numbers and expects "3 is missing", while
// "too few" gives 22 and expects the count message.
void TestTools::badOrderRefusedAndNothingChanges_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("twice") << "5-1-2-3-4-6-7-8-9-10-11-12-13-14-15-16-17-17-18-19-20-21-22-23"
                           << "17 appears twice";
    QTest::newRow("missing") << "1 2 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24"
                             << "3 is missing";
    QTest::newRow("no such wheel") << "25,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23"
                                   << "25 is not a wheel number";
    QTest::newRow("too few") << "1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16-17-18-19-20-21-22"
                             << "24 wheels needed, 22 given";
}

// Snapshots the list rows, the panel and the wheel rotations before the bad sequence goes in, so
// the test can show afterwards that a refusal changes none of them.
void TestTools::badOrderRefusedAndNothingChanges() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    // Typing unlocks the list, so the order command is enabled.
    QTest::keyClicks(window->MyNote(), QStringLiteral("abc"));
    const QStringList rows = listRows(window->Listbox1());
    const Panel panel = machine().panel();
    const Rotations rotations = rotationsOf(machine());

    // The dialog stays open, with its error label showing, rather than closing on a refused
    // sequence.
    QDialog *dialog = setWheelOrder(typed);
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    auto *error = dialog->findChild<QLabel *>(QStringLiteral("wheelOrderError"));
    QVERIFY(error->isVisible());
    QCOMPARE(error->text(), message);
    QCOMPARE(listRows(window->Listbox1()), rows);
    QCOMPARE(machine().panel().CylinderSequence, panel.CylinderSequence);
    QCOMPARE(machine().panel().CylinderLetters, panel.CylinderLetters);
    QVERIFY(rotationsOf(machine()) == rotations);

    // Escape leaves everything as it was and goes back to the message.
    QTest::keyClick(dialog->findChild<QLineEdit *>(QStringLiteral("wheelOrderField")), Qt::Key_Escape);
    // Escape closes the dialog. The test waits for it to go before checking the list, the letters
    // and the focus.
    QTRY_VERIFY(!WheelOrderDialog::existing());
    QCOMPARE(listRows(window->Listbox1()), rows);
    QCOMPARE(machine().panel().CylinderLetters, panel.CylinderLetters);
    QCOMPARE(focusName(), QStringLiteral("MyNote"));
}

// Checks that a sequence pasted with words, line breaks and a trailing comma around it is still
// found, and then applied as a drag would apply it.
void TestTools::goodOrderAppliedLikeADrag() {
    QTest::keyClicks(window->MyNote(), QStringLiteral("abc"));
    // Copied from a mail, words and line breaks around the sequence.
    const QString pasted = QStringLiteral("Wheel order:\n") + FixedOrder + QStringLiteral(",\nsee you");
    QDialog *dialog = setWheelOrder(pasted);
    QVERIFY(dialog);
    QTRY_VERIFY(!WheelOrderDialog::existing());
    QCOMPARE(listRows(window->Listbox1()).join(u'-'), FixedOrder);
    QCOMPARE(window->CylinderSequence()->text(), FixedOrder);
    // The first wheel slot shows 7, the first number of FixedOrder.
    QCOMPARE(window->SetC(1)->text(), QStringLiteral("7"));
    // Applied as a drag applies it: every wheel shows a letter of the wheel
    // now at its place, from freshly drawn rotations, and the focus is back
    // in the message field.
    const auto cylinder = cylinderOf(machine());
    QVERIFY(cylinder);
    // Row 0 of a cylinder is the row the wheels show, so it has to equal the displayed letters.
    QCOMPARE(red(), QString::fromStdString(cylinder->row(0)));
    QCOMPARE(window->CylinderLetters()->text(), red());
    QCOMPARE(focusName(), QStringLiteral("MyNote"));
    QCOMPARE(window->MyNote()->text(), QStringLiteral("abc"));
}

// Checks each column of the 26 cylinder rows against a cylinder and ranking computed outside the
// window, then switches the reading language to German and back.
void TestTools::cylinderShowsRowsAndRanking() {
    QTest::keyClicks(window->MyNote(), QStringLiteral("x"));
    // A letter is typed so the order command is enabled; typeAndSolve then replaces it.
    QVERIFY(setWheelOrder(FixedOrder));
    // 24 letters: no fill, so the cylinder is the same on every run.
    typeAndSolve(QStringLiteral("pleasebringthemaptonight"));
    // Five up presses move the wheels off the message row, so row 0 is the display row and the
    // message lies further on.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(window->MyNote(), Qt::Key_Up, Qt::ControlModifier);
    CylinderWindow *cylinderWindow = openCylinder();
    QVERIFY(cylinderWindow);

    // Rebuilds the cylinder from the fixed order with the shown letters as row 0, independently of
    // the window, and ranks its rows.
    const auto expected =
        Cylinder::withDisplayRow(*parseWheelOrder(FixedOrder.toStdString()).order, red().toStdString());
    const RowRanking ranking = rankRows(*expected);
    QCOMPARE(ranking.best().row, 21); // 5 up from the message: 21 more come back to it
    QVERIFY(ranking.sure);
    QTableWidget *rows = cylinderWindow->rows();
    // One table row per position on a wheel: row k is k up presses from the display row.
    QCOMPARE(rows->rowCount(), 26);
    for (const RatedRow &rated : ranking.rows) {
        const int k = rated.row;
        QCOMPARE(rows->item(k, CylinderWindow::UpPresses)->text(), QString::number(k));
        QCOMPARE(rows->item(k, CylinderWindow::Letters)->text(), QString::fromStdString(expected->row(k)));
        // Read in every language, each row names the one it reads best in.
        const QString code = QString::fromStdString(std::string(languageCode(rated.language)));
        QCOMPARE(rows->item(k, CylinderWindow::Score)->text(),
                 QString::number(rated.score, 'f', 1) + u' ' + code);
        const QString note = rows->item(k, CylinderWindow::Note)->text();
        // Only row 0 is labelled as the display row, and only row 21 as best.
        QCOMPARE(note.contains(QStringLiteral("display row")), k == 0);
        QCOMPARE(note.contains(QStringLiteral("best")), k == 21);
        // What a screen reader says for the row: its letters and its score.
        const QString spoken =
            rows->item(k, CylinderWindow::Letters)->data(Qt::AccessibleTextRole).toString();
        QVERIFY2(spoken.contains(QString::fromStdString(spelledOut(expected->row(k)))), qPrintable(spoken));
        QVERIFY2(spoken.contains(QString::number(rated.score, 'f', 1)), qPrintable(spoken));
        QVERIFY2(spoken.contains(QString::fromStdString(std::string(languageName(rated.language)))),
                 qPrintable(spoken));
    }
    QCOMPARE(rows->item(21, CylinderWindow::Note)->text(), QStringLiteral("best, sure"));
    QVERIFY(rows->item(21, CylinderWindow::Letters)->font().bold());
    // The best row is drawn bold and on a different background from its neighbour.
    QVERIFY(rows->item(21, CylinderWindow::Letters)->background() !=
            rows->item(20, CylinderWindow::Letters)->background());
    QVERIFY(cylinderWindow->summary()->text().contains(QStringLiteral("21 up")));
    QVERIFY(cylinderWindow->summary()->text().endsWith(QStringLiteral(": sure.")));
    QVERIFY(cylinderWindow->summary()->text().contains(QStringLiteral("in English")));

    // Tools > Language > German: the rows are read in German alone, at once.
    QAction *german = window->menuBar()->findChild<QAction *>(QStringLiteral("ToolsLanguage_de"));
    QVERIFY(german);
    german->trigger();
    // With a single language, the score cell holds only the number, with no code after it.
    const RowRanking inGerman = rankRows(*expected, Language::German);
    for (const RatedRow &rated : inGerman.rows)
        QCOMPARE(rows->item(rated.row, CylinderWindow::Score)->text(), QString::number(rated.score, 'f', 1));
    QVERIFY2(cylinderWindow->summary()->text().contains(QStringLiteral("in German")),
             qPrintable(cylinderWindow->summary()->text()));
    // Back to every language: the German item unchecks, and the best row's score again ends in "
    // en".
    window->menuBar()->findChild<QAction *>(QStringLiteral("ToolsLanguage_auto"))->trigger();
    QVERIFY(!german->isChecked());
    QCOMPARE(rows->item(21, CylinderWindow::Score)->text(),
             QString::number(ranking.best().score, 'f', 1) + " en");
    cylinderWindow->close();
}

// Checks that the language choice is written to the language file, read back at the next start,
// and handled sanely when the file is unreadable or cannot be written.
void TestTools::languageRememberedAcrossARestart() {
    const QString path = languageStore::filePath();
    // The program ends and starts again, reading what it remembered.
    auto restart = [this] { return stopProgram().isEmpty() && openProgram(); };
    auto item = [this](const char *code) {
        return window->menuBar()->findChild<QAction *>(QStringLiteral("ToolsLanguage_") +
                                                       QLatin1String(code));
    };

    // Chosen, remembered, and chosen again at the next start.
    item("de")->trigger();
    // The file holds just the code and a newline.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("de\n"));
    file.close();
    QVERIFY(restart());
    QVERIFY(App::languages() == Language::German);
    QVERIFY(item("de")->isChecked());
    QVERIFY(!item("auto")->isChecked());

    // Every language again: no file is left, and the next start reads every one.
    item("auto")->trigger();
    // Choosing every language removes the file, and no file at start means every language.
    QVERIFY(!QFile::exists(path));
    QVERIFY(restart());
    QVERIFY(!App::languages());
    QVERIFY(item("auto")->isChecked());

    // A file that names no language means every language.
    for (const QByteArray &text :
         {QByteArray("xx\n"), QByteArray("de").repeated(100), QByteArray("\xff\xfe")}) {
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        QVERIFY(restart());
        QVERIFY2(!App::languages(), text.constData());
        QVERIFY(item("auto")->isChecked());
    }
    QFile::remove(path);

    // Where it cannot be written, the choice still holds for this run and the
    // user is told it will not be remembered.
    QVERIFY(QDir().mkpath(path));
    item("fr")->trigger();
    QVERIFY(App::languages() == Language::French);
    // The recorder collects the messages shown to the user; exactly one is expected, naming French
    // and saying the choice is not remembered.
    QCOMPARE(recorder->messages.size(), 1);
    QVERIFY2(recorder->messages.first().startsWith(
                 QStringLiteral("Rows are read in French now, but the choice could not be remembered")),
             qPrintable(recorder->messages.first()));
    // The directory is removed and every language chosen again, so later tests start without a
    // saved choice.
    QVERIFY(QDir(path).removeRecursively());
    item("auto")->trigger();
}

// Checks that an open Cylinder window keeps all 26 rows in step with the wheels through Scramble,
// Solve, the arrows and a change of order, and that a reopened window catches up.
void TestTools::cylinderFollowsTheWheels() {
    CylinderWindow *cylinderWindow = openCylinder();
    QVERIFY(cylinderWindow);
    QTableWidget *rows = cylinderWindow->rows();
    // Checks every row against cylinderOf(machine()), computed fresh each call, and checks row 0
    // against the main window's letters.
    const auto shows = [&] {
        const auto cylinder = cylinderOf(machine());
        for (int k = 0; k < 26; ++k) {
            if (rows->item(k, CylinderWindow::Letters)->text() != QString::fromStdString(cylinder->row(k)))
                return false;
        }
        return rows->item(0, CylinderWindow::Letters)->text() == window->CylinderLetters()->text();
    };
    QVERIFY(shows());

    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClicks(window->MyNote(), QStringLiteral("ladders"));
    // Scramble changes the wheel order while the window stays open.
    QTest::mouseClick(window->Scramble(), Qt::LeftButton);
    QVERIFY(shows());
    QTest::keyClick(window->MyNote(), Qt::Key_Return);
    QVERIFY(window->Match()->isVisible());
    QVERIFY(shows());
    const QString solved = window->CylinderLetters()->text();
    QTest::keyClick(window->MyNote(), Qt::Key_Up, Qt::ControlModifier);
    QVERIFY(shows());
    // One up press puts the solved row at the far end: 26 - 1 = row 25.
    QCOMPARE(rows->item(25, CylinderWindow::Letters)->text(), solved);
    QTest::keyClick(window->MyNote(), Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(window->MyNote(), Qt::Key_Down, Qt::ControlModifier);
    QVERIFY(shows());
    // Two downs after that one up leave the wheels one row below the solved row, so the solved row
    // is now 1 up.
    QCOMPARE(rows->item(1, CylinderWindow::Letters)->text(), solved);
    // A new order (a keyboard drag of the list).
    QTest::keyClicks(window->MyNote(), QStringLiteral("s"));
    QTest::keyClick(window->MyNote(), Qt::Key_PageDown, Qt::AltModifier);
    QTest::keyClick(window->MyNote(), Qt::Key_Down, Qt::AltModifier);
    QVERIFY(shows());
    // Closed while the wheels turn, it shows them as they stand when it
    // opens again.
    cylinderWindow->close();
    // The wheels are turned twice while the window is closed; when it reopens it has to show the
    // new rows.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window->MyNote(), Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(window->MyNote(), Qt::Key_Up, Qt::ControlModifier);
    // Ctrl+Shift+L reopens the same window object rather than creating a new one.
    QCOMPARE(openCylinder(), cylinderWindow);
    QVERIFY(shows());
    cylinderWindow->close();
}

// `best` counts up presses from the receiver's row. Sender 11 pressed 9 up, so its message lies 26
// - 9 = 17 up. senderInDoubt pressed 6, so 20. The empty lead uses the wrong order, so no row
// reads as English.
void TestTools::cylinderMarksTheBestRowOnly_data() {
    QTest::addColumn<QString>("lead");
    QTest::addColumn<int>("best"); // up presses from the cipher text's row; -1: none
    QTest::newRow("sure") << "sure" << 17;
    QTest::newRow("not sure") << "not sure" << 20;
    QTest::newRow("no row reads as English") << "" << -1;
}

// Receives each sender's cipher text and checks that the Cylinder window marks exactly the best
// row, then that the mark follows when the wheels step.
void TestTools::cylinderMarksTheBestRowOnly() {
    QFETCH(QString, lead);
    QFETCH(int, best);
    // The receiver's cylinder: the message row is the best, when any is.
    const std::optional<Sender> sender =
        lead == u"not sure" ? senderInDoubt()
        : lead == u"sure"   ? std::optional<Sender>(std::in_place, 11, "the ferry leaves at noon", 9)
                            : std::optional<Sender>(std::in_place, 12, "the ferry leaves at noon", 4);
    // Every case needs a sender; senderInDoubt may return none.
    QVERIFY(sender);
    // An empty lead sends the sender's cipher with FixedOrder instead of the sender's order.
    receive(sender->cipher(), lead.isEmpty() ? FixedOrder : sender->sequence());
    CylinderWindow *cylinderWindow = openCylinder();
    QVERIFY(cylinderWindow);
    QTableWidget *rows = cylinderWindow->rows();
    // For each of the 26 rows, only `row` says "best" and has a background set. Bold goes to that
    // row and to row 0. A row of -1 marks none, and the summary then says no row reads as English.
    const auto marksOnly = [&](int row) {
        for (int k = 0; k < 26; ++k) {
            const QString note = rows->item(k, CylinderWindow::Note)->text();
            QCOMPARE(note.contains(QStringLiteral("best")), k == row);
            QCOMPARE(rows->item(k, CylinderWindow::Letters)->data(Qt::BackgroundRole).isValid(), k == row);
            QCOMPARE(rows->item(k, CylinderWindow::Letters)->font().bold(), k == row || k == 0);
        }
        if (row >= 0) {
            QVERIFY(rows->item(row, CylinderWindow::Note)->text().endsWith(QStringLiteral("best, ") + lead));
            QVERIFY(cylinderWindow->summary()->text().startsWith(QStringLiteral("Best row: %1 up").arg(row)));
            QVERIFY(cylinderWindow->summary()->text().endsWith(QStringLiteral(": ") + lead + u'.'));
        } else {
            QVERIFY(cylinderWindow->summary()->text().startsWith(QStringLiteral("No row reads as English")));
        }
    };
    marksOnly(best);
    // Three rows up: the same row is best, three rows nearer, and the rows
    // marked before are plain again.
    window->activateWindow();
    // Three more up presses bring the best row three nearer: 17 becomes 14 and 20 becomes 17. With
    // no best row, nothing is marked either time.
    QVERIFY(QTest::qWaitForWindowActive(window));
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(window->MyNote(), Qt::Key_Up, Qt::ControlModifier);
    marksOnly(best < 0 ? -1 : best - 3);
    cylinderWindow->close();
}

// 1, 9 and 25 presses, each chosen both by keys and by a click; 25 is the last row.
void TestTools::choosingARowTurnsLikeThatManyPresses_data() {
    QTest::addColumn<int>("presses");
    QTest::addColumn<bool>("byMouse");
    for (int presses : {1, 9, 25}) {
        QTest::addRow("%d by keys", presses) << presses << false;
        QTest::addRow("%d by click", presses) << presses << true;
    }
}

// Checks that choosing row n in the Cylinder window, by keys or by click, leaves the wheels where
// n up presses would.
void TestTools::choosingARowTurnsLikeThatManyPresses() {
    QFETCH(int, presses);
    QFETCH(bool, byMouse);
    typeAndSolve(QStringLiteral("harbour"));
    // Where that many presses of the up arrow leave the wheels.
    Rotations expected = rotationsOf(machine());
    for (int &rotation : expected)
        rotation = (rotation + presses) % 26;
    const QString expectedRow = QString::fromStdString(cylinderOf(machine())->row(presses));

    CylinderWindow *cylinderWindow = openCylinder();
    QVERIFY(cylinderWindow);
    QTableWidget *rows = cylinderWindow->rows();
    if (byMouse) {
        const QRect cell = rows->visualItemRect(rows->item(presses, CylinderWindow::Letters));
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, cell.center());
    } else {
        // The table has the focus when the window opens, so Down moves one row per press and
        // Return chooses.
        QCOMPARE(focusName(), QStringLiteral("cylinderRows"));
        for (int i = 0; i < presses; ++i)
            QTest::keyClick(rows, Qt::Key_Down);
        QTest::keyClick(rows, Qt::Key_Return);
    }
    // QTRY, since the turn may land after the event is handled.
    QTRY_VERIFY(rotationsOf(machine()) == expected);
    QCOMPARE(window->CylinderLetters()->text(), expectedRow);
    // Match hides, as after stepping by the arrows.
    QVERIFY(!window->Match()->isVisible());
    // The table reloads with the chosen row as row 0 and the selection back at the top.
    QCOMPARE(rows->item(0, CylinderWindow::Letters)->text(), expectedRow);
    QCOMPARE(rows->currentRow(), 0);
    cylinderWindow->close();
}

// Checks that pressing on one row and releasing on another chooses no row at all.
void TestTools::dragAcrossRowsChoosesNone() {
    typeAndSolve(QStringLiteral("harbour"));
    const QString shown = window->CylinderLetters()->text();
    CylinderWindow *cylinderWindow = openCylinder();
    QVERIFY(cylinderWindow);
    QTableWidget *rows = cylinderWindow->rows();
    const QPoint from = rows->visualItemRect(rows->item(4, CylinderWindow::Letters)).center();
    const QPoint to = rows->visualItemRect(rows->item(9, CylinderWindow::Letters)).center();
    // Pressed on row 4, released on row 9.
    QTest::mousePress(rows->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(rows->viewport(), to);
    QTest::mouseRelease(rows->viewport(), Qt::LeftButton, {}, to);
    // Pending events are handled so that any turn the drag might cause would show before the
    // comparison.
    QCoreApplication::processEvents();
    QCOMPARE(window->CylinderLetters()->text(), shown);
    cylinderWindow->close();
}

// Receives a sender's cipher text with its order, then runs Find Clear Text and checks that it
// turns to the message row, says it is sure, and does nothing on a second run.
void TestTools::receiverFindsTheClearText() {
    const Sender sender(11, "the ferry leaves at noon", 9);
    // Ctrl+A selects MyNote's text so the paste replaces it.
    QTest::keyClick(window->MyNote(), Qt::Key_A, Qt::ControlModifier);
    paste(window->MyNote(), sender.cipher());
    QCOMPARE(window->MyNote()->text(), sender.cipher());
    // The order is pasted inside words ("Wheels: ... (as agreed)"), which the dialog has to strip.
    QVERIFY(setWheelOrder(QStringLiteral("Wheels: ") + sender.sequence() + QStringLiteral(" (as agreed)")));
    QTRY_VERIFY(!WheelOrderDialog::existing());
    QCOMPARE(focusName(), QStringLiteral("MyNote"));
    QTest::keyClick(window->MyNote(), Qt::Key_Return);
    QCOMPARE(window->CylinderLetters()->text(), sender.cipher());
    QVERIFY(window->Match()->isVisible());

    // Ctrl+F straight after Solve turns the wheels to the clear text.
    QTest::keyClick(window->MyNote(), Qt::Key_F, Qt::ControlModifier);
    const QString message = QString::fromStdString(sender.messageRow);
    QCOMPARE(window->CylinderLetters()->text(), message);
    QVERIFY(window->CylinderLetters()->text().startsWith(QStringLiteral("THEFERRYLEAVESATNOON")));
    // As after stepping there by the arrows: Match follows MyNote, which
    // still holds the cipher text.
    QVERIFY(!window->Match()->isVisible());
    // Sure: it says where it turned the wheels to, and nothing to choose.
    // The message is 9 down from the cipher text, 17 up.
    const QString said =
        QStringLiteral("The wheels now show the clear text, on the row 17 up from the cipher "
                       "text: %1, in English. Sure: it reads better than the next row by ")
            .arg(message);
    // When sure, the window offers no candidates to choose from.
    ClearTextWindow *found = ClearTextWindow::existing();
    QVERIFY(found);
    QVERIFY2(found->verdict()->text().startsWith(said), qPrintable(found->verdict()->text()));
    QVERIFY(!found->candidates()->isVisible());

    // Asked again, nothing turns and the row keeps its number.
    QVERIFY(findClearText() == found);
    QCOMPARE(window->CylinderLetters()->text(), message);
    QVERIFY2(found->verdict()->text().startsWith(said), qPrintable(found->verdict()->text()));
    found->close();
}

// Three states, none of which counts as a solved cipher text: empty, pasted but not solved, and
// edited after Solve.
void TestTools::findClearTextNeedsASolvedCipherText_data() {
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<bool>("solved");
    QTest::addColumn<bool>("editedAfter");
    QTest::newRow("nothing typed") << false << false << false;
    QTest::newRow("pasted, not solved") << true << false << false;
    QTest::newRow("edited after Solve") << true << true << true;
}

// Checks that Find Clear Text refuses to act until a pasted cipher text has been solved and left
// unedited.
void TestTools::findClearTextNeedsASolvedCipherText() {
    QFETCH(bool, pasted);
    QFETCH(bool, solved);
    QFETCH(bool, editedAfter);
    const Sender sender(11, "the ferry leaves at noon", 9);
    if (pasted) {
        paste(window->MyNote(), sender.cipher());
        QVERIFY(setWheelOrder(sender.sequence()));
        QTRY_VERIFY(!WheelOrderDialog::existing());
    }
    if (solved)
        QTest::keyClick(window->MyNote(), Qt::Key_Return);
    if (editedAfter)
        QTest::keyClick(window->MyNote(), Qt::Key_Backspace);
    // Snapshot of the wheels, so the test can check that the refusal turns nothing.
    const QString shown = window->CylinderLetters()->text();

    ClearTextWindow *found = findClearText();
    QVERIFY(found);
    QVERIFY2(found->verdict()->text().startsWith(QStringLiteral("Type or paste the cipher text first")),
             qPrintable(found->verdict()->text()));
    QVERIFY(!found->candidates()->isVisible());
    QCOMPARE(window->CylinderLetters()->text(), shown);
    found->close();
}

// Two ways to get no English row: the right message under the wrong order, and a six-letter
// message whose fill dominates the row.
void TestTools::findClearTextWithNoEnglishRowTurnsNothing_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("senderOrder");
    QTest::newRow("wrong order") << "the ferry leaves at noon" << false;
    // A six-letter message, right as sent, with 18 letters of fill after it.
    QTest::newRow("very short message") << "stopxx" << true;
}

// Checks that when no row reads as English, Find Clear Text turns nothing and names both possible
// causes.
void TestTools::findClearTextWithNoEnglishRowTurnsNothing() {
    QFETCH(QString, message);
    QFETCH(bool, senderOrder);
    // Sender seed 12, stepped 4 up.
    const Sender sender(12, message.toStdString(), 4);
    receive(sender.cipher(), senderOrder ? sender.sequence() : FixedOrder);
    const QString solved = window->CylinderLetters()->text();

    ClearTextWindow *found = findClearText();
    // The wheels stay on the solved row.
    QCOMPARE(window->CylinderLetters()->text(), solved);
    QVERIFY(found);
    // Both reasons said, since nothing tells them apart.
    const QString verdict = found->verdict()->text();
    // Both causes have to appear in the verdict.
    QVERIFY2(verdict.contains(QStringLiteral("wheel order or the cipher text is probably wrong")),
             qPrintable(verdict));
    QVERIFY2(verdict.contains(QStringLiteral("the message is very short")), qPrintable(verdict));
    QVERIFY(!found->candidates()->isVisible());
    // Escape closes the window; existing() then returns null.
    QTest::keyClick(found, Qt::Key_Escape);
    QVERIFY(!ClearTextWindow::existing());
}

// Checks that when the finder is not sure, it shows the best row, says so, and offers five
// candidates that can be chosen by keys.
void TestTools::findClearTextNotSureOffersTheRunnerUps() {
    const std::optional<Sender> sender = senderInDoubt();
    QVERIFY(sender);
    paste(window->MyNote(), sender->cipher());
    QVERIFY(setWheelOrder(sender->sequence()));
    // Return runs Solve on the pasted cipher text.
    QTest::keyClick(window->MyNote(), Qt::Key_Return);

    QTest::keyClick(window->MyNote(), Qt::Key_F, Qt::ControlModifier);
    // The best row is shown, and the doubt said.
    QCOMPARE(window->CylinderLetters()->text(), QString::fromStdString(sender->messageRow));
    ClearTextWindow *chooser = ClearTextWindow::existing();
    QVERIFY(chooser);
    QVERIFY(QTest::qWaitForWindowActive(chooser));
    QVERIFY(chooser->verdict()->text().contains(QStringLiteral("not sure")));
    // 6 up from the message to the cipher text: 20 up from there back.
    QVERIFY(chooser->verdict()->text().contains(QStringLiteral("on the row 20 up from the cipher text: ") +
                                                QString::fromStdString(sender->messageRow)));
    QListWidget *offered = chooser->candidates();
    // Five candidates. Each item keeps its row letters under Qt::UserRole, and item 0 is the row
    // the wheels now show.
    QCOMPARE(offered->count(), 5);
    QCOMPARE(offered->item(0)->data(Qt::UserRole).toString(), window->CylinderLetters()->text());
    // The runner-up, by keys.
    QCOMPARE(focusName(), QStringLiteral("clearTextCandidates"));
    QTest::keyClick(offered, Qt::Key_Down);
    QTest::keyClick(offered, Qt::Key_Return);
    QCOMPARE(window->CylinderLetters()->text(), offered->item(1)->data(Qt::UserRole).toString());
    // And back to the best.
    QTest::keyClick(offered, Qt::Key_Up);
    // Up and Return turn the wheels back to the first candidate, the message row.
    QTest::keyClick(offered, Qt::Key_Return);
    QCOMPARE(window->CylinderLetters()->text(), QString::fromStdString(sender->messageRow));
    chooser->close();
}

void TestTools::senderCheckVerdicts_data() {
    QTest::addColumn<QString>("message"); // a letter per wheel, no fill: the same rows on every run
    QTest::addColumn<bool>("solved");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("said");
    QTest::addColumn<bool>("m94"); // on the M-94's 25 discs rather than the standard set
    // Each message fills the set exactly: 24 letters on the standard set
    // ("pleasebringthemaptonight" is 6+5+3+3+2+5), and 25 on the M-94 with one more letter. That
    // leaves Solve nothing to fill, and New Fill nothing to change.
    QTest::newRow("not solved") << "pleasebringthemaptonight" << false << 0
                                << "Type your message, press Solve" << false;
    QTest::newRow("not stepped") << "pleasebringthemaptonight" << true << 0
                                 << "The wheels show your message row itself." << false;
    QTest::newRow("sure") << "pleasebringthemaptonight" << true << 5
                          << "The receiver's Find Clear Text will land on your message row, sure" << false;
    // The receiver's finder would pick it, surely, but the row reads as
    // English too little for the finder to trust the wheel order; a full
    // message has no fill to change.
    QTest::newRow("sure, not English")
        << "stopnowTKWMOTUPUNTPEWAEQ" << true << 1 << "Your message row does not read as English" << false;
    // Full on the M-94 is 25 letters.
    QTest::newRow("M-94, sure, not English")
        << "stopnowTKWMOTUPUNTPEWAEQZ" << true << 1 << "Your message row does not read as English" << true;
}

// Opens Sender Check in each state from the data and compares the start of its verdict. New Fill
// stays off and no outcome shows.
void TestTools::senderCheckVerdicts() {
    QFETCH(QString, message);
    QFETCH(bool, solved);
    QFETCH(int, presses);
    QFETCH(QString, said);
    QFETCH(bool, m94);
    // The M-94 set is chosen before the order, since a 25-number order needs its 25 wheels.
    if (m94)
        QVERIFY(App::changeWheelSet(WheelSet::m94(), QStringLiteral("M-94")));
    QTest::keyClicks(window->MyNote(), QStringLiteral("x"));
    // FixedOrder plus "-25" covers wheels 1 to 25 for the M-94.
    QVERIFY(setWheelOrder(m94 ? FixedOrder + QStringLiteral("-25") : FixedOrder));
    // The "x" that unlocked the list is replaced by the message.
    QTest::keyClick(window->MyNote(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(window->MyNote(), message);
    if (solved)
        QTest::keyClick(window->MyNote(), Qt::Key_Return);
    for (int i = 0; i < presses; ++i)
        QTest::keyClick(window->MyNote(), Qt::Key_Up, Qt::ControlModifier);
    // Ctrl+Shift+K opens Sender Check.
    QTest::keyClick(window->MyNote(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    SenderCheckWindow *check = SenderCheckWindow::existing();
    QVERIFY(check);
    const QString verdict = check->verdict()->text();
    QVERIFY2(verdict.startsWith(said), qPrintable(verdict));
    // None of these has a fill New Fill could change.
    QVERIFY(!check->newFill()->isEnabled());
    QVERIFY(!check->outcome()->isVisible());
    // The not-English rows also have to say the message fills all 24 or 25 letters.
    if (message.startsWith(QStringLiteral("stopnow")))
        QVERIFY2(verdict.contains(QStringLiteral("fills all %1 letters").arg(message.size())),
                 qPrintable(verdict));
    check->close();
}

// Checks that Sender Check warns on a message the receiver would doubt, and that New Fill then
// finds a fill that makes it sure.
void TestTools::senderCheckWarnsAndNewFillMendsIt() {
    QTest::keyClicks(window->MyNote(), QStringLiteral("x"));
    QVERIFY(setWheelOrder(FixedOrder));
    // A message this short is left in doubt by nearly every fill; should
    // Solve's random fill happen to be sure, the message is solved again.
    bool inDoubt = false;
    SenderCheckWindow *check = nullptr;
    for (int attempt = 0; attempt < 20 && !inDoubt; ++attempt) {
        typeAndSolve(QStringLiteral("meet at nine"));
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(window->MyNote(), Qt::Key_Up, Qt::ControlModifier);
        QTest::keyClick(window->MyNote(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        check = SenderCheckWindow::existing();
        QVERIFY(check);
        inDoubt = check->newFill()->isEnabled();
        if (!inDoubt)
            check->close();
    }
    QVERIFY(inDoubt);
    QVERIFY(!check->verdict()->text().contains(QStringLiteral(", sure")));
    QVERIFY(QTest::qWaitForWindowActive(check));
    // A fixed fill source, so the fill New Fill draws is the same on every run.
    check->setFillSource(RandomGenerator(5));
    check->newFill()->setFocus();
    // Space presses the focused button.
    QTest::keyClick(check->newFill(), Qt::Key_Space);

    // The typed letters kept, new fill after them, the wheels again three
    // rows up from the message: and the receiver will be sure.
    const std::string note = machine().panel().MyNote;
    QVERIFY2(note.starts_with("MEETATNINE"), note.c_str());
    QCOMPARE(note.size(), std::size_t(24));
    const auto cylinder = cylinderOf(machine());
    // The note lies 23 up from the shown row: the wheels are 3 up from it, and 26 - 3 = 23.
    QCOMPARE(rowSpelling(*cylinder, note), std::optional<int>(23));
    // checkSend recomputes the verdict on its own from the same order, row and 3 presses.
    const SendCheck after = checkSend(cylinder->order(), note, 3);
    QVERIFY(after.sure && after.ranking.readable);
    QVERIFY(check->verdict()->text().contains(QStringLiteral(", sure")));
    QVERIFY(check->outcome()->isVisible());
    QVERIFY(!check->newFill()->isEnabled());
    // A row further on, "send the new row" is no longer true.
    window->activateWindow();
    // One more up makes it 4 up, so the outcome line about sending the new row hides.
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window->MyNote(), Qt::Key_Up, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QVERIFY(!check->outcome()->isVisible());
    // Closed while the wheels go back to the message row, it checks the
    // wheels as they stand when it opens again.
    check->close();
    // Four downs undo the four ups and bring back the message row, so the reopened check says the
    // wheels show the message row itself.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(window->MyNote(), Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(window->CylinderLetters()->text(), QString::fromStdString(note));
    QTest::keyClick(window->MyNote(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    // Ctrl+Shift+K reopens the same window with a fresh verdict.
    QCOMPARE(SenderCheckWindow::existing(), check);
    QVERIFY2(check->verdict()->text().startsWith(QStringLiteral("The wheels show your message row itself")),
             qPrintable(check->verdict()->text()));
    check->close();
}

// Two messages too short for any fill to make the receiver sure.
void TestTools::senderCheckSaysNoFillMendsAVeryShortMessage_data() {
    QTest::addColumn<QString>("message");
    QTest::newRow("two letters") << "go";
    QTest::newRow("three letters") << "yes";
}

// Checks that New Fill on a two- or three-letter message turns nothing, says no fill helps, and
// stays off until the message is longer.
void TestTools::senderCheckSaysNoFillMendsAVeryShortMessage() {
    QFETCH(QString, message);
    QTest::keyClicks(window->MyNote(), QStringLiteral("x"));
    QVERIFY(setWheelOrder(FixedOrder));
    typeAndSolve(message);
    // One up, so there is a sent row to check.
    QTest::keyClick(window->MyNote(), Qt::Key_Up, Qt::ControlModifier);
    const QString sent = window->CylinderLetters()->text();
    QTest::keyClick(window->MyNote(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    SenderCheckWindow *check = SenderCheckWindow::existing();
    QVERIFY(check);
    QVERIFY(check->newFill()->isEnabled());
    check->setFillSource(RandomGenerator(5));
    QTest::mouseClick(check->newFill(), Qt::LeftButton);
    const QString noFill =
        QStringLiteral("No fill letters make a message of %1 letters sure: add a few words and solve again.")
            .arg(message.size());
    QCOMPARE(check->outcome()->text(), noFill);
    // Nothing turned, and New Fill, which cannot help these letters, is off;
    // so it stays a row further on, where the same is still true.
    QCOMPARE(window->CylinderLetters()->text(), sent);
    QVERIFY(!check->newFill()->isEnabled());
    QVERIFY(!check->verdict()->text().contains(QStringLiteral("New Fill")));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // One more row up, the outcome stays and New Fill stays off.
    QTest::keyClick(window->MyNote(), Qt::Key_Up, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QVERIFY(!check->newFill()->isEnabled());
    QVERIFY(check->outcome()->isVisible());
    QCOMPARE(check->outcome()->text(), noFill);

    // A few words more: New Fill has something to work with again.
    typeAndSolve(message + QStringLiteral(" at dawn"));
    // After a longer message is solved and stepped, the earlier outcome hides and New Fill comes
    // back.
    QTest::keyClick(window->MyNote(), Qt::Key_Up, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QVERIFY(!check->outcome()->isVisible());
    QVERIFY(!check->verdict()->text().contains(QStringLiteral(", sure")));
    QVERIFY(check->newFill()->isEnabled());
    check->close();
}

// Checks that New Fill, Close and the window size stay put while the verdict text changes length
// between steps.
void TestTools::senderCheckButtonsStayWhereTheyAre() {
    QTest::keyClicks(window->MyNote(), QStringLiteral("x"));
    QVERIFY(setWheelOrder(FixedOrder));
    QTest::keyClick(window->MyNote(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    SenderCheckWindow *check = SenderCheckWindow::existing();
    QVERIFY(check);
    check->setFillSource(RandomGenerator(5));
    // Positions and size are captured before any step, from the first verdict.
    auto *close = check->findChild<QPushButton *>(QStringLiteral("closeSenderCheck"));
    const QRect newFillAt = check->newFill()->geometry();
    const QRect closeAt = close->geometry();
    const QSize size = check->size();
    const QString first = check->verdict()->text();
    // Handles pending layout events, then compares both buttons' geometry and the window size with
    // the first ones; `step` names the step that moved them.
    const auto stayed = [&](const char *step) {
        QCoreApplication::processEvents();
        QVERIFY2(check->newFill()->geometry() == newFillAt, step);
        QVERIFY2(close->geometry() == closeAt, step);
        QVERIFY2(check->size() == size, step);
    };
    // Each step says something else, of another length.
    typeAndSolve(QStringLiteral("yes"));
    // Solving "yes" changes the verdict text.
    stayed("solved");
    QVERIFY(check->verdict()->text() != first);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window->MyNote(), Qt::Key_Up, Qt::ControlModifier);
    stayed("stepped");
    QVERIFY(check->newFill()->isEnabled());
    // The click gives the "no sure fill" outcome, which adds a line.
    QTest::mouseClick(check->newFill(), Qt::LeftButton);
    QVERIFY(check->outcome()->isVisible());
    stayed("no sure fill");
    typeAndSolve(QStringLiteral("pleasebringthemaptonight"));
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(window->MyNote(), Qt::Key_Up, Qt::ControlModifier);
    // A full 24-letter message five up gives a sure verdict and hides the outcome.
    stayed("sure");
    QVERIFY(check->verdict()->text().contains(QStringLiteral(", sure")));
    QVERIFY(!check->outcome()->isVisible());
    check->close();
}

// Each tool's opening key and the object name of the top-level window it opens.
void TestTools::closeKeyClosesTheToolWindow_data() {
    QTest::addColumn<QKeyCombination>("opening");
    QTest::addColumn<QString>("name");
    const auto shift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("set wheel order") << QKeyCombination(shift, Qt::Key_O) << "WheelOrderDialog";
    QTest::newRow("cylinder") << QKeyCombination(shift, Qt::Key_L) << "CylinderWindow";
    QTest::newRow("find clear text") << QKeyCombination(Qt::ControlModifier, Qt::Key_F) << "ClearTextWindow";
    QTest::newRow("sender check") << QKeyCombination(shift, Qt::Key_K) << "SenderCheckWindow";
    QTest::newRow("break") << QKeyCombination(shift, Qt::Key_B) << "BreakWindow";
}

// Checks that Ctrl+W, pressed on the focused widget of each tool window, closes that window and
// leaves the main window and its text alone.
void TestTools::closeKeyClosesTheToolWindow() {
    QFETCH(QKeyCombination, opening);
    QFETCH(QString, name);
    // Typed text enables the commands that need it, such as Set Wheel Order.
    QTest::keyClicks(window->MyNote(), QStringLiteral("hello"));
    QTest::keyClick(window->MyNote(), opening.key(), opening.keyboardModifiers());
    QWidget *tool = nullptr;
    // The tool window is found by object name among the visible top-level windows.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->objectName() == name && top->isVisible())
            tool = top;
    }
    QVERIFY(tool);
    tool->activateWindow();
    // Waits until the tool is active, so the focus widget belongs to it.
    QTRY_COMPARE(QApplication::activeWindow(), tool);
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused && focused->window() == tool);
    // QPointer turns null if the window is deleted, so the check passes whether Ctrl+W deletes the
    // window or only hides it.
    const QPointer<QWidget> closing(tool);
    QTest::keyClick(focused, Qt::Key_W, Qt::ControlModifier);
    QTRY_VERIFY(!closing || !closing->isVisible());
    // Only that window: the main window and its message stay.
    QVERIFY(window->isVisible());
    QCOMPARE(window->MyNote()->text(), QStringLiteral("hello"));
}

// Steps taken for each result. "sender check", "sender's breakability" and "new fill" all go
// through the last branch, and "new fill" also clicks New Fill. Returns null when a step's window
// did not appear.
QLabel *TestTools::showResult(const QString &which) {
    if (which == u"best row") {
        typeAndSolve(QStringLiteral("pleasebringthemaptonight"));
        QTest::keyClick(window->MyNote(), Qt::Key_Up, Qt::ControlModifier);
        CylinderWindow *cylinder = openCylinder();
        return cylinder ? cylinder->summary() : nullptr;
    }
    if (which == u"clear text") {
        const Sender sender(11, "the ferry leaves at noon", 9);
        receive(sender.cipher(), sender.sequence());
        ClearTextWindow *found = findClearText();
        return found ? found->verdict() : nullptr;
    }
    if (which == u"order refused") {
        QTest::keyClicks(window->MyNote(), QStringLiteral("abc"));
        // "1 2 2" is refused, so the dialog stays open with its error label.
        QDialog *dialog = setWheelOrder(QStringLiteral("1 2 2"));
        return dialog ? dialog->findChild<QLabel *>(QStringLiteral("wheelOrderError")) : nullptr;
    }
    // The sender check, on a short message the receiver would be in doubt of.
    QTest::keyClicks(window->MyNote(), QStringLiteral("x"));
    // The order command needs typed text, hence the "x".
    if (!setWheelOrder(FixedOrder))
        return nullptr;
    typeAndSolve(QStringLiteral("meet at nine"));
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(window->MyNote(), Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(window->MyNote(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    SenderCheckWindow *check = SenderCheckWindow::existing();
    if (check && which == u"sender's breakability")
        return check->breakability();
    if (!check || which == u"sender check")
        return check ? check->verdict() : nullptr;
    // A fixed fill source, so the outcome text is the same on every run.
    check->setFillSource(RandomGenerator(5));
    QTest::mouseClick(check->newFill(), Qt::LeftButton);
    return check->outcome();
}

// Each result text and the accessible description expected for it.
void TestTools::resultTextsReachScreenReaders_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("description"); // what the text is, said after it
    QTest::newRow("cylinder's best row") << "best row"
                                         << "Which row reads best, in which language, and whether surely";
    QTest::newRow("find clear text") << "clear text"
                                     << "What Find Clear Text found";
    QTest::newRow("sender check")
        << "sender check"
        << "Whether the receiver's Find Clear Text will surely land on the message row";
    QTest::newRow("new fill") << "new fill"
                              << "What the last New Fill did";
    QTest::newRow("sender check's breakability") << "sender's breakability"
                                                 << "How often a message like this one was broken without its key";
    QTest::newRow("wheel order refused") << "order refused"
                                         << "Why the wheel sequence cannot be set";
}

// Checks that each result label gives its text as its accessible name and its purpose as its
// description, and that both follow changes to the text.
void TestTools::resultTextsReachScreenReaders() {
    QFETCH(QString, which);
    QFETCH(QString, description);
    QLabel *result = showResult(which);
    QVERIFY(result);
    QVERIFY(result->isVisible());
    const QString shown = result->text();
    QVERIFY(!shown.isEmpty());
    // Read as a screen reader reads it: the text itself is the name.
    QCOMPARE(spoken(result, QAccessible::Name), shown);
    QCOMPARE(spoken(result, QAccessible::Description), description);
    if (which == u"order refused") {
        // Said where the keyboard is, too: on the field.
        auto *field = result->window()->findChild<QLineEdit *>(QStringLiteral("wheelOrderField"));
        // The error is also set as the field's description, since the focus stays in the field.
        QCOMPARE(result->window()->focusWidget(), field);
        QCOMPARE(spoken(field, QAccessible::Description), shown);
        // Another fault, another reason, on both.
        paste(field, QStringLiteral("1 2 3"));
        // "1 2 3" gives a different error, and the name and description follow it.
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(result->text() != shown);
        QCOMPARE(spoken(result, QAccessible::Name), result->text());
        QCOMPARE(spoken(field, QAccessible::Description), result->text());
    } else if (which == u"best row") {
        // Kept up to date as the wheels turn.
        window->activateWindow();
        // One up press changes the summary, and the accessible name changes with it.
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window->MyNote(), Qt::Key_Up, Qt::ControlModifier);
        QVERIFY(result->text() != shown);
        QCOMPARE(spoken(result, QAccessible::Name), result->text());
    }
    // Closes whichever window holds the label.
    result->window()->close();
}

TORVANE_TEST_MAIN(TestTools)
#include "test_tools.moc"
