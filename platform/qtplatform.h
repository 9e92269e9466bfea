#pragma once

#include "platform/platform.h"

namespace torvane {

// The desktop as Qt offers it.
class QtPlatform : public Platform {
  public:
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
};

} // namespace torvane
