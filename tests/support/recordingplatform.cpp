/*
 * Stands in for the platform in tests. It answers each dialog from fields the test presets and
 * logs every call's arguments into lists the test reads afterwards. It installs itself on
 * construction and uninstalls on destruction only if it is still the current platform. The print
 * dialog returns a high-resolution PDF printer aimed at pdfPath, and wait() only logs unless
 * realWaits is set.
 */
#include "tests/support/recordingplatform.h"

#include <QFileInfo>
#include <QPrinter>

#include <chrono>
#include <thread>

namespace torvane::test {

RecordingPlatform::RecordingPlatform() {
    // Installing in the constructor means a recorder made before the application object catches
    // every platform call that object makes.
    setPlatform(this);
}

RecordingPlatform::~RecordingPlatform() {
    // A test that makes a fresh recorder before dropping the old one must
    // keep the fresh one installed.
    if (&platform() == this)
        setPlatform(nullptr);
}

std::unique_ptr<QPrinter> RecordingPlatform::choosePrinter() {
    ++printDialogs;
    // A cancelled print still counts as a dialog shown, so tests can check that one was offered.
    if (cancelPrint)
        return nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdfPath);
    printer->setPageSize(pageSize);
    return printer;
}

void RecordingPlatform::messageBox(const QString &text) {
    messages << text;
    // The callback runs after the text is appended, so it already sees this message in messages.
    if (onMessage)
        onMessage(text);
}

Platform::UpgradeChoice RecordingPlatform::askUpgrade(const QString &title, const QString &message,
                                                      const QString &explanation,
                                                      const QString &alternateCaption) {
    offers.append({title, message, explanation, alternateCaption});
    return upgradeAnswer;
}

bool RecordingPlatform::confirmDiscard(const QString &, const QString &question) {
    discardQuestions << question;
    return discardAnswer;
}

// Only the question is kept; the title and save caption are ignored.
Platform::SaveChoice RecordingPlatform::askToSave(const QString &, const QString &question, const QString &) {
    saveQuestions << question;
    return saveAnswer;
}

QString RecordingPlatform::chooseFileToOpen(const QString &title, const QString &folder) {
    fileDialogs << title;
    fileStarts << folder;
    return openPath;
}

QString RecordingPlatform::chooseFileToSave(const QString &title, const QString &suggestedPath) {
    // Save dialogs are logged as title, colon, suggested file name, for example "Save:notes.txt"
    // for a suggested "/tmp/a/notes.txt". fileStarts keeps the full path.
    fileDialogs << title + u':' + QFileInfo(suggestedPath).fileName();
    fileStarts << suggestedPath;
    return savePath;
}

bool RecordingPlatform::confirm(const QString &question, const QString &) {
    questions << question;
    return confirmAnswer;
}

void RecordingPlatform::openAddress(const QUrl &address) {
    addresses << address;
}

void RecordingPlatform::alertSound() {
    ++alerts;
}

void RecordingPlatform::wait(double seconds) {
    waits << seconds;
    // The pause is always recorded; sleeping really happens only when a test asks for it.
    if (realWaits)
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

} // namespace torvane::test
