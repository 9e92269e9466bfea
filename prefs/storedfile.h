#pragma once

#include <QByteArray>
#include <QString>

namespace torvane::storedFile {

// The files the program keeps beside the preferences file, one per choice
// remembered across runs.

// Writes `text` as the whole file: written aside and renamed over the old
// file, so an interrupted save leaves the last one in place. With
// `ownerOnly`, the file is made readable by its owner alone before a byte is
// written (a file that is there keeps its permissions through a save, so
// they are narrowed every time). False, with the reason in `error`, when the
// file could not be written.
bool write(const QString &path, const QByteArray &text, bool ownerOnly, QString *error);

// Removes the file, when a choice goes back to its default. True when it is
// gone or never was; false, with the reason in `error`, when it could not be
// removed.
bool forget(const QString &path, QString *error);

} // namespace torvane::storedFile
