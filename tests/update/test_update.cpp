// The update check: the document reader on its own, then the whole check
// against a real HTTP server on 127.0.0.1.
#include "platform/qtplatform.h"
#include "tests/support/recordingplatform.h"
#include "tests/support/sandbox.h"
#include "tests/update/httptestserver.h"
#include "tests/update/updatefixtures.h"
#include "ui/info/selftest.h"
#include "ui/info/updatewindow.h"
#include "ui/main/window1.h"
#include "update/updatecheck.h"
#include "update/updatedocument.h"

#include "torvane_config.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkReply>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>

#include <memory>

using namespace torvane;
using torvane::test::HttpTestServer;
using torvane::test::RecordingPlatform;

namespace {

// What document() expects of one check: the up-to-date message, an upgrade offer, no dialog at
// all, or the communication error with a code.
enum class Outcome { Current, Offer, Silent, Failure };
// How the user gives up on a running check.
enum class GiveUp { CancelButton, Escape, Return, CloseBox };

const QString currentMessage = QStringLiteral("You are using the current version. No update is available.");
// Compared word for word with what the recording platform saw; %1 is the offered version and %2
// the running short version.
const QString freeOffer =
    QStringLiteral("Version %1 is now available. (You are using version %2.) This is a free "
                   "upgrade. Would you like to automatically download this update (using "
                   "your web browser)?");
const QString paidOffer =
    QStringLiteral("Version %1 is now available. (You are using version %2.) This is a paid "
                   "upgrade. Would you like to automatically download the trial version "
                   "(using your web browser)?");

// The code is an HTTP status for server answers, or a QNetworkReply error number for transport
// failures, as the rows below supply it.
QString errorMessage(int code) {
    return QStringLiteral(
               "There was a communication error with the website. Please try again later. (Code: %1)")
        .arg(code);
}

using test::lowerVersion;
using test::updateDocument;

// Taken from the fixtures, to build documents that match the running version or exceed it.
const QString running = test::runningVersion();
const QString newer = test::newerVersion();

// A field of the process's memory status in kB ("VmRSS", "VmHWM"), -1 when unknown.
qint64 memoryStatus(const char *field) {
    // Only Linux has this file; elsewhere the open fails and the caller gets -1.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    // The colon keeps a field from matching a longer name that starts the same way.
    const QByteArray start = QByteArray(field) + ':';
    // readLine returns an empty array at the end of the file, which ends the loop.
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        // A line such as "VmRSS:   12345 kB" gives 12345: the text after the prefix is trimmed and
        // its first word read as a number.
        if (line.startsWith(start))
            return line.mid(start.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// How far the peak resident memory may rise while a 50 MB answer comes in, in
// kB. The address checker holds freed memory back on purpose, so there the
// rise counts every buffer ever used, not what is held at once; it still stays
// below the answer's size unless the check keeps the answer.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TORVANE_ADDRESS_CHECKED
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(TORVANE_ADDRESS_CHECKED)
// With the address checker the limit is the flood's size in kB, 50,000,000 / 1024, about 48,828
// kB.
constexpr qint64 residentGrowthLimit = HttpTestServer::floodSize / 1024;
#else
// 16 MB in kB: far below the 50 MB answer, yet room for ordinary buffers.
constexpr qint64 residentGrowthLimit = 16 * 1024;
#endif

// Starts measuring the peak resident memory from here, so what earlier tests
// used does not hide a rise; returns the resident memory now, in kB.
qint64 startMemoryPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // When this cannot be opened, the peak is not reset and VmHWM still includes earlier use.
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5"); // resets the peak to the current resident size
    return memoryStatus("VmRSS");
}

// Finds a child by object name; null when the window is null or has no such child.
template <typename T> T *control(QWidget *window, const char *name) {
    return window ? window->findChild<T *>(QString::fromLatin1(name)) : nullptr;
}

} // namespace

// Registered so these enums can be test-data columns read with QFETCH.
Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(GiveUp)

class TestUpdate : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void readValue_data();
    void readValue();
    void compareVersion_data();
    void compareVersion();

