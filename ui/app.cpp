#include "ui/app.h"

#include "engine/randomgenerator.h"
#include "engine/wheelset.h"
#include "platform/platform.h"
#include "prefs/languagestore.h"
#include "prefs/prefmodule.h"
#include "prefs/wheelsetstore.h"
#include "ui/info/aboutbox.h"
#include "ui/info/guide.h"
#include "ui/info/help.h"
#include "ui/info/printcommands.h"
#include "ui/info/selftest.h"
#include "ui/info/updatewindow.h"
#include "ui/main/machine.h"
#include "ui/main/machinecylinder.h"
#include "ui/main/window1.h"
#include "ui/menus/menudispatch.h"
#include "ui/shared/appstyle.h"
#include "ui/shared/singlewindow.h"
#include "ui/shared/wheelsetcaption.h"
#include "ui/tools/breakwindow.h"
#include "ui/tools/challengewindow.h"
#include "ui/tools/cleartextwindow.h"
#include "ui/tools/cylinderwindow.h"
#include "ui/tools/longmessagewindow.h"
#include "ui/tools/sendercheckwindow.h"
#include "ui/tools/wheelorderdialog.h"
#include "ui/tools/wheelsetwindow.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace torvane {

namespace {

App *running = nullptr;

bool bringForward(QWidget *window) {
    window->raise();
    window->activateWindow();
    return true;
}

// The change of wheel set asks first, naming only what is at stake.
const QString MessageAtStake = QStringLiteral(
    "A message is in progress in the main window: another wheel set turns the wheels away from it.");
const QString LongMessageAtStake =
    QStringLiteral("The texts in the Long Message window no longer read with the new wheels.");
const QString ChangeSetQuestion = QStringLiteral("Change the wheel set?");
const QString ChangeSetCaption = QStringLiteral("Change Wheel Set");
const QString UseOrderQuestion =
    QStringLiteral("A message is in progress in the main window. Another wheel order turns the wheels away "
                   "from it. Use the order found?");
const QString UseOrderCaption = QStringLiteral("Use This Order");
const QString SetNotRemembered =
    QStringLiteral("The wheel set is in use, but it could not be remembered for the next start: %1.");
const QString LanguageNotRemembered =
    QStringLiteral("Rows are read in %1 now, but the choice could not be remembered for the next start: %2.");

// The name of the set the machine carries.
QString currentSetName = wheelSetStore::StandardName;
// Tools > Language.
LanguageChoice chosenLanguages;

// Keeps an action enabled exactly while a control is, as the control's own
// enabled changes say, at no cost in between.
class EnabledFollower : public QObject {
  public:
    EnabledFollower(QWidget *control, QAction *action) : QObject(control), action_(action) {
        action->setEnabled(control->isEnabled());
        control->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::EnabledChange)
            action_->setEnabled(static_cast<QWidget *>(watched)->isEnabled());
        return false;
    }

  private:
    QAction *action_;
};

// Closing the main window quits; before it goes, the windows holding work
// are asked, and a "keep it" leaves the main window open.
class QuitGuard : public QObject {
  public:
    explicit QuitGuard(QWidget *main) : QObject(main) { main->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override {
        App *app = App::current();
        if (event->type() != QEvent::Close || !app || app->isQuitting() || app->confirmQuit())
            return false;
        event->ignore();
        return true;
    }
};

void stepRows(int presses) {
    if (Window1 *main = Window1::existing())
        main->runOperation([presses](CypherEngine &engine) { engine.StepRows(presses); });
}

} // namespace

