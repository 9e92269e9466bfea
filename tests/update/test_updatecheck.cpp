// The update check on its own, without a window, against a real HTTP server
// on 127.0.0.1: what each kind of answer is reported as, and what is refused.
#include "tests/support/sandbox.h"
#include "tests/update/httptestserver.h"
#include "tests/update/updatefixtures.h"
#include "update/updatecheck.h"

#include "torvane_config.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

#include <memory>

using namespace torvane;
using torvane::test::HttpTestServer;

namespace {

// One value per signal of UpdateCheck; Reports::only maps whichever spy fired to one of these.
enum class Report { Current, Offered, Failed, EmptyAnswer };

// Where the update document is redirected to.
enum class Target { SameServer, InCircles, OtherHostName, OtherPort, Encrypted, NotTheWeb };

// When abortDeliversNothing calls abort: with a Silent server nothing has arrived yet, with a Drip
// server at least one byte has.
enum class Ending { BeforeTheAnswer, WhileTheAnswerDripsIn };

using test::updateDocument;

// The answer rows show that only the running version is reported as Current; both a newer and an
// older version are reported as Offered.
const QString running = test::runningVersion();
const QString newer = test::newerVersion();
const QString older = test::lowerVersion();

// A document naming the running version, padded with blanks to the given size.
QByteArray paddedDocument(qint64 size) {
    // Blanks follow the document, so parsing still finds the running version: a 100-byte document
    // asked for at the limit gets limit minus 100 blanks and totals exactly the limit.
    QByteArray text = updateDocument(running);
    return text + QByteArray(size - text.size(), ' ');
}

// Every signal of one check, recorded.
struct Reports {
    // The spies connect on construction, so a Reports must exist before start() or early signals
    // go unrecorded.
    explicit Reports(UpdateCheck &check)
        : current(&check, &UpdateCheck::current), offered(&check, &UpdateCheck::offered),
          failed(&check, &UpdateCheck::failed), emptyAnswer(&check, &UpdateCheck::emptyAnswer) {}

    // runCheck waits for this to leave zero and then demands exactly 1, so a check that emits
    // twice fails there.
    qsizetype count() const { return current.size() + offered.size() + failed.size() + emptyAnswer.size(); }

    // The one report made, with its code when it is a failure.
    Report only(int *code = nullptr) const {
        // The code is the first argument of the first failed emission; otherwise *code is left
        // untouched, which is why callers preset it to 0.
        if (!failed.isEmpty() && code)
            *code = failed.first().at(0).toInt();
        // If several spies had fired, the earliest in this order would win; runCheck rules that
        // out before only() is used.
        return !current.isEmpty()   ? Report::Current
               : !offered.isEmpty() ? Report::Offered
               : !failed.isEmpty()  ? Report::Failed
                                    : Report::EmptyAnswer;
    }

    QSignalSpy current, offered, failed, emptyAnswer;
};

} // namespace

class TestUpdateCheck : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void answer_data();
    void answer();
    void oversizedAnswer_data();
    void oversizedAnswer();
    void redirect_data();
    void redirect();
    void abortDeliversNothing_data();
    void abortDeliversNothing();
    void startAgainDropsTheFirstRequest();

  private:
    // Runs the check to its one report.
    void runCheck(UpdateCheck &check, const Reports &reports);

    // QtTest calls init and cleanup around every data row, so each row gets a fresh server whose
    // requestLines and counters start empty.
    std::unique_ptr<HttpTestServer> server_;
};

void TestUpdateCheck::init() {
    server_ = std::make_unique<HttpTestServer>();
    // The address is set statically, so every UpdateCheck built during the row asks this server.
    UpdateCheck::setServer(server_->base());
}

void TestUpdateCheck::cleanup() {
    // Stopping the server after each row keeps its connections from reaching the next row.
    server_.reset();
}

