/*
 * Keeps the chosen wheel set in a file of its own. Saving picks one of three forms by comparing
 * the set with the built-in ones: no file for the standard set, or a name line and a built-in
 * marker for the M-94. Any other set gets a name comment and its canonical text, readable by the
 * owner only. Loading reverses this: it checks the marker before parsing, and any file that is
 * missing, too large or unreadable gives the standard set.
 */
#include "prefs/wheelsetstore.h"

#include "engine/wheelsetreader.h"
#include "prefs/storedfile.h"

#include <QFile>
#include <QStandardPaths>

namespace torvane::wheelSetStore {

namespace {

const QString FileName = QStringLiteral("torvane-wheels.txt");
const QByteArray NamePrefix = "# name: ";
const QByteArray BuiltInPrefix = "# built-in: ";
const QByteArray M94Key = "m94";
constexpr qsizetype NameLimit = 200;

// The name the file gives in its comment line, if any.
QString nameIn(const QByteArray &text) {
    // Only the first line with the prefix counts. A name read from the file goes through
    // storedName, the same rules as one written.
    for (const QByteArray &line : text.split('\n')) {
        if (line.startsWith(NamePrefix))
            return storedName(QString::fromUtf8(line.mid(NamePrefix.size())).trimmed());
    }
    return {};
}

// The built-in set the file names in its comment line, if any.
const WheelSet *builtInIn(const QByteArray &text) {
    for (const QByteArray &line : text.split('\n')) {
        // The key must match exactly after trimming, so "# built-in: M94" names nothing.
        if (line.startsWith(BuiltInPrefix) && line.mid(BuiltInPrefix.size()).trimmed() == M94Key)
            return &WheelSet::m94();
    }
    return nullptr;
}

} // namespace

QString builtInName(const WheelSet &set) {
    // Compared by value, so a set of one's own whose wheels equal a built-in set's takes the
    // built-in name.
    if (set == WheelSet::standard())
        return StandardName;
    if (set == WheelSet::m94())
        return M94Name;
    return {};
}

QString filePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + FileName;
}

QString storedName(const QString &name) {
    QString stored;
    for (QChar c : name)
        stored += (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
                   c == QChar::ParagraphSeparator)
                      ? QChar(u' ')
                      : c;
    return stored.left(NameLimit);
}

Remembered load() {
    QFile file(filePath());
    if (!file.exists())
        return {WheelSet::standard(), StandardName};
    // The reader refuses an oversized file from its size; so does this, before
    // reading a byte of it.
    if (!wheelSetSizeError(static_cast<std::uintmax_t>(file.size())).empty() ||
        !file.open(QIODevice::ReadOnly))
        return {WheelSet::standard(), StandardName};
    // At most one byte past the limit is read, since the size check has already refused anything
    // larger.
    const QByteArray text = file.read(static_cast<qint64>(WheelSetMaxBytes) + 1);
    // The marker is checked before parsing, because an M-94 file holds no wheels to read.
    if (const WheelSet *builtIn = builtInIn(text))
        return {*builtIn, M94Name};
    const WheelSetReading reading =
        readWheelSet(std::string_view(text.constData(), std::size_t(text.size())));
    if (!reading.set)
        return {WheelSet::standard(), StandardName};
    // A stored set equal to a built-in one takes the built-in name, whatever its comment line
    // says.
    if (const QString builtIn = builtInName(*reading.set); !builtIn.isEmpty())
        return {*reading.set, builtIn};
    QString name = nameIn(text);
    // Without a name comment, the file's own name stands as the set's name.
    if (name.isEmpty())
        name = FileName;
    return {*reading.set, name};
}

bool save(const WheelSet &set, const QString &name, QString *error) {
    const QString path = filePath();
    // The standard set is tested first, so it never gets a file.
    if (set == WheelSet::standard())
        return storedFile::forget(path, error);
    if (set == WheelSet::m94())
        return storedFile::write(path, NamePrefix + M94Name.toUtf8() + '\n' + BuiltInPrefix + M94Key + '\n',
                                 true, error);
    // Owner only: a set of one's own is a key.
    const std::string canonical = set.canonicalText();
    // The name line comes first and the canonical text follows it; the reader skips the comment
    // line.
    const QByteArray text = NamePrefix + storedName(name).toUtf8() + '\n' +
                            QByteArray(canonical.data(), static_cast<qsizetype>(canonical.size()));
    return storedFile::write(path, text, true, error);
}

} // namespace torvane::wheelSetStore
