#include "prefs/languagestore.h"

#include "prefs/storedfile.h"

#include <QFile>
#include <QStandardPaths>

namespace torvane::languageStore {

namespace {
const QString FileName = QStringLiteral("torvane-language.txt");
// A code is a few letters; more than this is no file of ours.
constexpr qint64 ReadLimit = 64;
} // namespace

QString filePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + FileName;
}

QString load() {
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.read(ReadLimit).split('\n').first()).trimmed();
}

bool save(const QString &code, QString *error) {
    const QString path = filePath();
    if (code.isEmpty())
        return storedFile::forget(path, error);
    return storedFile::write(path, code.toUtf8() + '\n', false, error);
}

} // namespace torvane::languageStore
