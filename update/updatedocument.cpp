/*
 * Reads values out of the update document by plain text search and compares version texts with the
 * running version. returnValue takes the text between an element's literal tags; isCurrentVersion
 * splits a version on dots and reads each field through versionField, which stops at the largest
 * value instead of overflowing.
 */
#include "update/updatedocument.h"

#include <array>
#include <limits>

namespace torvane::UpdateDocument {

QString startTag(QStringView name) {
    return u'<' + name.toString() + u'>';
}

QString endTag(QStringView name) {
    return QStringLiteral("</") + name.toString() + u'>';
}

QString returnValue(QStringView document, QStringView name) {
    const QString start = startTag(name);
    const qsizetype s = document.indexOf(start, 0, Qt::CaseInsensitive);
    if (s < 0)
        return {};
    // The end-tag search begins after the start tag, so an end tag standing before the start tag
    // is passed over.
    const qsizetype a = s + start.size();
    const qsizetype e = document.indexOf(endTag(name), a, Qt::CaseInsensitive);
    if (e < 0)
        return {};
    return document.mid(a, e - a).toString();
}

qint64 versionField(QStringView field) {
    qsizetype i = 0;
    while (i < field.size() && field[i].isSpace())
        ++i;
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    qint64 value = 0;
    for (; i < field.size(); ++i) {
        const char16_t c = field[i].unicode();
        if (c < u'0' || c > u'9')
            break;
        const int digit = c - u'0';
        // A server may send any number of digits: stop at the largest value
        // rather than overflow.
        if (value > (largest - digit) / 10)
            return largest;
        value = value * 10 + digit;
    }
    return value;
}

bool isCurrentVersion(QStringView version, int major, int minor, int bugFix) {
    const std::array<int, 3> running{major, minor, bugFix};
    qsizetype from = 0;
    for (const int part : running) {
        QStringView field;
        // Once the fields run out, from passes the size and field stays empty, reading as 0: "2.1"
        // matches running version 2.1.0.
        if (from <= version.size()) {
            qsizetype dot = version.indexOf(u'.', from);
            if (dot < 0)
                dot = version.size();
            field = version.mid(from, dot - from);
            from = dot + 1;
        }
        if (versionField(field) != part)
            return false;
    }
    return true;
}

bool isFreeUpgrade(QStringView freeValue) {
    return freeValue.compare(QStringLiteral("Yes"), Qt::CaseInsensitive) == 0;
}

} // namespace torvane::UpdateDocument
