#include "analysis/cylinder.h"
#include "analysis/longmessage.h"
#include "analysis/rowranking.h"
#include "keys/fingerprint.h"
#include "keys/wheelsetmaker.h"
#include "tests/support/commandline.h"
#include "tests/support/runningprogram.h"
#include "tests/support/sandbox.h"
#include "ui/main/machine.h"
#include "ui/tools/longmessagedecipherpage.h"
#include "ui/tools/longmessagewindow.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLayout>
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

#include <algorithm>

using namespace torvane;

namespace {

// A letter of 378 letters: 15 blocks and 18 letters of a sixteenth.
const QString kLetter = QStringLiteral(
    "Dear Margaret,\n\nthank you for the lovely afternoon at the harbour last Sunday. The children have not "
    "stopped talking about the boats and the old man at the lighthouse who showed them his brass telescope. "
    "We hope to come and see you again before the autumn storms arrive, perhaps when the school holidays "
    "begin.\nPlease give our warm regards to your brother and tell him the garden gate is finally mended, "
    "and that the apples are ripe.\n\nWith love from all of us,\nyour sister");
// The same letter signed so that it fills 16 blocks exactly: no fill letters
// to draw, so torvane-cli's encipherment of it at a fixed row repeats exactly.
const QString kWholeBlocks =
    QString(kLetter).replace(QStringLiteral("your sister"), QStringLiteral("your loving sister"));

// The main window's wheel order for every test: the order a program starts
// with is random, and whether a block of noise is sure depends on it.
const QString kOrder = QStringLiteral("7-3-19-24-1-12-5-22-9-16-2-20-11-14-6-23-18-4-13-21-8-15-10-17");
// The seed of the random rows and fill letters the window draws.
constexpr std::uint64_t kSeed = 20240611;

// Blocks the row finder cannot place under kOrder (checked where used).
const std::string kNoise = "QWERTYUIOPASDFGHJKLZXCVB";
const std::string kNoise2 = "ZXQJVKWPYFGMBHCLDTNRSEIO";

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
    void statusOnOpening();
    void lastBlocksRowChosenAgainKeepsTheReadersSplit_data();
    void lastBlocksRowChosenAgainKeepsTheReadersSplit();
    void senderToldWhereTheReceiverEndsTheMessage_data();
    void senderToldWhereTheReceiverEndsTheMessage();
    void roundTrip_data();
    void roundTrip();
    void accentedLettersAreEncipheredAsTheWheelsCarryThem();
    void everyBlockIsARowOfTheMainWindow_data();
    void everyBlockIsARowOfTheMainWindow();
    void unsureBlockOffersItsRows_data();
    void unsureBlockOffersItsRows();
    void nextUnsureBlockFromTheCursor_data();
    void nextUnsureBlockFromTheCursor();
    void resultsReachAssistiveTechnology_data();
    void resultsReachAssistiveTechnology();
    void sizedFromItsContentsWithALargeFont();
    void fitsTheScreenAndASmallWindow_data();
    void fitsTheScreenAndASmallWindow();
    void wrongLengthIsRefused_data();
    void wrongLengthIsRefused();
    void cancelStopsALongTextAndLeavesTheWindowUsable_data();
    void cancelStopsALongTextAndLeavesTheWindowUsable();
    void closedByKeys_data();
    void closedByKeys();
    void cipherMarkedOnceItNoLongerFitsTheMessage_data();
    void cipherMarkedOnceItNoLongerFitsTheMessage();
    void clearTextFollowsTheLanguageChosen();
    void failedReadingNamesTheLanguagesTried_data();
    void failedReadingNamesTheLanguagesTried();
    void wheelSetInUseIsNamed();
    void quitAsksWhileTheWindowHoldsText_data();
    void quitAsksWhileTheWindowHoldsText();
    void textsOpenedAndSavedAsFiles();
    void unfitFileRefused_data();
    void unfitFileRefused();
    void fileNotUtf8IsReadAsWindows1252_data();
    void fileNotUtf8IsReadAsWindows1252();
    void failedSaveSaysSoAndLeavesNothing();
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
    LongMessageDecipherPage *reader() const { return tool->decipherPage(); }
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

    // The Tools menu's Long Message... item, by its shortcut; false if it
    // did not open.
    bool openTool();
    // A block of 24 letters under kOrder that the row finder is sure of, or
    // not sure of, checked with the finder itself.
    std::string sureBlock() const;
    std::string unsureBlock(const std::string &letters) const;

    QPointer<LongMessageWindow> tool;
    std::optional<QFont> font_; // the application font, while a test changes it
};

