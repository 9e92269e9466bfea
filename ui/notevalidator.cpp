#include "ui/notevalidator.h"

#include <algorithm>

namespace torvane {

namespace {
bool isNoteLetter(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}
} // namespace

NoteValidator::Result NoteValidator::filtered(const QString &proposed, int cursor) {
    cursor = std::clamp(cursor, 0, static_cast<int>(proposed.size()));
    QString before;
    QString after;
    for (qsizetype i = 0; i < proposed.size(); ++i) {
        if (isNoteLetter(proposed[i]))
            (i < cursor ? before : after).append(proposed[i]);
    }
    const qsizetype excess = before.size() + after.size() - Limit;
    if (excess > 0)
        before.chop(std::min(excess, before.size()));
    if (before.size() + after.size() > Limit)
        after.truncate(Limit - before.size());
    return {before + after, static_cast<int>(before.size())};
}

QValidator::State NoteValidator::validate(QString &input, int &pos) const {
    Result result = filtered(input, pos);
    if (result.text == input) {
        filtered_.reset();
        return Acceptable;
    }
    filtered_ = std::move(result);
    return Invalid;
}

} // namespace torvane
