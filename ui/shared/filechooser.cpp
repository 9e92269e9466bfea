#include "ui/shared/filechooser.h"

#include "platform/platform.h"

#include <QDir>
#include <QFileInfo>

namespace torvane::fileChooser {

namespace {

// For the run only: the preferences file keeps the window's place alone.
QString lastFolder;

QString remembered(const QString &path) {
    if (!path.isEmpty())
        lastFolder = QFileInfo(path).absolutePath();
    return path;
}

} // namespace

QString startFolder() {
    // A folder removed since it was used sends the chooser home, not into
    // a folder that is not there.
    if (lastFolder.isEmpty() || !QFileInfo(lastFolder).isDir())
        return QDir::homePath();
    return lastFolder;
}

QString fileToOpen(const QString &title) {
    return remembered(platform().chooseFileToOpen(title, startFolder()));
}

QString fileToSave(const QString &title, const QString &suggestedName) {
    return remembered(platform().chooseFileToSave(title, QDir(startFolder()).filePath(suggestedName)));
}

} // namespace torvane::fileChooser