App::App(std::function<void(int)> exit, QObject *parent)
    : QObject(parent), exit_(exit ? std::move(exit) : [](int code) { QCoreApplication::exit(code); }) {
    running = this;
    // Closing the main window ends the program; closing any other leaves it
    // running, so the last-window rule of the toolkit is not wanted.
    QApplication::setQuitOnLastWindowClosed(false);
    AppStyle::install();
    MenuDispatch::registerAppHandler(QStringLiteral("CheckforUpdateCheckNow"),
                                     [this] { return _CheckforUpdateCheckNow_Action(); });
    MenuDispatch::registerAppHandler(QStringLiteral("HelpShowHelp"),
                                     [this] { return _HelpShowHelp_Action(); });
    MenuDispatch::registerAppHandler(QStringLiteral("FilePrintHelp"),
                                     [this] { return _FilePrintHelp_Action(); });
    MenuDispatch::registerAppHandler(QStringLiteral("CheckforUpdateAbout"),
                                     [this] { return _CheckforUpdateAbout_Action(); });
    // The Help menu's "About Box..." opens the same About box.
    MenuDispatch::registerAppHandler(QStringLiteral("HelpAboutBox"),
                                     [this] { return _CheckforUpdateAbout_Action(); });
    MenuDispatch::registerAppHandler(QStringLiteral("HelpToolsGuide"), [] {
        Guide::instance();
        return true;
    });
    MenuDispatch::registerAppHandler(QStringLiteral("ToolsLongMessage"),
                                     [this] { return _ToolsLongMessage_Action(); });
    MenuDispatch::registerAppHandler(QStringLiteral("ToolsSetWheelOrder"),
                                     [this] { return _ToolsSetWheelOrder_Action(); });
    MenuDispatch::registerAppHandler(QStringLiteral("ToolsCylinder"),
                                     [this] { return _ToolsCylinder_Action(); });
    MenuDispatch::registerAppHandler(QStringLiteral("ToolsFindClearText"),
                                     [this] { return _ToolsFindClearText_Action(); });
    MenuDispatch::registerAppHandler(QStringLiteral("ToolsSenderCheck"),
                                     [this] { return _ToolsSenderCheck_Action(); });
    MenuDispatch::registerAppHandler(QStringLiteral("ToolsPrintKeySheet"),
                                     [this] { return _ToolsPrintKeySheet_Action(); });
    MenuDispatch::registerAppHandler(QStringLiteral("ToolsWheelSet"),
                                     [this] { return _ToolsWheelSet_Action(); });
    MenuDispatch::registerAppHandler(QStringLiteral("ToolsBreak"), [this] { return _ToolsBreak_Action(); });
    MenuDispatch::registerAppHandler(QStringLiteral("ToolsChallenge"),
                                     [this] { return _ToolsChallenge_Action(); });
    MenuDispatch::setQuitRequest([this] { quit(); });
    // A quit that comes from the desktop (session end) still saves.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (!quitting_) {
            quitting_ = true;
            Event_Close();
        }
    });
}

App::~App() {
    // The tool windows kept hidden go with the program, their work stopped.
    for (const QPointer<QWidget> &kept : std::exchange(keptWindows(), {}))
        delete kept.data();
    MenuDispatch::resetApplicationHandlers();
    if (running == this)
        running = nullptr;
}

App *App::current() {
    return running;
}

void App::requestQuit() {
    if (running)
        running->quit();
    else
        QCoreApplication::quit();
}

void App::Event_Open() {
    prefModule::loadPrefs();
    // The set chosen last time; the standard one when none was, or when its
    // file does not read.
    const wheelSetStore::Remembered remembered = wheelSetStore::load();
    machine().setWheelSet(remembered.set);
    currentSetName = remembered.name;
    // The language chosen last time; every language when none was, or when
    // the file names none.
    chosenLanguages.reset();
    LanguageChoice rememberedLanguage;
    if (readLanguageChoice(languageStore::load().toStdString(), rememberedLanguage))
        chosenLanguages = rememberedLanguage;
    machine().module().R = std::make_unique<RandomGenerator>();
    Window1::instance();
}

void App::Event_Close() {
    prefModule::savePrefs();
}

void App::quit() {
    if (quitting_ || !confirmQuit())
        return;
    quitting_ = true;
    // Closing the main window saves and asks to quit again; that request
    // finds the application quitting and starts nothing.
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->isVisible())
            window->close();
    }
    Event_Close();
    exit_(0);
}

bool App::confirmQuit() {
    if (quitConfirmed_)
        return true;
    if (LongMessageWindow *window = LongMessageWindow::kept(); window && !window->mayQuit())
        return false;
    if (ChallengeWindow *window = ChallengeWindow::kept(); window && !window->mayQuit())
        return false;
    quitConfirmed_ = true;
    return true;
}

