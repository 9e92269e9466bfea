/*
 * Reads and writes the preferences file that holds the main window's position. Loading reads the
 * directive block at the head of the file into gDirectives, then applies every position directive
 * to Window1Top and Window1Left. Saving writes back only the position line. Parsing runs on any
 * QIODevice or byte array, and a byte budget shared across all lines bounds how much of any input
 * is read.
 */
#include "prefs/prefmodule.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <limits>
#include <optional>

namespace torvane::prefModule {

// Zero until loadPrefs runs. When the file opens but holds no position directive, they keep
// whatever they held.
std::int32_t Window1Top = 0;
std::int32_t Window1Left = 0;
QList<directiveClass> gDirectives;

namespace {

constexpr std::int32_t DefaultPosition = 150;
const QString FileName = QStringLiteral("torvane.txt");
const QString PositionDirective = QStringLiteral("Window1Position");

// The next line without its line end (LF, CRLF or CR), or nothing at the end
// of the input or of the read budget.
std::optional<QByteArray> nextLine(QIODevice &in, qint64 &budget) {
    // `budget` belongs to the caller and falls with every byte taken, across lines, so it caps the
    // whole read rather than each line.
    if (budget <= 0 || in.atEnd())
        return std::nullopt;
    QByteArray line;
    char c = 0;
    while (budget > 0 && in.getChar(&c)) {
        --budget;
        if (c == '\n')
            return line;
        if (c == '\r') {
            char next = 0;
            // A CR followed by LF is one line end. The LF is taken only while budget is left;
            // otherwise the next call returns nothing.
            if (budget > 0 && in.peek(&next, 1) == 1 && next == '\n') {
                in.getChar(&next);
                --budget;
            }
            return line;
        }
        line.append(c);
    }
    // A line cut off by the budget is not read as if it were complete.
    if (budget <= 0 && !in.atEnd())
        return std::nullopt;
    return line;
}

} // namespace

QString prefsFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + FileName;
}

QList<directiveClass> readDirectives(QIODevice &in) {
    QList<directiveClass> directives;
    qint64 budget = ReadLimit;
    while (auto line = nextLine(in, budget)) {
        // Lines that start with an apostrophe are comments. The first line that starts with
        // neither an apostrophe nor '#', an empty line included, ends the block.
        if (line->startsWith('\''))
            continue;
        if (!line->startsWith('#'))
            break; // the end of the directive block
        const qsizetype space = line->indexOf(' ');
        // A directive with no blank has no text, so it is dropped.
        if (space < 0)
            continue;
        directiveClass directive;
        // For "#Window1Position 10,20" the blank is at 16, so the name is bytes 1 to 15,
        // lower-cased, and the text is "10,20".
        directive.name = QString::fromUtf8(line->mid(1, space - 1)).toLower();
        directive.text = QString::fromUtf8(line->mid(space + 1));
        directives.append(directive);
    }
    return directives;
}

QList<directiveClass> extractDirectivesFromText(const QByteArray &text) {
    QBuffer buffer;
    buffer.setData(text);
    // Opened for reading so that readDirectives takes the text just as it takes a file.
    buffer.open(QIODevice::ReadOnly);
    return readDirectives(buffer);
}

bool extractDirectives(const QString &path) {
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Appended to what earlier calls read, not put in its place.
    gDirectives.append(readDirectives(file));
    return true;
}

std::int32_t positionField(const QString &field) {
    qsizetype i = 0;
    // Worked example: " -12.7" skips the blank, takes the sign, reads 12 and stops at the '.',
    // giving -12. "abc" gives 0.
    while (i < field.size() && (field[i] == u' ' || field[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == u'-' || field[i] == u'+')) {
        negative = field[i] == u'-';
        ++i;
    }
    // limit is 2^31, one past the int32 maximum, so after negation the int32 minimum is reachable
    // exactly. Capping at each step keeps value * 10 + 9 inside qint64.
    constexpr qint64 limit = qint64(std::numeric_limits<std::int32_t>::max()) + 1;
    qint64 value = 0;
    for (; i < field.size() && field[i] >= u'0' && field[i] <= u'9'; ++i)
        value = std::min(limit, value * 10 + (field[i].unicode() - u'0'));
    if (negative)
        value = -value;
    // A positive 2^31 clamps to 2147483647. A negative one is already the int32 minimum.
    return static_cast<std::int32_t>(std::clamp<qint64>(value, std::numeric_limits<std::int32_t>::min(),
                                                        std::numeric_limits<std::int32_t>::max()));
}

void applyDirectives(const QList<directiveClass> &directives, std::int32_t &top, std::int32_t &left) {
    for (const directiveClass &directive : directives) {
        if (directive.name.compare(PositionDirective, Qt::CaseInsensitive) != 0)
            continue;
        // value() gives an empty string for a missing field, which reads as 0: "10" alone sets top
        // 10 and left 0.
        const QStringList fields = directive.text.split(u',');
        top = positionField(fields.value(0));
        left = positionField(fields.value(1));
    }
}

QByteArray positionLine(std::int32_t top, std::int32_t left) {
    // Gives, for example, "#Window1Position 150,150\n". readDirectives reads it back with a
    // lower-cased name, which the case-insensitive comparison in applyDirectives still matches.
    return "#" + PositionDirective.toLatin1() + ' ' + QByteArray::number(top) + ',' +
           QByteArray::number(left) + '\n';
}

void loadPrefs() {
    // The 150, 150 default applies only when the file cannot be opened.
    if (!extractDirectives(prefsFilePath())) {
        Window1Top = DefaultPosition;
        Window1Left = DefaultPosition;
        return;
    }
    applyDirectives(gDirectives, Window1Top, Window1Left);
}

void savePrefs() {
    // Written aside and renamed over the old file, so an interrupted or failed
    // save leaves the last position in place.
    const QString path = prefsFilePath();
    // Creates the configuration folder if it is missing; if that fails, the open below fails too.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // When the open fails nothing is written and the old file is left as it was.
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(positionLine(Window1Top, Window1Left));
    // commit renames the finished temporary file over the path.
    file.commit();
}

} // namespace torvane::prefModule
