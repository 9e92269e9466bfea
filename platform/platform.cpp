/*
 * Decides which Platform the program talks to and gives the base class's answers for the optional
 * dialogs, each the choice that changes nothing: keep the work, cancel, no file chosen.
 */
#include "platform/platform.h"

#include "platform/qtplatform.h"

namespace torvane {

namespace {
Platform *installed = nullptr;
} // namespace

Platform &platform() {
    if (installed)
        return *installed;
    // Built on the first call made while no platform is installed, so a test that installs its own
    // before that call never creates one.
    static QtPlatform qtPlatform;
    return qtPlatform;
}

bool Platform::confirmDiscard(const QString &, const QString &) {
    return false;
}

Platform::SaveChoice Platform::askToSave(const QString &, const QString &, const QString &) {
    return SaveChoice::Cancel;
}

bool Platform::confirm(const QString &, const QString &) {
    return false;
}

QString Platform::chooseFileToOpen(const QString &, const QString &) {
    return {};
}

QString Platform::chooseFileToSave(const QString &, const QString &) {
    return {};
}

void setPlatform(Platform *replacement) {
    installed = replacement;
}

} // namespace torvane
