/*
 * Serves canned HTTP answers on a loopback port to every connection, shaped by the public
 * behaviour field and by the status, body and length flag set through answer(). accept() gives
 * each socket a buffer that readyRead fills. Each complete request head found there is recorded in
 * requestLines and handed to serve(). serve() either writes at once or arms bytesWritten
 * (sendMore) or a timer (drip) to keep writing. How much body a slow answer has written is kept on
 * the socket as the dynamic property "sent", and "closedByServer" marks a close begun here. With
 * those two, the disconnected handler can count client drops and the largest body taken.
 */
#include "tests/update/httptestserver.h"

#include <QTcpSocket>
#include <QTimer>

namespace torvane::test {

namespace {
QByteArray statusLine(int status) {
    // Codes other than the five listed get the generic reason "Status", so a test may send any
    // status.
    const char *reason = status == 200   ? "OK"
                         : status == 302 ? "Found"
                         : status == 404 ? "Not Found"
                         : status == 500 ? "Internal Server Error"
                         : status == 503 ? "Service Unavailable"
                                         : "Status";
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
}

const QByteArray documentPath = "/Updates/torvane.xml";
// Flood tops up only while at most this much is queued, so the server itself holds at most about
// two pieces of the answer at a time.
constexpr qint64 floodChunk = 64 * 1024;
constexpr int dripInterval = 1000; // milliseconds
} // namespace

HttpTestServer::HttpTestServer(QObject *parent) : QObject(parent) {
    connect(&server_, &QTcpServer::newConnection, this, &HttpTestServer::accept);
    // Port 0 lets the system pick a free port, which base() reports; failing to listen ends the
    // whole test run.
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
        // Shared so that the lambda's copies all use one buffer, which lives as long as the
        // connection's handler.
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, request] {
            request->append(socket->readAll());
            // One connection may carry one request after another.
            for (qsizetype end = request->indexOf("\r\n\r\n"); end >= 0; end = request->indexOf("\r\n\r\n")) {
                // The request line ends at the first CRLF; that CRLF exists because it lies at or
                // before end.
                const QByteArray line = request->left(request->indexOf("\r\n"));
                requestLines << QString::fromLatin1(line);
                // Removing the head and its blank line (end + 4) lets a second request on the same
                // connection start the buffer, as RedirectLoop's kept-open connections need.
                request->remove(0, end + 4);
                serve(socket, line);
            }
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // Whatever was still unsent when the line went down, the client dropped.
            if (!socket->property("closedByServer").toBool() || socket->bytesToWrite() > 0)
                ++connectionsDropped;
            // Body bytes taken are the bytes written minus those still queued, e.g. 3,000,000 sent
            // with 100,000 queued gives 2,900,000. Sockets that never set "sent" read 0, so the
            // maximum keeps the record unchanged.
            bodyBytesSent =
                std::max(bodyBytesSent, socket->property("sent").toLongLong() - socket->bytesToWrite());
            // deleteLater, because this runs inside the socket's own signal.
            socket->deleteLater();
        });
    }
}

// The status line and headers; a length below 0 announces none, and the body
// then ends when the line closes.
QByteArray HttpTestServer::head(int status, qint64 length) const {
    // Every answer asks the client to close afterwards, so each answer needs one connection.
    QByteArray text = statusLine(status) + "Content-Type: text/xml\r\nConnection: close\r\n";
    if (length >= 0)
        text += "Content-Length: " + QByteArray::number(length) + "\r\n";
    return text + "\r\n";
}

