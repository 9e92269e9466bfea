#include "platform/platform.h"

#include "platform/qtplatform.h"

namespace torvane {

namespace {
Platform *installed = nullptr;
} // namespace

Platform &platform() {
    if (installed)
        return *installed;
    static QtPlatform qtPlatform;
    return qtPlatform;
}

void setPlatform(Platform *replacement) {
    installed = replacement;
}

} // namespace torvane
