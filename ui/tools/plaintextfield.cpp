#include "ui/tools/plaintextfield.h"

#include <QMimeData>

namespace torvane {

bool PlainTextField::canInsertFromMimeData(const QMimeData *source) const {
    return source && source->hasText();
}

void PlainTextField::insertFromMimeData(const QMimeData *source) {
    if (source && source->hasText())
        insertPlainText(source->text());
}

} // namespace torvane