void TestLongMessage::init() {
    QVERIFY(startProgram());
    // The fixed order, by the Tools menu's Set Wheel Order (open once a
    // message is typed).
    QTest::keyClicks(window->MyNote(), QStringLiteral("x"));
    QTest::keyClick(window->MyNote(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    auto *dialog = window->findChild<QDialog *>(QStringLiteral("WheelOrderDialog"));
    QVERIFY(dialog && dialog->isVisible());
    auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("wheelOrderField"));
    QVERIFY(field);
    QTest::keyClicks(field, kOrder);
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_VERIFY(!dialog->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(window));
    QVERIFY(openTool());
    QCOMPARE(in<QLineEdit>("WheelOrder")->text(), kOrder);
    tool->job()->seed(kSeed);
}

bool TestLongMessage::openTool() {
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return false;
    QTest::keyClick(window, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    tool = LongMessageWindow::existing();
    return tool && QTest::qWaitForWindowActive(tool);
}

void TestLongMessage::cleanup() {
    if (font_)
        QApplication::setFont(*std::exchange(font_, std::nullopt));
    if (tool)
        tool->close();
    // The language and wheel set a test chose go with it.
    App::setLanguages({});
    App::changeWheelSet(WheelSet::standard(), QStringLiteral("standard"));
    TORVANE_STOP_PROGRAM();
}

std::string TestLongMessage::sureBlock() const {
    const std::string block = Cylinder::withDisplayRow(order(), "DEARMARGARETTHANKYOUFORT")->row(9);
    if (!rankRows(*Cylinder::withDisplayRow(order(), block)).sure)
        qFatal("the block of English is not sure under the test's order");
    return block;
}

std::string TestLongMessage::unsureBlock(const std::string &letters) const {
    if (rankRows(*Cylinder::withDisplayRow(order(), letters)).sure)
        qFatal("%s is sure under the test's order", letters.c_str());
    return letters;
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
    at.setPosition(reader()->blockPosition(block) + 3);
    // Scrolled into view first, as a user would.
    area->setTextCursor(at);
    area->ensureCursorVisible();
    QTextCursor elsewhere(area->document());
    area->setTextCursor(elsewhere);
    QTest::mouseClick(area->viewport(), Qt::LeftButton, {}, area->cursorRect(at).center());
}

void TestLongMessage::openedFromToolsMenuWithTheMainWindowsOrder() {
    // The item stands in the Tools menu and says what it does.
    auto *menu = window->menuBar()->findChild<QMenu *>(QStringLiteral("ToolsMenu"));
    QVERIFY(menu);
    const QList<QAction *> items = menu->actions();
    const auto found = std::find_if(items.begin(), items.end(), [](const QAction *action) {
        return action->objectName() == QStringLiteral("ToolsLongMessage");
    });
    QVERIFY(found != items.end());
    QAction *item = *found;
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

void TestLongMessage::statusOnOpening() {
    // Opened with the main window's order: ready, nothing to complain of.
    QCOMPARE(in<QLineEdit>("WheelOrder")->text(), window->CylinderSequence()->text());
    QCOMPARE(in<QLabel>("Status")->text(), QString());
    QVERIFY(in<QPushButton>("Encipher")->isEnabled());
    QVERIFY(in<QPushButton>("Decipher")->isEnabled());
    // And again, opened afresh.
    tool->close();
    QVERIFY(openTool());
    QCOMPARE(in<QLabel>("Status")->text(), QString());
    QCOMPARE(in<QLineEdit>("WheelOrder")->text(), kOrder);
    // The whole wheel sequence, even with the window made as small as it
    // goes: from its start to its end the cursor moves the width of the
    // text, the field never scrolling.
    tool->resize(1, 1);
    QTRY_COMPARE(tool->size(), tool->minimumSize());
    auto *sequence = in<QLineEdit>("WheelOrder");
    sequence->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(sequence, Qt::Key_Home);
    sequence->repaint(); // where the field scrolls to is settled as it paints
    const int start = sequence->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    QTest::keyClick(sequence, Qt::Key_End);
    sequence->repaint();
    const int end = sequence->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    QVERIFY2(qAbs(end - start - sequence->fontMetrics().horizontalAdvance(sequence->text())) <= 1,
             qPrintable(QStringLiteral("the cursor moved %1 px over %2 px of text")
                            .arg(end - start)
                            .arg(sequence->fontMetrics().horizontalAdvance(sequence->text()))));
}

void TestLongMessage::lastBlocksRowChosenAgainKeepsTheReadersSplit_data() {
    QTest::addColumn<QString>("message");
    QTest::newRow("English") << QStringLiteral(
        "We will meet at the station at noon tomorrow for a change of plans.");
    // Read again as English, its last block would break elsewhere.
    QTest::newRow("German") << QStringLiteral("Wir treffen uns morgen früh am Pfarrplatz");
}

void TestLongMessage::lastBlocksRowChosenAgainKeepsTheReadersSplit() {
    // A message whose last block is mostly fill, read back; then another row
    // of that block chosen by hand and the first one again: the fill stands
    // apart where the reading first put it, the message's own end, in the
    // message's own language.
    QFETCH(QString, message);
    QVERIFY(decipher(encipher(message)));
    const QString clear = clearLetters();
    const QString fill = in<QLineEdit>("FillText")->text();
    QCOMPARE(clear, lettersIn(message));
    QVERIFY(!fill.isEmpty());

    const int last = reader()->blockCount() - 1;
    clickBlock(last);
    QCOMPARE(reader()->chosenBlock(), last);
    auto *rows = in<QListWidget>("Alternatives");
    for (int choice : {1, 0})
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                          rows->visualItemRect(rows->item(choice)).center());
    QCOMPARE(clearLetters(), clear);
    QCOMPARE(in<QLineEdit>("FillText")->text(), fill);
}

void TestLongMessage::senderToldWhereTheReceiverEndsTheMessage_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("note"); // what the status adds, or nothing
    QTest::newRow("ends in words")
        << QStringLiteral("We will meet at the station at noon tomorrow for a change of plans.") << QString();
    // Read alone, it would seem to end before QXZJV: a block of fill after
    // it ends it where it ends, and the sender need not hear of it.
    QTest::newRow("a whole block ending in letters that are no words")
        << QStringLiteral("Meet at noon by the old m QXZJV") << QString();
}

void TestLongMessage::senderToldWhereTheReceiverEndsTheMessage() {
    QFETCH(QString, message);
    QFETCH(QString, note);
    QVERIFY(!encipher(message).isEmpty());
    const QString status = in<QLabel>("Status")->text();
    if (note.isEmpty()) {
        QVERIFY2(!status.contains(QStringLiteral("receiver")), qPrintable(status));
        // And the receiver does read the message with its fill apart.
        QVERIFY(decipher(in<QPlainTextEdit>("CipherText")->toPlainText()));
        QCOMPARE(clearLetters(), lettersIn(message));
        // Saved, the clear text ends with the message's last letter and one
        // line break, whether or not a block of fill alone followed it.
        QTemporaryDir files;
        QVERIFY(files.isValid());
        recorder->savePath = files.filePath(QStringLiteral("clear.txt"));
        QTest::mouseClick(in<QPlainTextEdit>("ClearText")->viewport(), Qt::LeftButton);
        QTest::keyClick(in("ClearText"), Qt::Key_S, Qt::ControlModifier);
        QFile file(recorder->savePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        QVERIFY2(saved.endsWith(lettersIn(message).right(1).toUtf8() + '\n'), saved.constData());
    } else {
        QVERIFY2(status.contains(note), qPrintable(status));
    }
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
    QCOMPARE(reader()->blockCount(), 16);
    for (int block = 0; block < 16; ++block) {
        QVERIFY(reader()->blockSure(block));
        if (row > 0)
            QCOMPARE(reader()->shownRow(block), RowCount - row);
    }
    QVERIFY(marked(in<QPlainTextEdit>("ClearText")).isEmpty());
    QVERIFY(!in<QPushButton>("NextUnsure")->isEnabled());
    QTest::mouseClick(in<QPushButton>("CopyClear"), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), message);
}

void TestLongMessage::accentedLettersAreEncipheredAsTheWheelsCarryThem() {
    showTab(0);
    // Pasted as a German writer wrote it: 15 letters once folded, the fill
    // drawn as German goes on, and the receiver reads the row as German.
    const QString text = QStringLiteral("Grüße aus Köln");
    paste(in("MessageText"), text);
    QCOMPARE(in<QPlainTextEdit>("MessageText")->toPlainText(), text);
    QVERIFY(runTool("Encipher"));
    QVERIFY2(in<QLabel>("Status")->text().startsWith(QStringLiteral("15 letters enciphered")),
             qPrintable(in<QLabel>("Status")->text()));
    QVERIFY2(in<QLabel>("Status")->text().contains(QStringLiteral("as German would go on")),
             qPrintable(in<QLabel>("Status")->text()));
    const QString cipher = in<QPlainTextEdit>("CipherText")->toPlainText();
    QCOMPARE(withoutBlanks(cipher).size(), 24);

    QTest::mouseClick(in<QPushButton>("CopyCipher"), Qt::LeftButton);
    showTab(1);
    in("CipherInput")->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(in("CipherInput"), Qt::Key_V, Qt::ControlModifier);
    QVERIFY(runTool("Decipher"));
    QCOMPARE(clearLetters(), QStringLiteral("GRUESSEAUSKOELN"));
    QCOMPARE(in<QLineEdit>("FillText")->text().size(), 9);
    QVERIFY2(in<QLabel>("Status")->text().contains(QStringLiteral("read as German")),
             qPrintable(in<QLabel>("Status")->text()));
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
    QCOMPARE(reader()->chosenBlock(), block);
    const int presses = reader()->shownRow(block);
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
    const std::string english = sureBlock();
    const std::string noise = unsureBlock(kNoise);
    const auto cylinder = Cylinder::withDisplayRow(order(), noise);
    // A message of several blocks is read in the language its blocks before
    // the last read best in.
    const RowRanking ranking =
        rankRows(*cylinder, messageLanguage(order(), english, WheelSet::standard(), {}));
    QVERIFY(decipher(QString::fromStdString(english + noise)));
    QCOMPARE(reader()->blockCount(), 2);
    QVERIFY(reader()->blockSure(0));
    QVERIFY(!reader()->blockSure(1));
    QVERIFY(clearLetters().startsWith(QStringLiteral("DEARMARGARETTHANKYOUFORT")));
    // Only the unsure block is marked.
    auto *area = in<QPlainTextEdit>("ClearText");
    QCOMPARE(marked(area), QList<int>{reader()->blockPosition(1)});
    QVERIFY(in<QLabel>("Status")->text().contains(QStringLiteral("1 not sure")));

    auto *rows = in<QListWidget>("Alternatives");
    const int choice = 2; // the third best row
    if (byKeys) {
        QSignalSpy clicked(in<QPushButton>("NextUnsure"), &QPushButton::clicked);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        QVERIFY(clicked.count() || clicked.wait());
        QCOMPARE(reader()->chosenBlock(), 1);
        QCOMPARE(QApplication::focusWidget(), rows);
        QTest::keyClick(rows, Qt::Key_Down);
        QTest::keyClick(rows, Qt::Key_Down);
        QTest::keyClick(rows, Qt::Key_Return);
    } else {
        clickBlock(1);
        QCOMPARE(reader()->chosenBlock(), 1);
        QCOMPARE(rows->count(), RowCount);
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                          rows->visualItemRect(rows->item(choice)).center());
    }
    QVERIFY(in<QLabel>("BlockInfo")->text().contains(QStringLiteral("not sure")));
    QCOMPARE(rows->count(), RowCount);
    // The chosen row replaces the block's text; its fill goes aside.
    const QString chosen = QString::fromStdString(cylinder->row(ranking.rows[choice].row));
    QCOMPARE(reader()->shownRow(1), ranking.rows[choice].row);
    QCOMPARE(clearLetters().mid(24) + in<QLineEdit>("FillText")->text(), chosen);
    QVERIFY(clearLetters().startsWith(QStringLiteral("DEARMARGARETTHANKYOUFORT")));
    QVERIFY(rows->item(choice)->text().endsWith(QStringLiteral("shown")));
    // Still marked, now as a row chosen by hand.
    QCOMPARE(marked(area), QList<int>{reader()->blockPosition(1)});
}

