/*
 * Tests the help window and the printing of its text through Qt Test, with SlowDialogPlatform
 * recording dialogs, messages and the PDF, and with the print clock pinned. The window tests check
 * the fixed layout, the read-only text and copying it, the single instance, the hidden button that
 * reports the selection, and focus going back to the main window's note field on close. The print
 * tests dispatch FilePrintHelp from either window or call PrintHelpText directly. Each PDF page is
 * then split into body and foot by position, and the words and their places are compared with a
 * body block at 36, 36, 492 by 672 points in the printable area and a foot line at 720.
 */
#include "pdftext.h"
#include "print/helpprinter.h"
#include "tests/support/recordingplatform.h"
#include "tests/support/sandbox.h"
#include "ui/app.h"
#include "ui/info/help.h"
#include "ui/menus/menudispatch.h"
#include "ui/info/printcommands.h"
#include "ui/main/window1.h"

#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

using namespace torvane;
using torvane::test::PdfText;
using torvane::test::PdfWord;

namespace {

// Half a point either way, for every position compared against the PDF's word boxes.
constexpr double Tolerance = 0.5;
// An afternoon, so a 24-hour clock or a lost AM/PM shows.
const QDateTime CommandStarts(QDate(2026, 3, 7), QTime(13, 5));

// The print dialog as a user meets it: time passes while it is open.
class SlowDialogPlatform : public test::RecordingPlatform {
  public:
    // Moves the clock on by 3 hours 17 minutes while the dialog is open, so a stamp taken after
    // the dialog would read 4:22 PM instead of 1:05 PM.
    std::unique_ptr<QPrinter> choosePrinter() override {
        HelpPrinting::setClock([] { return CommandStarts.addSecs(3 * 3600 + 17 * 60); });
        return RecordingPlatform::choosePrinter();
    }
};

// The main window as the program opens it, with the keyboard in another of
// its fields to begin with; closed again at the end.
class OpenMainWindow {
  public:
    OpenMainWindow() : window(Window1::instance()) {}
    // The QPointer is null once the window is destroyed, so the destructor closes only a window
    // that still exists.
    ~OpenMainWindow() {
        if (window)
            window->close();
    }
    bool active() {
        if (!QTest::qWaitForWindowActive(window))
            return false;
        // Puts the keyboard in CylinderSequence, so a note field that later has focus proves that
        // something moved focus back; fails if the note kept focus.
        window->CylinderSequence()->setFocus();
        return !note()->hasFocus();
    }
    QLineEdit *note() const { return window->MyNote(); }

    QPointer<Window1> window;
};

QPointF printableOrigin() {
    return test::printableOrigin(QPageSize(QPageSize::A4));
}

QStringList wordsOf(const QString &text) {
    // Splits on runs of whitespace and drops empty pieces, so the help text's double spaces and
    // line breaks compare equal to pdftotext's single words.
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// What a page holds: its body words (above the foot line) and its foot.
struct PrintedPage {
    QList<PdfWord> body;
    QList<PdfWord> foot;
};

PrintedPage splitPage(const PdfText &pdf, int page) {
    PrintedPage split;
    // The body block's bottom, 36 points down plus 672 high from the printable origin: 708 with a
    // zero origin. Words whose top is there or lower form the foot.
    const double footTop = printableOrigin().y() + 36 + 672;
    for (const PdfWord &word : pdf.wordsOnPage(page))
        (word.yMin >= footTop ? split.foot : split.body) << word;
    return split;
}

QString joined(const QList<PdfWord> &words) {
    QStringList texts;
    for (const PdfWord &word : words)
        texts << word.text;
    return texts.join(u' ');
}

} // namespace

class TestHelp : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void windowShowsTheHelpText();
    void oneHelpWindowAtATime();
    void hiddenButtonReportsTheSelection_data();
    void hiddenButtonReportsTheSelection();
    void closingFocusesTheMessageField();
    void printHelp_data();
    void printHelp();
    void longTextPrintsNumberedPages();
    void cancelStillClosesTheHelpWindow_data();
    void cancelStillClosesTheHelpWindow();