    void document_data();
    void document();
    void offerButtons_data();
    void offerButtons();
    void failedRequest_data();
    void failedRequest();
    void cancelledCheck_data();
    void cancelledCheck();
    void offerDialogShowsDescriptionAsText();

  private:
    // Opens the version window and presses "Check for Updates" with Return.
    void startCheck();

    std::unique_ptr<RecordingPlatform> platform_;
    std::unique_ptr<HttpTestServer> server_;
};

// Runs before each test function and each data row: a fresh recording platform and server, with
// the check pointed at the new server's port.
void TestUpdate::init() {
    platform_ = std::make_unique<RecordingPlatform>();
    server_ = std::make_unique<HttpTestServer>();
    UpdateCheck::setServer(server_->base());
}

// Fails the test if any window is still open, then tears down in reverse order of creation.
void TestUpdate::cleanup() {
    TORVANE_VERIFY_NO_WINDOWS();
    server_.reset();
    platform_.reset();
}

void TestUpdate::startCheck() {
    selfTest *versionWindow = selfTest::instance();
    QVERIFY(versionWindow);
    const QLabel *version = control<QLabel>(versionWindow, "StaticText2");
    // The version window must show the full configured version, and its label must be wide enough
    // to show all of it.
    QCOMPARE(version->text(), QString::fromUtf8(config::versionLong));
    QVERIFY2(version->width() >= version->fontMetrics().horizontalAdvance(version->text()),
             "the version text is cut off");
    QTest::keyClick(versionWindow, Qt::Key_Return);
    // The update window must exist and be visible right after the key press, before any answer
    // comes.
    QVERIFY(updateWindow::existing());
    QVERIFY(updateWindow::existing()->isVisible());
}

void TestUpdate::readValue_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");

    // Tag names match in any case, and the content comes back raw, with blanks, newlines and
    // entities kept.
    QTest::newRow("plain") << "<a><Free>Yes</Free></a>"
                           << "Yes";
    QTest::newRow("tags in other case") << "<FREE>Yes</free>"
                                        << "Yes";
    QTest::newRow("verbatim") << "<Free> Y&amp;s\n</Free>"
                              << " Y&amp;s\n";
    QTest::newRow("first element wins") << "<Free>1</Free><Free>2</Free>"
                                        << "1";
    QTest::newRow("empty element") << "<Free></Free>" << QString();
    // A missing start or end tag, attributes, or only a longer element name each yield an empty
    // value.
    QTest::newRow("no start tag") << "Yes</Free>" << QString();
    QTest::newRow("no end tag") << "<Free>Yes" << QString();
    // An end tag before the start tag is not taken as the end of the element.
    QTest::newRow("end tag only before start") << "</Free><Free>Yes" << QString();
    QTest::newRow("attributes") << "<Free x=\"1\">Yes</Free>" << QString();
    QTest::newRow("other element with the name inside") << "<FreeText>Yes</FreeText>" << QString();
    QTest::newRow("nothing") << QString() << QString();
}

void TestUpdate::readValue() {
    QFETCH(QString, text);
    QFETCH(QString, value);
    // The tag name is passed without angle brackets.
    QCOMPARE(UpdateDocument::returnValue(text, u"Free"), value);
}