void TestLongMessage::nextUnsureBlockFromTheCursor_data() {
    QTest::addColumn<QString>("blocks"); // S a sure block, U one the finder is not sure of
    QTest::addColumn<int>("cursor");     // the block clicked first; -1: none, right after Decipher
    QTest::addColumn<int>("expected");
    QTest::newRow("unsure first, right after Decipher") << "US" << -1 << 0;
    QTest::newRow("unsure first, cursor after it: round") << "US" << 1 << 0;
    QTest::newRow("the only unsure, cursor in it") << "US" << 0 << 0;
    QTest::newRow("unsure last, right after Decipher") << "SU" << -1 << 1;
    QTest::newRow("the next one after the cursor") << "USU" << 0 << 2;
    QTest::newRow("past the last, round to the first") << "USU" << 2 << 0;
    QTest::newRow("from a sure block between") << "USU" << 1 << 2;
}

void TestLongMessage::nextUnsureBlockFromTheCursor() {
    QFETCH(QString, blocks);
    QFETCH(int, cursor);
    QFETCH(int, expected);
    std::string cipher;
    int unsure = 0;
    for (QChar kind : blocks)
        cipher += kind == u'S' ? sureBlock() : unsureBlock(unsure++ == 0 ? kNoise : kNoise2);
    // Read as English: blocks of noise alone would name the message's
    // language by chance, and the English block read in another is unsure.
    tool->setLanguages(Language::English);
    QVERIFY(decipher(QString::fromStdString(cipher)));
    QVERIFY(in<QLabel>("Status")->text().contains(QStringLiteral("press F3")));
    if (cursor >= 0) {
        clickBlock(cursor);
        QCOMPARE(reader()->chosenBlock(), cursor);
    }
    auto *rows = in<QListWidget>("Alternatives");
    QSignalSpy clicked(in<QPushButton>("NextUnsure"), &QPushButton::clicked);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    QVERIFY(clicked.count() || clicked.wait());
    QCOMPARE(reader()->chosenBlock(), expected);
    QCOMPARE(rows->count(), RowCount);
    QCOMPARE(QApplication::focusWidget(), rows);
    QVERIFY(in<QLabel>("BlockInfo")
                ->text()
                .startsWith(QStringLiteral("Block %1 of %2 ").arg(expected + 1).arg(blocks.size())));
    // The cursor stands at the block's start.
    QCOMPARE(in<QPlainTextEdit>("ClearText")->textCursor().position(), reader()->blockPosition(expected));
    // The button does the same.
    QTest::mouseClick(in<QPushButton>("NextUnsure"), Qt::LeftButton);
    QVERIFY(!reader()->blockSure(reader()->chosenBlock()));
    QCOMPARE(rows->count(), RowCount);
}

