#pragma once

#include <QByteArray>
#include <QPointer>
#include <QUrl>
#include <QWidget>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QProgressBar;
class QPushButton;

namespace torvane {

// The progress window of the update check: asks the update server for the
// update document, then says the running version is current, offers the new
// one, or reports the failure. At most one is open; instance() returns it,
// building and showing it first, and starting the request, when none is open.
// While it is open the other windows take no input.
class updateWindow : public QWidget {
    Q_OBJECT
  public:
    static updateWindow *instance();
    static updateWindow *existing();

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

  protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    explicit updateWindow(QWidget *parent = nullptr);
    void Event_Open();
    void PushButton1_Action();
    void hp_PageReceived(int httpStatus, const QString &body);
    void hp_Error(int code);
    void askUpgrade(const QString &newVersion, const QString &description, const QUrl &downloadAddress,
                    bool free);

    void replyMetaDataChanged();
    void replyReadyRead();
    void replyFinished();
    bool takeBody();
    void stopRequest();
    void rejectOversizedAnswer();

    QLabel *StaticText1;
    QProgressBar *ProgressBar1;
    QPushButton *PushButton1;
    QNetworkAccessManager *hp;
    QPointer<QNetworkReply> reply;
    QByteArray body;
};

} // namespace torvane
