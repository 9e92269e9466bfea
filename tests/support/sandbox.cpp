/*
 * Gives the test program a private home, configuration folder and runtime folder inside a
 * temporary directory, set through environment variables before Qt reads them. It also provides
 * helpers that list the top-level windows still visible and close and delete every top-level
 * window between tests.
 */
#include "tests/support/sandbox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QWidget>

namespace torvane::test {

Sandbox::Sandbox() {
    const QString root = root_.path();
    for (const char *sub : {"home", "config", "runtime"})
        QDir(root).mkpath(QString::fromLatin1(sub));
    // The XDG base directory rules require the runtime folder to be accessible only by its owner;
    // Qt warns about a runtime folder with looser permissions.
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", QFile::encodeName(root + QStringLiteral("/home")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/config")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root + QStringLiteral("/runtime")));
}

QStringList visibleWindows() {
    QStringList names;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            names << (widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                     : widget->objectName());
    }
    return names;
}

void closeAllWindows() {
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            widget->close();
    }
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // Only parentless windows are deleted; windows with a parent go when that parent is
        // deleted.
        if (!widget->parent() && widget->isWindow())
            widget->deleteLater();
    }
    // Delivering the deferred deletes here destroys the windows before the next test runs, instead
    // of whenever the event loop would next get to them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace torvane::test
