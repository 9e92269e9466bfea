#pragma once

namespace torvane {

// Prints the help window's text with page numbers and a date stamp, then
// closes the help window.
void PrintHelpText();

} // namespace torvane
