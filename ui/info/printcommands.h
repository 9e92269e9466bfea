#pragma once

class QString;

namespace torvane {

class Module1;

// The print commands as the user starts them: the print dialog first (a
// cancel prints nothing), then the page drawing of print/.

// The key sheet: the machine's wheel alphabets on one page, and a set other
// than the standard one named on it by `setName`, or else by the name of the
// set the program carries; the M-94 always by its own name.
void PrintKeySheet(Module1 &module);
void PrintKeySheet(Module1 &module, const QString &setName);

// The help window's text (or the same fixed text when no help window is
// open) with page numbers and a date stamp, then the help window closes. A
// cancel prints nothing but still closes the window. True when a help window
// was open and closed; without one, the caller hands the keyboard back where
// closing it would have.
bool PrintHelpText();

} // namespace torvane