// Checks that start() is visible at once through isRunning(), waits up to 20 seconds for a signal,
// then requires exactly one and that the check has stopped.
void TestUpdateCheck::runCheck(UpdateCheck &check, const Reports &reports) {
    check.start();
    QVERIFY(check.isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(reports.count() > 0, 20000);
    QCOMPARE(reports.count(), 1);
    QVERIFY(!check.isRunning());
}

// version and free are compared only in Offered rows; code is the expected failure argument, and 0
// where nothing fails.
void TestUpdateCheck::answer_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<Report>("report");
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("free");
    QTest::addColumn<int>("code");

    QTest::newRow("running version") << 200 << updateDocument(running) << Report::Current << QString()
                                     << false << 0;
    QTest::newRow("newer, free") << 200
                                 << updateDocument(newer, QStringLiteral("Fixes."), QStringLiteral("yes"))
                                 << Report::Offered << newer << true << 0;
    QTest::newRow("newer, paid") << 200
                                 << updateDocument(newer, QStringLiteral("Fixes."), QStringLiteral("No"))
                                 << Report::Offered << newer << false << 0;
    QTest::newRow("older, no Free element")
        << 200 << updateDocument(older) << Report::Offered << older << false << 0;
    // A 200 answer with an empty body has its own signal, distinct from failure.
    QTest::newRow("empty answer") << 200 << QByteArray() << Report::EmptyAnswer << QString() << false << 0;
    // An empty body under an error status is a failure, not an empty answer, and the failure code
    // is the HTTP status itself.
    for (const int status : {404, 500, 503}) {
        QTest::addRow("%d, nothing said", status)
            << status << QByteArray() << Report::Failed << QString() << false << status;
    }
    // A 200 answer whose body holds no version fails with code 200, the status, rather than a
    // network error code.
    QTest::newRow("page without a version") << 200 << QByteArray("<html><body>Log in first</body></html>")
                                            << Report::Failed << QString() << false << 200;
    QTest::newRow("error page") << 404 << QByteArray("<html><body>Not Found</body></html>") << Report::Failed
                                << QString() << false << 404;
}

void TestUpdateCheck::answer() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(Report, report);
    QFETCH(QString, version);
    QFETCH(bool, free);
    QFETCH(int, code);

    server_->answer(status, body);
    UpdateCheck check;
    Reports reports(check);
    runCheck(check, reports);
    // Exactly one request line proves the check neither retries nor asks a second path.
    QCOMPARE(server_->requestLines, QStringList{QStringLiteral("GET /Updates/torvane.xml HTTP/1.1")});

    int failedCode = 0;
    QCOMPARE(reports.only(&failedCode), report);
    if (report == Report::Offered) {
        // The offered arguments are version, notes and the free flag; the older row, built with
        // updateDocument's defaults, must also carry the notes "Fixes." to pass.
        const QList<QVariant> offer = reports.offered.first();
        QCOMPARE(offer.at(0).toString(), version);
        QCOMPARE(offer.at(1).toString(), QStringLiteral("Fixes."));
        QCOMPARE(offer.at(2).toBool(), free);
    }
    // Compared in every row, so a failure signal in a row that expects none shows up here as a
    // nonzero code.
    QCOMPARE(failedCode, code);
}

