/*
 * Qt Test suite that drives the App through start-up, quitting, its menu bars, command dispatch,
 * the secondary windows and the platform's message boxes. Before each test, init clears the saved
 * window position and the prefs file, resets the machine module, and builds a RecordingPlatform
 * and then an App whose exit callback appends each code to exits. start opens the main window and
 * waits until it is active. Results are read back through exits, the prefs file contents, the
 * prefModule globals and the recorder's counters. cleanup quits if nothing has yet, then destroys
 * the App before the recorder.
 */
#include "platform/qtplatform.h"
#include "prefs/prefmodule.h"
#include "tests/support/recordingplatform.h"
#include "tests/support/sandbox.h"
#include "ui/app.h"
#include "ui/info/aboutbox.h"
#include "ui/info/guide.h"
#include "ui/info/help.h"
#include "ui/info/selftest.h"
#include "ui/info/updatewindow.h"
#include "ui/main/machine.h"
#include "ui/main/window1.h"
#include "ui/menus/menubar1.h"
#include "ui/menus/menubar2.h"
#include "ui/menus/menudispatch.h"
#include "update/updatecheck.h"

#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTcpServer>
#include <QTextBrowser>
#include <QtTest>

using namespace torvane;

namespace {

// Returns the whole prefs file, or the marker "<no file>" when it cannot be opened, so a missing
// file can be told apart from an empty one, which reads as an empty array.
QByteArray prefsFile() {
    QFile file(prefModule::prefsFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

// Replaces any earlier contents through Truncate; if the open fails, the QVERIFY marks the test
// failed and returns from this helper before anything is written.
void writePrefs(const QByteArray &content) {
    QFile file(prefModule::prefsFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

} // namespace

class TestApp : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void startUp_data();
    void startUp();
    void moveThenQuit();
    void closeBoxQuitsWithOtherWindowsOpen();
    void menus_data();
    void menus();
    void dispatchPrecedence();
    void closedWindowTakesNoCommands();
    void applicationCommandsOpenOneWindowEach();
    void editCommandsOnTheFocusedField();
    void closeKeyClosesEveryWindowButTheMainOne_data();
    void closeKeyClosesEveryWindowButTheMainOne();
    void guideOpensByF1AndIsKeptWhenClosed_data();
    void guideOpensByF1AndIsKeptWhenClosed();
    void guideNamesEveryToolsItem();
    void messageBoxesTitledWithTheProgramsName_data();
    void messageBoxesTitledWithTheProgramsName();

  private:
    void start();
    // Searches all descendants of the main window's menu bar by object name and yields nullptr
    // when none matches, so callers that trigger the result directly depend on the name existing.
    QAction *menuItem(const char *name) const {
        return window->menuBar()->findChild<QAction *>(QString::fromLatin1(name));
    }
    // Created before app in init and reset after it in cleanup.
    std::unique_ptr<test::RecordingPlatform> recorder;
    std::unique_ptr<App> app;
    // Every code the App passes to its exit callback, in call order; a single clean quit shows as
    // {0}.
    QList<int> exits;
    // Not owned: set by start, and by tests that build a new main window, then cleared in cleanup.
    Window1 *window = nullptr;
};

void TestApp::init() {
    // Zeroing both coordinates and removing the file makes each test and row start with no saved
    // position, which the startUp rows depend on.
    prefModule::Window1Top = 0;
    prefModule::Window1Left = 0;
    prefModule::gDirectives.clear();
    QFile::remove(prefModule::prefsFilePath());
    // Cleared so startUp can check that opening the application creates it again.
    machine().module().R.reset();
    exits.clear();
    recorder = std::make_unique<test::RecordingPlatform>();
    app = std::make_unique<App>([this](int code) { exits << code; });
}

void TestApp::start() {
    app->Event_Open();
    // Event_Open has to leave a main window in place, or the QVERIFY below fails the test.
    window = Window1::existing();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
}

void TestApp::cleanup() {
    // Several tests have already quit by closing the main window or choosing Quit, and a second
    // quit would start nothing anyway.
    if (!app->isQuitting())
        app->quit();
    TORVANE_VERIFY_NO_WINDOWS();
    // The App goes first because its exit callback captures this test object and writes to exits.
    app.reset();
    recorder.reset();
    window = nullptr;
}

void TestApp::startUp_data() {
    QTest::addColumn<QByteArray>("prefs"); // "-" for no file
    QTest::addColumn<QPoint>("position");
    QTest::newRow("first start") << QByteArray("-") << QPoint(150, 150);
    // A saved line is top then left, so "40,60" gives top 40 and left 60, which is the point (60,
    // 40).
    QTest::newRow("saved position") << QByteArray("#Window1Position 40,60\n") << QPoint(60, 40);
    // An empty file leaves the zero coordinates that init set, while no file at all gives the
    // first-start position of (150, 150).
    QTest::newRow("empty file") << QByteArray() << QPoint(0, 0);
}

void TestApp::startUp() {
    QFETCH(QByteArray, prefs);
    QFETCH(QPoint, position);
    if (prefs != "-")
        writePrefs(prefs);
    start();
    QVERIFY(machine().module().R);
    QCOMPARE(window->pos(), position);
    // Opening the window leaves the loaded position in place.
    QCOMPARE(prefModule::Window1Top, position.y());
    // Left is x and top is y, so every row must find its expected point mirrored in the two
    // globals.
    QCOMPARE(prefModule::Window1Left, position.x());
    QCOMPARE(QApplication::focusWidget(), window->MyNote());
    QVERIFY(!window->Listbox1()->isEnabled() && !window->Scramble()->isEnabled() &&
            !window->Solve()->isEnabled());
    // At start the message field has the focus, the list and both action buttons are disabled, and
    // the cylinder sequence already has text.
    QVERIFY(!window->CylinderSequence()->text().isEmpty());

    // Quitting without a move writes the loaded position back.
    menuItem("FileQuit")->trigger();
    QCOMPARE(exits, QList<int>{0});
    // Built top first: the first-start row expects "#Window1Position 150,150\n" and the empty-file
    // row expects "#Window1Position 0,0\n".
    const QByteArray line = "#Window1Position " + QByteArray::number(position.y()) + ',' +
                            QByteArray::number(position.x()) + '\n';
    QCOMPARE(prefsFile(), line);
}

void TestApp::moveThenQuit() {
    start();
    window->move(300, 200);
    // QTRY because the globals follow the window's move event, which may arrive after move
    // returns; a move to (300, 200) gives left 300 and top 200.
    QTRY_COMPARE(prefModule::Window1Left, 300);
    QCOMPARE(prefModule::Window1Top, 200);
    // Nothing is written until the window or the application closes.
    QCOMPARE(prefsFile(), QByteArray("<no file>"));

    // Ctrl+Q is the Quit item's shortcut in both menu bars; the saved line below holds top 200
    // first, then left 300.
    QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(exits, QList<int>{0});
    QVERIFY(!window->isVisible());
    QCOMPARE(prefsFile(), QByteArray("#Window1Position 200,300\n"));

    // A quit request while quitting starts nothing.
    app->quit();
    // A dispatch with no target window must still find the quit already under way and add no
    // second exit code.
    MenuDispatch::dispatch(QStringLiteral("FileQuit"), nullptr);
    QCOMPARE(exits, QList<int>{0});

    // The next start opens where the window was left; a move off the screen
    // is kept as it is.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app = std::make_unique<App>([this](int code) { exits << code; });
    start();
    // The new start reads the file written above, so the window opens at its last position.
    QCOMPARE(window->pos(), QPoint(300, 200));
    // Both coordinates negative: the saved line becomes "-5,-20", top first, with no clamping to
    // the screen.
    window->move(-20, -5);
    QTRY_COMPARE(prefModule::Window1Top, -5);
    window->close();
    QCOMPARE(exits, (QList<int>{0, 0}));
    QCOMPARE(prefsFile(), QByteArray("#Window1Position -5,-20\n"));
}

void TestApp::closeBoxQuitsWithOtherWindowsOpen() {
    start();
    // Both calls return true because the application handles these items; About under the update
    // menu opens the About box.
    QVERIFY(MenuDispatch::dispatch(QStringLiteral("HelpShowHelp"), window));
    QVERIFY(MenuDispatch::dispatch(QStringLiteral("CheckforUpdateAbout"), window));
    QVERIFY(Help::existing() && Help::existing()->isVisible());
    window->move(10, 20);
    QTRY_COMPARE(prefModule::Window1Top, 20);
    window->close();
    QCOMPARE(exits, QList<int>{0});
    QVERIFY(app->isQuitting());
    QVERIFY(test::visibleWindows().isEmpty());
    // Closing the main window quits exactly once, hides every other window and writes its position
    // as top 20, left 10.
    QCOMPARE(prefsFile(), QByteArray("#Window1Position 20,10\n"));
}

// Each row names a menu bar, the object name of a QMenu, the index into that menu's actions (none
// means the menu's own title action), and the object name, text (empty means a separator),
// portable shortcut and role expected there.
void TestApp::menus_data() {
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<std::optional<int>>("position"); // none: the menu's title
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<QAction::MenuRole>("role");
    const auto plain = QAction::NoRole, quit = QAction::QuitRole, appMenu = QAction::ApplicationSpecificRole;
    struct Row {
        const char *menu;
        std::optional<int> position;
        const char *name, *text, *shortcut;
        QAction::MenuRole role;
    };
    // File rows are shared by both bars; only Quit carries the quit role.
    const Row file[] = {
        {"FileMenu", std::nullopt, "FileMenu", "&File", "", plain},
        {"FileMenu", 0, "FilePrintHelp", "Print Help", "Ctrl+P", plain},
        {"FileMenu", 1, "FileQuit", "&Quit", "Ctrl+Q", quit},
    };
    // The Edit menu is the same on both bars except for the object names of its two separators, at
    // positions 1 and 6, which the caller supplies.
    auto edit = [](const char *first, const char *second) {
        return std::vector<Row>{
            {"EditMenu", std::nullopt, "EditMenu", "&Edit", "", plain},
            {"EditMenu", 0, "EditUndo", "&Undo", "Ctrl+Z", plain},
            {"EditMenu", 1, first, "", "", plain},
            {"EditMenu", 2, "EditCut", "Cu&t", "Ctrl+X", plain},
            {"EditMenu", 3, "EditCopy", "&Copy", "Ctrl+C", plain},
            {"EditMenu", 4, "EditPaste", "&Paste", "Ctrl+V", plain},
            {"EditMenu", 5, "EditClear", "&Delete", "", plain},
            {"EditMenu", 6, second, "", "", plain},
            {"EditMenu", 7, "EditSelectAll", "Select &All", "Ctrl+A", plain},
        };
    };
    // Used only for MenuBar1. ToolsLanguage is a submenu found by its own name; Tools position 8
    // is the action that opens it, and position 9 is a separator with an empty object name.
    const Row rest[] = {
        {"ToolsMenu", std::nullopt, "ToolsMenu", "&Tools", "", plain},
        {"ToolsMenu", 0, "ToolsSetWheelOrder", "Set &Wheel Order...", "Ctrl+Shift+O", plain},
        {"ToolsMenu", 1, "ToolsCylinder", "&Cylinder", "Ctrl+Shift+L", plain},
        {"ToolsMenu", 2, "ToolsFindClearText", "&Find Clear Text", "Ctrl+F", plain},
        {"ToolsMenu", 3, "ToolsSenderCheck", "&Sender Check", "Ctrl+Shift+K", plain},
        {"ToolsMenu", 4, "ToolsWheelSet", "Wh&eel Set...", "Ctrl+Shift+E", plain},
        {"ToolsMenu", 5, "ToolsBreak", "&Break...", "Ctrl+Shift+B", plain},
        {"ToolsMenu", 6, "ToolsChallenge", "C&hallenge...", "Ctrl+Shift+H", plain},
        {"ToolsMenu", 7, "ToolsPrintKeySheet", "&Print Key Sheet...", "Ctrl+Shift+P", plain},
        {"ToolsMenu", 8, "ToolsLanguageMenu", "Lang&uage", "", plain},
        {"ToolsMenu", 9, "", "", "", plain},
        {"ToolsMenu", 10, "ToolsLongMessage", "&Long Message...", "Ctrl+Shift+M", plain},
        {"ToolsLanguage", 0, "ToolsLanguage_auto", "&Any (Found by Itself)", "", plain},
        {"ToolsLanguage", 1, "", "", "", plain},
        {"ToolsLanguage", 2, "ToolsLanguage_en", "&English", "", plain},
        {"ToolsLanguage", 3, "ToolsLanguage_de", "&German", "", plain},
        {"ToolsLanguage", 4, "ToolsLanguage_fr", "&French", "", plain},
        {"ToolsLanguage", 5, "ToolsLanguage_es", "&Spanish", "", plain},
        {"ToolsLanguage", 6, "ToolsLanguage_it", "&Italian", "", plain},
        {"CheckforUpdateMenu", std::nullopt, "CheckforUpdateMenu", "Check for Update", "", appMenu},
        {"CheckforUpdateMenu", 0, "CheckforUpdateCheckNow", "Check Now", "", plain},
        {"CheckforUpdateMenu", 1, "CheckforUpdateAbout", "About...", "", appMenu},
        {"HelpMenu", std::nullopt, "HelpMenu", "Help ", "", plain},
        {"HelpMenu", 0, "HelpShowHelp", "Show Help", "", plain},
        {"HelpMenu", 1, "HelpToolsGuide", "Tools Guide", "F1", plain},
        {"HelpMenu", 2, "HelpAboutBox", "About Box...", "", appMenu},
    };
    auto add = [](const char *bar, const Row &row) {
        // Rows are named after the bar and the item, for example "MenuBar1 FileQuit".
        QTest::addRow("%s %s", bar, row.name)
            << bar << row.menu << row.position << row.name << row.text << row.shortcut << row.role;
    };
    for (const Row &row : file)
        add("MenuBar1", row);
    for (const Row &row : edit("UntitledMenu1", "UntitledMenu0"))
        add("MenuBar1", row);
    for (const Row &row : rest)
        add("MenuBar1", row);
    for (const Row &row : file)
        add("MenuBar2", row);
    for (const Row &row : edit("EditSeparator1", "EditSeparator2"))
        add("MenuBar2", row);
}

void TestApp::menus() {
    QFETCH(QString, bar);
    QFETCH(QString, menu);
    QFETCH(std::optional<int>, position);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, shortcut);
    QFETCH(QAction::MenuRole, role);
    // Built alone, without an App or main window, so only the bar's own construction is checked.
    std::unique_ptr<QMenuBar> menuBar;
    if (bar == u"MenuBar1")
        menuBar = std::make_unique<MenuBar1>();
    else
        menuBar = std::make_unique<MenuBar2>();
    QMenu *found = menuBar->findChild<QMenu *>(menu);
    QVERIFY(found);
    // value() returns nullptr when the position is past the menu's end, so a missing item fails
    // the QVERIFY below rather than crashing.
    QAction *action = position ? found->actions().value(*position) : found->menuAction();
    QVERIFY(action);
    QCOMPARE(action->objectName(), name);
    if (text.isEmpty())
        QVERIFY(action->isSeparator());
    else
        QCOMPARE(action->text(), text);
    // PortableText gives the same text, for example "Ctrl+Shift+O", on every platform, which the
    // table relies on.
    QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), shortcut);
    QCOMPARE(action->menuRole(), role);
    QVERIFY(action->isEnabled());
    // The main window's own key sheet command is no menu item: Tools > Print
    // Key Sheet... is the application's.
    QVERIFY(!menuBar->findChild<QAction *>(QStringLiteral("KeyPrintKey")));
    // MenuBar1 carries File, Edit, Tools, Check for Update and Help; MenuBar2 only File and Edit.
    QCOMPARE(menuBar->actions().size(), bar == u"MenuBar1" ? 5 : 2);
}

