#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace torvane {

// One update check: asks the update server for the update document and says
// what came of it, by exactly one of its signals, once per start(). It shows
// nothing itself; the update window shows what it reports.
class UpdateCheck : public QObject {
    Q_OBJECT
  public:
    explicit UpdateCheck(QObject *parent = nullptr);
    ~UpdateCheck() override;

    // The update server asked, as scheme, host and port; the build's address
    // unless set otherwise (a test points it at its own server). The path of
    // the request is always the same.
    static QUrl server();
    static void setServer(const QUrl &base);
    // The full address of the update document on the server.
    static QUrl documentAddress();

    // The largest update document read; a longer answer is not taken in but
    // reported as a failed check.
    static constexpr qint64 maximumDocumentSize = 1024 * 1024;
    // Redirects followed in a row before the check counts as failed, so a
    // server sending the request in circles ends in an error rather than an
    // endless check. Only redirects to the same scheme, host and port are
    // followed.
    static constexpr int maximumRedirects = 5;

    // Whether a request is under way.
    bool isRunning() const { return !reply_.isNull(); }

  public slots:
    // Sends the request; a check still under way is dropped first.
    void start();
    // Drops the request: nothing it still delivers is reported.
    void abort();

  signals:
    // The document names the running version.
    void current();
    // The document names another version, higher or lower.
    void offered(const QString &version, const QString &description, bool free);
    // No document: the network error (a redirect to another server counts
    // as QNetworkReply::InsecureRedirectError), or the HTTP status of an
    // answer that held no version (an error page, an error status with no
    // page at all, an oversized answer).
    void failed(int code);
    // The server answered with nothing at all, and with no error status.
    void emptyAnswer();

  private:
    void replyMetaDataChanged();
    void replyFinished();
    bool takeBody();
    void stopRequest();
    void rejectOversizedAnswer();
    void readAnswer(int httpStatus, const QString &text);

    QNetworkAccessManager *network_;
    QPointer<QNetworkReply> reply_;
    QByteArray body_;
};

} // namespace torvane