void TestLongMessage::resultsReachAssistiveTechnology_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("says");
    QTest::newRow("encipher") << "encipher"
                              << "Status"
                              << "letters enciphered in 16 blocks";
    // How often a message of as many blocks was broken without its key.
    QTest::newRow("breakability") << "encipher"
                                  << "Breakability"
                                  << "A message of 16 blocks is broken without its key at least as often as";
    QTest::newRow("decipher") << "decipher"
                              << "Status"
                              << "; 1 not sure, marked";
    QTest::newRow("refusal") << "refusal"
                             << "Status"
                             << "23 cipher letters";
    QTest::newRow("block chosen") << "choose"
                                  << "BlockInfo"
                                  << "Block 2 of 2 shows row";
    QTest::newRow("row chosen") << "row"
                                << "Status"
                                << "Block 2 now shows row";
}

void TestLongMessage::resultsReachAssistiveTechnology() {
    QFETCH(QString, action);
    QFETCH(QString, label);
    QFETCH(QString, says);
    auto *shown = in<QLabel>(qPrintable(label));
    if (action == QLatin1String("encipher")) {
        QVERIFY(!encipher(kLetter).isEmpty());
    } else if (action == QLatin1String("refusal")) {
        QVERIFY(decipher(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVW")));
    } else {
        QVERIFY(decipher(QString::fromStdString(sureBlock() + unsureBlock(kNoise))));
        if (action != QLatin1String("decipher")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
            QTRY_COMPARE(reader()->chosenBlock(), 1);
        }
        if (action == QLatin1String("row")) {
            QTest::keyClick(in("Alternatives"), Qt::Key_Down);
            QTest::keyClick(in("Alternatives"), Qt::Key_Return);
        }
    }
    QVERIFY2(shown->text().contains(says), qPrintable(shown->text()));
    // The text itself is what is read out, not a fixed name over it (with
    // no fixed name, the label also announces each new text as a change of
    // its name; the offscreen platform has no bridge to watch that on).
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(shown);
    QVERIFY(face);
    QCOMPARE(face->text(QAccessible::Name), shown->text());
    QVERIFY(shown->accessibleName().isEmpty());
    QVERIFY(!face->text(QAccessible::Description).isEmpty());
}

void TestLongMessage::sizedFromItsContentsWithALargeFont() {
    tool->close();
    font_ = QApplication::font();
    QFont large = *font_;
    large.setPointSize(3 * std::max(large.pointSize(), 9));
    QApplication::setFont(large);
    QVERIFY(openTool());
    QVERIFY(decipher(QString::fromStdString(sureBlock() + unsureBlock(kNoise) + sureBlock())));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    auto *rows = in<QListWidget>("Alternatives");
    QTRY_COMPARE(rows->count(), RowCount);
    // Five rows of the chosen block at least: the best and a few runner-ups.
    const int row = rows->visualItemRect(rows->item(0)).height();
    QVERIFY(row > 0);
    QVERIFY2(rows->viewport()->height() >= 5 * row,
             qPrintable(QStringLiteral("%1 px for rows of %2 px").arg(rows->viewport()->height()).arg(row)));
    // A line of three blocks, unwrapped.
    auto *clear = in<QPlainTextEdit>("ClearText");
    QCOMPARE(clear->document()->firstBlock().layout()->lineCount(), 1);
}

void TestLongMessage::fitsTheScreenAndASmallWindow_data() {
    QTest::addColumn<int>("tab");
    QTest::newRow("encipher") << 0;
    QTest::newRow("decipher") << 1;
}

void TestLongMessage::fitsTheScreenAndASmallWindow() {
    QFETCH(int, tab);
    showTab(tab);
    // Opened: the whole window, frame and all, within the screen's room for
    // windows (what the panel leaves).
    const QRect room = tool->screen()->availableGeometry();
    QVERIFY2(room.contains(tool->frameGeometry()),
             qPrintable(QStringLiteral("%1x%2 at %3,%4 on a screen of %5x%6")
                            .arg(tool->frameGeometry().width())
                            .arg(tool->frameGeometry().height())
                            .arg(tool->frameGeometry().x())
                            .arg(tool->frameGeometry().y())
                            .arg(room.width())
                            .arg(room.height())));
    // Made as small as 640 x 600, or as small as it lets itself be made:
    // nothing lies over anything else, nothing is squeezed below the size
    // it needs to show itself whole.
    tool->resize(640, 600);
    QCOMPARE(tool->size(), QSize(640, 600));
    tool->resize(1, 1);
    QVERIFY(tool->width() <= 640 && tool->height() <= 600);
    for (const QSize size : {QSize(640, 600), tool->size()}) {
        tool->resize(size);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QList<QWidget *> shown;
        // The controls the window and the page lay out, each a box of its own.
        std::function<void(QLayout *)> collect = [&](QLayout *layout) {
            for (int i = 0; i < layout->count(); ++i) {
                QLayoutItem *item = layout->itemAt(i);
                if (item->layout())
                    collect(item->layout());
                else if (QWidget *widget = item->widget();
                         widget && widget->isVisible() && widget != in("Modes"))
                    shown << widget;
            }
        };
        collect(tool->layout());
        collect(in<QTabWidget>("Modes")->currentWidget()->layout());
        shown << in<QTabWidget>("Modes")->tabBar();
        for (QWidget *widget : std::as_const(shown)) {
            const QRect place(widget->mapTo(tool.data(), QPoint(0, 0)), widget->size());
            const QString name = widget->objectName().isEmpty()
                                     ? QString::fromLatin1(widget->metaObject()->className())
                                     : widget->objectName();
            QVERIFY2(tool->rect().contains(place), qPrintable(name + QStringLiteral(" runs off the window")));
            const QSize needed = widget->minimumSizeHint().expandedTo(widget->minimumSize());
            QVERIFY2(widget->width() >= needed.width() && widget->height() >= needed.height(),
                     qPrintable(QStringLiteral("%1 is %2x%3, needs %4x%5")
                                    .arg(name)
                                    .arg(widget->width())
                                    .arg(widget->height())
                                    .arg(needed.width())
                                    .arg(needed.height())));
            for (QWidget *other : std::as_const(shown)) {
                if (other == widget)
                    continue;
                const QRect otherPlace(other->mapTo(tool.data(), QPoint(0, 0)), other->size());
                QVERIFY2(!place.intersects(otherPlace),
                         qPrintable(name + QStringLiteral(" lies over ") + other->objectName()));
            }
        }
        // The wheel order shows whole.
        auto *order = in<QLineEdit>("WheelOrder");
        QVERIFY(order->fontMetrics().horizontalAdvance(order->text()) < order->width());
    }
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

void TestLongMessage::cancelStopsALongTextAndLeavesTheWindowUsable_data() {
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("Cancel button") << false;
    QTest::newRow("Escape") << true;
}

void TestLongMessage::cancelStopsALongTextAndLeavesTheWindowUsable() {
    QFETCH(bool, byEscape);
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
    // Neither page can start more work while this runs.
    QVERIFY(!in<QPushButton>("Decipher")->isEnabled());
    QVERIFY(!in<QPushButton>("Encipher")->isEnabled());
    if (byEscape)
        QTest::keyClick(in("CipherInput"), Qt::Key_Escape);
    else
        QTest::mouseClick(in<QPushButton>("Cancel"), Qt::LeftButton);
    QCOMPARE(in<QLabel>("Status")->text(), QStringLiteral("Cancelled."));
    // Escape stopped the work; the window stays.
    QVERIFY(tool && tool->isVisible());
    QVERIFY(stopped.wait(120000));
    // The thread stopped before its last block, and nothing of it shows.
    QCOMPARE(stopped.constFirst().constFirst().toBool(), false);
    // Whatever the thread posted before it stopped came first, and has been handled.
    QVERIFY(in<QPlainTextEdit>("ClearText")->toPlainText().isEmpty());
    QCOMPARE(in<QLabel>("Status")->text(), QStringLiteral("Cancelled."));
    QVERIFY(!in<QPushButton>("Cancel")->isEnabled());

    // Only the work stopped: the cipher text is still there to decipher.
    QCOMPARE(in<QPlainTextEdit>("CipherInput")->toPlainText(), QString::fromStdString(groupsOfFive(letters)));
    // The window goes on working.
    QVERIFY(decipher(withoutBlanks(encipher(kLetter))));
    QCOMPARE(clearLetters(), lettersIn(kLetter));
}

void TestLongMessage::closedByKeys_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QKeySequence>("key"); // none: the close box
    QTest::newRow("Ctrl+W in the message") << "MessageText" << QKeySequence(Qt::CTRL | Qt::Key_W);
    QTest::newRow("Ctrl+W in the rows list") << "Alternatives" << QKeySequence(Qt::CTRL | Qt::Key_W);
    QTest::newRow("Escape in the message") << "MessageText" << QKeySequence(Qt::Key_Escape);
    QTest::newRow("Escape in the cipher text") << "CipherInput" << QKeySequence(Qt::Key_Escape);
    QTest::newRow("Escape in the cipher row") << "RowChoice" << QKeySequence(Qt::Key_Escape);
    QTest::newRow("close box on the Decipher page") << "CipherInput" << QKeySequence();
}

// However the window is closed, it comes back from the menu as it was: its
// texts, what it made of them and the page it was on.
void TestLongMessage::closedByKeys() {
    QFETCH(QString, field);
    QFETCH(QKeySequence, key);
    const QString cipher = withoutBlanks(encipher(QStringLiteral("Meet me at the old mill tonight")));
    QVERIFY(!cipher.isEmpty());
    QVERIFY(decipher(cipher));
    const QString clear = in<QPlainTextEdit>("ClearText")->toPlainText();
    auto *widget = in(qPrintable(field));
    const int page = widget->isVisibleTo(in("EncipherPage")) ? 0 : 1;
    showTab(page);
    widget->setFocus(Qt::OtherFocusReason);
    if (key.isEmpty())
        tool->close();
    else
        QTest::keySequence(widget->window()->windowHandle(), key);
    QTRY_VERIFY(!tool || !tool->isVisible());
    // The main window goes on, and the program with it.
    QVERIFY(window->isVisible());
    QVERIFY(!app->isQuitting());

    const QPointer<LongMessageWindow> closed = tool;
    QVERIFY(openTool());
    QCOMPARE(tool.data(), closed.data());
    QCOMPARE(in<QTabWidget>("Modes")->currentIndex(), page);
    QCOMPARE(in<QPlainTextEdit>("MessageText")->toPlainText(),
             QStringLiteral("Meet me at the old mill tonight"));
    QCOMPARE(withoutBlanks(in<QPlainTextEdit>("CipherText")->toPlainText()), cipher);
    QCOMPARE(in<QPlainTextEdit>("CipherInput")->toPlainText(), cipher);
    QCOMPARE(in<QPlainTextEdit>("ClearText")->toPlainText(), clear);
    QVERIFY(in<QPushButton>("CopyClear")->isEnabled());
}

void TestLongMessage::cipherMarkedOnceItNoLongerFitsTheMessage_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("marked");
    QTest::newRow("a word added") << "word" << true;
    QTest::newRow("a word added, then taken out") << "undone" << false;
    QTest::newRow("only a comma added") << "comma" << false;
    QTest::newRow("wheel order changed") << "order" << true;
    QTest::newRow("wheel set changed") << "set" << true;
    QTest::newRow("wheel set changed and back") << "set and back" << false;
}

// A cipher text that no longer belongs to the message and wheels in the
// window is greyed and cannot be copied, so that it is not sent for them.
void TestLongMessage::cipherMarkedOnceItNoLongerFitsTheMessage() {
    QFETCH(QString, change);
    QFETCH(bool, marked);
    const QString cipher = encipher(QStringLiteral("Meet me at the old mill tonight"));
    QVERIFY(!cipher.isEmpty());
    auto *field = in<QPlainTextEdit>("CipherText");
    auto *copy = in<QPushButton>("CopyCipher");
    QVERIFY(field->isEnabled());
    QVERIFY(copy->isEnabled());
    auto *message = in<QPlainTextEdit>("MessageText");
    message->setFocus(Qt::OtherFocusReason);
    message->moveCursor(QTextCursor::End);
    if (change == QLatin1String("word") || change == QLatin1String("undone")) {
        QTest::keyClicks(message, QStringLiteral(" sharp"));
        if (change == QLatin1String("undone")) {
            for (int i = 0; i < 6; ++i)
                QTest::keyClick(message, Qt::Key_Backspace);
            QCOMPARE(message->toPlainText(), QStringLiteral("Meet me at the old mill tonight"));
        }
    } else if (change == QLatin1String("comma")) {
        QTest::keyClicks(message, QStringLiteral(","));
    } else if (change == QLatin1String("order")) {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window->MyNote(), Qt::Key_PageDown, Qt::AltModifier);
        QTest::keyClick(window->MyNote(), Qt::Key_Down, Qt::AltModifier);
        QVERIFY(in<QLineEdit>("WheelOrder")->text() != kOrder);
    } else {
        WheelSetSeed seed{};
        seed.fill(3);
        QVERIFY(App::changeWheelSet(wheelSetFromSeed(seed), QStringLiteral("own.txt")));
        if (change == QLatin1String("set and back"))
            QVERIFY(App::changeWheelSet(WheelSet::standard(), QStringLiteral("standard")));
    }
    QCOMPARE(field->isEnabled(), !marked);
    QCOMPARE(copy->isEnabled(), !marked);
    QCOMPARE(field->toPlainText(), cipher); // marked, not thrown away
    if (marked)
        QVERIFY2(in<QLabel>("Status")->text().contains(QStringLiteral("Encipher again")),
                 qPrintable(in<QLabel>("Status")->text()));
    QVERIFY(App::changeWheelSet(WheelSet::standard(), QStringLiteral("standard")));
    // Enciphered again, the new cipher text is the message's.
    if (change != QLatin1String("order")) {
        QVERIFY(runTool("Encipher"));
        QVERIFY(field->isEnabled());
        QVERIFY(copy->isEnabled());
    }
}

