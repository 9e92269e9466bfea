#pragma once

// Versions and update documents for the update tests, around the build's
// own version.
#include "torvane_config.h"

#include <QByteArray>
#include <QString>

namespace torvane::test {

inline QString versionText(int major, int minor, int bugFix) {
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(bugFix);
}

inline QString runningVersion() {
    return versionText(config::versionMajor, config::versionMinor, config::versionBugFix);
}

inline QString newerVersion() {
    return versionText(config::versionMajor, config::versionMinor + 1, 0);
}

// A version just below the running one.
inline QString lowerVersion() {
    if (config::versionBugFix > 0)
        return versionText(config::versionMajor, config::versionMinor, config::versionBugFix - 1);
    if (config::versionMinor > 0)
        return versionText(config::versionMajor, config::versionMinor - 1, 9);
    return versionText(config::versionMajor - 1, 9, 9);
}

// An update document naming `version`; the Free element only when `free` is
// not null.
inline QByteArray updateDocument(const QString &version,
                                 const QString &description = QStringLiteral("Fixes."),
                                 const QString &free = QString()) {
    QString text = QStringLiteral("<?xml version=\"1.0\"?>\n<torvane>\n  <CurrentVersion>") + version +
                   QStringLiteral("</CurrentVersion>\n  <Description>") + description +
                   QStringLiteral("</Description>\n");
    if (!free.isNull())
        text += QStringLiteral("  <Free>") + free + QStringLiteral("</Free>\n");
    return (text + QStringLiteral("</torvane>\n")).toUtf8();
}

} // namespace torvane::test