void TestUpdateCheck::oversizedAnswer_data() {
    QTest::addColumn<HttpTestServer::Behaviour>("behaviour");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("declareLength");
    QTest::addColumn<Report>("report");

    // Each size is tried with and without a Content-Length header, so both the announced length
    // and the bytes actually read are held to the limit.
    const qint64 limit = UpdateCheck::maximumDocumentSize;
    QTest::newRow("at the limit, length announced")
        << HttpTestServer::Behaviour::Answer << paddedDocument(limit) << true << Report::Current;
    QTest::newRow("at the limit, length not announced")
        << HttpTestServer::Behaviour::Answer << paddedDocument(limit) << false << Report::Current;
    QTest::newRow("a byte over, length announced")
        << HttpTestServer::Behaviour::Answer << paddedDocument(limit + 1) << true << Report::Failed;
    QTest::newRow("a byte over, length not announced")
        << HttpTestServer::Behaviour::Answer << paddedDocument(limit + 1) << false << Report::Failed;
    // The document comes at once, the rest never: only a check that goes by
    // the announced length ends.
    QTest::newRow("50 MB announced, held back")
        << HttpTestServer::Behaviour::Announce << updateDocument(running) << true << Report::Failed;
    // Only a check that stops reading drops the line before the server is done.
    QTest::newRow("50 MB, length not announced")
        << HttpTestServer::Behaviour::Flood << updateDocument(running) << false << Report::Failed;
}

void TestUpdateCheck::oversizedAnswer() {
    QFETCH(HttpTestServer::Behaviour, behaviour);
    QFETCH(QByteArray, body);
    QFETCH(bool, declareLength);
    QFETCH(Report, report);

    // The behaviour must be set before answer() and before the check starts, because the server
    // uses it when the request arrives.
    server_->behaviour = behaviour;
    server_->answer(200, body, declareLength);
    UpdateCheck check;
    Reports reports(check);
    runCheck(check, reports);
    int code = 0;
    QCOMPARE(reports.only(&code), report);
    if (report == Report::Failed) {
        // Refused as an answer without a document, by its HTTP status.
        QCOMPARE(code, 200);
    }
    // For the held-back and flooding servers, the check must drop the connection once and the
    // server must have sent under 16,777,216 body bytes, far short of the 50 MB.
    if (behaviour != HttpTestServer::Behaviour::Answer) {
        QTRY_COMPARE(server_->connectionsDropped, 1);
        QVERIFY2(server_->bodyBytesSent < 16 * 1024 * 1024,
                 qPrintable(QString::number(server_->bodyBytesSent)));
    }
}

void TestUpdateCheck::redirect_data() {
    QTest::addColumn<Target>("target");
    QTest::addColumn<Report>("report");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("requests"); // how many the update server got

    // The update server answers twice, first with the redirect and then with the document at
    // /moved.xml.
    QTest::newRow("same server, other path") << Target::SameServer << Report::Current << 0 << 2;
    // The first request plus every redirect followed: with maximumRedirects at 5, the server would
    // count 6 requests before the check gives up.
    QTest::newRow("in circles") << Target::InCircles << Report::Failed
                                << int(QNetworkReply::TooManyRedirectsError)
                                << 1 + UpdateCheck::maximumRedirects;
    // Refused before the other address is asked, although the other server
    // there holds the document and localhost is this very server.
    const int refused = QNetworkReply::InsecureRedirectError;
    QTest::newRow("same server by another name") << Target::OtherHostName << Report::Failed << refused << 1;
    QTest::newRow("another port") << Target::OtherPort << Report::Failed << refused << 1;
    QTest::newRow("https on the same server") << Target::Encrypted << Report::Failed << refused << 1;
    QTest::newRow("not the web") << Target::NotTheWeb << Report::Failed
                                 << int(QNetworkReply::ProtocolUnknownError) << 1;
}

