#include "torvane_config.h"
#include "ui/app.h"

#include <QApplication>

int main(int argc, char **argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("torvane"));
    // Lets the desktop match the window to its launcher entry and icon.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(torvane::config::appId));
    torvane::App app;
    app.Event_Open();
    return QApplication::exec();
}
