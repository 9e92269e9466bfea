#include "ui/updatewindow.h"

#include "platform/platform.h"
#include "ui/mainwindowlink.h"
#include "ui/selftest.h"
#include "update/updatedocument.h"

#include "torvane_config.h"
#include "ui/singlewindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QPushButton>

namespace torvane {

namespace {
SingleWindow<updateWindow> openWindow;

const QString updateWindowTitle = QStringLiteral("Update");
const QString checkingText = QStringLiteral("Checking for update...");
const QString cancelCaption = QStringLiteral("Cancel");
const QString documentPath = QStringLiteral("/Updates/torvane.xml");

const QString currentLabel = QStringLiteral("This version is current.");
const QString currentMessage = QStringLiteral("You are using the current version. No update is available.");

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

const QString currentVersionElement = QStringLiteral("CurrentVersion");
const QString descriptionElement = QStringLiteral("Description");
const QString freeElement = QStringLiteral("Free");

// Redirects are followed (never from an encrypted address to a plain one),
// but only a few in a row, so a server sending the request in circles ends in
// an error rather than an endless check.
constexpr int maximumRedirects = 5;

QUrl &serverAddress() {
    static QUrl address(QString::fromUtf8(config::updateServer));
    return address;
}

// Whether the reply is the server's answer, possibly an error page, rather
// than a failure to get one: an HTTP status came back and the request broke
// off neither in the network nor in the protocol.
bool answeredByServer(const QNetworkReply &reply) {
    if (!reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return false;
    const int error = reply.error();
    const bool contentError =
        error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError;
    const bool serverError =
        error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError;
    return error == QNetworkReply::NoError || contentError || serverError;
}

void closeVersionWindow() {
    if (selfTest *versionWindow = selfTest::existing())
        versionWindow->close();
}
} // namespace

updateWindow::updateWindow(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("updateWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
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

    hp = new QNetworkAccessManager(this);
    hp->setObjectName(QStringLiteral("hp"));
}

QUrl updateWindow::server() {
    return serverAddress();
}

void updateWindow::setServer(const QUrl &base) {
    serverAddress() = base;
}

QUrl updateWindow::documentAddress() {
    QUrl address = serverAddress();
    address.setPath(documentPath);
    address.setQuery(QString());
    address.setFragment(QString());
    return address;
}

updateWindow *updateWindow::existing() {
    return openWindow.existing();
}

updateWindow *updateWindow::instance() {
    // A new request starts only with a new window.
    return openWindow.bringUp([] { return new updateWindow; },
                              [](updateWindow *window) { window->Event_Open(); });
}

void updateWindow::Event_Open() {
    ProgressBar1->setMaximum(0); // running, no value

    QNetworkRequest request(documentAddress());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(maximumRedirects);
    body.clear();
    reply = hp->get(request);
    connect(reply, &QNetworkReply::metaDataChanged, this, &updateWindow::replyMetaDataChanged);
    connect(reply, &QNetworkReply::readyRead, this, &updateWindow::replyReadyRead);
    connect(reply, &QNetworkReply::finished, this, &updateWindow::replyFinished);

    MainWindowLink::focusWindow();
}

void updateWindow::replyMetaDataChanged() {
    // A declared length over the limit is refused before any of the body comes.
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > maximumDocumentSize)
        rejectOversizedAnswer();
}

void updateWindow::replyReadyRead() {
    takeBody();
}

// Moves what has arrived into the body, so the reply holds no growing buffer
// of its own. Returns false when the answer was too long and has been refused.
bool updateWindow::takeBody() {
    body += reply->readAll();
    if (body.size() <= maximumDocumentSize)
        return true;
    rejectOversizedAnswer();
    return false;
}

void updateWindow::replyFinished() {
    if (!takeBody())
        return;
    const bool answered = answeredByServer(*reply);
    const int httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const int error = reply->error();
    const QString text = QString::fromUtf8(body);
    stopRequest();
    if (answered)
        hp_PageReceived(httpStatus, text);
    else
        hp_Error(error);
}

void updateWindow::rejectOversizedAnswer() {
    // Not an update document: reported like an answer without one, with the
    // HTTP status as the code.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int code = status.isValid() ? status.toInt() : int(QNetworkReply::UnknownContentError);
    stopRequest();
    hp_Error(code);
}

// Ends the request for good: nothing it still delivers reaches this window.
void updateWindow::stopRequest() {
    if (!reply)
        return;
    QNetworkReply *ending = reply;
    reply = nullptr;
    disconnect(ending, nullptr, this, nullptr);
    if (!ending->isFinished())
        ending->abort();
    ending->deleteLater();
    body.clear();
}

void updateWindow::hp_PageReceived(int httpStatus, const QString &text) {
    if (text.isEmpty()) {
        close();
        return;
    }
    const QString version = UpdateDocument::returnValue(text, currentVersionElement);
    if (version.isEmpty()) {
        // An error page or a login page in between: no version to compare,
        // so the check failed rather than found a version called "".
        hp_Error(httpStatus);
        return;
    }
    const QString description = UpdateDocument::returnValue(text, descriptionElement);
    const bool free = UpdateDocument::isFreeUpgrade(UpdateDocument::returnValue(text, freeElement));
    ProgressBar1->hide();

    if (UpdateDocument::isCurrentVersion(version, config::versionMajor, config::versionMinor,
                                         config::versionBugFix)) {
        StaticText1->setText(currentLabel);
        // Shown at once, so the window behind the message box already says it.
        StaticText1->repaint();
        const QPointer<updateWindow> self(this);
        platform().messageBox(currentMessage);
        if (self)
            close();
        closeVersionWindow();
        return;
    }
    askUpgrade(version, description, QUrl(QString::fromUtf8(config::downloadUrl)), free);
}

void updateWindow::hp_Error(int code) {
    const QPointer<updateWindow> self(this);
    platform().alertSound();
    platform().messageBox(errorMessageStart + QString::number(code) + errorMessageEnd);
    if (self)
        close();
    closeVersionWindow();
    MainWindowLink::focusWindow();
}

void updateWindow::askUpgrade(const QString &newVersion, const QString &description,
                              const QUrl &downloadAddress, bool free) {
    const QString message =
        offerVersion + newVersion + offerAvailable + offerRunning + QString::fromUtf8(config::versionShort) +
        offerRunningEnd +
        (free ? offerFree + offerDownload + offerFreeWhat : offerPaid + offerDownload + offerPaidWhat);
    const QPointer<updateWindow> self(this);
    const Platform::UpgradeChoice choice =
        platform().askUpgrade(offerTitle, message, description, websiteCaption);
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
    stopRequest();
    event->accept();
    openWindow.closed(this);
}

void updateWindow::keyPressEvent(QKeyEvent *event) {
    // "Cancel" is both the default button (Return) and the cancel button (Escape).
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        PushButton1->click();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace torvane