void TestUpdateCheck::redirect() {
    QFETCH(Target, target);
    QFETCH(Report, report);
    QFETCH(int, code);
    QFETCH(int, requests);

    // A second server with the document at the same path, in case the check
    // goes there.
    HttpTestServer elsewhere;
    elsewhere.answer(200, updateDocument(running));

    // Every target keeps the path /moved.xml and changes only the scheme, host or port.
    QUrl address = server_->base();
    address.setPath(QStringLiteral("/moved.xml"));
    switch (target) {
    case Target::SameServer:
    case Target::InCircles:
        break;
    case Target::OtherHostName:
        address.setHost(QStringLiteral("localhost"));
        break;
    case Target::OtherPort:
        // Same host but the second server's port.
        address = elsewhere.base();
        address.setPath(QStringLiteral("/moved.xml"));
        break;
    case Target::Encrypted:
        address.setScheme(QStringLiteral("https"));
        break;
    case Target::NotTheWeb:
        address.setScheme(QStringLiteral("ftp"));
        break;
    }
    // RedirectLoop keeps redirecting to the target; Redirect sends one redirect and then serves
    // the document.
    server_->behaviour = target == Target::InCircles ? HttpTestServer::Behaviour::RedirectLoop
                                                     : HttpTestServer::Behaviour::Redirect;
    server_->redirectTarget = address;
    server_->answer(200, updateDocument(running));

    UpdateCheck check;
    Reports reports(check);
    runCheck(check, reports);
    int failedCode = 0;
    QCOMPARE(reports.only(&failedCode), report);
    QCOMPARE(failedCode, code);
    // One request for a refused redirect shows it was refused before anything was sent to the new
    // address.
    QCOMPARE(server_->requestLines.size(), requests);
    QVERIFY(elsewhere.requestLines.isEmpty());
}

void TestUpdateCheck::abortDeliversNothing_data() {
    QTest::addColumn<Ending>("ending");
    QTest::newRow("before the answer") << Ending::BeforeTheAnswer;
    QTest::newRow("while the answer drips in") << Ending::WhileTheAnswerDripsIn;
}

void TestUpdateCheck::abortDeliversNothing() {
    QFETCH(Ending, ending);
    const bool drip = ending == Ending::WhileTheAnswerDripsIn;
    // Silent never answers; Drip sends the answer a byte at a time.
    server_->behaviour = drip ? HttpTestServer::Behaviour::Drip : HttpTestServer::Behaviour::Silent;
    server_->answer(200, updateDocument(running));

    UpdateCheck check;
    Reports reports(check);
    check.start();
    // Waiting for the request line means abort() hits a request the server has already received.
    QTRY_COMPARE(server_->requestLines.size(), 1);
    if (drip)
        QTRY_VERIFY_WITH_TIMEOUT(server_->bytesDripped >= 1, 5000);
    check.abort();
    // abort() stops the check at once, without waiting for the network.
    QVERIFY(!check.isRunning());
    // The server must see its connection closed, not merely ignored by the client.
    QTRY_COMPARE(server_->connectionsDropped, 1);
    // Not even the next byte due brings anything.
    QTest::qWait(drip ? 1200 : 100);
    QCOMPARE(reports.count(), 0);
}

// Calling start() while a check is running must drop the first request, and nothing from it may be
// reported.
void TestUpdateCheck::startAgainDropsTheFirstRequest() {
    server_->behaviour = HttpTestServer::Behaviour::Drip;
    server_->answer(200, updateDocument(newer));
    UpdateCheck check;
    Reports reports(check);
    check.start();
    QTRY_COMPARE(server_->requestLines.size(), 1);

    // The second request gets an immediate answer with the running version, unlike the first,
    // dripping one that offers a newer version.
    server_->behaviour = HttpTestServer::Behaviour::Answer;
    server_->answer(200, updateDocument(running));
    runCheck(check, reports);
    // Current rather than Offered proves the report came from the second answer and none of the
    // first answer's bytes were used.
    QCOMPARE(reports.only(), Report::Current);
    QTRY_COMPARE(server_->connectionsDropped, 1);
    // Two request lines: the dropped first one and the answered second.
    QCOMPARE(server_->requestLines.size(), 2);
}

int main(int argc, char **argv) {
    // Created before the application object, so it outlives the application and the test.
    torvane::test::Sandbox sandbox;
    // The check needs no windows, so none are loaded.
    QCoreApplication app(argc, argv);
    TestUpdateCheck test;
    // Lets QFINDTESTDATA look for files relative to this source file.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_updatecheck.moc"
