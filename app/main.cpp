#include "ui/app.h"

#include <QApplication>

int main(int argc, char **argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("torvane"));
    torvane::App app;
    app.Event_Open();
    return QApplication::exec();
}
