#pragma once

#include "engine/wheelset.h"

#include <QString>

namespace torvane::wheelSetStore {

// The wheel set the user chose last, remembered across runs in a file of its
// own beside the preferences file, so the preferences file stays as it is.
// The file holds the set's canonical text after one comment line with the
// set's name ("# name: club.txt"), which the wheel set reader skips. It is
// readable by its owner only: a set of one's own is a key. The M-94, which
// every copy of the program carries, is remembered by a line naming it
// ("# built-in: m94") and no wheels: a copy that does not know it reads no
// set there and starts with the standard one.
struct Remembered {
    WheelSet set;
    QString name; // "standard" for the standard set, "M-94" for the M-94
};

inline const QString StandardName = QStringLiteral("standard");
inline const QString M94Name = QStringLiteral("M-94");

// The name a set built into the program goes by whatever it was loaded
// from ("standard", "M-94"), or nothing for a set of one's own.
QString builtInName(const WheelSet &set);

// "torvane-wheels.txt" in the user's configuration folder, beside torvane.txt.
QString filePath();

// The set the file holds, with its name. A missing file, or one that does not
// read as a wheel set nor names a built-in one, means the standard set.
Remembered load();

// Remembers the set and its name: written aside and renamed over the old file,
// so an interrupted save leaves the last set in place. The standard set needs
// no file, and any file there is removed, so a user who never changes sets
// never sees one. The M-94 is written as its name alone, whatever `name`
// says. False, with the reason in `error`, when the file could not
// be written or removed.
bool save(const WheelSet &set, const QString &name, QString *error = nullptr);

// The name as the file keeps it: one line, control characters and line breaks
// made blanks, at most 200 characters.
QString storedName(const QString &name);

} // namespace torvane::wheelSetStore