void TestUpdate::compareVersion_data() {
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("current");

    // Against a running 2.1.0.
    QTest::newRow("same") << "2.1.0" << true;
    QTest::newRow("two fields") << "2.1" << true;
    QTest::newRow("fourth field ignored") << "2.1.0.7" << true;
    QTest::newRow("leading zeros") << "02.01.000" << true;
    QTest::newRow("leading blanks") << " 2.\t1. 0" << true;
    QTest::newRow("text after the number") << "2.1.0-beta" << true;
    QTest::newRow("text before the number") << "2.1.v0" << true;
    QTest::newRow("text before a non-zero number") << "v2.1.0" << false;
    QTest::newRow("lower") << "2.0.9" << false;
    QTest::newRow("higher") << "2.2.0" << false;
    // A sign is not taken as part of a number.
    QTest::newRow("signed") << "+2.1.0" << false;
    QTest::newRow("empty") << "" << false;
    // Each overflowing field here would equal the running one after wrapping (2^64 to 0, 2^32 + 2
    // to 2), so false shows an overflow counts as no match rather than wrapping.
    QTest::newRow("digits beyond any number") << "2.1.99999999999999999999999999999999999999" << false;
    QTest::newRow("wraps to the running version if overflowing")
        << "2.1.18446744073709551616" << false; // 2^64: 0 after a wrap
    QTest::newRow("wraps to 2 in 32 bits") << "4294967298.1.0" << false;
}

void TestUpdate::compareVersion() {
    QFETCH(QString, version);
    QFETCH(bool, current);
    // The running version is passed as its three numbers, here 2, 1 and 0.
    QCOMPARE(UpdateDocument::isCurrentVersion(version, 2, 1, 0), current);
}

void TestUpdate::document_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("offered"); // the version offered, or the failure code
    QTest::addColumn<bool>("free");
    QTest::addColumn<QString>("description");

    // A row whose document names a version taken as the running one: the plain message and no
    // offer.
    const auto current = [](const char *name, const QString &version) {
        QTest::newRow(name) << 200 << updateDocument(version) << Outcome::Current << QString() << false
                            << QString();
    };
    current("same version", running);
    // Two fields equal the running version only when its bug-fix number is 0; otherwise the same
    // document becomes an offer of the two-field version.
    QTest::newRow("two fields")
        << 200 << updateDocument(QStringLiteral("%1.%2").arg(config::versionMajor).arg(config::versionMinor))
        << (config::versionBugFix == 0 ? Outcome::Current : Outcome::Offer)
        << QStringLiteral("%1.%2").arg(config::versionMajor).arg(config::versionMinor) << false << "Fixes.";
    current("fourth field", running + QStringLiteral(".7"));
    current("numbers with leading zeros", QStringLiteral("%1.0%2.%3")
                                              .arg(config::versionMajor)
                                              .arg(config::versionMinor)
                                              .arg(config::versionBugFix));
    QTest::newRow("tags in other case")
        << 200 << QStringLiteral("<currentversion>%1</CURRENTVERSION>").arg(running).toUtf8()
        << Outcome::Current << QString() << false << QString();

    // Free is true only for Yes in any case, with nothing around it; a blank before it already
    // makes the offer paid.
    const auto offer = [](const char *name, const QString &version, const QString &free, bool isFree) {
        QTest::newRow(name) << 200 << updateDocument(version, QStringLiteral("Fixes."), free)
                            << Outcome::Offer << version << isFree << "Fixes.";
    };
    // A lower version is still offered, because only an equal version counts as current.
    offer("lower version", lowerVersion(), QStringLiteral("Yes"), true);
    offer("free", newer, QStringLiteral("Yes"), true);
    offer("free in lower case", newer, QStringLiteral("yes"), true);
    offer("free in capitals", newer, QStringLiteral("YES"), true);
    offer("blank before Yes", newer, QStringLiteral(" Yes"), false);
    offer("not free", newer, QStringLiteral("No"), false);
    offer("no Free element", newer, QString(), false);
    // Markup and entities must reach the offer verbatim, neither rendered nor stripped.
    const QString markup =
        QStringLiteral("<b>Faster</b> &amp; <a href=\"http://elsewhere.example/\">more</a>\n"
                       "<img src=\"x.png\"> second line ");
    QTest::newRow("markup in the description")
        << 200 << updateDocument(newer, markup) << Outcome::Offer << newer << false << markup;

    // An empty 200 answer ends the check with no dialog, and the version window stays open.
    QTest::newRow("empty body") << 200 << QByteArray() << Outcome::Silent << QString() << false << QString();
    // A start tag with attributes is not found, so the version counts as missing and the check
    // fails with the status as its code.
    QTest::newRow("tag with attributes")
        << 200 << QStringLiteral("<CurrentVersion kind=\"release\">%1</CurrentVersion>").arg(running).toUtf8()
        << Outcome::Failure << "200" << false << QString();
    QTest::newRow("empty version") << 200 << updateDocument(QString()) << Outcome::Failure << "200" << false
                                   << QString();
    // Error statuses report the status itself as the code, whatever the body says.
    QTest::newRow("server error, nothing said")
        << 500 << QByteArray() << Outcome::Failure << "500" << false << QString();
    QTest::newRow("unavailable, nothing said")
        << 503 << QByteArray() << Outcome::Failure << "503" << false << QString();
    QTest::newRow("error page") << 404
                                << QByteArray("<html><head><title>404 Not Found</title></head>"
                                              "<body><h1>Not Found</h1></body></html>")
                                << Outcome::Failure << "404" << false << QString();
}