// A clear text shown follows Tools > Language at once: read again in the
// language chosen, the rows the user chose for its blocks still chosen.
void TestLongMessage::clearTextFollowsTheLanguageChosen() {
    QCOMPARE(App::languages(), LanguageChoice());
    const QString cipher = withoutBlanks(encipher(QStringLiteral("Grüße aus Köln")));
    QVERIFY(decipher(cipher));
    auto *status = in<QLabel>("Status");
    QVERIFY2(status->text().contains(QStringLiteral("read as German")), qPrintable(status->text()));
    // The user shows another row of the block.
    clickBlock(0);
    auto *rows = in<QListWidget>("Alternatives");
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(rows->item(3)).center());
    const int chosen = reader()->shownRow(0);
    QVERIFY(chosen != reader()->reading()->result.blocks[0].ranking.rows[0].row);

    QSignalSpy read(tool.data(), &LongMessageWindow::finished);
    App::setLanguages(Language::French);
    QVERIFY(read.wait(60000));
    QVERIFY2(status->text().contains(QStringLiteral("read as French")), qPrintable(status->text()));
    QVERIFY(!status->text().contains(QStringLiteral("German")));
    QCOMPARE(reader()->reading()->languages, LanguageChoice(Language::French));
    QCOMPARE(reader()->shownRow(0), chosen);
    QCOMPARE(in<QPlainTextEdit>("CipherInput")->toPlainText(), cipher);

    App::setLanguages({});
    QVERIFY(read.wait(60000));
    QVERIFY2(status->text().contains(QStringLiteral("read as German")), qPrintable(status->text()));
    QCOMPARE(reader()->shownRow(0), chosen);
}

