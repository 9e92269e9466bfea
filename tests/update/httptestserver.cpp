#include "tests/update/httptestserver.h"

#include <QTcpSocket>

namespace torvane::test {

namespace {
QByteArray statusLine(int status) {
    const char *reason = status == 200   ? "OK"
                         : status == 302 ? "Found"
                         : status == 404 ? "Not Found"
                                         : "Status";
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
}

constexpr qint64 endlessChunk = 64 * 1024;
// Far more than any buffer between the two ends holds, yet a bound, so a
// client that reads everything fails the test instead of the machine.
constexpr qint64 endlessTotal = 64 * 1024 * 1024;
} // namespace

HttpTestServer::HttpTestServer(QObject *parent) : QObject(parent) {
    connect(&server_, &QTcpServer::newConnection, this, &HttpTestServer::accept);
    if (!server_.listen(QHostAddress::LocalHost, 0))
        qFatal("test server cannot listen: %s", qPrintable(server_.errorString()));
}

QUrl HttpTestServer::base() const {
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(server_.serverPort());
    return url;
}

void HttpTestServer::answer(int status, const QByteArray &body, bool declareLength) {
    status_ = status;
    body_ = body;
    declareLength_ = declareLength;
}

void HttpTestServer::accept() {
    while (QTcpSocket *socket = server_.nextPendingConnection()) {
        socket->setParent(this);
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, request] {
            request->append(socket->readAll());
            // One connection may carry one request after another.
            for (qsizetype end = request->indexOf("\r\n\r\n"); end >= 0; end = request->indexOf("\r\n\r\n")) {
                requestLines << QString::fromLatin1(request->left(request->indexOf("\r\n")));
                request->remove(0, end + 4);
                serve(socket);
            }
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // Whatever was still unsent when the line went down, the client dropped.
            if (!socket->property("closedByServer").toBool() || socket->bytesToWrite() > 0)
                ++connectionsDropped;
            socket->deleteLater();
        });
    }
}

void HttpTestServer::serve(QTcpSocket *socket) {
    switch (behaviour) {
    case Behaviour::Answer: {
        QByteArray head = statusLine(status_) + "Content-Type: text/xml\r\nConnection: close\r\n";
        if (declareLength_)
            head += "Content-Length: " + QByteArray::number(body_.size()) + "\r\n";
        socket->write(head + "\r\n" + body_);
        socket->setProperty("closedByServer", true);
        socket->disconnectFromHost(); // after everything is written
        break;
    }
    case Behaviour::Silent:
        break;
    case Behaviour::Endless:
        socket->write(statusLine(200) + "Content-Type: text/xml\r\nConnection: close\r\n\r\n");
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { sendMore(socket); });
        sendMore(socket);
        break;
    case Behaviour::RedirectLoop: {
        QUrl again = base();
        again.setPath(QStringLiteral("/Updates/torvane.xml"));
        socket->write(statusLine(302) + "Location: " + again.toEncoded() + "\r\nContent-Length: 0\r\n\r\n");
        break;
    }
    case Behaviour::BreakOff:
        socket->write(statusLine(200) + "Content-Length: 1000\r\n\r\n<CurrentVersion>");
        socket->flush();
        socket->setProperty("closedByServer", true);
        socket->abort();
        break;
    }
}

void HttpTestServer::sendMore(QTcpSocket *socket) {
    if (socket->state() != QAbstractSocket::ConnectedState || socket->bytesToWrite() > endlessChunk)
        return;
    qint64 sent = socket->property("sent").toLongLong();
    if (sent >= endlessTotal) {
        socket->setProperty("closedByServer", true);
        socket->disconnectFromHost();
        return;
    }
    socket->write(QByteArray(endlessChunk, 'x'));
    socket->setProperty("sent", sent + endlessChunk);
}

} // namespace torvane::test