void TestUpdate::document() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(Outcome, outcome);
    QFETCH(QString, offered);
    QFETCH(bool, free);
    QFETCH(QString, description);

    server_->answer(status, body);
    // What the update window shows while the message box is up.
    QString labelBehindMessage;
    bool barHiddenBehindMessage = false;
    // The recording platform calls this as a message appears, so it samples the update window as
    // it stands behind the box.
    platform_->onMessage = [&](const QString &) {
        updateWindow *window = updateWindow::existing();
        QVERIFY(window && window->isVisible());
        labelBehindMessage = control<QLabel>(window, "StaticText1")->text();
        barHiddenBehindMessage = control<QProgressBar>(window, "ProgressBar1")->isHidden();
    };
    startCheck();
    // Ends once the update window is gone or an offer has been recorded, whichever the outcome
    // brings; waits up to 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!updateWindow::existing() || !platform_->offers.isEmpty(), 20000);
    // Exactly one request, for the document, whatever the outcome.
    QCOMPARE(server_->requestLines, QStringList{QStringLiteral("GET /Updates/torvane.xml HTTP/1.1")});

    switch (outcome) {
    case Outcome::Current:
        QCOMPARE(platform_->messages, QStringList{currentMessage});
        QCOMPARE(labelBehindMessage, QStringLiteral("This version is current."));
        QVERIFY(barHiddenBehindMessage);
        QCOMPARE(platform_->alerts, 0);
        QVERIFY(platform_->offers.isEmpty());
        // Current and Failure close the version window too; Offer and Silent leave it open, and
        // the test closes it so that cleanup finds no windows.
        QTRY_VERIFY(!selfTest::existing());
        break;
    case Outcome::Offer: {
        QCOMPARE(platform_->offers.size(), 1);
        const RecordingPlatform::Offer &shown = platform_->offers.first();
        QCOMPARE(shown.title, QStringLiteral("New version available!"));
        QCOMPARE(shown.message,
                 (free ? freeOffer : paidOffer).arg(offered, QString::fromUtf8(config::versionShort)));
        QCOMPARE(shown.explanation, description);
        QCOMPARE(shown.alternateCaption, QStringLiteral("Go to Website"));
        QVERIFY(platform_->messages.isEmpty());
        // Cancelled: the update window closes, the version window stays.
        QTRY_VERIFY(!updateWindow::existing());
        QVERIFY(selfTest::existing() && selfTest::existing()->isVisible());
        QVERIFY(platform_->addresses.isEmpty());
        selfTest::existing()->close();
        break;
    }
    case Outcome::Silent:
        QVERIFY(platform_->messages.isEmpty());
        QVERIFY(platform_->offers.isEmpty());
        QCOMPARE(platform_->alerts, 0);
        QVERIFY(selfTest::existing() && selfTest::existing()->isVisible());
        selfTest::existing()->close();
        break;
    case Outcome::Failure:
        // For failure rows the offered column holds the expected code as text.
        QCOMPARE(platform_->messages, QStringList{errorMessage(offered.toInt())});
        QCOMPARE(platform_->alerts, 1);
        QVERIFY(platform_->offers.isEmpty());
        QTRY_VERIFY(!selfTest::existing());
        break;
    }
}