void App::wire(Help *help) {
    // Closing the help hands the keyboard back to the message field.
    connect(help, &Help::closed, help, &App::focusMessageField);
}

void App::wire(selfTest *versionWindow) {
    connect(versionWindow, &selfTest::checkRequested, versionWindow, [] { updateWindow::instance(); });
}

void App::wire(updateWindow *window) {
    // While the check runs the main window holds the keyboard; once the check
    // has said the version is current or failed, the version window has
    // done its job.
    connect(window, &updateWindow::started, window, &App::focusMainWindow);
    connect(window, &updateWindow::concluded, window, [](bool failed) {
        if (selfTest *versionWindow = selfTest::existing())
            versionWindow->close();
        if (failed)
            focusMainWindow();
    });
}

void App::wire(LongMessageWindow *window) {
    Window1 *main = Window1::existing();
    if (!main)
        return;
    window->setWheelOrder(main->CylinderSequence()->text());
    window->setWheelSet(main->engine().wheelSet(), wheelSetName());
    window->setLanguages(languages());
    connect(main, &Window1::wheelOrderChanged, window, &LongMessageWindow::setWheelOrder);
    if (running) {
        connect(running, &App::wheelSetChanged, window, &LongMessageWindow::setWheelSet);
        connect(running, &App::languagesChanged, window, &LongMessageWindow::setLanguages);
    }
}

void App::wire(Window1 *main) {
    connect(main, &Window1::quitRequested, main, &App::requestQuit);
    // The title names a set other than the standard one.
    const auto showSet = [main](const WheelSet &set, const QString &name) {
        main->showWheelSet(set == WheelSet::standard() ? QString() : wheelSetCaption(set, name));
    };
    showSet(main->engine().wheelSet(), wheelSetName());
    if (running)
        connect(running, &App::wheelSetChanged, main, showSet);
    // Tools > Language: its items carry their language codes.
    if (auto *menu = main->menuBar()->findChild<QMenu *>(QStringLiteral("ToolsLanguage"))) {
        for (QAction *action : menu->actions()) {
            if (!action->isCheckable())
                continue;
            LanguageChoice choice;
            readLanguageChoice(action->data().toString().toStdString(), choice);
            action->setChecked(choice == languages());
            connect(action, &QAction::triggered, action, [choice] { setLanguages(choice); });
        }
    }
    new QuitGuard(main);
    // Set Wheel Order is a drag by keyboard: available while dragging is.
    if (auto *setOrder = main->menuBar()->findChild<QAction *>(QStringLiteral("ToolsSetWheelOrder")))
        new EnabledFollower(main->Listbox1(), setOrder);
}

void App::wire(WheelOrderDialog *dialog) {
    connect(dialog, &WheelOrderDialog::orderChosen, dialog, [](const QStringList &rows, bool *taken) {
        Window1 *main = Window1::existing();
        std::vector<std::string> order;
        for (const QString &row : rows)
            order.push_back(row.toStdString());
        *taken = main && main->setWheelOrder(order);
    });
    // The order applied hands the keyboard to the message field, as a drag
    // does; so does a cancel, back where the command came from.
    connect(dialog, &QDialog::finished, dialog, &App::focusMessageField);
}

void App::wire(CylinderWindow *window) {
    window->setLanguages(languages());
    if (running)
        connect(running, &App::languagesChanged, window, &CylinderWindow::setLanguages);
    if (Window1 *main = Window1::existing())
        connect(main, &Window1::panelPushed, window, &CylinderWindow::follow);
    connect(window, &CylinderWindow::rowChosen, window, &stepRows);
}

void App::wire(ClearTextWindow *window) {
    connect(window, &ClearTextWindow::rowChosen, window, [](const QString &letters) {
        Window1 *main = Window1::existing();
        const auto cylinder = main ? cylinderOf(main->engine()) : std::nullopt;
        const auto row = cylinder ? rowSpelling(*cylinder, letters.toStdString()) : std::nullopt;
        if (row && *row != 0)
            stepRows(*row);
    });
}

