#include "ui/notevalidator.h"

#include <algorithm>

namespace torvane {

namespace {
bool isNoteLetter(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// The letters A-Z and a-z of a text. An accented letter keeps its base letter
// whether it comes composed or as a letter followed by combining marks, so
// "caf\u00E9" and "cafe\u0301" both give "cafe"; the marks themselves, and
// every other character (digits, controls, other scripts, emoji), go.
QString noteLetters(QStringView text) {
    QString letters;
    const auto keep = [&letters](QStringView part) {
        for (QChar c : part) {
            if (isNoteLetter(c))
                letters.append(c);
        }
    };
    // Decomposing costs a copy; plain ASCII needs none.
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        keep(text);
    else
        keep(text.toString().normalized(QString::NormalizationForm_D));
    return letters;
}
} // namespace

NoteValidator::Result NoteValidator::filtered(const QString &proposed, int cursor) {
    cursor = std::clamp(cursor, 0, static_cast<int>(proposed.size()));
    const QStringView all(proposed);
    QString before = noteLetters(all.left(cursor));
    QString after = noteLetters(all.mid(cursor));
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
