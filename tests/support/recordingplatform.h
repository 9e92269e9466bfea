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
    bool confirm(const QString &question, const QString &actionCaption) override;
    QString chooseOpenFile(const QString &title, const QString &filter) override;
    QString chooseSaveFile(const QString &title, const QString &suggestedName,
                           const QString &filter) override;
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

    // Questions asked, and the answer to give (true: the action).
    QStringList questions;
    bool confirmAnswer = true;

    // File choosers: the path each one "chooses" (empty: cancelled), and the
    // titles of those shown.
    QString openFileAnswer;
    QString saveFileAnswer;
    QStringList fileChoosers;

    QList<QUrl> addresses;
    int alerts = 0;
    QList<double> waits;
    bool realWaits = false; // really sleep, for the one test of the pacing
};

} // namespace torvane::test
