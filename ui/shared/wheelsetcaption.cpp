#include "ui/shared/wheelsetcaption.h"

#include "keys/fingerprint.h"

namespace torvane {

QString wheelSetCaption(const WheelSet &set, const QString &name) {
    return QStringLiteral("%1, fingerprint %2").arg(name, QString::fromStdString(wheelSetFingerprint(set)));
}

} // namespace torvane
