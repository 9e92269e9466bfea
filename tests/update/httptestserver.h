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
        Endless,      // a body without a length that goes on and on (64 MiB)
        RedirectLoop, // sends every request back to the same address
        BreakOff,     // announces a body, sends a little of it, drops the line
    };

    explicit HttpTestServer(QObject *parent = nullptr);

    QUrl base() const;
    void answer(int status, const QByteArray &body, bool declareLength = true);
    Behaviour behaviour = Behaviour::Answer;

    QStringList requestLines;   // the first line of every request
    int connectionsDropped = 0; // connections the client closed before the server did

  private:
    void accept();
    void serve(QTcpSocket *socket);
    void sendMore(QTcpSocket *socket);

    QTcpServer server_;
    int status_ = 200;
    QByteArray body_;
    bool declareLength_ = true;
};

} // namespace torvane::test