void TestApp::dispatchPrecedence() {
    start();
    const QString item = QStringLiteral("HelpShowHelp");
    int windowRuns = 0;
    bool windowTakes = true;
    // The handler counts its runs and reports whether it took the command, which windowTakes
    // controls between the steps below.
    MenuDispatch::registerWindowHandler(window, item, [&] {
        ++windowRuns;
        return windowTakes;
    });

    // The front window's handler first ...
    QVERIFY(MenuDispatch::dispatch(item, window->MyNote()));
    QCOMPARE(windowRuns, 1);
    QVERIFY(!Help::existing());
    // ... then the application's, when the window declines ...
    windowTakes = false;
    QVERIFY(MenuDispatch::dispatch(item, window));
    QCOMPARE(windowRuns, 2);
    QVERIFY(Help::existing());
    Help::existing()->close();
    // ... or when another window is in front.
    auto *about = AboutBox::instance();
    // The About box is the target here, so the main window's handler is not run and the count
    // stays at 2.
    QVERIFY(MenuDispatch::dispatch(item, about));
    QCOMPARE(windowRuns, 2);
    QVERIFY(Help::existing());

    // The main window's own handler prints the key sheet.
    QVERIFY(MenuDispatch::dispatch(QStringLiteral("KeyPrintKey"), window));
    // Without any handler the standard behaviour applies, else nothing.
    window->activateWindow();
    window->MyNote()->setFocus();
    QTest::keyClicks(window->MyNote(), QStringLiteral("abc"));
    // No handler is registered for Select All, so it acts on the focused field and selects the
    // three typed letters.
    QVERIFY(MenuDispatch::dispatch(QStringLiteral("EditSelectAll"), window));
    QCOMPARE(window->MyNote()->selectedText(), QStringLiteral("abc"));
    QVERIFY(!MenuDispatch::dispatch(QStringLiteral("NoSuchItem"), window));
    QCOMPARE(exits, QList<int>{});
}

