// Tools > Challenge... through real events: answers checked against a
// challenge file opened from a temporary folder or against a pasted check
// code, the verdict a screen reader hears, files that are not challenges.
#include "analysis/challengefile.h"
#include "keys/challengecode.h"
#include "keys/fingerprint.h"
#include "tests/support/runningprogram.h"
#include "ui/tools/challengecheckpage.h"
#include "ui/tools/challengewindow.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <random>

using namespace torvane;

namespace {

// 30 letters: two blocks of the standard set's, the last 18 of them fill.
const char *const kMessage = "MEETMEATTHEOLDMILLATNOONTODAYX";

// The challenge of kMessage as a file holds it; seeded letters stand in for
// the cipher text and the salt, which checking an answer never reads.
Challenge challengeOfMessage() {
    const WheelSet &wheels = WheelSet::standard();
    Challenge challenge;
    challenge.wheels = "Standard";
    challenge.fingerprint = wheelSetFingerprint(wheels);
    challenge.blocks = 2;
    challenge.blockLetters = wheels.count();
    std::mt19937_64 random(29);
    for (int i = 0; i < challenge.blocks * challenge.blockLetters; ++i)
        challenge.cipher += char('A' + random() % 26);
    ChallengeSalt salt{};
    for (auto &byte : salt)
        byte = std::uint8_t(random());
    challenge.check = challengeCodeWithSalt(kMessage, salt);
    challenge.hints = {"MILL", "NOON@2:1"};
    challenge.certified = true;
    return challenge;
}

} // namespace

class TestChallengeWindow : public QObject, private test::RunningProgram {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void checksAnAnswer_data();
    void checksAnAnswer();
    void refusesWhatIsNoChallenge_data();
    void refusesWhatIsNoChallenge();
    void closedAndReopenedKeepsItsWork();

  private:
    ChallengeWindow *openChallenge();
    template <typename T> T *part(QWidget *tool, const char *name) {
        auto *widget = tool->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no %s in the challenge window", name);
        return widget;
    }
    // The file of challengeOfMessage() in the temporary folder.
    QString writeFile();

    std::unique_ptr<QTemporaryDir> dir_;
};

void TestChallengeWindow::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(startProgram());
}

void TestChallengeWindow::cleanup() {
    TORVANE_STOP_PROGRAM();
    dir_.reset();
}

ChallengeWindow *TestChallengeWindow::openChallenge() {
    QTest::keyClick(window->MyNote(), Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
    ChallengeWindow *tool = ChallengeWindow::existing();
    return tool && QTest::qWaitForWindowExposed(tool) ? tool : nullptr;
}

QString TestChallengeWindow::writeFile() {
    const QString path = dir_->filePath(QStringLiteral("walk.challenge"));
    QFile file(path);
    const std::string text = writeChallenge(challengeOfMessage());
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size()))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestChallengeWindow::checksAnAnswer_data() {
    QTest::addColumn<bool>("fromFile"); // or the code pasted alone
    QTest::addColumn<QString>("code");  // as pasted, when not from the file: "" for the code as it is
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("verdict");
    const QString message = QString::fromLatin1(kMessage);
    const QString said = QStringLiteral("Meet me at the old mill at noon, today! X");
    QTest::newRow("file, the message") << true << "" << message << "right";
    QTest::newRow("file, as a person writes it") << true << "" << said << "right";
    // A solver cannot always tell where the fill starts.
    QTest::newRow("file, some fill after it") << true << "" << message + "QKZV" << "right";
    QTest::newRow("file, one letter wrong") << true << "" << QString(message).replace(4, 1, u'N') << "not right";
    QTest::newRow("file, a letter short") << true << "" << message.chopped(1) << "not right";
    QTest::newRow("file, longer than the cipher text") << true << "" << message + QString(19, u'Q')
                                                       << "not right";
    QTest::newRow("code, the message") << false << "" << said << "right";
    QTest::newRow("code from a sheet: capitals, split") << false << "upper split" << message << "right";
    // The code alone does not tell how long the fill may be.
    QTest::newRow("code, fill after it") << false << "" << message + "QKZV" << "not right";
}