void TestLongMessage::failedReadingNamesTheLanguagesTried_data() {
    QTest::addColumn<QString>("language"); // Tools > Language: a code or "auto"
    QTest::addColumn<int>("blocks");
    QTest::addColumn<QString>("said");
    QTest::newRow("German chosen") << "de" << 2
                                   << "no row that reads as German, the language chosen in Tools > Language";
    QTest::newRow("every language, several blocks")
        << "auto" << 2 << "the language the first blocks read best in of English, German, French";
    QTest::newRow("every language, one block")
        << "auto" << 1 << "The block has no row that reads as English, German, French, Spanish or Italian";
}

// Blocks no row of which reads: the status names the languages read in, as
// the choice is remembered across starts and easily forgotten.
void TestLongMessage::failedReadingNamesTheLanguagesTried() {
    QFETCH(QString, language);
    QFETCH(int, blocks);
    QFETCH(QString, said);
    LanguageChoice choice;
    QVERIFY(readLanguageChoice(language.toStdString(), choice));
    App::setLanguages(choice);
    const std::string noise = blocks == 1 ? unsureBlock(kNoise) : sureBlock() + unsureBlock(kNoise);
    QVERIFY(decipher(QString::fromStdString(noise)));
    QVERIFY2(in<QLabel>("Status")->text().contains(said), qPrintable(in<QLabel>("Status")->text()));
    QVERIFY2(in<QLabel>("Status")->text().endsWith(QStringLiteral("is the wheel order the sender's?")),
             qPrintable(in<QLabel>("Status")->text()));
}

// The set the window works with is named, and follows the machine's.
void TestLongMessage::wheelSetInUseIsNamed() {
    auto *shown = in<QLabel>("WheelSetInUse");
    QCOMPARE(shown->text(), QStringLiteral("Wheel set: standard, fingerprint 89c4 2551 d1cc ca66"));
    WheelSetSeed seed{};
    seed.fill(5);
    const WheelSet own = wheelSetFromSeed(seed);
    tool->close();
    QVERIFY(App::changeWheelSet(own, QStringLiteral("club.txt")));
    QVERIFY(openTool());
    QCOMPARE(shown->text(), QStringLiteral("Wheel set: club.txt, fingerprint ") +
                                QString::fromStdString(wheelSetFingerprint(own)));
    QVERIFY(App::changeWheelSet(WheelSet::standard(), QStringLiteral("standard")));
    QCOMPARE(shown->text(), QStringLiteral("Wheel set: standard, fingerprint 89c4 2551 d1cc ca66"));
}

