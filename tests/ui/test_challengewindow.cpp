// Tools > Challenge... through real events: a challenge made from a short
// text (a fixed seed), saved, printed, copied, its solution saved for its
// owner alone, and its file opened again on the Check page and answered;
// Cancel; answers checked against a challenge file opened from a temporary
// folder or against a pasted check code, the verdict a screen reader hears,
// files that are not challenges.
#include "analysis/challengefile.h"
#include "analysis/challengemaker.h"
#include "keys/challengecode.h"
#include "keys/fingerprint.h"
#include "tests/analysis/receivermachine.h"
#include "tests/print/pdftext.h"
#include "tests/support/runningprogram.h"
#include "ui/main/machine.h"
#include "ui/tools/challengecheckpage.h"
#include "ui/tools/challengejob.h"
#include "ui/tools/challengemakepage.h"
#include "ui/tools/challengewindow.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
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

// Four blocks of the standard set's 24 letters, the last one made up with fill.
const char *const kClearText = "The keeper climbed the stairs each hour to trim the lamp, and "
                               "wrote down every ship that passed the point in the night";

QString readAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestChallengeWindow : public QObject, private test::RunningProgram {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void makesSavesPrintsAndChecks_data();
    void makesSavesPrintsAndChecks();
    void cancelStopsTheMake();
    void quitAsksUntilTheSolutionIsSaved();
    void wheelsChangedWhileMakingAreNotTheChallenges();
    void refusesToMake_data();
    void refusesToMake();
    void checksAnAnswer_data();
    void checksAnAnswer();
    void refusesWhatIsNoChallenge_data();
    void refusesWhatIsNoChallenge();
    void closedAndReopenedKeepsItsWork();

  private:
    ChallengeWindow *openChallenge();
    // Makes a challenge of kClearText with `seed`, each break given `seconds`;
    // false when none was made.
    bool make(ChallengeWindow *tool, std::uint64_t seed, int seconds);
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
    machine().setWheelSet(WheelSet::standard());
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(startProgram());
}

void TestChallengeWindow::cleanup() {
    // The wheel set a test chose goes with it.
    App::changeWheelSet(WheelSet::standard(), QStringLiteral("standard"));
    TORVANE_STOP_PROGRAM();
    machine().setWheelSet(WheelSet::standard());
    dir_.reset();
}

void TestChallengeWindow::makesSavesPrintsAndChecks_data() {
    QTest::addColumn<QString>("set"); // standard, or own: ten wheels of the user's
    QTest::addColumn<bool>("giveRows");
    QTest::addColumn<int>("pages"); // of the sheet printed
    QTest::newRow("standard wheels, rows given") << "standard" << true << 1;
    // Its strips, and the page on how to use them, follow the sheet.
    QTest::newRow("a set of ten wheels of one's own") << "own" << false << 3;
}

