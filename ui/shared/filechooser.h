#pragma once

#include <QString>

namespace torvane::fileChooser {

// The file choosers of every window, opened in the folder a file was last
// opened from or saved to in this run (the home folder until then), so a
// user working through a folder of messages need not find it again for each.

// The folder the next chooser starts in.
QString startFolder();

// The path of a text file to open, or an empty text when the user cancelled.
QString fileToOpen(const QString &title);
// The path to save to, the chooser offering `suggestedName` in the start
// folder; an empty text when the user cancelled.
QString fileToSave(const QString &title, const QString &suggestedName);

} // namespace torvane::fileChooser
