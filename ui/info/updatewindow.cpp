/*
 * Runs one update check in an application-modal window and reports the outcome. instance builds
 * the window, and Event_Open starts the check. The UpdateCheck child then signals one of: current,
 * an offer, a failure or an empty answer. Each handler shows its message and closes the window;
 * the current and failure handlers also emit concluded. Closing the window in any way aborts the
 * check. Each handler holds a QPointer across the platform's dialogs and touches the window
 * afterwards only if it still exists.
 */
#include "ui/info/updatewindow.h"

#include "platform/platform.h"
#include "ui/shared/closekey.h"
#include "ui/shared/defaultbutton.h"
#include "ui/shared/singlewindow.h"
#include "update/updatecheck.h"

#include "torvane_config.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

namespace torvane {

namespace {
SingleWindow<updateWindow> openWindow;

const QString updateWindowTitle = QStringLiteral("Update");
const QString checkingText = QStringLiteral("Checking for update...");
const QString cancelCaption = QStringLiteral("Cancel");

const QString currentLabel = QStringLiteral("This version is current.");
const QString currentMessage = QStringLiteral("You are using the current version. No update is available.");

// The error text is this start, the numeric code and a closing parenthesis: code 404 ends in
// "(Code: 404)".
const QString errorMessageStart = QStringLiteral("There was a communication error ") +
                                  QStringLiteral("with the website. Please try ") +
                                  QStringLiteral("again later. (Code: ");
const QString errorMessageEnd = QStringLiteral(")");

const QString offerTitle = QStringLiteral("New version available!");
const QString offerVersion = QStringLiteral("Version ");
const QString offerAvailable = QStringLiteral(" is now available. ");
const QString offerRunning = QStringLiteral("(You are using version ");
const QString offerRunningEnd = QStringLiteral(".) ");
const QString offerFree = QStringLiteral("This is a free upgrade. ");
const QString offerPaid = QStringLiteral("This is a paid upgrade. ");
const QString offerDownload = QStringLiteral("Would you like to automatically download ");
const QString offerFreeWhat = QStringLiteral("this update (using your web browser)?");
const QString offerPaidWhat = QStringLiteral("the trial version (using your web browser)?");
const QString websiteCaption = QStringLiteral("Go to Website");
} // namespace

updateWindow::updateWindow(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("updateWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Ctrl+W stops the check, as Cancel does.
    installCloseKey(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    // Application-modal: the other windows take no input while the check runs.
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(updateWindowTitle);
    setFixedSize(300, 120);

    StaticText1 = new QLabel(checkingText, this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setGeometry(20, 19, 266, 20);
    StaticText1->setFont(QFont(QStringLiteral("Arial")));
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    StaticText1->setAccessibleDescription(QStringLiteral("What the update check is doing"));

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(20, 46, 260, 12);
    // Starts at 0..100. Event_Open then sets the maximum to 0, which turns the bar into a busy
    // indicator.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setAccessibleName(QStringLiteral("Update check progress"));
    ProgressBar1->setAccessibleDescription(QStringLiteral("Busy while the update server is asked"));

    PushButton1 = new QPushButton(cancelCaption, this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(208, 80, 72, 20);
    PushButton1->setAccessibleDescription(QStringLiteral("Stops the update check"));
    PushButton1->setDefault(true);
    connect(PushButton1, &QPushButton::clicked, this, &updateWindow::PushButton1_Action);

    // A child of the window, so the check object goes with it when the window is deleted on close.
    hp = new UpdateCheck(this);
    hp->setObjectName(QStringLiteral("hp"));
    // Each outcome has its own handler. An empty answer goes straight to close, so concluded is
    // not emitted for it.
    connect(hp, &UpdateCheck::current, this, &updateWindow::hp_Current);
    connect(hp, &UpdateCheck::offered, this, &updateWindow::hp_Offered);
    connect(hp, &UpdateCheck::failed, this, &updateWindow::hp_Error);
    // An empty answer ends the check without a word.
    connect(hp, &UpdateCheck::emptyAnswer, this, &QWidget::close);
}

updateWindow *updateWindow::existing() {
    return openWindow.existing();
}

updateWindow *updateWindow::instance() {
    // A new check starts only with a new window.
    return openWindow.bringUp([] { return new updateWindow; },
                              [](updateWindow *window) { window->Event_Open(); });
}

void updateWindow::Event_Open() {
    ProgressBar1->setMaximum(0); // running, no value
    // The bar is made busy before the check starts, and started is emitted only after start()
    // returns.
    hp->start();
    emit started();
}

void updateWindow::hp_Current() {
    ProgressBar1->hide();
    StaticText1->setText(currentLabel);
    // Shown at once, so the window behind the message box already says it.
    StaticText1->repaint();
    // The window may be gone when the message box returns. Only a window that still exists closes
    // and emits concluded(false).
    const QPointer<updateWindow> self(this);
    platform().messageBox(currentMessage);
    if (self) {
        close();
        emit concluded(false);
    }
}

void updateWindow::hp_Offered(const QString &newVersion, const QString &description, bool free) {
    ProgressBar1->hide();
    // The download address comes from the build configuration. The signal supplies only the
    // version, the description and whether the upgrade is free.
    askUpgrade(newVersion, description, QUrl(QString::fromUtf8(config::downloadUrl)), free);
}

void updateWindow::hp_Error(int code) {
    // As in hp_Current, but concluded(true) marks a failure.
    const QPointer<updateWindow> self(this);
    platform().alertSound();
    platform().messageBox(errorMessageStart + QString::number(code) + errorMessageEnd);
    if (self) {
        close();
        emit concluded(true);
    }
}

void updateWindow::askUpgrade(const QString &newVersion, const QString &description,
                              const QUrl &downloadAddress, bool free) {
    // For new version 2.1 on a free upgrade while running 2.0, this reads "Version 2.1 is now
    // available. (You are using version 2.0.) This is a free upgrade. Would you like to
    // automatically download this update (using your web browser)?".
    const QString message =
        offerVersion + newVersion + offerAvailable + offerRunning + QString::fromUtf8(config::versionShort) +
        offerRunningEnd +
        (free ? offerFree + offerDownload + offerFreeWhat : offerPaid + offerDownload + offerPaidWhat);
    const QPointer<updateWindow> self(this);
    const Platform::UpgradeChoice choice =
        platform().askUpgrade(offerTitle, message, description, websiteCaption);
    // Action opens the download address and closes. Cancel only closes. Alternate opens the
    // website and leaves the window open, its bar already hidden.
    switch (choice) {
    case Platform::UpgradeChoice::Action:
        platform().openAddress(downloadAddress);
        if (self)
            close();
        break;
    case Platform::UpgradeChoice::Cancel:
        if (self)
            close();
        break;
    case Platform::UpgradeChoice::Alternate:
        platform().openAddress(QUrl(QString::fromUtf8(config::websiteUrl)));
        break;
    }
}

void updateWindow::PushButton1_Action() {
    close();
}

void updateWindow::closeEvent(QCloseEvent *event) {
    // The check ends with the window: whatever the server still sends is dropped.
    hp->abort();
    // Always accepted. With WA_DeleteOnClose set, the window is then deleted.
    event->accept();
}

// Return, Enter and Escape all click Cancel, which closes the window and so aborts the check.
void updateWindow::keyPressEvent(QKeyEvent *event) {
    // "Cancel" is both the default button (Return) and the cancel button (Escape).
    if (pushDefaultButton(event, PushButton1, true))
        return;
    QWidget::keyPressEvent(event);
}

} // namespace torvane
