// Feeds arbitrary bytes to the update-document reader as if the update server
// had sent them, and checks that every value it reads is a piece of the
// document and that reading a version never misbehaves.
#include "torvane_config.h"
#include "update/updatedocument.h"

#include <QStringList>

#include <cstdint>
#include <cstdlib>

using namespace torvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QString document =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    for (const char *name : {"CurrentVersion", "Description", "Free"}) {
        const QString value = UpdateDocument::returnValue(document, QString::fromLatin1(name));
        if (!value.isEmpty() && !document.contains(value))
            std::abort();
    }
    const QString version = UpdateDocument::returnValue(document, u"CurrentVersion");
    UpdateDocument::isCurrentVersion(version, config::versionMajor, config::versionMinor,
                                     config::versionBugFix);
    UpdateDocument::isFreeUpgrade(UpdateDocument::returnValue(document, u"Free"));
    for (const QString &field : version.split(u'.')) {
        if (UpdateDocument::versionField(field) < 0)
            std::abort();
    }
    return 0;
}
