#pragma once

#include <QString>

namespace torvane::languageStore {

// The language Tools > Language was set to, remembered across runs in a file
// of its own beside the preferences file, so the preferences file stays as
// it is. The file holds one line, the language's code ("de"). Every language
// (the default) needs no file, and any file there is removed, so a user who
// never restricts the language never sees one.

// "torvane-language.txt" in the user's configuration folder, beside torvane.txt.
QString filePath();

// The code the file holds, trimmed; empty when there is no file or it cannot
// be read. Whether it names a language is the caller's to judge: an unknown
// code means every language. Reads at most a few bytes, whatever the file.
QString load();

// Remembers the code; an empty one (every language) removes the file.
// Written aside and renamed over the old file. False, with the reason in
// `error`, when the file could not be written or removed.
bool save(const QString &code, QString *error = nullptr);

} // namespace torvane::languageStore
