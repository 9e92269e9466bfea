#pragma once

#include "tests/support/recordingplatform.h"
#include "tests/support/sandbox.h"
#include "ui/app.h"
#include "ui/main/window1.h"

#include <QPointer>
#include <QStringList>

#include <memory>

class QListWidget;

namespace torvane::test {

// The program as a GUI test drives it: a recorder in place of the desktop,
// the application object and the main window it opened. A test class
// inherits it, calls startProgram() in init() and TORVANE_STOP_PROGRAM() in
// cleanup().
// The texts of a list's rows, top first.
QStringList listRows(QListWidget *list);
// The object name of the widget with the keyboard focus, "<none>" without one.
QString focusName();

class RunningProgram {
  protected:
    // The main window's control of that name; a missing one ends the test
    // program, as every later check would only crash on it.
    template <typename T = QWidget> T *control(const QString &name) const {
        auto *widget = window->findChild<T *>(name);
        if (!widget)
            qFatal("no control %s", qPrintable(name));
        return widget;
    }

    // Opens the main window as start-up does; false when it never became the
    // active window.
    bool startProgram();
    // Starts the program as a user does, reading what it remembered (the
    // window's place, the wheel set, the language); false when the main
    // window never became the active window.
    bool openProgram();
    // Closes every window (texts a window still holds are discarded, not
    // asked about), then drops the application and the recorder (in
    // that order, so the next test's recorder installs cleanly). Returns the
    // windows that were still open besides the main window.
    QStringList stopProgram();

    QPointer<Window1> window;
    std::unique_ptr<RecordingPlatform> recorder;
    std::unique_ptr<App> app;
};

} // namespace torvane::test

// A GUI test's cleanup(): a test that leaves a window open fails.
#define TORVANE_STOP_PROGRAM()                                                                               \
    do {                                                                                                     \
        const QStringList left = stopProgram();                                                              \
        QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("windows left open: ") + left.join(u',')));       \
    } while (false)
