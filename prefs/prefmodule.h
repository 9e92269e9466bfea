#pragma once

#include "prefs/directiveclass.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

class QIODevice;

namespace torvane::prefModule {

// Where the main window stood, loaded at start-up and saved at close.
extern std::int32_t Window1Top;
extern std::int32_t Window1Left;
// Every directive read from the file, in file order; never cleared.
extern QList<directiveClass> gDirectives;

// Reading stops after this many bytes: the program writes one short line, so
// anything past this is not a preferences file of ours and only costs time and
// memory.
inline constexpr qint64 ReadLimit = 1024 * 1024;

// "torvane.txt" directly in the user's configuration folder (~/.config).
QString prefsFilePath();

// Sets Window1Top and Window1Left from the file; 150, 150 when it cannot be read.
void loadPrefs();
// Replaces the file with the one position line. The old file stays intact
// until the new one is complete.
void savePrefs();
// Appends the directives of the file at `path` to gDirectives. False when the
// path is empty or the file cannot be opened.
bool extractDirectives(const QString &path);

// The pure parts, also used by the fuzzer.
// The directives of a file's text, read up to the end of the directive block.
// Accepts LF, CRLF and CR line ends; reads at most ReadLimit bytes.
QList<directiveClass> extractDirectivesFromText(const QByteArray &text);
QList<directiveClass> readDirectives(QIODevice &in);
// Applies every "Window1Position" directive in order (the last one wins);
// top and left keep their values when there is none.
void applyDirectives(const QList<directiveClass> &directives, std::int32_t &top, std::int32_t &left);
// One field of a position: optional blanks and sign, decimal digits, an
// ignored fraction; anything else reads as 0; beyond 32 bits it is clamped.
std::int32_t positionField(const QString &field);
// The file's whole content for a position: "#Window1Position top,left" and a line end.
QByteArray positionLine(std::int32_t top, std::int32_t left);

} // namespace torvane::prefModule
