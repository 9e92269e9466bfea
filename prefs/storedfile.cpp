/*
 * Writes and removes the small files that hold one remembered choice each. Writing goes through
 * QSaveFile, so the target is only ever replaced by a complete copy.
 */
#include "prefs/storedfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace torvane::storedFile {

bool write(const QString &path, const QByteArray &text, bool ownerOnly, QString *error) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // The chain stops at the first step that fails. Permissions are narrowed before any byte is
    // written, and a short write counts as a failure.
    const bool written =
        file.open(QIODevice::WriteOnly) &&
        (!ownerOnly || file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) &&
        file.write(text) == text.size() && file.commit();
    if (!written) {
        if (error)
            *error = file.errorString();
        // Drops the temporary file, so a failed save leaves the old file in place.
        file.cancelWriting();
    }
    return written;
}

bool forget(const QString &path, QString *error) {
    QFile file(path);
    // A file that is not there counts as already forgotten.
    if (!file.exists() || file.remove())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace torvane::storedFile
