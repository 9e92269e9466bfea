#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

class QPrinter;

namespace torvane {

// Prints the help window's text with page numbers and a date stamp, then
// closes the help window. Through the print dialog; a cancel prints nothing
// but still closes the window.
void PrintHelpText();

namespace HelpPrinting {

// "short time, short date" in the user's formats.
QString dateStamp(const QDateTime &moment);

// Lays out text in Courier 10 bold, in blocks of at most 672 points at
// (36, 36), one block a page, each page with "page N" and the stamp at its
// foot. Returns the number of pages, 0 when the printer could not start.
int printPages(QPrinter &printer, const QString &text, const QString &stamp);

// Where the stamp's moment comes from; nullptr restores the system clock.
// Tests fix the time with it.
void setClock(std::function<QDateTime()> clock);

} // namespace HelpPrinting
} // namespace torvane
