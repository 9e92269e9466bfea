#include "update/updatecheck.h"

#include "update/updatedocument.h"

#include "torvane_config.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace torvane {

namespace {
const QString documentPath = QStringLiteral("/Updates/torvane.xml");

const QString currentVersionElement = QStringLiteral("CurrentVersion");
const QString descriptionElement = QStringLiteral("Description");
const QString freeElement = QStringLiteral("Free");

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
} // namespace

UpdateCheck::UpdateCheck(QObject *parent) : QObject(parent), network_(new QNetworkAccessManager(this)) {}

UpdateCheck::~UpdateCheck() {
    stopRequest();
}

QUrl UpdateCheck::server() {
    return serverAddress();
}

void UpdateCheck::setServer(const QUrl &base) {
    serverAddress() = base;
}

QUrl UpdateCheck::documentAddress() {
    QUrl address = serverAddress();
    address.setPath(documentPath);
    address.setQuery(QString());
    address.setFragment(QString());
    return address;
}

void UpdateCheck::start() {
    stopRequest();
    QNetworkRequest request(documentAddress());
    // The update server is asked in plain HTTP, so a redirect could come from
    // anyone on the way: it may move the document on the same server, but
    // may not send the program to another server, nor to another protocol
    // that would lend the answer a trust it has not earned. Anything else
    // fails the check as QNetworkReply::InsecureRedirectError, refused before
    // the other address is asked. Qt's own policy rather than vetting each
    // redirect by hand: in Qt 6.4, redirects vetted one by one on a kept-alive
    // connection can end as an empty success, a loop then passing for an
    // empty answer.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setMaximumRedirectsAllowed(maximumRedirects);
    reply_ = network_->get(request);
    connect(reply_, &QNetworkReply::metaDataChanged, this, &UpdateCheck::replyMetaDataChanged);
    connect(reply_, &QNetworkReply::readyRead, this, &UpdateCheck::takeBody);
    connect(reply_, &QNetworkReply::finished, this, &UpdateCheck::replyFinished);
}

void UpdateCheck::abort() {
    stopRequest();
}

void UpdateCheck::replyMetaDataChanged() {
    // A declared length over the limit is refused before any of the body comes.
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > maximumDocumentSize)
        rejectOversizedAnswer();
}

// Moves what has arrived into the body, so the reply holds no growing buffer
// of its own. Returns false when the answer was too long and has been refused.
bool UpdateCheck::takeBody() {
    body_ += reply_->readAll();
    if (body_.size() <= maximumDocumentSize)
        return true;
    rejectOversizedAnswer();
    return false;
}

void UpdateCheck::replyFinished() {
    if (!takeBody())
        return;
    const bool answered = answeredByServer(*reply_);
    const int httpStatus = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const int error = reply_->error();
    const QString text = QString::fromUtf8(body_);
    // Ended before reporting, so a receiver may start the next check or
    // delete this one.
    stopRequest();
    if (answered)
        readAnswer(httpStatus, text);
    else
        emit failed(error);
}

void UpdateCheck::rejectOversizedAnswer() {
    // Not an update document: reported like an answer without one, with the
    // HTTP status as the code.
    const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int code = status.isValid() ? status.toInt() : int(QNetworkReply::UnknownContentError);
    stopRequest();
    emit failed(code);
}

// Ends the request for good: nothing it still delivers reaches this check.
void UpdateCheck::stopRequest() {
    body_.clear();
    if (!reply_)
        return;
    QNetworkReply *ending = reply_;
    reply_ = nullptr;
    disconnect(ending, nullptr, this, nullptr);
    if (!ending->isFinished())
        ending->abort();
    ending->deleteLater();
}

void UpdateCheck::readAnswer(int httpStatus, const QString &text) {
    // An error status with nothing to go with it is still a failure; only a
    // server content with saying nothing ends the check without a word.
    if (text.isEmpty() && httpStatus < 400) {
        emit emptyAnswer();
        return;
    }
    const QString version = UpdateDocument::returnValue(text, currentVersionElement);
    if (version.isEmpty()) {
        // An error page or a login page in between: no version to compare,
        // so the check failed rather than found a version called "".
        emit failed(httpStatus);
        return;
    }
    if (UpdateDocument::isCurrentVersion(version, config::versionMajor, config::versionMinor,
                                         config::versionBugFix)) {
        emit current();
        return;
    }
    emit offered(version, UpdateDocument::returnValue(text, descriptionElement),
                 UpdateDocument::isFreeUpgrade(UpdateDocument::returnValue(text, freeElement)));
}

} // namespace torvane
