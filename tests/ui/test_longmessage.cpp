#include "analysis/cylinder.h"
#include "analysis/longmessage.h"
#include "analysis/rowranking.h"
#include "tests/support/commandline.h"
#include "tests/support/runningprogram.h"
#include "tests/support/sandbox.h"
#include "ui/tools/longmessagewindow.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

using namespace torvane;

namespace {

// A letter of 378 letters: 15 blocks and 18 letters of a sixteenth.
const QString kLetter = QStringLiteral(
    "Dear Margaret,\n\nthank you for the lovely afternoon at the harbour last Sunday. The children have not "
    "stopped talking about the boats and the old man at the lighthouse who showed them his brass telescope. "
    "We hope to come and see you again before the autumn storms arrive, perhaps when the school holidays "
    "begin.\nPlease give our warm regards to your brother and tell him the garden gate is finally mended, "
    "and that the apples are ripe.\n\nWith love from all of us,\nyour sister");

QString lettersIn(const QString &text) {
    return QString::fromStdString(lettersOf(text.toStdString()));
}

// Where the clear text is marked: the start of each marked stretch.
QList<int> marked(QPlainTextEdit *area) {
    QList<int> starts;
    for (QTextBlock line = area->document()->begin(); line.isValid(); line = line.next()) {
        for (const QTextLayout::FormatRange &range : line.layout()->formats()) {
            if (range.format.hasProperty(QTextFormat::BackgroundBrush))
                starts << line.position() + range.start;
        }
    }
    return starts;
}

QString withoutBlanks(QString text) {
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

test::CommandRun cli(const QStringList &args, const QByteArray &input = {}) {
    return test::runCommand(QStringLiteral(TORVANE_CLI), args, input, 120000);
}

void paste(QWidget *field, const QString &text) {
    QApplication::clipboard()->setText(text);
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

class TestLongMessage : public QObject, private test::RunningProgram {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void openedFromToolsMenuWithTheMainWindowsOrder();
    void roundTrip_data();
    void roundTrip();
    void everyBlockIsARowOfTheMainWindow_data();
    void everyBlockIsARowOfTheMainWindow();
    void unsureBlockOffersItsRows_data();
    void unsureBlockOffersItsRows();
    void wrongLengthIsRefused_data();
    void wrongLengthIsRefused();
    void cancelStopsALongTextAndLeavesTheWindowUsable();
    void pasteOfAnEmptyClipboardTakesNothing_data();
    void pasteOfAnEmptyClipboardTakesNothing();
    void commandLineReadsItAndTheOtherWayRound();

  private:
    template <typename T = QWidget> T *in(const char *name) const {
        auto *widget = tool->findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    WheelOrder order() const {
        return *parseWheelOrder(in<QLineEdit>("WheelOrder")->text().toStdString()).order;
    }
    void showTab(int index);
    // Clicks the button and waits for what it shows; false if nothing came.
    bool runTool(const char *button);
    QString encipher(const QString &message);
    bool decipher(const QString &cipher);
    QString clearLetters() const { return withoutBlanks(in<QPlainTextEdit>("ClearText")->toPlainText()); }
    // Puts the clear text's cursor into a block with the mouse.
    void clickBlock(int block);

    QPointer<LongMessageWindow> tool;
};

void TestLongMessage::init() {
    QVERIFY(startProgram());
    // The Tools menu's Long Message... item, by its shortcut.
    QTest::keyClick(window, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    tool = LongMessageWindow::existing();
    QVERIFY(tool);
    QVERIFY(QTest::qWaitForWindowActive(tool));
}

void TestLongMessage::cleanup() {
    if (tool)
        tool->close();
    TORVANE_STOP_PROGRAM();
}

void TestLongMessage::showTab(int index) {
    auto *tabs = in<QTabWidget>("Modes");
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
    QCOMPARE(tabs->currentIndex(), index);
}

bool TestLongMessage::runTool(const char *button) {
    QSignalSpy shown(tool.data(), &LongMessageWindow::finished);
    QTest::mouseClick(in<QPushButton>(button), Qt::LeftButton);
    return shown.wait(120000);
}

QString TestLongMessage::encipher(const QString &message) {
    showTab(0);
    paste(in("MessageText"), message);
    if (!runTool("Encipher"))
        return {};
    return in<QPlainTextEdit>("CipherText")->toPlainText();
}

bool TestLongMessage::decipher(const QString &cipher) {
    showTab(1);
    paste(in("CipherInput"), cipher);
    return runTool("Decipher");
}

void TestLongMessage::clickBlock(int block) {
    auto *area = in<QPlainTextEdit>("ClearText");
    QTextCursor at(area->document());
    at.setPosition(tool->blockPosition(block) + 3);
    // Scrolled into view first, as a user would.
    area->setTextCursor(at);
    area->ensureCursorVisible();
    QTextCursor elsewhere(area->document());
    area->setTextCursor(elsewhere);
    QTest::mouseClick(area->viewport(), Qt::LeftButton, {}, area->cursorRect(at).center());
}

void TestLongMessage::openedFromToolsMenuWithTheMainWindowsOrder() {
    // The item comes last in the Tools menu and says what it does.
    auto *menu = window->menuBar()->findChild<QMenu *>(QStringLiteral("ToolsMenu"));
    QVERIFY(menu);
    QAction *item = menu->actions().constLast();
    QCOMPARE(item->objectName(), QStringLiteral("ToolsLongMessage"));
    QCOMPARE(item->text(), QStringLiteral("&Long Message..."));
    QCOMPARE(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+M")));
    QVERIFY(!item->statusTip().isEmpty());

    auto *sequence = in<QLineEdit>("WheelOrder");
    const QString before = window->CylinderSequence()->text();
    QCOMPARE(sequence->text(), before);
    // Moving a wheel in the main window's list: the tool follows.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClicks(window->MyNote(), QStringLiteral("hello"));
    QTest::keyClick(window->MyNote(), Qt::Key_PageDown, Qt::AltModifier);
    QTest::keyClick(window->MyNote(), Qt::Key_Down, Qt::AltModifier);
    QVERIFY(window->CylinderSequence()->text() != before);
    QCOMPARE(sequence->text(), window->CylinderSequence()->text());

    // Asking again brings the same window forward.
    QTest::keyClick(window, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(LongMessageWindow::existing(), tool.data());
}

void TestLongMessage::roundTrip_data() {
    QTest::addColumn<int>("row"); // 0: a random row per block
    QTest::newRow("random rows") << 0;
    QTest::newRow("every block 7 rows up") << 7;
}

void TestLongMessage::roundTrip() {
    QFETCH(int, row);
    if (row > 0) {
        auto *rows = in<QSpinBox>("RowChoice");
        rows->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(rows, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(rows, QString::number(row));
        QCOMPARE(rows->value(), row);
    }
    showTab(0);
    // Typed, line by line.
    const QStringList lines = kLetter.split(u'\n');
    for (const QString &line : lines) {
        QTest::keyClicks(in("MessageText"), line);
        if (&line != &lines.constLast())
            QTest::keyClick(in("MessageText"), Qt::Key_Return);
    }
    QCOMPARE(in<QPlainTextEdit>("MessageText")->toPlainText(), kLetter);
    QVERIFY(runTool("Encipher"));
    const QString cipher = in<QPlainTextEdit>("CipherText")->toPlainText();
    // Groups of five, ten to a line, 16 blocks in all.
    QVERIFY2(QRegularExpression(QStringLiteral("^([A-Z]{5}[ \\n])*[A-Z]{1,5}$")).match(cipher).hasMatch(),
             qPrintable(cipher));
    QCOMPARE(withoutBlanks(cipher).size(), 16 * 24);
    QVERIFY(!in<QLabel>("Status")->text().contains(QStringLiteral("not sure")));

    QTest::mouseClick(in<QPushButton>("CopyCipher"), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), cipher);
    showTab(1);
    in("CipherInput")->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(in("CipherInput"), Qt::Key_V, Qt::ControlModifier);
    QVERIFY(runTool("Decipher"));

    // The message comes back exactly, the fill set apart.
    const QString message = lettersIn(kLetter);
    QCOMPARE(clearLetters(), message);
    QCOMPARE(in<QLineEdit>("FillText")->text().size(), 16 * 24 - message.size());
    QCOMPARE(tool->blockCount(), 16);
    for (int block = 0; block < 16; ++block) {
        QVERIFY(tool->blockSure(block));
        if (row > 0)
            QCOMPARE(tool->shownRow(block), RowCount - row);
    }
    QVERIFY(marked(in<QPlainTextEdit>("ClearText")).isEmpty());
    QVERIFY(!in<QPushButton>("NextUnsure")->isEnabled());
    QTest::mouseClick(in<QPushButton>("CopyClear"), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), message);
}

void TestLongMessage::everyBlockIsARowOfTheMainWindow_data() {
    QTest::addColumn<int>("block");
    QTest::newRow("first") << 0;
    QTest::newRow("middle") << 7;
    QTest::newRow("last, with its fill") << 15;
}

void TestLongMessage::everyBlockIsARowOfTheMainWindow() {
    QFETCH(int, block);
    const QString cipher = withoutBlanks(encipher(kLetter));
    QCOMPARE(cipher.size(), 16 * 24);
    QVERIFY(decipher(cipher));
    clickBlock(block);
    QCOMPARE(tool->chosenBlock(), block);
    const int presses = tool->shownRow(block);
    QVERIFY(in<QLabel>("BlockInfo")->text().contains(QStringLiteral("Ctrl+Up %1 times").arg(presses)));
    QString clear = clearLetters().mid(block * 24, 24);
    if (block == 15)
        clear += in<QLineEdit>("FillText")->text();
    QCOMPARE(clear.size(), 24);

    // The block alone in the main window: paste, Solve, step up.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    paste(window->MyNote(), cipher.mid(block * 24, 24));
    QTest::keyClick(window->MyNote(), Qt::Key_Return);
    QCOMPARE(window->CylinderLetters()->text(), cipher.mid(block * 24, 24));
    for (int press = 0; press < presses; ++press)
        QTest::keyClick(window->MyNote(), Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(window->CylinderLetters()->text(), clear);
}

void TestLongMessage::unsureBlockOffersItsRows_data() {
    QTest::addColumn<bool>("byKeys");
    QTest::newRow("mouse") << false;
    QTest::newRow("keys") << true;
}

void TestLongMessage::unsureBlockOffersItsRows() {
    QFETCH(bool, byKeys);
    // A sure block of English, then a block of letters the finder cannot
    // place: any of its rows could be the message.
    const std::string english = Cylinder::withDisplayRow(order(), "DEARMARGARETTHANKYOUFORT")->row(9);
    const std::string noise = "QWERTYUIOPASDFGHJKLZXCVB";
    const auto cylinder = Cylinder::withDisplayRow(order(), noise);
    const RowRanking ranking = rankRows(*cylinder);
    QVERIFY(!ranking.sure);
    QVERIFY(decipher(QString::fromStdString(english + noise)));
    QCOMPARE(tool->blockCount(), 2);
    QVERIFY(tool->blockSure(0));
    QVERIFY(!tool->blockSure(1));
    QVERIFY(clearLetters().startsWith(QStringLiteral("DEARMARGARETTHANKYOUFORT")));
    // Only the unsure block is marked.
    auto *area = in<QPlainTextEdit>("ClearText");
    QCOMPARE(marked(area), QList<int>{tool->blockPosition(1)});
    QVERIFY(in<QLabel>("Status")->text().contains(QStringLiteral("1 not sure")));

    auto *rows = in<QListWidget>("Alternatives");
    const int choice = 2; // the third best row
    if (byKeys) {
        QSignalSpy clicked(in<QPushButton>("NextUnsure"), &QPushButton::clicked);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        QVERIFY(clicked.count() || clicked.wait());
        QCOMPARE(tool->chosenBlock(), 1);
        QCOMPARE(QApplication::focusWidget(), rows);
        QTest::keyClick(rows, Qt::Key_Down);
        QTest::keyClick(rows, Qt::Key_Down);
        QTest::keyClick(rows, Qt::Key_Return);
    } else {
        clickBlock(1);
        QCOMPARE(tool->chosenBlock(), 1);
        QCOMPARE(rows->count(), RowCount);
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                          rows->visualItemRect(rows->item(choice)).center());
    }
    QVERIFY(in<QLabel>("BlockInfo")->text().contains(QStringLiteral("not sure")));
    QCOMPARE(rows->count(), RowCount);
    // The chosen row replaces the block's text; its fill goes aside.
    const QString chosen = QString::fromStdString(cylinder->row(ranking.rows[choice].row));
    QCOMPARE(tool->shownRow(1), ranking.rows[choice].row);
    QCOMPARE(clearLetters().mid(24) + in<QLineEdit>("FillText")->text(), chosen);
    QVERIFY(clearLetters().startsWith(QStringLiteral("DEARMARGARETTHANKYOUFORT")));
    QVERIFY(rows->item(choice)->text().endsWith(QStringLiteral("shown")));
    // Still marked, now as a row chosen by hand.
    QCOMPARE(marked(area), QList<int>{tool->blockPosition(1)});
}

void TestLongMessage::wrongLengthIsRefused_data() {
    QTest::addColumn<QString>("cipher");
    QTest::addColumn<QString>("message");
    QTest::newRow("one short of a block") << "ABCDE FGHIJ KLMNO PQRST UVW"
                                          << "23 cipher letters, 1 missing for a block of 24.";
    QTest::newRow("two over, digits and punctuation ignored")
        << "ABCDE FGHIJ KLMNO PQRST UVWXA BCDEF 12345\nGHIJK LMNOP, QRSTU; VWXYZ!"
        << "50 cipher letters are not whole blocks of 24: 22 letters missing or 2 extra.";
    QTest::newRow("no letters") << "12345 67890 .,;"
                                << "No cipher letters.";
}

void TestLongMessage::wrongLengthIsRefused() {
    QFETCH(QString, cipher);
    QFETCH(QString, message);
    // A clear text shown before goes: the refusal is all that shows.
    QVERIFY(decipher(withoutBlanks(encipher(kLetter))));
    QVERIFY(!clearLetters().isEmpty());
    QVERIFY(decipher(cipher));
    QCOMPARE(in<QLabel>("Status")->text(), message);
    QVERIFY(in<QPlainTextEdit>("ClearText")->toPlainText().isEmpty());
    QVERIFY(in<QLineEdit>("FillText")->text().isEmpty());
    QCOMPARE(in<QListWidget>("Alternatives")->count(), 0);
    QVERIFY(!in<QPushButton>("CopyClear")->isEnabled());
}

void TestLongMessage::cancelStopsALongTextAndLeavesTheWindowUsable() {
    // A megabyte of cipher letters in groups of five: whole blocks.
    std::string letters;
    const std::string message = lettersIn(kLetter).toStdString();
    while (letters.size() < 1000000)
        letters += message;
    letters.resize(1000008);
    showTab(1);
    paste(in("CipherInput"), QString::fromStdString(groupsOfFive(letters)));

    QSignalSpy stopped(tool->job(), &LongMessageJob::stopped);
    QTest::mouseClick(in<QPushButton>("Decipher"), Qt::LeftButton);
    QVERIFY(in<QPushButton>("Cancel")->isEnabled());
    QVERIFY(!in<QPushButton>("Decipher")->isEnabled());
    QTest::mouseClick(in<QPushButton>("Cancel"), Qt::LeftButton);
    QCOMPARE(in<QLabel>("Status")->text(), QStringLiteral("Cancelled."));
    QVERIFY(stopped.wait(120000));
    // The thread stopped before its last block, and nothing of it shows.
    QCOMPARE(stopped.constFirst().constFirst().toBool(), false);
    // Whatever the thread posted before it stopped came first, and has been handled.
    QVERIFY(in<QPlainTextEdit>("ClearText")->toPlainText().isEmpty());
    QCOMPARE(in<QLabel>("Status")->text(), QStringLiteral("Cancelled."));
    QVERIFY(!in<QPushButton>("Cancel")->isEnabled());

    // The window goes on working.
    QVERIFY(decipher(withoutBlanks(encipher(kLetter))));
    QCOMPARE(clearLetters(), lettersIn(kLetter));
}

void TestLongMessage::pasteOfAnEmptyClipboardTakesNothing_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("tab");
    QTest::newRow("message") << "MessageText" << 0;
    QTest::newRow("cipher") << "CipherInput" << 1;
}

void TestLongMessage::pasteOfAnEmptyClipboardTakesNothing() {
    QFETCH(QString, field);
    QFETCH(int, tab);
    showTab(tab);
    auto *area = tool->findChild<QPlainTextEdit *>(field);
    QTest::keyClicks(area, QStringLiteral("kept"));
    // A clipboard that offers no format at all, as an X11 clipboard without owner.
    QApplication::clipboard()->setMimeData(new QMimeData);
    QTest::keyClick(area, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(area->toPlainText(), QStringLiteral("kept"));
}

void TestLongMessage::commandLineReadsItAndTheOtherWayRound() {
    const QString sequence = in<QLineEdit>("WheelOrder")->text();
    const QString message = lettersIn(kLetter);

    // Enciphered here, deciphered by torvane-cli.
    const QString cipher = encipher(kLetter);
    const test::CommandRun decrypted =
        cli({QStringLiteral("decrypt"), QStringLiteral("--order"), sequence}, cipher.toLatin1());
    QCOMPARE(decrypted.status, 0);
    QVERIFY2(withoutBlanks(decrypted.out).startsWith(message), qPrintable(decrypted.out));
    QCOMPARE(withoutBlanks(decrypted.out).size(), 16 * 24);

    // Enciphered by torvane-cli, deciphered here.
    const test::CommandRun encrypted =
        cli({QStringLiteral("encrypt"), QStringLiteral("--order"), sequence}, kLetter.toLatin1());
    QCOMPARE(encrypted.status, 0);
    QVERIFY(decipher(encrypted.out));
    QVERIFY((clearLetters() + in<QLineEdit>("FillText")->text()).startsWith(message));
    QVERIFY(clearLetters().startsWith(message.left(16 * 24 - 24)));
    QCOMPARE(clearLetters().size() + in<QLineEdit>("FillText")->text().size(), 16 * 24);
}

TORVANE_TEST_MAIN(TestLongMessage)
#include "test_longmessage.moc"