void HttpTestServer::serve(QTcpSocket *socket, const QByteArray &requestLine) {
    // The path is the second space-separated field; a line without one yields an empty array,
    // which matches no document.
    const bool forDocument = requestLine.split(' ').value(1) == documentPath;
    switch (behaviour) {
    case Behaviour::Redirect:
        if (forDocument) {
            socket->write(statusLine(302) + "Location: " + redirectTarget.toEncoded() +
                          "\r\nContent-Length: 0\r\n\r\n");
            break;
        }
        // Under Redirect, requests for any other path get the ordinary answer below.
        [[fallthrough]];
    case Behaviour::Answer:
        socket->write(head(status_, declareLength_ ? body_.size() : -1) + body_);
        // Set before the close so the disconnected handler does not count it as a client drop.
        socket->setProperty("closedByServer", true);
        socket->disconnectFromHost(); // after everything is written
        break;
    case Behaviour::Silent:
        break;
    case Behaviour::Flood:
        // The announced length counts the document too, and "sent" starts at its size, so the
        // filler stops at floodSize in all; a 200-byte body gets 49,999,800 bytes of blanks.
        socket->write(head(200, declareLength_ ? floodSize : -1) + body_);
        socket->setProperty("sent", body_.size());
        // Each drained write calls sendMore again, so filler goes out only as fast as the client
        // takes it.
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { sendMore(socket); });
        // Writes the first piece at once, while the queue still holds only the head and the body.
        sendMore(socket);
        break;
    case Behaviour::Drip: {
        // Only the head goes now; the body comes a byte per tick. The timer is the socket's child,
        // so it stops when the socket is deleted.
        socket->write(head(200, declareLength_ ? body_.size() : -1));
        auto *timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, this, [this, socket] { drip(socket); });
        timer->start(dripInterval);
        break;
    }
    case Behaviour::RedirectLoop: {
        QUrl again = base();
        again.setPath(QString::fromLatin1(documentPath));
        // The Location names the document itself, so each followed redirect meets another 302.
        // Content-Length 0 without a close lets the client ask again on the same connection.
        socket->write(statusLine(302) + "Location: " + again.toEncoded() + "\r\nContent-Length: 0\r\n\r\n");
        break;
    }
    case Behaviour::Announce:
        // Announces floodSize bytes but sends only the body and keeps the connection open, so the
        // client keeps waiting for the rest.
        socket->write(head(200, floodSize) + body_);
        break;
    case Behaviour::BreakOff:
        // Either a Content-Length or a chunk size line is announced, and then only part of that
        // body is sent.
        if (declareLength_)
            socket->write(statusLine(200) + "Content-Length: 1000\r\n\r\n<CurrentVersion>");
        else
            socket->write(statusLine(200) + "Transfer-Encoding: chunked\r\n\r\n3e8\r\n<CurrentVersion>");
        // Pushes the bytes out before abort(), which drops whatever is still unwritten and resets
        // the connection rather than closing it in order.
        socket->flush();
        socket->setProperty("closedByServer", true);
        socket->abort();
        break;
    }
}

void HttpTestServer::sendMore(QTcpSocket *socket) {
    // Returns while more than a piece is queued; the next bytesWritten brings it back once the
    // queue has drained.
    if (socket->state() != QAbstractSocket::ConnectedState || socket->bytesToWrite() > floodChunk)
        return;
    const qint64 sent = socket->property("sent").toLongLong();
    // Once all filler has been queued, the close is an ordered one that first sends what is still
    // queued.
    if (sent >= floodSize) {
        socket->setProperty("closedByServer", true);
        socket->disconnectFromHost();
        return;
    }
    // The last piece is shorter: with 10 bytes left it writes 10.
    const qint64 chunk = std::min(floodChunk, floodSize - sent);
    socket->write(QByteArray(chunk, ' '));
    socket->setProperty("sent", sent + chunk);
}

void HttpTestServer::drip(QTcpSocket *socket) {
    if (socket->state() != QAbstractSocket::ConnectedState)
        return;
    const qint64 sent = socket->property("sent").toLongLong();
    // After the last body byte the server closes; later ticks return at the state check.
    if (sent >= body_.size()) {
        socket->setProperty("closedByServer", true);
        socket->disconnectFromHost();
        return;
    }
    // One byte per dripInterval, so a 200-byte document would take about 200 seconds.
    socket->write(body_.mid(sent, 1));
    socket->setProperty("sent", sent + 1);
    ++bytesDripped;
}

} // namespace torvane::test
