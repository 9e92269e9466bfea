// Feeds arbitrary bytes to the preferences-file reader as if they were the
// file, and checks that whatever it reads is well formed and that the line the
// program writes always reads back as the same position.
#include "prefs/prefmodule.h"

#include <cstdint>
#include <cstdlib>

using namespace torvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QList<directiveClass> directives = prefModule::extractDirectivesFromText(text);
    for (const directiveClass &directive : directives) {
        if (directive.name != directive.name.toLower())
            std::abort();
        prefModule::positionField(directive.text);
    }
    std::int32_t top = 7, left = 9;
    prefModule::applyDirectives(directives, top, left);

    // Whatever position was read, saving it and reading it back gives it again.
    std::int32_t backTop = 0, backLeft = 0;
    prefModule::applyDirectives(prefModule::extractDirectivesFromText(prefModule::positionLine(top, left)),
                                backTop, backLeft);
    if (backTop != top || backLeft != left)
        std::abort();
    return 0;
}