void TestApp::closedWindowTakesNoCommands() {
    start();
    const QString item = QStringLiteral("KeyPrintKey"); // the main window's own command
    // Each dispatch that reaches a live main window's print handler shows one print dialog, which
    // the recorder counts.
    recorder->cancelPrint = true;
    // A QPointer, to show when the closed window is actually deleted.
    QPointer<Window1> first = window;
    QVERIFY(MenuDispatch::dispatch(item, first));
    QCOMPARE(recorder->printDialogs, 1);

    // Closed, on its way out: its handler is no longer asked ...
    first->close();
    // Closing only schedules the deletion, so the object is still there, yet dispatch returns
    // false and no dialog appears.
    QVERIFY(first);
    QVERIFY(!MenuDispatch::dispatch(item, first));
    QCOMPARE(recorder->printDialogs, 1);
    // ... nor once it is gone, when a new main window (which may well take
    // the old one's place in memory) is in front: only the new one answers.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    // A new main window has to answer on its own: the dialog count goes from 1 to 2.
    window = Window1::instance();
    QVERIFY(MenuDispatch::dispatch(item, window));
    QCOMPARE(recorder->printDialogs, 2);
    window->close();
}

void TestApp::applicationCommandsOpenOneWindowEach() {
    start();
    const struct {
        const char *item;
        std::function<QWidget *()> existing;
    } commands[] = {
        {"HelpShowHelp", [] { return static_cast<QWidget *>(Help::existing()); }},
        {"HelpToolsGuide", [] { return static_cast<QWidget *>(Guide::existing()); }},
        {"CheckforUpdateAbout", [] { return static_cast<QWidget *>(AboutBox::existing()); }},
        {"HelpAboutBox", [] { return static_cast<QWidget *>(AboutBox::existing()); }},
        {"CheckforUpdateCheckNow", [] { return static_cast<QWidget *>(selfTest::existing()); }},
    };
    // Each item is triggered twice, the second time after the main window is active again, and the
    // same window must come back rather than a second one.
    for (const auto &command : commands) {
        QAction *action = menuItem(command.item);
        QVERIFY2(action, command.item);
        action->trigger();
        // About under the update menu runs before About Box, so both find the same About box.
        QWidget *first = command.existing();
        QVERIFY2(first && first->isVisible(), command.item);
        window->activateWindow();
        action->trigger();
        QCOMPARE(command.existing(), first);
    }
    QVERIFY(MenuDispatch::dispatch(QStringLiteral("FilePrintHelp"), window));
}

