#include "torvane_config.h"
#include "ui/app.h"

#include <QApplication>

int main(int argc, char **argv) {
    // On X11, Qt hands painted pixels to the server through shared memory and,
    // before painting again over pixels it has just handed over, waits for the
    // server to have read them: one round trip per turn of a wheel while Solve
    // runs. Sent in the request instead, each turn goes out without a wait
    // (bench/README.md has the figures). Only this process connects that way:
    // the variable is gone again before anything can start another program,
    // and one the user set is left as it is.
    const bool setByUser = qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
    if (!setByUser)
        qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication application(argc, argv);
    if (!setByUser)
        qunsetenv("QT_XCB_NO_MITSHM");
    QApplication::setApplicationName(QStringLiteral("torvane"));
    // Lets the desktop match the window to its launcher entry and icon.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(torvane::config::appId));
    torvane::App app;
    app.Event_Open();
    return QApplication::exec();
}