void TestLongMessage::quitAsksWhileTheWindowHoldsText_data() {
    QTest::addColumn<QString>("held");    // which text the window holds, if any
    QTest::addColumn<bool>("toolClosed"); // the long message window closed first (Ctrl+W)
    QTest::addColumn<bool>("byClosing");  // closing the main window, else Ctrl+Q
    QTest::addColumn<bool>("discard");    // the answer to the question
    QTest::newRow("nothing, Ctrl+Q") << "" << false << false << false;
    QTest::newRow("nothing, main window closed") << "" << false << true << false;
    QTest::newRow("nothing, closed, Ctrl+Q") << "" << true << false << false;
    QTest::newRow("typed, Ctrl+Q, Cancel") << "typed" << false << false << false;
    QTest::newRow("typed, Ctrl+Q, Discard") << "typed" << false << false << true;
    QTest::newRow("typed, main window closed, Cancel") << "typed" << false << true << false;
    QTest::newRow("typed, main window closed, Discard") << "typed" << false << true << true;
    QTest::newRow("typed, closed, Ctrl+Q, Cancel") << "typed" << true << false << false;
    QTest::newRow("typed, closed, main window closed, Discard") << "typed" << true << true << true;
    QTest::newRow("pasted cipher, Ctrl+Q, Cancel") << "pasted" << false << false << false;
    QTest::newRow("produced only, main window closed, Cancel") << "produced" << false << true << false;
    QTest::newRow("produced only, Ctrl+Q, Discard") << "produced" << false << false << true;
}

void TestLongMessage::quitAsksWhileTheWindowHoldsText() {
    QFETCH(QString, held);
    QFETCH(bool, toolClosed);
    QFETCH(bool, byClosing);
    QFETCH(bool, discard);
    if (held == QLatin1String("typed")) {
        QTest::keyClicks(in("MessageText"), QStringLiteral("meet at noon"));
    } else if (held == QLatin1String("pasted")) {
        showTab(1);
        paste(in("CipherInput"), QStringLiteral("ABCDE FGHIJ"));
    } else if (held == QLatin1String("produced")) {
        QVERIFY(!encipher(kLetter).isEmpty());
        // The message goes; the cipher text made from it stays.
        auto *message = in<QPlainTextEdit>("MessageText");
        message->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(message, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(message, Qt::Key_Delete);
        QVERIFY(message->toPlainText().isEmpty());
    }
    if (toolClosed) {
        QTest::keyClick(tool, Qt::Key_W, Qt::ControlModifier);
        QTRY_VERIFY(!tool->isVisible());
    }
    recorder->discardAnswer = discard;
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    if (byClosing)
        window->close();
    else
        QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);

    const bool asked = !held.isEmpty();
    QCOMPARE(recorder->discardQuestions.size(), asked ? 1 : 0);
    if (asked)
        QVERIFY(recorder->discardQuestions.constFirst().contains(QStringLiteral("Discard")));
    const bool quits = !asked || discard;
    QCOMPARE(app->isQuitting(), quits);
    QCOMPARE(window && window->isVisible(), !quits);
    // Asked about, the texts show; kept, they stay in view.
    QCOMPARE(tool && tool->isVisible(), !quits && (asked || !toolClosed));
    if (!quits) {
        // Kept: the texts are all still there, and a later quit asks again.
        QVERIFY(tool->holdsWork());
        recorder->discardAnswer = true;
        QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(recorder->discardQuestions.size(), 2);
        QVERIFY(app->isQuitting());
    }
}