  private:
    PdfText readPdf() const;
    void checkFoot(const PrintedPage &page, int number) const;

    std::unique_ptr<SlowDialogPlatform> platform_;
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<App> app_;
    // The default locale as it was before init, put back in cleanup.
    QLocale locale_;
};

void TestHelp::init() {
    // The stamp is in the user's formats: fix them to United States English.
    locale_ = QLocale();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Every stamp reads CommandStarts until SlowDialogPlatform moves the clock on.
    HelpPrinting::setClock([] { return CommandStarts; });
    platform_ = std::make_unique<SlowDialogPlatform>();
    dir_ = std::make_unique<QTemporaryDir>();
    platform_->pdfPath = dir_->filePath(QStringLiteral("help.pdf"));
    // The application's own menu handlers, File > Print Help among them.
    app_ = std::make_unique<App>([](int) {});
}

void TestHelp::cleanup() {
    app_.reset();
    // The clock hook is cleared and the locale restored, so that later tests start from the
    // defaults.
    HelpPrinting::setClock(nullptr);
    QLocale::setDefault(locale_);
    platform_.reset();
    dir_.reset();
    TORVANE_VERIFY_NO_WINDOWS();
}

PdfText TestHelp::readPdf() const {
    PdfText pdf = PdfText::read(platform_->pdfPath);
    // Only warns; callers check error themselves.
    if (!pdf.error.isEmpty())
        qWarning("%s", qPrintable(pdf.error));
    return pdf;
}

void TestHelp::checkFoot(const PrintedPage &page, int number) const {
    const QFont arial = test::printFont(QStringLiteral("Arial"), 10, false);
    const QPointF origin = printableOrigin();
    // The foot reads "page", then the number, then the stamp's words.
    QVERIFY(page.foot.size() >= 3);
    QCOMPARE(page.foot[0].text, QStringLiteral("page"));
    QCOMPARE(page.foot[1].text, QString::number(number));
    // Subtracting the printable origin from the baseline gives the position in the printable area,
    // where "page" stands at (40, 720) and the stamp at (100, 720).
    const QPointF pageAt = page.foot[0].baseline(arial) - origin;
    QVERIFY2(qAbs(pageAt.x() - 40) < Tolerance && qAbs(pageAt.y() - 720) < Tolerance,
             qPrintable(QStringLiteral("page number at (%1, %2)").arg(pageAt.x()).arg(pageAt.y())));
    const QPointF stampAt = page.foot[2].baseline(arial) - origin;
    QVERIFY2(qAbs(stampAt.x() - 100) < Tolerance && qAbs(stampAt.y() - 720) < Tolerance,
             qPrintable(QStringLiteral("stamp at (%1, %2)").arg(stampAt.x()).arg(stampAt.y())));
    // The moment the command started, not when the dialog was confirmed.
    QCOMPARE(joined(page.foot.mid(2)), QStringLiteral("1:05 PM, 3/7/26"));
}

void TestHelp::windowShowsTheHelpText() {
    Help *help = Help::instance();
    QCOMPARE(help->windowTitle(), QStringLiteral("Torvane Info"));
    QCOMPARE(help->centralWidget()->size(), QSize(486, 318));
    QCOMPARE(help->menuBar()->objectName(), QStringLiteral("MenuBar2"));
    QVERIFY(help->menuBar()->findChild<QAction *>(QStringLiteral("FilePrintHelp")));
    QVERIFY(help->minimumSize() == help->maximumSize());

    auto *area = help->findChild<QTextEdit *>(QStringLiteral("TextArea1"));
    QVERIFY(area);
    QCOMPARE(area->geometry(), QRect(20, 19, 446, 279));
    const QString text = area->toPlainText();
    QCOMPARE(text, Help::helpText());
    // Four paragraphs, one empty line between them, none inside one.
    const QStringList paragraphs = text.split(QStringLiteral("\n\n"));
    QCOMPARE(paragraphs.size(), 4);
    for (const QString &paragraph : paragraphs)
        QVERIFY(!paragraph.isEmpty() && !paragraph.contains(u'\n') && paragraph.trimmed() == paragraph);
    QVERIFY(paragraphs[0].startsWith(QStringLiteral("Orvandel developed a cypher system")));
    // Double spaces inside a paragraph are kept as written, not collapsed.
    QVERIFY(paragraphs[0].contains(QStringLiteral("any order.  Each wheel")));
    QVERIFY(paragraphs[0].contains(QStringLiteral("English alphabet  written")));
    QCOMPARE(paragraphs[3],
             QStringLiteral(
                 "Torvane is a 24 wheel computer implementation of this idea with additional features."));

    // Read-only, but what the user copies is the text exactly.
    help->activateWindow();
    area->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(help));
    // Typing into the area leaves the text unchanged, which shows that it is read-only.
    QTest::keyClicks(area, QStringLiteral("xyz"));
    QCOMPARE(area->toPlainText(), text);
    // Select All and Copy go through the menu dispatcher, with the help window as the front
    // window.
    QVERIFY(MenuDispatch::dispatch(QStringLiteral("EditSelectAll"), help));
    QVERIFY(MenuDispatch::dispatch(QStringLiteral("EditCopy"), help));
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    help->close();
}

