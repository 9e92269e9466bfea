#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

namespace torvane::test {

// A small HTTP server on 127.0.0.1 at a free port, standing in for the update
// server. Every connection gets the same treatment, chosen by the test.
class HttpTestServer : public QObject {
    Q_OBJECT
  public:
    enum class Behaviour {
        Answer,       // the status and body set with answer()
        Silent,       // reads the request and never answers
        Flood,        // the body set with answer(), then filler up to floodSize in all
        Drip,         // the body set with answer(), one byte a second
        RedirectLoop, // sends every request back to the same address
        Redirect,     // sends a request for the update document on to redirectTarget, answers any other
        Announce,     // announces floodSize bytes, sends the body set with answer(), then waits
        BreakOff,     // announces a body (a length or a chunk), sends a little of it, drops the line
    };
    // 50 MB: far more than any buffer between the two ends holds, yet a
    // bound, so a client that reads everything fails the test instead of the
    // machine. Sent as it is taken, so the server holds little of it.
    static constexpr qint64 floodSize = 50 * 1000 * 1000;

    explicit HttpTestServer(QObject *parent = nullptr);

    QUrl base() const;
    void answer(int status, const QByteArray &body, bool declareLength = true);
    Behaviour behaviour = Behaviour::Answer;
    QUrl redirectTarget;

    QStringList requestLines;   // the first line of every request
    int connectionsDropped = 0; // connections the client closed before the server did
    qint64 bytesDripped = 0;    // body bytes sent one at a time so far
    qint64 bodyBytesSent = 0;   // the most body bytes one connection took before it closed

  private:
    void accept();
    void serve(QTcpSocket *socket, const QByteArray &requestLine);
    QByteArray head(int status, qint64 length) const;
    void sendMore(QTcpSocket *socket);
    void drip(QTcpSocket *socket);

    QTcpServer server_;
    int status_ = 200;
    QByteArray body_;
    bool declareLength_ = true;
};

} // namespace torvane::test
