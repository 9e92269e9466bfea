#include "prefs/languagestore.h"

#include "prefs/storedfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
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
    const QByteArray text = file.read(ReadLimit);
    return QString::fromUtf8(text.left(text.indexOf('\n') < 0 ? text.size() : text.indexOf('\n'))).trimmed();
}

bool save(const QString &code, QString *error) {
    const QString path = filePath();
    if (code.isEmpty())
        return storedFile::forget(path, error);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    const QByteArray text = code.toUtf8() + '\n';
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

} // namespace torvane::languageStore
