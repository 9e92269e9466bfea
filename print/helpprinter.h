#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

class QPrinter;

namespace torvane {

// The help text on paper: blocks of text with a page number and a date
// stamp at each page's foot, drawn onto a printer it is given.
namespace HelpPrinting {

// "short time, short date" in the user's formats.
QString dateStamp(const QDateTime &moment);

// Lays out text in Courier 10 bold, in blocks of at most 672 points at
// (36, 36), one block a page, each page with "page N" and the stamp at its
// foot. Returns the number of pages, 0 when the printer could not start.
int printPages(QPrinter &printer, const QString &text, const QString &stamp);

// The moment a print starts, for its stamp: the system clock unless
// setClock() fixed another (tests do).
QDateTime now();
// Where the stamp's moment comes from; nullptr restores the system clock.
void setClock(std::function<QDateTime()> clock);

} // namespace HelpPrinting
} // namespace torvane
