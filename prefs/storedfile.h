#pragma once

#include <QString>

namespace torvane::storedFile {

// Removes a file the program keeps beside the preferences file, when a
// choice goes back to its default. True when it is gone or never was; false,
// with the reason in `error`, when it could not be removed.
bool forget(const QString &path, QString *error);

} // namespace torvane::storedFile