void TestApp::editCommandsOnTheFocusedField() {
    start();
    // Copy the display row out of its read-only field ...
    window->CylinderLetters()->setFocus();
    menuItem("EditSelectAll")->trigger();
    menuItem("EditCopy")->trigger();
    const QString row = window->CylinderLetters()->text();
    QCOMPARE(QApplication::clipboard()->text(), row);
    // ... which no edit command can change ...
    for (const char *item : {"EditCut", "EditClear", "EditPaste", "EditUndo"}) {
        menuItem(item)->trigger();
        QCOMPARE(window->CylinderLetters()->text(), row);
    }
    // ... and paste a received text into the message field, letters only.
    QApplication::clipboard()->setText(QStringLiteral(" ") + row + QStringLiteral("\n"));
    window->MyNote()->setFocus();
    menuItem("EditPaste")->trigger();
    QTRY_COMPARE(window->MyNote()->text(), row);
    // Text in the message field enables Solve; a single Undo empties the field and disables it
    // again.
    QVERIFY(window->Solve()->isEnabled());
    menuItem("EditUndo")->trigger();
    QVERIFY(window->MyNote()->text().isEmpty());
    QVERIFY(!window->Solve()->isEnabled());
}

void TestApp::closeKeyClosesEveryWindowButTheMainOne_data() {
    // Each name keys the factory map in the test; the empty row targets the main window.
    QTest::addColumn<QString>("name"); // empty: the main window itself
    QTest::newRow("help") << "Help";
    QTest::newRow("tools guide") << "Guide";
    QTest::newRow("about") << "AboutBox";
    QTest::newRow("version") << "selfTest";
    QTest::newRow("update") << "updateWindow";
    QTest::newRow("main window") << "";
}

