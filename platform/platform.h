#pragma once

#include <QString>
#include <QUrl>

#include <memory>

class QPrinter;

namespace torvane {

// Everything the program hands to the desktop that a test cannot drive: the
// modal dialogs, the browser and mail program, the alert sound and the
// blocking delay. The application uses the Qt implementation; tests install a
// recording one.
class Platform {
  public:
    enum class UpgradeChoice { Action, Cancel, Alternate };
    enum class SaveChoice { Save, Discard, Cancel };

    virtual ~Platform() = default;

    // The modal print dialog, with default page settings and no parent.
    // Returns the printer to draw into, or nothing when the user cancelled.
    virtual std::unique_ptr<QPrinter> choosePrinter() = 0;
    // A modal message box with one button.
    virtual void messageBox(const QString &text) = 0;
    // The modal three-button offer dialog (question icon): the action button
    // and the cancel button with the usual captions, and an alternate button.
    virtual UpgradeChoice askUpgrade(const QString &title, const QString &message, const QString &explanation,
                                     const QString &alternateCaption) = 0;
    // A modal question whether to throw away work not yet saved, with a
    // Discard and a Cancel button (Cancel the default). True for Discard.
    // A platform without it keeps the work.
    virtual bool confirmDiscard(const QString &title, const QString &question);
    // A modal question whether to save something before it is replaced, with
    // a save button captioned `saveCaption`, Discard and Cancel (Cancel the
    // default). A platform without it keeps things as they are.
    virtual SaveChoice askToSave(const QString &title, const QString &question, const QString &saveCaption);
    // The modal file choosers for a text file: the path chosen, or an empty
    // text when the user cancelled (as a platform without them always does).
    // The open chooser starts in `folder`; the save chooser offers
    // `suggestedPath`, a name in the folder it starts in.
    virtual QString chooseFileToOpen(const QString &title, const QString &folder);
    virtual QString chooseFileToSave(const QString &title, const QString &suggestedPath);
    // A modal question that a change would lose something: the action button
    // with `actionCaption` and Cancel, Cancel the default so that a stray
    // Return loses nothing. True when the action was chosen; a platform
    // without it keeps things as they are.
    virtual bool confirm(const QString &question, const QString &actionCaption);
    // Hands a web or mailto: address to the desktop's handler.
    virtual void openAddress(const QUrl &address) = 0;
    virtual void alertSound() = 0;
    // Blocks the calling thread for the given seconds.
    virtual void wait(double seconds) = 0;
};

// The platform in use. Never null: the Qt implementation unless a test has
// installed another.
Platform &platform();
// Installs a platform for tests; nullptr goes back to the Qt implementation.
// The caller keeps ownership.
void setPlatform(Platform *replacement);

} // namespace torvane
