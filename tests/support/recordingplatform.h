#pragma once

#include "platform/platform.h"

#include <QList>
#include <QPageSize>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace torvane::test {

// The platform as a test drives it: the print dialog "returns" a PDF printer
// (or is cancelled), dialogs answer what the test set, and everything handed
// out is recorded. Installs itself for its lifetime.
class RecordingPlatform : public Platform {
  public:
    RecordingPlatform();
    ~RecordingPlatform() override;

    std::unique_ptr<QPrinter> choosePrinter() override;
    void messageBox(const QString &text) override;
    UpgradeChoice askUpgrade(const QString &title, const QString &message, const QString &explanation,
                             const QString &alternateCaption) override;
    bool confirmDiscard(const QString &title, const QString &question) override;
    SaveChoice askToSave(const QString &title, const QString &question, const QString &saveCaption) override;
    QString chooseFileToOpen(const QString &title, const QString &folder) override;
    QString chooseFileToSave(const QString &title, const QString &suggestedPath) override;
    bool confirm(const QString &question, const QString &actionCaption) override;
    void openAddress(const QUrl &address) override;
    void alertSound() override;
    void wait(double seconds) override;

    // Printing: where the PDF goes, on what paper, or cancel.
    QString pdfPath;
    QPageSize pageSize{QPageSize::A4};
    bool cancelPrint = false;
    int printDialogs = 0;

    QStringList messages;
    std::function<void(const QString &)> onMessage; // runs while the "modal box" is up

    struct Offer {
        QString title, message, explanation, alternateCaption;
    };
    QList<Offer> offers;
    UpgradeChoice upgradeAnswer = UpgradeChoice::Cancel;

    // Questions whether to discard work, and the answer (Cancel unless set).
    QStringList discardQuestions;
    bool discardAnswer = false;

    // Questions whether to save first, and the answer (Cancel unless set).
    QStringList saveQuestions;
    SaveChoice saveAnswer = SaveChoice::Cancel;

    // File choosers: the titles (and suggested names) asked with, and the
    // path they "return"; an empty path is a cancel. `fileStarts` has the
    // folder each chooser was opened in, or the path a save chooser offered.
    QStringList fileDialogs;
    QStringList fileStarts;
    QString openPath;
    QString savePath;

    // Questions asked through confirm(), and the answer to give (true: the action).
    QStringList questions;
    bool confirmAnswer = true;

    QList<QUrl> addresses;
    int alerts = 0;
    QList<double> waits;
    bool realWaits = false; // really sleep, for the one test of the pacing
};

} // namespace torvane::test