void TestChallengeWindow::makesSavesPrintsAndChecks() {
    QFETCH(QString, set);
    QFETCH(bool, giveRows);
    QFETCH(int, pages);
    const WheelSet wheels = set == u"own" ? test::ownSet(31, 10) : WheelSet::standard();
    if (set == u"own")
        QVERIFY(App::changeWheelSet(wheels, QStringLiteral("club.txt")));
    ChallengeWindow *tool = openChallenge();
    QVERIFY(tool);
    ChallengeMakePage *page = tool->makePage();
    page->setSeed(17);
    // The keyboard waits in the clear text.
    auto *clear = part<QPlainTextEdit>(tool, "ChallengeClearText");
    QCOMPARE(QApplication::focusWidget(), clear);
    QTest::keyClicks(clear, QString::fromLatin1(kClearText));
    if (giveRows)
        QTest::keyClick(clear, Qt::Key_R, Qt::AltModifier);
    // A mnemonic clicks once the button has shown itself pressed.
    QTRY_COMPARE(part<QCheckBox>(tool, "GiveRows")->isChecked(), giveRows);
    // A short time: the verdict may go either way on a busy machine; what is
    // made, saved and checked may not.
    part<QSpinBox>(tool, "ChallengeSeconds")->setValue(3);

    QSignalSpy concluded(page, &ChallengeMakePage::concluded);
    QTest::keyClick(clear, Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(page->isRunning());
    QVERIFY(!part<QPushButton>(tool, "Make")->isEnabled());
    QVERIFY(part<QPushButton>(tool, "CancelMake")->isEnabled());
    QVERIFY(!part<QPushButton>(tool, "SaveChallengeAs")->isEnabled());
    QVERIFY(concluded.wait(300000) || concluded.count() == 1);
    const MadeChallenge *made = page->made();
    QVERIFY(made);
    QVERIFY2(made->error.empty(), made->error.c_str());
    const QString verdict = part<QLabel>(tool, "MakeVerdict")->text();
    QVERIFY2(verdict.startsWith(made->verdict.certified ? QStringLiteral("Certified: ")
                                                        : QStringLiteral("Not certified: ")),
             qPrintable(verdict));
    QVERIFY2(verdict.contains(QStringLiteral("Difficulty: ")), qPrintable(verdict));
    const QString fileText = QString::fromStdString(writeChallenge(made->challenge));
    QCOMPARE(part<QPlainTextEdit>(tool, "ChallengeFile")->toPlainText(), fileText);
    // The file never holds the message.
    QVERIFY(!fileText.contains(QString::fromStdString(made->message)));

    // Saved, and read back as the file of this challenge, made with these wheels.
    const QString saved = dir_->filePath(QStringLiteral("keeper.challenge"));
    recorder->savePath = saved;
    QTest::mouseClick(part<QPushButton>(tool, "SaveChallengeAs"), Qt::LeftButton);
    const ChallengeReading reading = readChallengeFile(QFile::encodeName(saved).toStdString());
    QVERIFY2(reading.challenge, reading.error.c_str());
    QCOMPARE(reading.challenge->cipher, made->challenge.cipher);
    QCOMPARE(reading.challenge->fingerprint, wheelSetFingerprint(wheels));
    QCOMPARE(reading.challenge->blockLetters, wheels.count());
    QCOMPARE(reading.challenge->rows.empty(), !giveRows);
    QCOMPARE(reading.challenge->wheels, set == u"own" ? std::string("club.txt") : std::string("Standard"));

    // The solution, for its owner's eyes only.
    const QString solution = dir_->filePath(QStringLiteral("keeper.solution"));
    recorder->savePath = solution;
    QTest::mouseClick(part<QPushButton>(tool, "SaveSolutionAs"), Qt::LeftButton);
    QVERIFY2(readAll(solution).contains(QStringLiteral("Message: ") + QString::fromStdString(made->message)),
             qPrintable(readAll(solution)));
    namespace fs = std::filesystem;
    QCOMPARE(fs::status(QFile::encodeName(solution).toStdString()).permissions(),
             fs::perms::owner_read | fs::perms::owner_write);

    QTest::mouseClick(part<QPushButton>(tool, "CopyChallenge"), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), fileText);

    // Printed: the sheet, with the code to check by, and a set of one's own's strips.
    recorder->pdfPath = dir_->filePath(QStringLiteral("keeper.pdf"));
    QTest::mouseClick(part<QPushButton>(tool, "PrintChallenge"), Qt::LeftButton);
    const test::PdfText pdf = test::PdfText::read(recorder->pdfPath);
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
    QCOMPARE(pdf.pages.size(), pages);
    QStringList words;
    for (const test::PdfWord &word : pdf.wordsOnPage(1))
        words << word.text;
    QVERIFY(words.contains(QString::fromStdString(made->challenge.check)));

    // The file opened on the Check page: the message is right.
    QTest::keyClick(clear, Qt::Key_C, Qt::AltModifier);
    QCOMPARE(part<QTabWidget>(tool, "ChallengePages")->currentWidget(), tool->checkPage());
    recorder->openPath = saved;
    QTest::mouseClick(part<QPushButton>(tool, "OpenChallenge"), Qt::LeftButton);
    auto *answer = part<QLineEdit>(tool, "Answer");
    QTest::keyClicks(answer, QString::fromLatin1(kClearText));
    QTest::keyClick(answer, Qt::Key_Return);
    QCOMPARE(part<QLabel>(tool, "CheckVerdict")->text(), QStringLiteral("right"));
    QVERIFY(recorder->messages.isEmpty());

    // Closed, the challenge made is kept.
    QTest::keyClick(answer, Qt::Key_Escape);
    QTRY_VERIFY(!ChallengeWindow::existing());
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(openChallenge(), tool);
    QCOMPARE(page->made(), made);
    QVERIFY(part<QPushButton>(tool, "SaveSolutionAs")->isEnabled());
    tool->close();
}

void TestChallengeWindow::cancelStopsTheMake() {
    ChallengeWindow *tool = openChallenge();
    QVERIFY(tool);
    ChallengeMakePage *page = tool->makePage();
    page->setSeed(5);
    part<QSpinBox>(tool, "ChallengeSeconds")->setValue(600);
    auto *clear = part<QPlainTextEdit>(tool, "ChallengeClearText");
    QTest::keyClicks(clear, QString::fromLatin1(kClearText));
    QSignalSpy concluded(page, &ChallengeMakePage::concluded);
    QSignalSpy reported(tool->findChild<ChallengeJob *>(), &ChallengeJob::progressed);
    QTest::mouseClick(part<QPushButton>(tool, "Make"), Qt::LeftButton);
    QVERIFY(reported.wait(60000));
    // Escape stops the make, and leaves the window open.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(tool->isVisible());
    QVERIFY(concluded.wait(60000) || concluded.count() == 1);
    QVERIFY(!page->isRunning());
    QCOMPARE(part<QLabel>(tool, "MakeVerdict")->text(), QStringLiteral("Stopped: no challenge was made."));
    QVERIFY(!page->made());
    QVERIFY(part<QPushButton>(tool, "Make")->isEnabled());
    QVERIFY(!part<QPushButton>(tool, "SaveChallengeAs")->isEnabled());
    tool->close();
}