void TestApp::closeKeyClosesEveryWindowButTheMainOne() {
    QFETCH(QString, name);
    start();
    // An update server that takes the request and never answers: the check
    // stays under way until the window closes.
    QTcpServer silentServer;
    // Listens on a free local port and never replies, so a check started by the update window
    // stays open.
    QVERIFY(silentServer.listen(QHostAddress::LocalHost));
    UpdateCheck::setServer(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(silentServer.serverPort())));
    const std::map<QString, std::function<QWidget *()>> open{
        {QStringLiteral("Help"), [] { return static_cast<QWidget *>(Help::instance()); }},
        {QStringLiteral("Guide"), [] { return static_cast<QWidget *>(Guide::instance()); }},
        {QStringLiteral("AboutBox"), [] { return static_cast<QWidget *>(AboutBox::instance()); }},
        {QStringLiteral("selfTest"), [] { return static_cast<QWidget *>(selfTest::instance()); }},
        {QStringLiteral("updateWindow"), [] { return static_cast<QWidget *>(updateWindow::instance()); }},
    };
    // at() throws for an unknown name; the rows use only the five keys of the map.
    QWidget *shown = name.isEmpty() ? window : open.at(name)();
    // The update window hands the keyboard to the main window while it
    // checks; clicked, it takes it back.
    shown->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(shown));
    const QPointer<QWidget> closing(shown);
    QWidget *focused = QApplication::focusWidget();
    // The key goes to the focused widget when it belongs to the shown window, otherwise to the
    // window itself, since the update window may have passed the focus to the main window.
    QTest::keyClick(focused && focused->window() == shown ? focused : shown, Qt::Key_W, Qt::ControlModifier);
    if (name.isEmpty()) {
        // The main window is no such window: the key leaves the program running.
        QVERIFY(window->isVisible());
        QCOMPARE(exits, QList<int>{});
        return;
    }
    // The window may close later through the event loop; it passes if it is gone or hidden.
    QTRY_VERIFY(!closing || !closing->isVisible());
    QVERIFY(window->isVisible());
    QCOMPARE(exits, QList<int>{});
}

