#include "ui/main/notevalidator.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace torvane {

namespace {
bool isNoteLetter(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// The letters A-Z and a-z of a text, taken as the reader sees them: a letter
// carrying an accent is not one of the wheels' letters, whether it comes
// composed ("\u00E9") or as a letter followed by combining marks
// ("e\u0301"), so the whole character goes, never just its mark. Every other
// character (digits, controls, other scripts, emoji) goes too.
QString noteLetters(QStringView text) {
    QString letters;
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii) { // the common case needs no character boundaries
        for (QChar c : text) {
            if (isNoteLetter(c))
                letters.append(c);
        }
        return letters;
    }
    // Variation selectors only choose how a character is drawn; a letter
    // followed by one is still that letter.
    QString plain;
    plain.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() < 0xFE00 || c.unicode() > 0xFE0F)
            plain.append(c);
    }
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, plain);
    qsizetype start = 0;
    for (qsizetype end = characters.toNextBoundary(); end != -1; end = characters.toNextBoundary()) {
        if (end - start == 1 && isNoteLetter(plain[start]))
            letters.append(plain[start]);
        start = end;
    }
    return letters;
}
} // namespace

NoteValidator::Result NoteValidator::filtered(const QString &proposed, int cursor, int limit) {
    cursor = std::clamp(cursor, 0, static_cast<int>(proposed.size()));
    const QStringView all(proposed);
    QString before = noteLetters(all.left(cursor));
    QString after = noteLetters(all.mid(cursor));
    const qsizetype excess = before.size() + after.size() - limit;
    if (excess > 0)
        before.chop(std::min(excess, before.size()));
    if (before.size() + after.size() > limit)
        after.truncate(limit - before.size());
    return {before + after, static_cast<int>(before.size())};
}

QValidator::State NoteValidator::validate(QString &input, int &pos) const {
    Result result = filtered(input, pos, limit_);
    if (result.text == input) {
        filtered_.reset();
        return Acceptable;
    }
    filtered_ = std::move(result);
    return Invalid;
}

} // namespace torvane