void TestChallengeWindow::checksAnAnswer() {
    QFETCH(bool, fromFile);
    QFETCH(QString, code);
    QFETCH(QString, answer);
    QFETCH(QString, verdict);
    ChallengeWindow *tool = openChallenge();
    QVERIFY(tool);
    auto *pages = part<QTabWidget>(tool, "ChallengePages");
    QTest::keyClick(pages, Qt::Key_C, Qt::AltModifier);
    QCOMPARE(pages->currentWidget(), tool->checkPage());
    auto *codeField = part<QLineEdit>(tool, "CheckCode");
    auto *answerField = part<QLineEdit>(tool, "Answer");
    const QString check = QString::fromStdString(challengeOfMessage().check);

    if (fromFile) {
        recorder->openPath = writeFile();
        QTest::mouseClick(part<QPushButton>(tool, "OpenChallenge"), Qt::LeftButton);
        QCOMPARE(codeField->text(), check);
        QVERIFY2(part<QLabel>(tool, "ChallengeShown")->text().startsWith(QStringLiteral("walk.challenge: 2 blocks of 24")),
                 qPrintable(part<QLabel>(tool, "ChallengeShown")->text()));
        // The keyboard waits in the answer.
        QCOMPARE(QApplication::focusWidget(), answerField);
    } else {
        QString pasted = check;
        if (code == u"upper split")
            pasted = check.toUpper().insert(32, u' ').insert(16, QStringLiteral("\t"));
        codeField->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(codeField, pasted);
        answerField->setFocus(Qt::OtherFocusReason);
    }
    QTest::keyClicks(answerField, answer);
    QTest::keyClick(answerField, Qt::Key_Return);
    auto *said = part<QLabel>(tool, "CheckVerdict");
    QCOMPARE(said->text(), verdict);
    // What a screen reader says of the verdict is the verdict.
    QCOMPARE(QAccessible::queryAccessibleInterface(said)->text(QAccessible::Name), verdict);

    // Typing on takes the verdict away: it belonged to the answer checked.
    QTest::keyClick(answerField, Qt::Key_A);
    QVERIFY(said->text().isEmpty());
    QTest::keyClick(tool, Qt::Key_Escape);
    QVERIFY(!tool->isVisible());
}

void TestChallengeWindow::refusesWhatIsNoChallenge_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("said"); // the start of the message box or of the verdict
    QTest::newRow("a file that is not a challenge")
        << "file" << "notes.txt was not read as a challenge: line 1:";
    QTest::newRow("a code cut short") << "code" << "Not checked: a check code is 64 hex digits";
    QTest::newRow("an answer without letters") << "answer" << "Not checked: type the answer first";
}

void TestChallengeWindow::refusesWhatIsNoChallenge() {
    QFETCH(QString, fault);
    QFETCH(QString, said);
    ChallengeWindow *tool = openChallenge();
    QVERIFY(tool);
    tool->showCheckPage();
    auto *codeField = part<QLineEdit>(tool, "CheckCode");
    auto *answerField = part<QLineEdit>(tool, "Answer");
    const QString check = QString::fromStdString(challengeOfMessage().check);
    // A challenge opened first stays when another file does not read.
    recorder->openPath = writeFile();
    QTest::mouseClick(part<QPushButton>(tool, "OpenChallenge"), Qt::LeftButton);
    QVERIFY(tool->checkPage()->challenge());

    if (fault == u"file") {
        const QString notes = dir_->filePath(QStringLiteral("notes.txt"));
        QFile file(notes);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Meet me at the old mill\n");
        file.close();
        recorder->openPath = notes;
        QTest::mouseClick(part<QPushButton>(tool, "OpenChallenge"), Qt::LeftButton);
        QCOMPARE(recorder->messages.size(), 1);
        QVERIFY2(recorder->messages.first().startsWith(said), qPrintable(recorder->messages.first()));
        QCOMPARE(codeField->text(), check);
        QVERIFY(tool->checkPage()->challenge());
    } else {
        if (fault == u"code") {
            codeField->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(codeField, Qt::Key_End);
            QTest::keyClick(codeField, Qt::Key_Backspace);
            // Changed by hand, the code no longer belongs to the file.
            QVERIFY(!tool->checkPage()->challenge());
        }
        QTest::keyClicks(answerField, fault == u"code" ? QStringLiteral("meet me") : QStringLiteral("12:30 !"));
        QTest::keyClick(answerField, Qt::Key_Return);
        QVERIFY2(part<QLabel>(tool, "CheckVerdict")->text().startsWith(said),
                 qPrintable(part<QLabel>(tool, "CheckVerdict")->text()));
        // The keyboard goes to what needs mending.
        QCOMPARE(QApplication::focusWidget(), fault == u"code" ? codeField : answerField);
    }
    tool->close();
}

void TestChallengeWindow::closedAndReopenedKeepsItsWork() {
    ChallengeWindow *tool = openChallenge();
    QVERIFY(tool);
    tool->showCheckPage();
    recorder->openPath = writeFile();
    QTest::mouseClick(part<QPushButton>(tool, "OpenChallenge"), Qt::LeftButton);
    QTest::keyClicks(part<QLineEdit>(tool, "Answer"), QString::fromLatin1(kMessage));
    QTest::mouseClick(part<QPushButton>(tool, "CheckAnswer"), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);
    QTRY_VERIFY(!ChallengeWindow::existing());
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(openChallenge(), tool);
    QVERIFY(tool->checkPage()->challenge());
    QCOMPARE(part<QLineEdit>(tool, "Answer")->text(), QString::fromLatin1(kMessage));
    QCOMPARE(part<QLabel>(tool, "CheckVerdict")->text(), QStringLiteral("right"));
    tool->close();
}

TORVANE_TEST_MAIN(TestChallengeWindow)
#include "test_challengewindow.moc"