void TestUpdate::offerButtons_data() {
    QTest::addColumn<Platform::UpgradeChoice>("choice");
    QTest::addColumn<QUrl>("opened");
    QTest::addColumn<bool>("updateWindowStays");

    // Each row: the button chosen in the offer, the address it must open (empty for none), and
    // whether the update window stays.
    QTest::newRow("download") << Platform::UpgradeChoice::Action
                              << QUrl(QString::fromUtf8(config::downloadUrl)) << false;
    QTest::newRow("cancel") << Platform::UpgradeChoice::Cancel << QUrl() << false;
    QTest::newRow("Go to Website") << Platform::UpgradeChoice::Alternate
                                   << QUrl(QString::fromUtf8(config::websiteUrl)) << true;
}

void TestUpdate::offerButtons() {
    QFETCH(Platform::UpgradeChoice, choice);
    QFETCH(QUrl, opened);
    QFETCH(bool, updateWindowStays);

    // A document may not choose what the program opens.
    server_->answer(
        200, updateDocument(newer, QStringLiteral("See http://elsewhere.example/"), QStringLiteral("Yes")) +
                 "<DownloadURL>http://elsewhere.example/</DownloadURL>");
    platform_->upgradeAnswer = choice;
    startCheck();
    QTRY_VERIFY_WITH_TIMEOUT(!platform_->offers.isEmpty(), 20000);
    // Lets the reaction to the chosen button run before the addresses are checked.
    QCoreApplication::processEvents();

    // Only the configured addresses may open, never the link or the DownloadURL from the document.
    QCOMPARE(platform_->addresses, opened.isEmpty() ? QList<QUrl>{} : QList<QUrl>{opened});
    QCOMPARE(updateWindow::existing() != nullptr, updateWindowStays);
    if (updateWindowStays) {
        updateWindow *window = updateWindow::existing();
        QVERIFY(window->isVisible());
        QVERIFY(control<QProgressBar>(window, "ProgressBar1")->isHidden());
        // Go to Website leaves the update window up with its bar hidden; its button closes it.
        QTest::mouseClick(control<QPushButton>(window, "PushButton1"), Qt::LeftButton);
        QTRY_VERIFY(!updateWindow::existing());
    }
    QCOMPARE(platform_->offers.size(), 1);
    QVERIFY(platform_->messages.isEmpty());
    QVERIFY(selfTest::existing() && selfTest::existing()->isVisible());
    selfTest::existing()->close();
}

void TestUpdate::failedRequest_data() {
    QTest::addColumn<HttpTestServer::Behaviour>("behaviour");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("declareLength");
    QTest::addColumn<int>("code");

    // code is a QNetworkReply error for transport failures; for the floods it is the status 200,
    // which the check reports when it stops reading.
    QTest::newRow("connection refused") << HttpTestServer::Behaviour::Answer << 200 << QByteArray() << true
                                        << int(QNetworkReply::ConnectionRefusedError);
    QTest::newRow("line dropped mid-answer") << HttpTestServer::Behaviour::BreakOff << 200 << QByteArray()
                                             << true << int(QNetworkReply::RemoteHostClosedError);
    QTest::newRow("line dropped mid-chunk") << HttpTestServer::Behaviour::BreakOff << 200 << QByteArray()
                                            << false << int(QNetworkReply::RemoteHostClosedError);
    QTest::newRow("redirect loop") << HttpTestServer::Behaviour::RedirectLoop << 200 << QByteArray() << true
                                   << int(QNetworkReply::TooManyRedirectsError);

    // A 50 MB answer with a valid document at its start: a check that read it
    // whole would find the version current. Only a check that stops reading
    // drops the line before the server is done.
    QTest::newRow("50 MB, length announced")
        << HttpTestServer::Behaviour::Flood << 200 << updateDocument(running) << true << 200;
    QTest::newRow("50 MB, length not announced")
        << HttpTestServer::Behaviour::Flood << 200 << updateDocument(running) << false << 200;
}