void TestHelp::oneHelpWindowAtATime() {
    Help *first = Help::instance();
    QCOMPARE(Help::instance(), first);
    QCOMPARE(Help::existing(), first);
    first->close();
    QVERIFY(!Help::existing());
    Help *second = Help::instance();
    QVERIFY(second && second != first);
    second->close();
}

void TestHelp::hiddenButtonReportsTheSelection_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("message");
    QTest::newRow("insertion point at the start") << 0 << 0 << QStringLiteral("Start: 0 Length: 0");
    QTest::newRow("a word selected") << 9 << 9 << QStringLiteral("Start: 9 Length: 9");
    const auto all = static_cast<int>(Help::helpText().size());
    QTest::newRow("all selected") << 0 << all << QStringLiteral("Start: 0 Length: %1").arg(all);
}

void TestHelp::hiddenButtonReportsTheSelection() {
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, message);
    Help *help = Help::instance();
    QVERIFY(QTest::qWaitForWindowActive(help));
    auto *area = help->findChild<QTextEdit *>(QStringLiteral("TextArea1"));
    auto *button = help->findChild<QPushButton *>(QStringLiteral("PushButton1"));
    QVERIFY(area && button);
    // Out of sight, right of the content's edge.
    QVERIFY(button->geometry().left() >= help->centralWidget()->width());
    QTextCursor cursor = area->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    area->setTextCursor(cursor);
    // Reached only from the keyboard: Tab from the text, then Space.
    area->setFocus();
    // Tab must move focus, not insert a tab character into the text.
    QTest::keyClick(area, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), button);
    QTest::keyClick(button, Qt::Key_Space);
    // One message per press, naming the selection's start and length.
    QCOMPARE(platform_->messages, QStringList{message});
    help->close();
}

void TestHelp::closingFocusesTheMessageField() {
    OpenMainWindow main;
    QVERIFY(main.active());
    Help *help = Help::instance();
    help->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(help));
    QVERIFY(!main.note()->hasFocus());
    help->close();
    // QTRY_VERIFY polls, because focus moves only once the close has been processed.
    QTRY_VERIFY(main.note()->hasFocus());
}

void TestHelp::printHelp_data() {
    QTest::addColumn<bool>("fromHelpWindow"); // else from the main window, help closed
    QTest::newRow("help window's Print Help") << true;
    QTest::newRow("main window's Print Help") << false;
}

