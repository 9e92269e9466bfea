#include "ui/app.h"

#include "engine/randomgenerator.h"
#include "prefs/prefmodule.h"
#include "ui/aboutbox.h"
#include "ui/appstyle.h"
#include "ui/help.h"
#include "ui/longmessagewindow.h"
#include "ui/machine.h"
#include "ui/menudispatch.h"
#include "ui/printcommands.h"
#include "ui/selftest.h"
#include "ui/updatewindow.h"
#include "ui/window1.h"

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

namespace torvane {

namespace {

App *running = nullptr;

bool bringForward(QWidget *window) {
    window->raise();
    window->activateWindow();
    return true;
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
    MenuDispatch::registerAppHandler(QStringLiteral("ToolsLongMessage"),
                                     [this] { return _ToolsLongMessage_Action(); });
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
    machine().module().R = std::make_unique<RandomGenerator>();
    Window1::instance();
}

void App::Event_Close() {
    prefModule::savePrefs();
}

void App::quit() {
    if (quitting_)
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
    connect(main, &Window1::wheelOrderChanged, window, &LongMessageWindow::setWheelOrder);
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
    PrintHelpText();
    return true;
}

bool App::_CheckforUpdateAbout_Action() {
    return bringForward(AboutBox::instance());
}

bool App::_ToolsLongMessage_Action() {
    return bringForward(LongMessageWindow::instance());
}

} // namespace torvane
