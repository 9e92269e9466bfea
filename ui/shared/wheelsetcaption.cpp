/*
 * Builds a wheel set's caption: the store's built-in name for the set, or the given name when that
 * is empty, then its fingerprint.
 */
#include "ui/shared/wheelsetcaption.h"

#include "keys/fingerprint.h"
#include "prefs/wheelsetstore.h"

namespace torvane {

QString wheelSetCaption(const WheelSet &set, const QString &name) {
    const QString builtIn = wheelSetStore::builtInName(set);
    return QStringLiteral("%1, fingerprint %2")
        .arg(builtIn.isEmpty() ? name : builtIn, QString::fromStdString(wheelSetFingerprint(set)));
}

} // namespace torvane