void TestHelp::printHelp() {
    QFETCH(bool, fromHelpWindow);
    OpenMainWindow main;
    QVERIFY(main.active());
    // The dispatcher gets the window whose menu the user would use: the help window, opened here,
    // or the main window with help closed.
    QWidget *front = fromHelpWindow ? static_cast<QWidget *>(Help::instance()) : main.window.data();
    QVERIFY(MenuDispatch::dispatch(QStringLiteral("FilePrintHelp"), front));

    QCOMPARE(platform_->printDialogs, 1);
    // Either way, help ends up closed and focus returns to the note field.
    QTRY_VERIFY(!Help::existing());
    QTRY_VERIFY(main.note()->hasFocus());

    const PdfText pdf = readPdf();
    QVERIFY(pdf.error.isEmpty());
    QCOMPARE(pdf.pages.size(), 1);
    const PrintedPage page = splitPage(pdf, 1);
    // The whole body, word for word, as printed.
    QCOMPARE(joined(page.body), wordsOf(Help::helpText()).join(u' '));
    checkFoot(page, 1);

    // The body's block: from (36, 36), 492 points wide, 672 high.
    const QPointF origin = printableOrigin();
    // The first word's top-left sits at 36, 36 from the printable origin, and no word runs past
    // the block's right edge at 36 + 492.
    QVERIFY(qAbs(page.body.first().xMin - origin.x() - 36) < Tolerance);
    QVERIFY(qAbs(page.body.first().yMin - origin.y() - 36) < Tolerance);
    for (const PdfWord &word : page.body)
        QVERIFY(word.xMax <= origin.x() + 36 + 492 + Tolerance);
}

void TestHelp::longTextPrintsNumberedPages() {
    // A text far longer than the help text: 100 one-line paragraphs.
    QStringList lines;
    for (int n = 1; n <= 100; ++n)
        lines << QStringLiteral("Line %1 of the long test document").arg(n);
    auto printText = [this](const QStringList &text) {
        // Removed first, so a print that fails cannot leave the previous PDF to be read.
        QFile::remove(platform_->pdfPath);
        Help::instance()->textArea()->setPlainText(text.join(u'\n'));
        // Prints the area's current text and closes the help window, as the check after the loop
        // confirms.
        PrintHelpText();
        return readPdf();
    };

    const PdfText pdf = printText(lines);
    QVERIFY(pdf.error.isEmpty());
    QCOMPARE(pdf.pages.size(), 3);
    QStringList body;
    const double blockBottom = printableOrigin().y() + 36 + 672;
    for (int n = 1; n <= 3; ++n) {
        const PrintedPage page = splitPage(pdf, n);
        QVERIFY(!page.body.isEmpty());
        for (const PdfWord &word : page.body)
            QVERIFY(word.yMax <= blockBottom + Tolerance);
        body << joined(page.body);
        checkFoot(page, n);
    }
    // The bodies of all pages together give every line once, in order.
    QCOMPARE(body.join(u' '), lines.join(u' '));
    QVERIFY(!Help::existing());

    // Exactly two blocks' worth of lines: two pages, no empty third one.
    const int perPage = static_cast<int>(splitPage(pdf, 1).body.size()) / 7;
    const PdfText exact = printText(lines.mid(0, 2 * perPage));
    QCOMPARE(exact.pages.size(), 2);
    // With 2 * perPage lines, page 2 must hold exactly lines perPage to 2 * perPage - 1, and no
    // third page may appear.
    QCOMPARE(joined(splitPage(exact, 2).body), lines.mid(perPage, perPage).join(u' '));
}

void TestHelp::cancelStillClosesTheHelpWindow_data() {
    QTest::addColumn<bool>("helpOpen");
    QTest::newRow("help window open") << true;
    QTest::newRow("help window closed") << false;
}

void TestHelp::cancelStillClosesTheHelpWindow() {
    QFETCH(bool, helpOpen);
    OpenMainWindow main;
    QVERIFY(main.active());
    QWidget *front = helpOpen ? static_cast<QWidget *>(Help::instance()) : main.window.data();
    // The platform cancels the next print dialog it opens.
    platform_->cancelPrint = true;
    QVERIFY(MenuDispatch::dispatch(QStringLiteral("FilePrintHelp"), front));
    QCOMPARE(platform_->printDialogs, 1);
    QVERIFY(!QFile::exists(platform_->pdfPath));
    QVERIFY(platform_->messages.isEmpty());
    // Even a cancelled print closes help and returns focus to the note field.
    QTRY_VERIFY(!Help::existing());
    QTRY_VERIFY(main.note()->hasFocus());
}

TORVANE_TEST_MAIN(TestHelp)
#include "test_help.moc"