void TestApp::guideOpensByF1AndIsKeptWhenClosed_data() {
    QTest::addColumn<QString>("from"); // the window F1 is pressed in
    // Key_W is sent with Ctrl, any other nonzero key is sent plain, and 0 calls close() directly.
    QTest::addColumn<int>("closeKey"); // 0: the close box
    QTest::newRow("main window, Escape") << "main" << int(Qt::Key_Escape);
    QTest::newRow("help window, Ctrl+W") << "help" << int(Qt::Key_W);
    QTest::newRow("about box, close box") << "about" << 0;
}

void TestApp::guideOpensByF1AndIsKeptWhenClosed() {
    QFETCH(QString, from);
    QFETCH(int, closeKey);
    start();
    QWidget *front = from == u"help"    ? static_cast<QWidget *>(Help::instance())
                     : from == u"about" ? static_cast<QWidget *>(AboutBox::instance())
                                        : static_cast<QWidget *>(window);
    front->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(front));
    // F1 goes to the focused widget when there is one, otherwise to the front window.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : front, Qt::Key_F1);
    Guide *guide = Guide::existing();
    QVERIFY(guide);
    QVERIFY(QTest::qWaitForWindowActive(guide));
    // The help text the Help window shows stays as it was.
    QVERIFY(!guide->textArea()->toPlainText().contains(Help::helpText().left(40)));
    // Read down a little, then closed.
    guide->resize(guide->width(), 200);
    QScrollBar *scroll = guide->textArea()->verticalScrollBar();
    QVERIFY(scroll->maximum() > 0);
    scroll->setValue(scroll->maximum() / 2);
    const int readTo = scroll->value();
    if (closeKey == Qt::Key_W)
        QTest::keyClick(guide->textArea(), Qt::Key_W, Qt::ControlModifier);
    else if (closeKey != 0)
        QTest::keyClick(guide->textArea(), Qt::Key(closeKey));
    else
        guide->close();
    // After closing, existing() no longer reports the guide, although the object is kept.
    QVERIFY(!Guide::existing());
    QVERIFY(window->isVisible());
    // Kept, not thrown away, once the events of the close have run.
    const QPointer<Guide> kept(guide);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Flushing deferred deletions leaves the pointer set, so the close hid the guide without
    // deleting it.
    QVERIFY(kept);
    // Opened again from the Help menu: the same guide, where it was left.
    window->activateWindow();
    menuItem("HelpToolsGuide")->trigger();
    QCOMPARE(Guide::existing(), guide);
    QCOMPARE(guide->textArea()->verticalScrollBar()->value(), readTo);
}