void TestLongMessage::textsOpenedAndSavedAsFiles() {
    QTemporaryDir files;
    QVERIFY(files.isValid());
    // A message with letters outside ASCII and a line break at its end.
    const QByteArray message = QStringLiteral("Grüße an Zoë: the ferry leaves at nine.\n").toUtf8() +
                               kLetter.toUtf8() + QByteArrayLiteral("\n");
    const QString messagePath = files.filePath(QStringLiteral("letter.txt"));
    {
        QFile file(messagePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(message);
    }
    recorder->openPath = messagePath;
    QTest::keyClick(in("MessageText"), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(in<QPlainTextEdit>("MessageText")->toPlainText().toUtf8(), message);
    // No folder used yet in this run (those of earlier tests are gone): home.
    QCOMPARE(recorder->fileStarts.constLast(), QDir::homePath());
    QVERIFY(in<QLabel>("Status")->text().contains(QStringLiteral("letter.txt")));
    QVERIFY(runTool("Encipher"));
    const QString cipher = in<QPlainTextEdit>("CipherText")->toPlainText();

    // Every chooser from now on starts in the folder a file was last opened
    // from or saved to, the suggested name in it.
    auto startedIn = [this] { return QFileInfo(recorder->fileStarts.constLast()).absolutePath(); };
    auto saveFrom = [this, &files, &startedIn](const char *field, const QString &name) {
        recorder->savePath = files.filePath(name);
        QTest::mouseClick(in<QPlainTextEdit>(field)->viewport(), Qt::LeftButton);
        QTest::keyClick(in(field), Qt::Key_S, Qt::ControlModifier);
        // (Every file so far is in one folder; the user goes elsewhere from there.)
        if (startedIn() != files.path())
            return QByteArray("<chooser started in ") + startedIn().toUtf8() + '>';
        QFile file(recorder->savePath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<not saved>");
    };
    // The message exactly as opened; the cipher text in its groups of five.
    QCOMPARE(saveFrom("MessageText", QStringLiteral("again.txt")), message);
    QCOMPARE(saveFrom("CipherText", QStringLiteral("cipher.txt")), (cipher + u'\n').toUtf8());
    QVERIFY(in<QLabel>("Status")->text().contains(QStringLiteral("cipher.txt")));
    QVERIFY(recorder->fileDialogs.constLast().startsWith(QStringLiteral("Save Cipher Text As")));
    QCOMPARE(QFileInfo(recorder->fileStarts.constLast()).fileName(), QStringLiteral("cipher.txt"));

    // The cipher file opened on the Decipher page, deciphered, the clear text saved.
    showTab(1);
    recorder->openPath = files.filePath(QStringLiteral("cipher.txt"));
    QTest::mouseClick(in<QPushButton>("OpenFile"), Qt::LeftButton);
    QCOMPARE(recorder->fileStarts.constLast(), files.path());
    QCOMPARE(in<QPlainTextEdit>("CipherInput")->toPlainText(), cipher + u'\n');
    QVERIFY(runTool("Decipher"));
    // (Where the fill begins is the row finder's matter, tested above.)
    QVERIFY((clearLetters() + in<QLineEdit>("FillText")->text())
                .startsWith(lettersIn(QString::fromUtf8(message))));
    QCOMPARE(saveFrom("ClearText", QStringLiteral("clear.txt")),
             (in<QPlainTextEdit>("ClearText")->toPlainText() + u'\n').toUtf8());
    // Saved over an existing file: the new text replaces it whole.
    QCOMPARE(saveFrom("CipherInput", QStringLiteral("again.txt")), (cipher + u'\n').toUtf8());

    // Saved into another folder: the next chooser starts there.
    QVERIFY(QDir(files.path()).mkdir(QStringLiteral("sent")));
    QCOMPARE(saveFrom("CipherInput", QStringLiteral("sent/cipher.txt")), (cipher + u'\n').toUtf8());
    // A cancelled chooser changes nothing, nor the folder the next one starts in.
    recorder->openPath.clear();
    QTest::keyClick(in("CipherInput"), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(recorder->fileStarts.constLast(), files.filePath(QStringLiteral("sent")));
    QCOMPARE(in<QPlainTextEdit>("CipherInput")->toPlainText(), cipher + u'\n');
    QTest::keyClick(in("CipherInput"), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(recorder->fileStarts.constLast(), files.filePath(QStringLiteral("sent")));
    QVERIFY(recorder->messages.isEmpty());
}

void TestLongMessage::unfitFileRefused_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::newRow("one byte over 16 MiB") << QByteArray(16 * 1024 * 1024 + 1, 'a') << "larger than 16 MiB";
    QTest::newRow("a NUL byte") << QByteArray("dear\0friend", 11)
                                << "not a text file: it holds NUL characters";
    // Not UTF-8 either, yet its NULs are what makes it no text.
    QTest::newRow("UTF-16") << QByteArray("\xff\xfeh\0\xe9\0", 6)
                            << "not a text file: it holds NUL characters";
    QTest::newRow("no such file") << QByteArray() << "cannot be opened";
}

void TestLongMessage::unfitFileRefused() {
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    QTemporaryDir files;
    QVERIFY(files.isValid());
    const QString path = files.filePath(QStringLiteral("unfit.bin"));
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QTest::keyClicks(in("MessageText"), QStringLiteral("kept"));
    recorder->openPath = path;
    QTest::mouseClick(in<QPushButton>("OpenFile"), Qt::LeftButton);
    QCOMPARE(recorder->messages.size(), 1);
    QVERIFY2(recorder->messages.constFirst().contains(reason), qPrintable(recorder->messages.constFirst()));
    QCOMPARE(in<QPlainTextEdit>("MessageText")->toPlainText(), QStringLiteral("kept"));
}

void TestLongMessage::fileNotUtf8IsReadAsWindows1252_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("windows1252");
    QTest::newRow("UTF-8") << QStringLiteral("Grüße aus Köln\n").toUtf8()
                           << QStringLiteral("Grüße aus Köln\n") << false;
    QTest::newRow("Latin-1") << QByteArray("Gr\xfc\xdf"
                                           "e aus K\xf6ln\n")
                             << QStringLiteral("Grüße aus Köln\n") << true;
    QTest::newRow("Windows-1252") << QByteArray("\x84"
                                                "caf\xe9\x93 \x96 \x8c"
                                                "uvre\n")
                                  << QStringLiteral("„café“ – Œuvre\n") << true;
}

void TestLongMessage::fileNotUtf8IsReadAsWindows1252() {
    QFETCH(QByteArray, content);
    QFETCH(QString, text);
    QFETCH(bool, windows1252);
    QTemporaryDir files;
    QVERIFY(files.isValid());
    const QString path = files.filePath(QStringLiteral("brief.txt"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    recorder->openPath = path;
    QTest::mouseClick(in<QPushButton>("OpenFile"), Qt::LeftButton);
    QVERIFY2(recorder->messages.isEmpty(), qPrintable(recorder->messages.join(u'\n')));
    QCOMPARE(in<QPlainTextEdit>("MessageText")->toPlainText(), text);
    // Said once, where the result of opening is said.
    const QString status = in<QLabel>("Status")->text();
    QVERIFY2(status.startsWith(QStringLiteral("Opened ") + QDir::toNativeSeparators(path)),
             qPrintable(status));
    QCOMPARE(status.count(QStringLiteral("Windows-1252")), windows1252 ? 1 : 0);
    if (windows1252)
        QVERIFY2(
            status.endsWith(QStringLiteral("It is not UTF-8 text: it was read as Windows-1252 (Latin-1).")),
            qPrintable(status));
}

void TestLongMessage::failedSaveSaysSoAndLeavesNothing() {
    QTemporaryDir files;
    QVERIFY(files.isValid());
    QTest::keyClicks(in("MessageText"), QStringLiteral("meet at noon"));
    // A folder cannot be written over, nor a file in a folder that is not there.
    for (const QString &path : {files.path(), files.filePath(QStringLiteral("missing/message.txt"))}) {
        recorder->messages.clear();
        recorder->savePath = path;
        QTest::keyClick(in("MessageText"), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(recorder->messages.size(), 1);
        QVERIFY2(recorder->messages.constFirst().contains(QStringLiteral("cannot be saved")),
                 qPrintable(recorder->messages.constFirst()));
        QVERIFY(!in<QLabel>("Status")->text().startsWith(QStringLiteral("Saved")));
    }
    QCOMPARE(QDir(files.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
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

    // Enciphered by torvane-cli, deciphered here: a message of whole blocks
    // at a fixed row, so that torvane-cli draws nothing at random.
    const test::CommandRun encrypted = cli({QStringLiteral("encrypt"), QStringLiteral("--order"), sequence,
                                            QStringLiteral("--row"), QStringLiteral("7")},
                                           kWholeBlocks.toLatin1());
    QCOMPARE(encrypted.status, 0);
    QVERIFY(decipher(encrypted.out));
    QCOMPARE(clearLetters(), lettersIn(kWholeBlocks));
    QVERIFY(in<QLineEdit>("FillText")->text().isEmpty());
    for (int block = 0; block < 16; ++block)
        QCOMPARE(reader()->shownRow(block), RowCount - 7);
}

TORVANE_TEST_MAIN(TestLongMessage)
#include "test_longmessage.moc"
