/*
 * Sets up and tears down the program around each GUI test. Both start functions create the
 * recorder before the App, so the App's dialogs and printing go to the recorder. stopProgram
 * undoes this in reverse order. listRows and focusName are small read-outs that tests compare
 * against.
 */
#include "tests/support/runningprogram.h"

#include <QApplication>
#include <QListWidget>
#include <QtTest>

namespace torvane::test {

QStringList listRows(QListWidget *list) {
    QStringList rows;
    for (int row = 0; row < list->count(); ++row)
        rows << list->item(row)->text();
    return rows;
}

QString focusName() {
    QWidget *focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QStringLiteral("<none>");
}

bool RunningProgram::startProgram() {
    recorder = std::make_unique<RecordingPlatform>();
    // The callback passed to App does nothing with its int.
    app = std::make_unique<App>([](int) {});
    window = Window1::instance();
    return QTest::qWaitForWindowActive(window);
}

bool RunningProgram::openProgram() {
    recorder = std::make_unique<RecordingPlatform>();
    app = std::make_unique<App>([](int) {});
    app->Event_Open();
    // existing() is null when Event_Open opened no main window; that case returns false rather
    // than waiting.
    window = Window1::existing();
    return window && QTest::qWaitForWindowActive(window);
}

QStringList RunningProgram::stopProgram() {
    // The program ends with the test: texts still held are discarded
    // rather than asked about.
    if (recorder)
        recorder->discardAnswer = true;
    // Closing the main window first lets it run its own close handling before the remaining
    // windows are listed.
    if (window)
        window->close();
    // The list is taken before closeAllWindows, which would otherwise hide the windows the test
    // left open.
    const QStringList left = visibleWindows();
    closeAllWindows();
    app.reset();
    recorder.reset();
    return left;
}

} // namespace torvane::test
