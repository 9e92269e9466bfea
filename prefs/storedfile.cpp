#include "prefs/storedfile.h"

#include <QFile>

namespace torvane::storedFile {

bool forget(const QString &path, QString *error) {
    QFile file(path);
    if (!file.exists() || file.remove())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace torvane::storedFile
