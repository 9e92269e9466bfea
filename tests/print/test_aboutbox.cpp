/*
 * Drives the about box through Qt Test, with a recording platform standing in for the desktop. It
 * checks each control's place, font and text, and that the address buttons hand their URL to the
 * platform. It also checks that only one box exists at a time, and that moving the pointer into
 * the corner canvas opens a print dialog and writes a sheet that is read back with PdfText. init
 * gives every test a fresh platform and temporary directory, cleanup drops both, and each test
 * closes its own box.
 */
#include "engine/wheelset.h"
#include "pdftext.h"
#include "tests/support/recordingplatform.h"
#include "tests/support/sandbox.h"
#include "torvane_config.h"
#include "ui/info/aboutbox.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace torvane;
using torvane::test::PdfText;

class TestAboutBox : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void controls_data();
    void controls();
    void addressButtons_data();
    void addressButtons();
    void oneAboutBoxAtATime();
    void pointerIntoTheCornerPrintsTheKeySheet();
    void cancelledSheetPrintsNothing();

  private:
    AboutBox *openBox();
    // The pointer moves to a point of the box, as the desktop reports it.
    static void movePointer(AboutBox *box, QPoint to) {
        QCursor::setPos(box->mapToGlobal(to));
        // Delivers the enter and leave events the move causes before the caller checks what they
        // did.
        QCoreApplication::processEvents();
    }

    std::unique_ptr<test::RecordingPlatform> platform_;
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestAboutBox::init() {
    platform_ = std::make_unique<test::RecordingPlatform>();
    dir_ = std::make_unique<QTemporaryDir>();
    // The tests read the printed sheet back from this path, which goes away with dir_.
    platform_->pdfPath = dir_->filePath(QStringLiteral("sheet.pdf"));
    // A box that opens under the pointer is entered at once: start away from it.
    QCursor::setPos(800, 600);
    QCoreApplication::processEvents();
}

void TestAboutBox::cleanup() {
    platform_.reset();
    dir_.reset();
    TORVANE_VERIFY_NO_WINDOWS();
}

AboutBox *TestAboutBox::openBox() {
    AboutBox *box = AboutBox::instance();
    // A box that never shows only warns here; the checks that follow then fail on their own.
    if (!QTest::qWaitForWindowExposed(box))
        qWarning("About box not exposed");
    return box;
}

void TestAboutBox::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("fitsText"); // the build's texts: the label may grow rather than clip them
    // Five lines, the third empty; the names come from the build's configuration, so this label's
    // size is only bounded, not fixed.
    const QString credits =
        QStringList{QStringLiteral("Developed by"), QString::fromUtf8(config::developerName), QString(),
                    QStringLiteral("Sr. Beta Tester"), QString::fromUtf8(config::testerName)}
            .join(u'\n');
    QTest::newRow("PushButton1") << "PushButton1" << QRect(72, 180, 120, 21) << "Email Author" << true
                                 << false;
    QTest::newRow("PushButton2") << "PushButton2" << QRect(72, 217, 120, 21) << "Visit Web Site" << true
                                 << false;
    QTest::newRow("StaticText2") << "StaticText2" << QRect(80, 86, 104, 87) << credits << false << true;
    QTest::newRow("StaticText1") << "StaticText1" << QRect(20, 20, 224, 45) << "Torvane" << true << false;
    QTest::newRow("StaticText3") << "StaticText3" << QRect(75, 60, 56, 20) << "Version:" << true << false;
    QTest::newRow("StaticText4") << "StaticText4" << QRect(131, 60, 58, 20)
                                 << QString::fromUtf8(config::versionLong) << true << true;
}

void TestAboutBox::controls() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(bool, bold);
    QFETCH(bool, fitsText);
    AboutBox *box = openBox();
    QCOMPARE(box->windowTitle(), QStringLiteral("About..."));
    QCOMPARE(box->size(), QSize(264, 258));
    QCOMPARE(box->minimumSize(), box->maximumSize());
    auto *control = box->findChild<QWidget *>(name);
    QVERIFY(control);
    QVERIFY(control->isVisible() && control->isEnabled());
    // For example, StaticText4 must cover at least (131, 60, 58, 20) yet end by x 244, however
    // long the build's version string is.
    if (fitsText) {
        // At least its drawn place, never a clipped line, inside the margins.
        QVERIFY(control->geometry().contains(geometry));
        QVERIFY(QRect(20, 0, 224, 258).contains(control->geometry()));
        for (const QString &line : text.split(u'\n'))
            QVERIFY2(control->fontMetrics().horizontalAdvance(line) <= control->width(), qPrintable(line));
    } else {
        QCOMPARE(control->geometry(), geometry);
    }
    QCOMPARE(control->font().bold(), bold);
    // Any control that is not a label is taken to be a push button; the data rows hold only these
    // two kinds.
    if (auto *label = qobject_cast<QLabel *>(control))
        QCOMPARE(label->text(), text);
    else
        QCOMPARE(qobject_cast<QPushButton *>(control)->text(), text);
    box->close();
}