void TestUpdate::failedRequest() {
    QFETCH(HttpTestServer::Behaviour, behaviour);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, declareLength);
    QFETCH(int, code);

    if (code == QNetworkReply::ConnectionRefusedError) {
        // A port that was free a moment ago and has nobody listening now.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        QUrl closed = server_->base();
        closed.setPort(probe.serverPort());
        probe.close();
        UpdateCheck::setServer(closed);
    }
    server_->behaviour = behaviour;
    server_->answer(status, body, declareLength);

    // The main window gets the focus back at the end: it starts in its
    // message field and ends on the window itself.
    QPointer<Window1> main = Window1::instance();
    const auto closeMain = qScopeGuard([&main] {
        if (main)
            main->close();
    });
    // Key focus needs an active window.
    QVERIFY(QTest::qWaitForWindowActive(main));
    QLineEdit *note = main->MyNote();
    note->setFocus();
    QCOMPARE(QApplication::focusWidget(), note);

    const bool flood = behaviour == HttpTestServer::Behaviour::Flood;
    // Only floods measure memory; a reading of 0 or -1 means /proc could not be read, and then the
    // flood rows fail.
    const qint64 residentBefore = flood ? startMemoryPeak() : 0;
    QVERIFY(!flood || residentBefore > 0);
    startCheck();
    // A failed check closes the version window; the floods get up to 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!selfTest::existing(), 20000);
    QCOMPARE(platform_->messages, QStringList{errorMessage(code)});
    QCOMPARE(platform_->alerts, 1);
    QVERIFY(platform_->offers.isEmpty());
    QVERIFY(!updateWindow::existing());
    QTRY_COMPARE(QApplication::focusWidget(), main.data());
    if (flood) {
        // The client, not the server, must have closed the flood connection, and only once.
        QTRY_COMPARE(server_->connectionsDropped, 1);
        // Whatever the server sends, the check takes in and holds only a little of it.
        const qint64 growth = memoryStatus("VmHWM") - residentBefore;
        qInfo("%lld bytes sent before the check dropped the line; peak resident memory grew by %lld kB",
              server_->bodyBytesSent, growth);
        // The check must stop reading before it has taken 16 MiB of the 50 MB.
        QVERIFY2(server_->bodyBytesSent < 16 * 1024 * 1024,
                 qPrintable(QString::number(server_->bodyBytesSent)));
        QVERIFY2(growth < residentGrowthLimit, qPrintable(QStringLiteral("grew by %1 kB").arg(growth)));
    }
}

void TestUpdate::cancelledCheck_data() {
    QTest::addColumn<GiveUp>("how");
    QTest::addColumn<HttpTestServer::Behaviour>("behaviour");
    // Silent never answers, so the check is still running when the user gives up; Drip sends a
    // head and then one byte a second.
    QTest::newRow("Cancel button") << GiveUp::CancelButton << HttpTestServer::Behaviour::Silent;
    QTest::newRow("Escape") << GiveUp::Escape << HttpTestServer::Behaviour::Silent;
    QTest::newRow("Return") << GiveUp::Return << HttpTestServer::Behaviour::Silent;
    QTest::newRow("close box") << GiveUp::CloseBox << HttpTestServer::Behaviour::Silent;
    QTest::newRow("Cancel while the answer drips in")
        << GiveUp::CancelButton << HttpTestServer::Behaviour::Drip;
}