void App::wire(SenderCheckWindow *window) {
    window->setLanguages(languages());
    if (running)
        connect(running, &App::languagesChanged, window, &SenderCheckWindow::setLanguages);
    if (Window1 *main = Window1::existing())
        connect(main, &Window1::panelPushed, window, &SenderCheckWindow::scheduleRefresh);
    connect(window, &SenderCheckWindow::refillRequested, window, [](const QString &row, int presses) {
        if (Window1 *main = Window1::existing()) {
            main->runOperation([row = row.toStdString(), presses](CypherEngine &engine) {
                engine.SolveWithFill(row);
                engine.StepRows(presses);
            });
        }
    });
}

void App::wire(WheelSetWindow *window) {
    // The standard set goes by its own name, whatever the last one was called.
    window->showSet(machine().wheelSet(), wheelSetName());
    // Closed, the window is kept: it shows the set however it was changed.
    if (running)
        connect(running, &App::wheelSetChanged, window, &WheelSetWindow::showSet);
    connect(
        window, &WheelSetWindow::wheelSetChosen, window,
        [](const WheelSet &set, const QString &name, bool *taken) { *taken = changeWheelSet(set, name); });
}

void App::wire(BreakWindow *window) {
    window->setWheelSet(machine().wheelSet(), wheelSetName());
    window->setLanguages(languages());
    if (running) {
        connect(running, &App::wheelSetChanged, window, &BreakWindow::setWheelSet);
        connect(running, &App::languagesChanged, window, &BreakWindow::setLanguages);
    }
    connect(window, &BreakWindow::orderChosen, window,
            [](const WheelOrder &order, const QString &cipher, bool *taken) {
                *taken = useWheelOrder(order);
                if (*taken)
                    LongMessageWindow::instance()->decipherText(cipher);
            });
}

void App::wire(ChallengeWindow *window) {
    window->setWheelSet(machine().wheelSet(), wheelSetName());
    if (running)
        connect(running, &App::wheelSetChanged, window, &ChallengeWindow::setWheelSet);
}

bool App::useWheelOrder(const WheelOrder &order) {
    Window1 *main = Window1::existing();
    if (!main)
        return false;
    std::vector<std::string> rows;
    for (int wheel : order)
        rows.push_back(std::to_string(wheel));
    // While the list takes a drag, exactly as a drag would.
    if (main->setWheelOrder(rows))
        return true;
    // Otherwise no message is typed, or one is solved: that one is kept
    // unless the user agrees, and is then open to Solve again, as after an
    // edit.
    if (!machine().panel().MyNote.empty() && !platform().confirm(UseOrderQuestion, UseOrderCaption))
        return false;
    main->runOperation([&rows](CypherEngine &engine) {
        engine.panel().Listbox1Rows = rows;
        engine.UseOrder_Action();
        engine.MyNote_TextChange();
    });
    return true;
}

LanguageChoice App::languages() {
    return chosenLanguages;
}

void App::setLanguages(LanguageChoice languages) {
    if (languages == chosenLanguages)
        return;
    chosenLanguages = languages;
    // The menu shows the choice however it was made.
    if (Window1 *main = Window1::existing())
        if (auto *menu = main->menuBar()->findChild<QMenu *>(QStringLiteral("ToolsLanguage")))
            for (QAction *action : menu->actions()) {
                LanguageChoice choice;
                if (action->isCheckable() &&
                    readLanguageChoice(action->data().toString().toStdString(), choice))
                    action->setChecked(choice == languages);
            }
    QString error;
    if (!languageStore::save(
            languages ? QString::fromStdString(std::string(languageCode(*languages))) : QString(), &error))
        platform().messageBox(
            LanguageNotRemembered.arg(QString::fromStdString(languagesText(languages)), error));
    // The rows Find Clear Text offered were read in the languages before.
    if (ClearTextWindow *offered = ClearTextWindow::existing())
        offered->close();
    if (running)
        emit running->languagesChanged(languages);
}