void TestAboutBox::addressButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QUrl>("address");
    QTest::newRow("Email Author") << "PushButton1"
                                  << QUrl(QStringLiteral("mailto:") + QString::fromUtf8(config::authorEmail));
    QTest::newRow("Visit Web Site") << "PushButton2" << QUrl(QString::fromUtf8(config::websiteUrl));
}

void TestAboutBox::addressButtons() {
    QFETCH(QString, button);
    QFETCH(QUrl, address);
    AboutBox *box = openBox();
    QTest::mouseClick(box->findChild<QPushButton *>(button), Qt::LeftButton);
    // One click records exactly one URL, leaves the box open and opens no print dialog.
    QCOMPARE(platform_->addresses, QList<QUrl>{address});
    QVERIFY(box->isVisible());
    QCOMPARE(platform_->printDialogs, 0);
    box->close();
}

void TestAboutBox::oneAboutBoxAtATime() {
    AboutBox *first = openBox();
    QCOMPARE(AboutBox::instance(), first);
    first->close();
    // Closing destroys the single box, so the next instance() builds a new one.
    QVERIFY(!AboutBox::existing());
    AboutBox *second = AboutBox::instance();
    QVERIFY(second && second != first);
    second->close();
}

void TestAboutBox::pointerIntoTheCornerPrintsTheKeySheet() {
    AboutBox *box = openBox();
    auto *canvas = box->findChild<QWidget *>(QStringLiteral("Canvas1"));
    QVERIFY(canvas);
    // The canvas starts at x 256 and is 10 pixels wide, running past the box's 264-pixel width, so
    // only its columns 256 to 263 lie inside the box.
    QCOMPARE(canvas->geometry(), QRect(256, 0, 10, 10));
    QCOMPARE(canvas->focusPolicy(), Qt::NoFocus);

    // The pointer first stays outside the canvas, so that the next move is a real arrival into it.
    movePointer(box, {100, 100});
    QCOMPARE(platform_->printDialogs, 0);
    movePointer(box, {260, 5});
    QCOMPARE(platform_->printDialogs, 1);
    // The machine's wheels need not be filled yet: the sheet has every letter.
    const PdfText pdf = PdfText::read(platform_->pdfPath);
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
    QCOMPARE(pdf.pages.size(), 1);
    // Three words plus, for each wheel, one word and its LettersPerWheel letters; index 4 is then
    // expected to be the first letter of the first wheel's alphabet.
    QCOMPARE(pdf.words.size(), 3 + WheelSet::standard().count() * (1 + LettersPerWheel));
    QCOMPARE(pdf.words.at(4).text, QString(QLatin1Char(wheelAlphabets()[0][0])));

    // When the dialog closes the canvas is entered again though the pointer
    // never left: that is no new arrival. Leaving and coming back is.
    QEnterEvent again(QPointF(4, 5), QPointF(260, 5), box->mapToGlobal(QPointF(260, 5)));
    // A hand-made enter at canvas point (4, 5), which is box point (260, 5) less the canvas corner
    // at (256, 0). It stands in for the enter the desktop sends when the dialog closes.
    QApplication::sendEvent(canvas, &again);
    movePointer(box, {262, 7});
    QCOMPARE(platform_->printDialogs, 1);
    movePointer(box, {200, 50});
    QCOMPARE(platform_->printDialogs, 1);
    // Only after the move to (200, 50), outside the canvas, does the next arrival print a second
    // time.
    movePointer(box, {258, 2});
    QCOMPARE(platform_->printDialogs, 2);
    QVERIFY(box->isVisible());
    box->close();
}

void TestAboutBox::cancelledSheetPrintsNothing() {
    AboutBox *box = openBox();
    platform_->cancelPrint = true;
    movePointer(box, {100, 100});
    movePointer(box, {260, 5});
    QCOMPARE(platform_->printDialogs, 1);
    // A cancelled dialog still counts, but it writes no file and shows no message.
    QVERIFY(!QFile::exists(platform_->pdfPath));
    QVERIFY(platform_->messages.isEmpty());
    box->close();
}

TORVANE_TEST_MAIN(TestAboutBox)
#include "test_aboutbox.moc"