void TestChallengeWindow::quitAsksUntilTheSolutionIsSaved() {
    ChallengeWindow *tool = openChallenge();
    QVERIFY(tool);
    ChallengeMakePage *page = tool->makePage();
    QVERIFY(make(tool, 23, 2));
    // Closed, it still holds the challenge; a quit asks, and kept, it shows again.
    tool->close();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(recorder->discardQuestions.size(), 1);
    QVERIFY(!app->isQuitting());
    QVERIFY(tool->isVisible());
    QCOMPARE(part<QTabWidget>(tool, "ChallengePages")->currentWidget(), page);
    // Its solution saved, Torvane quits without asking again.
    recorder->savePath = dir_->filePath(QStringLiteral("keeper.solution"));
    QTest::mouseClick(part<QPushButton>(tool, "SaveSolutionAs"), Qt::LeftButton);
    QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(recorder->discardQuestions.size(), 1);
    QVERIFY(app->isQuitting());
}

void TestChallengeWindow::wheelsChangedWhileMakingAreNotTheChallenges() {
    // Another set put on the machine during the make: the challenge is the
    // one made with the set it started with, and so are its sheet's strips.
    const WheelSet own = test::ownSet(41, 10);
    QVERIFY(App::changeWheelSet(own, QStringLiteral("club.txt")));
    ChallengeWindow *tool = openChallenge();
    QVERIFY(tool);
    ChallengeMakePage *page = tool->makePage();
    // The set changes as soon as the make has started.
    QMetaObject::Connection change = connect(tool->findChild<ChallengeJob *>(), &ChallengeJob::progressed, this,
                                             [&change] {
                                                 disconnect(change);
                                                 App::changeWheelSet(WheelSet::m94(), QStringLiteral("M-94"));
                                             });
    QVERIFY(make(tool, 29, 2));
    QVERIFY(App::wheelSetName() == QStringLiteral("M-94"));
    QCOMPARE(page->made()->challenge.fingerprint, wheelSetFingerprint(own));
    QVERIFY(page->madeWith() == own);
    recorder->pdfPath = dir_->filePath(QStringLiteral("club.pdf"));
    QTest::mouseClick(part<QPushButton>(tool, "PrintChallenge"), Qt::LeftButton);
    QVERIFY2(recorder->messages.isEmpty(), qPrintable(recorder->messages.join(u'|')));
    const test::PdfText pdf = test::PdfText::read(recorder->pdfPath);
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
    QCOMPARE(pdf.pages.size(), 3);
    tool->close();
}

void TestChallengeWindow::refusesToMake_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hints");
    QTest::addColumn<QString>("said"); // the start of the verdict
    QTest::newRow("no letters") << "12:30, 14:00!" << "" << "Not made: No letters yet";
    // A hint that is not in the message would make it unsolvable.
    QTest::newRow("a hint not in the message") << kClearText << "LANTERN" << "Not made: hint";
}

void TestChallengeWindow::refusesToMake() {
    QFETCH(QString, text);
    QFETCH(QString, hints);
    QFETCH(QString, said);
    ChallengeWindow *tool = openChallenge();
    QVERIFY(tool);
    ChallengeMakePage *page = tool->makePage();
    QTest::keyClicks(part<QPlainTextEdit>(tool, "ChallengeClearText"), text);
    auto *hintField = part<QLineEdit>(tool, "ChallengeHints");
    QTest::keyClicks(hintField, hints);
    QSignalSpy concluded(page, &ChallengeMakePage::concluded);
    // Return in the hints makes it.
    QTest::keyClick(hintField, Qt::Key_Return);
    QVERIFY(concluded.count() == 1 || concluded.wait(60000));
    QVERIFY2(part<QLabel>(tool, "MakeVerdict")->text().startsWith(said),
             qPrintable(part<QLabel>(tool, "MakeVerdict")->text()));
    QVERIFY(!page->made());
    tool->close();
}

ChallengeWindow *TestChallengeWindow::openChallenge() {
    QTest::keyClick(window->MyNote(), Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
    ChallengeWindow *tool = ChallengeWindow::existing();
    return tool && QTest::qWaitForWindowExposed(tool) ? tool : nullptr;
}

bool TestChallengeWindow::make(ChallengeWindow *tool, std::uint64_t seed, int seconds) {
    ChallengeMakePage *page = tool->makePage();
    page->setSeed(seed);
    part<QSpinBox>(tool, "ChallengeSeconds")->setValue(seconds);
    QTest::keyClicks(part<QPlainTextEdit>(tool, "ChallengeClearText"), QString::fromLatin1(kClearText));
    QSignalSpy concluded(page, &ChallengeMakePage::concluded);
    QTest::mouseClick(part<QPushButton>(tool, "Make"), Qt::LeftButton);
    return (concluded.wait(300000) || concluded.count() == 1) && page->made();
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