QString App::wheelSetName() {
    // The standard set goes by its own name, whatever the last one was called.
    return machine().wheelSet() == WheelSet::standard() ? wheelSetStore::StandardName : currentSetName;
}

bool App::longMessageInProgress() {
    const LongMessageWindow *window = LongMessageWindow::kept();
    return window && window->holdsWork();
}

bool App::changeWheelSet(const WheelSet &set, const QString &name) {
    if (set == machine().wheelSet()) {
        rememberWheelSet(set, name);
        return true;
    }
    QStringList atStake;
    if (!machine().panel().MyNote.empty())
        atStake << MessageAtStake;
    if (longMessageInProgress())
        atStake << LongMessageAtStake;
    if (!atStake.isEmpty() &&
        !platform().confirm((atStake << ChangeSetQuestion).join(u' '), ChangeSetCaption))
        return false;
    if (Window1 *main = Window1::existing()) {
        main->runOperation([&set](CypherEngine &engine) {
            engine.setWheelSet(set);
            // The wheels no longer show the message solved: Solve and the
            // wheel list take it again, as after an edit.
            engine.MyNote_TextChange();
        });
    } else {
        machine().setWheelSet(set);
    }
    // Rows offered under the old wheels are no rows of the new ones.
    if (ClearTextWindow *offered = ClearTextWindow::existing())
        offered->close();
    rememberWheelSet(set, name);
    return true;
}

void App::rememberWheelSet(const WheelSet &set, const QString &name) {
    currentSetName = name;
    QString error;
    if (!wheelSetStore::save(set, name, &error))
        platform().messageBox(SetNotRemembered.arg(error));
    if (running)
        emit running->wheelSetChanged(set, wheelSetName());
}

void App::focusMessageField() {
    if (Window1 *main = Window1::existing()) {
        main->activateWindow();
        main->focusMyNote();
    }
}

void App::focusMainWindow() {
    if (Window1 *main = Window1::existing()) {
        main->activateWindow();
        main->setFocus(Qt::OtherFocusReason);
    }
}

bool App::_CheckforUpdateCheckNow_Action() {
    return bringForward(selfTest::instance());
}

bool App::_HelpShowHelp_Action() {
    return bringForward(Help::instance());
}

bool App::_FilePrintHelp_Action() {
    if (!PrintHelpText())
        focusMessageField(); // what closing the help window would have done
    return true;
}

bool App::_CheckforUpdateAbout_Action() {
    return bringForward(AboutBox::instance());
}

bool App::_ToolsLongMessage_Action() {
    return bringForward(LongMessageWindow::instance());
}

bool App::_ToolsSetWheelOrder_Action() {
    Window1 *main = Window1::existing();
    // Only while the wheel list takes a drag; the menu item is disabled then
    // too, but its shortcut may still arrive.
    if (main && main->Listbox1()->isEnabled())
        WheelOrderDialog::instance(main);
    return true;
}

bool App::_ToolsCylinder_Action() {
    if (Window1 *main = Window1::existing())
        CylinderWindow::instance(main->engine());
    return true;
}

bool App::_ToolsFindClearText_Action() {
    if (Window1 *main = Window1::existing()) {
        const ClearTextWindow::Finding finding = ClearTextWindow::find(main->engine(), languages());
        if (finding.presses != 0)
            stepRows(finding.presses);
        ClearTextWindow::instance()->offer(finding.verdict, finding.candidates);
    }
    return true;
}

bool App::_ToolsWheelSet_Action() {
    return bringForward(WheelSetWindow::instance());
}

bool App::_ToolsBreak_Action() {
    return bringForward(BreakWindow::instance());
}

bool App::_ToolsChallenge_Action() {
    return bringForward(ChallengeWindow::instance());
}

bool App::_ToolsSenderCheck_Action() {
    if (Window1 *main = Window1::existing()) {
        // Asked again, it checks again.
        const bool open = SenderCheckWindow::existing();
        SenderCheckWindow *window = SenderCheckWindow::instance(main->engine());
        if (open)
            window->refresh();
    }
    return true;
}

bool App::_ToolsPrintKeySheet_Action() {
    PrintKeySheet(machine().module());
    return true;
}

} // namespace torvane