void TestApp::guideNamesEveryToolsItem() {
    start();
    // instance() makes the guide if none exists yet; the whole text is searched below.
    const QString text = Guide::instance()->textArea()->toPlainText();
    const auto *tools = window->menuBar()->findChild<QMenu *>(QStringLiteral("ToolsMenu"));
    QVERIFY(tools);
    int named = 0;
    for (QAction *item : tools->actions()) {
        if (item->isSeparator())
            continue;
        // The mnemonic marker is removed, so "Set &Wheel Order..." is looked for as "Set Wheel
        // Order...".
        const QString caption = QString(item->text()).remove(u'&');
        QVERIFY2(text.contains(caption), qPrintable(caption));
        const QString keys = item->shortcut().toString(QKeySequence::PortableText);
        // Its keys beside it, in the next column.
        const QRegularExpression row(QRegularExpression::escape(caption) + QStringLiteral("\\s+") +
                                     QRegularExpression::escape(keys));
        QVERIFY2(keys.isEmpty() || text.contains(row), qPrintable(caption + u' ' + keys));
        ++named;
    }
    // Shows the loop found at least one item, so the checks above did run.
    QVERIFY(named > 0);
    // And the receiver's way through with the keys alone.
    for (const char *step : {"Ctrl+V", "Ctrl+Shift+O", "Return", "Ctrl+F"})
        QVERIFY2(text.contains(QString::fromLatin1(step)), step);
}

void TestApp::messageBoxesTitledWithTheProgramsName_data() {
    QTest::addColumn<bool>("question");
    QTest::newRow("error box") << false;
    QTest::newRow("question") << true;
}

void TestApp::messageBoxesTitledWithTheProgramsName() {
    QFETCH(bool, question);
    // The name the program runs under, as its start-up sets it.
    const QString runningAs = QCoreApplication::applicationName();
    // With the name set to "torvane", the expected title below is "Torvane".
    QCoreApplication::setApplicationName(QStringLiteral("torvane"));
    QString title;
    // Runs once the modal box is showing, reads its title and rejects it, which makes confirm
    // return false.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        title = box->windowTitle();
        box->reject();
    });
    // The real Qt platform, not the recorder, so a true QMessageBox appears.
    QtPlatform desktop;
    if (question)
        QVERIFY(!desktop.confirm(QStringLiteral("Replace the set?"), QStringLiteral("Replace")));
    else
        desktop.messageBox(QStringLiteral("The file cannot be opened."));
    // Restored before the compare, because a failing QCOMPARE returns at once and would leave the
    // test name in place for later tests.
    QCoreApplication::setApplicationName(runningAs);
    QCOMPARE(title, QStringLiteral("Torvane"));
}

TORVANE_TEST_MAIN(TestApp)
#include "test_app.moc"