void TestUpdate::cancelledCheck() {
    QFETCH(GiveUp, how);
    QFETCH(HttpTestServer::Behaviour, behaviour);
    const bool drip = behaviour == HttpTestServer::Behaviour::Drip;
    server_->behaviour = behaviour;
    server_->answer(200, updateDocument(running));
    startCheck();
    updateWindow *window = updateWindow::existing();
    QCOMPARE(window->windowTitle(), QStringLiteral("Update"));
    QVERIFY(window->isModal());
    QCOMPARE(control<QLabel>(window, "StaticText1")->text(), QStringLiteral("Checking for update..."));
    // A maximum of 0 makes the progress bar show activity rather than a percentage, as nothing
    // tells how far the check has got.
    QCOMPARE(control<QProgressBar>(window, "ProgressBar1")->maximum(), 0);
    // Waits until the request has reached the server, so giving up happens in the middle of a
    // request.
    QTRY_COMPARE(server_->requestLines.size(), 1);

    // Asking again brings the same window forward and sends nothing new.
    QCOMPARE(updateWindow::instance(), window);
    // Leaves time for a second request to arrive, if one were sent.
    QTest::qWait(50);
    QCOMPARE(server_->requestLines.size(), 1);
    if (drip) {
        // A document that would take a minute to come: the window waits,
        // unchanged, until the user gives up.
        QTRY_VERIFY_WITH_TIMEOUT(server_->bytesDripped >= 2, 5000);
        QCOMPARE(updateWindow::existing(), window);
        QCOMPARE(control<QLabel>(window, "StaticText1")->text(), QStringLiteral("Checking for update..."));
    }

    switch (how) {
    case GiveUp::CancelButton:
        QTest::mouseClick(control<QPushButton>(window, "PushButton1"), Qt::LeftButton);
        break;
    case GiveUp::Escape:
        QTest::keyClick(window, Qt::Key_Escape);
        break;
    case GiveUp::Return:
        // Return in the update window gives up too, like the Cancel button.
        QTest::keyClick(window, Qt::Key_Return);
        break;
    case GiveUp::CloseBox:
        window->close();
        break;
    }
    QTRY_VERIFY(!updateWindow::existing());
    // Giving up must close the connection from the client side, exactly once.
    QTRY_COMPARE(server_->connectionsDropped, 1);
    // Nothing comes of the request afterwards, not even of the next byte due.
    QTest::qWait(drip ? 1200 : 100);
    QVERIFY(platform_->messages.isEmpty());
    QCOMPARE(platform_->alerts, 0);
    QVERIFY(platform_->offers.isEmpty());
    QVERIFY(selfTest::existing() && selfTest::existing()->isVisible());
    selfTest::existing()->close();
}

void TestUpdate::offerDialogShowsDescriptionAsText() {
    // The desktop's own dialog: a description from the server never becomes
    // links or images in it.
    const QString version = QStringLiteral("<b>9</b>");
    const QString description =
        QStringLiteral("<a href=\"http://elsewhere.example/\">click</a><img src=\"x\">");
    QString shownMessage, shownDescription;
    Qt::TextFormat messageFormat = Qt::AutoText, descriptionFormat = Qt::AutoText;
    // Runs inside the dialog's own event loop, because askUpgrade blocks until the box closes.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        // These are the object names QMessageBox gives its main and informative labels.
        auto *message = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        auto *informative = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel"));
        QVERIFY(message && informative);
        shownMessage = message->text();
        messageFormat = message->textFormat();
        shownDescription = informative->text();
        descriptionFormat = informative->textFormat();
        // Rejecting the box is what askUpgrade must report as Cancel.
        box->reject();
    });
    QtPlatform desktop;
    const Platform::UpgradeChoice choice = desktop.askUpgrade(
        QStringLiteral("New version available!"), version, description, QStringLiteral("Go to Website"));
    QCOMPARE(choice, Platform::UpgradeChoice::Cancel);
    QCOMPARE(shownMessage, version);
    QCOMPARE(messageFormat, Qt::PlainText);
    QCOMPARE(shownDescription, description);
    QCOMPARE(descriptionFormat, Qt::PlainText);
}

TORVANE_TEST_MAIN(TestUpdate)
#include "test_update.moc"
