#pragma once

#include <QString>
#include <QStringView>

namespace torvane::UpdateDocument {

// Reading the update document the update server sends. The reader is no XML
// parser: it looks for the literal tag texts, so an element may stand anywhere
// in the document, and everything else is ignored. These functions only read
// text; they touch no window and no global state.

// "<" + name + ">"
QString startTag(QStringView name);
// "</" + name + ">"
QString endTag(QStringView name);

// The text between the first start tag of the element and the first end tag
// after it, letter case ignored in both searches. The value is verbatim: no
// entity decoding, no trimming. Empty when either tag is missing.
QString returnValue(QStringView document, QStringView name);

// One field of a version text read as a number: its leading decimal digits
// after optional leading white space. An empty field, or one with anything
// else before the digits, reads as 0. A number too large for the result reads
// as the largest value, which equals no version this program can have.
qint64 versionField(QStringView field);

// True when the version text names exactly this version: its first three
// "."-separated fields read as numbers equal major, minor and bug-fix; a
// missing field reads as 0 and fields after the third are ignored. A lower
// version counts as different, just like a higher one.
bool isCurrentVersion(QStringView version, int major, int minor, int bugFix);

// True when the value of the "Free" element says the new version is a free
// upgrade: exactly "Yes" in any letter case.
bool isFreeUpgrade(QStringView freeValue);

} // namespace torvane::UpdateDocument
