/*
 * Declares the desktop implementation of Platform. It overrides every call, the optional dialogs
 * included, so none of the base class's keep-things-as-they-are answers apply while it is in use.
 * platform() makes one of these on first use when no test has installed another.
 */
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
    bool confirmDiscard(const QString &title, const QString &question) override;
    SaveChoice askToSave(const QString &title, const QString &question, const QString &saveCaption) override;
    QString chooseFileToOpen(const QString &title, const QString &folder) override;
    QString chooseFileToSave(const QString &title, const QString &suggestedPath) override;
    bool confirm(const QString &question, const QString &actionCaption) override;
    void openAddress(const QUrl &address) override;
    void alertSound() override;
    void wait(double seconds) override;
};

} // namespace torvane
