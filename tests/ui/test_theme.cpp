/*
 * Checks that the program's texts stay readable under a light and a dark palette. Each row of
 * everyTextReads sets the palette, starts the program through RunningProgram, and uses open to
 * drive it by keys and clicks into one window in a telling state. It then grabs that window as an
 * image and, for each visible widget with text and each item-view cell, measures the contrast
 * between the colour most of the place shows and the colour standing out most from it, requiring
 * at least ReadableContrast. Two further tests check that some fields keep fixed colours under the
 * dark palette and that an open view's selection follows a palette set afterwards. init and
 * cleanup restore the style's standard palette around each row, and cleanup stops the program.
 */
#include "analysis/longmessage.h"
#include "engine/randomgenerator.h"
#include "tests/support/runningprogram.h"
#include "tests/support/sandbox.h"
#include "ui/info/aboutbox.h"
#include "ui/info/guide.h"
#include "ui/info/help.h"
#include "ui/info/selftest.h"
#include "ui/info/updatewindow.h"
#include "ui/main/window1.h"
#include "ui/shared/readablecolour.h"
#include "ui/tools/breakwindow.h"
#include "ui/tools/challengemakepage.h"
#include "ui/tools/challengewindow.h"
#include "ui/tools/cleartextwindow.h"
#include "ui/tools/cylinderwindow.h"
#include "ui/tools/longmessagewindow.h"
#include "ui/tools/passphrasedialog.h"
#include "ui/tools/sendercheckwindow.h"
#include "ui/tools/wheelorderdialog.h"
#include "ui/tools/wheelsetwindow.h"
#include "update/updatecheck.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTcpServer>
#include <QTextEdit>
#include <QtTest>

#include <algorithm>
#include <map>

using namespace torvane;

namespace {

// Light keeps the standard palette that init sets; Dark replaces it with darkPalette before the
// program starts.
enum class Theme { Light, Dark };
// Each value names one window or state that open brings up; everyTextReads_data crosses all 17
// with both themes.
enum class Kind {
    Main,
    Help,
    Guide,
    About,
    Version,
    Update,
    LongMessageEnciphered,
    LongMessageDeciphered,
    WheelOrder,
    Cylinder,
    ClearText,
    SenderCheck,
    WheelSet,
    Passphrase,
    Break,
    ChallengeMade,
    ChallengeChecked,
};

// A dark palette as dark desktop themes set it: light text on dark grey.
QPalette darkPalette() {
    QPalette dark;
    const QColor window(0x35, 0x35, 0x35);
    const QColor base(0x2A, 0x2A, 0x2A);
    // Window and Base are slightly different greys, so fields stand apart from the window;
    // Window's grey also serves AlternateBase and Button.
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::ToolTipBase, base);
    dark.setColor(QPalette::ToolTipText, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    // The two-argument setColor calls above set every colour group, so these later calls override
    // only the disabled group; moved before them, the grey would be overwritten.
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    return dark;
}

// What one text looks like on the screen: the colour most of its place
// shows (the background) and, of the colours drawn on it, the one that
// stands out most (the letters' cores).
struct Seen {
    QColor background;
    QColor text;
    // 1 is the lowest contrast ratio, a colour against itself: if no pixel differs from the
    // background, text stays unset and the contrast stays 1.
    double contrast = 1;
};

// Two passes over the place clipped to the image: the first picks the background as the most
// common colour bucket, the second picks the single pixel with the highest contrast ratio against
// it.
Seen look(const QImage &image, const QRect &place) {
    // Colours are counted in coarse buckets, so that a gradient (a button's
    // face) still counts as one background.
    const auto bucket = [](QRgb colour) { return colour & 0xF0F0F0; };
    std::map<QRgb, int> counts;
    std::map<QRgb, QRgb> example;
    const QRect inside = place.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            // The alpha byte is dropped so that only the visible RGB colour is counted.
            const QRgb colour = image.pixel(x, y) & 0xFFFFFF;
            ++counts[bucket(colour)];
            // emplace leaves an existing entry alone, so each bucket's example is the first pixel
            // met in it: a real colour, not the bucket's rounded key.
            example.emplace(bucket(colour), colour);
        }
    }
    Seen seen;
    int most = 0;
    for (const auto &[key, count] : counts) {
        // Strict > over the map's ascending keys means a tie goes to the lower bucket.
        if (count > most) {
            most = count;
            seen.background = QColor::fromRgb(example[key]);
        }
    }
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor colour = QColor::fromRgb(image.pixel(x, y) & 0xFFFFFF);
            // Every pixel takes part, edges and anti-aliasing included; strict > keeps the first
            // pixel in row order when two tie.
            const double contrast = contrastRatio(colour, seen.background);
            if (contrast > seen.contrast) {
                seen.contrast = contrast;
                seen.text = colour;
            }
        }
    }
    return seen;
}

// The texts a window shows: labels, fields, areas and enabled buttons (a
// disabled button's dimmed caption is meant to recede).
bool showsText(const QWidget *widget) {
    // QTextEdit and QPlainTextEdit are separate classes under QAbstractScrollArea, so each needs
    // its own cast.
    if (auto *label = qobject_cast<const QLabel *>(widget))
        return !label->text().isEmpty();
    if (auto *field = qobject_cast<const QLineEdit *>(widget))
        return !field->text().isEmpty();
    if (auto *area = qobject_cast<const QTextEdit *>(widget))
        return !area->toPlainText().isEmpty();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        return !plain->toPlainText().isEmpty();
    if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->isEnabled() && !button->text().isEmpty();
    // Other widgets, item views among them, are not counted here; everyTextReads measures view
    // cells separately.
    return false;
}

} // namespace

// RunningProgram supplies startProgram, window and the stop macro used in cleanup; each row starts
// its own program and cleanup stops it.
class TestTheme : public QObject, private test::RunningProgram {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void everyTextReads_data();
    void everyTextReads();
    void colouredFieldsKeepTheirColours();
    void selectionFollowsTheTheme_data();
    void selectionFollowsTheTheme();

  private:
    QWidget *open(Kind kind);
    QWidget *openLongMessage(bool decipher);
    // An update server that takes the request and never answers, so the
    // update window stays up with its progress showing.
    QTcpServer silentServer;
};

// Registering the enums lets them serve as table columns and be read with QFETCH.
Q_DECLARE_METATYPE(Theme)
Q_DECLARE_METATYPE(Kind)

void TestTheme::init() {
    // Each row starts from the style's own palette, so a dark row never leaks into a light one.
    QApplication::setPalette(QApplication::style()->standardPalette());
}

void TestTheme::cleanup() {
    // cleanup also runs after a row that ended early on a failed check, so the program is stopped
    // and the palette restored then too.
    TORVANE_STOP_PROGRAM();
    QApplication::setPalette(QApplication::style()->standardPalette());
}

// Drives the running program into the state named by kind and returns the top-level widget to
// grab, or nullptr when the window or its result never came, which the caller fails on. Tool
// windows are opened by shortcuts sent to the MyNote field and then fetched through existing().
QWidget *TestTheme::open(Kind kind) {
    switch (kind) {
    case Kind::Main:
        // A solved message, so that Match shows too.
        QTest::keyClicks(window->MyNote(), QStringLiteral("hello"));
        QTest::keyClick(window->MyNote(), Qt::Key_Return);
        return window;
    case Kind::Help:
        return Help::instance();
    case Kind::Guide:
        return Guide::instance();
    case Kind::About:
        return AboutBox::instance();
    case Kind::Version:
        return selfTest::instance();
    case Kind::Update:
        // The server is a member, so it keeps listening across rows; listen with no port takes a
        // free one, which serverPort reads back.
        if (!silentServer.isListening() && !silentServer.listen(QHostAddress::LocalHost))
            return nullptr;
        UpdateCheck::setServer(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(silentServer.serverPort())));
        return updateWindow::instance();
    case Kind::LongMessageEnciphered:
    case Kind::LongMessageDeciphered:
        return openLongMessage(kind == Kind::LongMessageDeciphered);
    case Kind::WheelOrder: {
        // With a fault shown, in its own colour.
        QTest::keyClicks(window->MyNote(), QStringLiteral("hello"));
        QTest::keyClick(window->MyNote(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
        WheelOrderDialog *dialog = WheelOrderDialog::existing();
        if (!dialog)
            return nullptr;
        QTest::keyClicks(dialog->field(), QStringLiteral("1 2 2"));
        QTest::keyClick(dialog->field(), Qt::Key_Return);
        return dialog;
    }
    case Kind::Cylinder:
        // A solved message, so that the best row is highlighted.
        QTest::keyClicks(window->MyNote(), QStringLiteral("thewindmillturnsatdawn"));
        QTest::keyClick(window->MyNote(), Qt::Key_Return);
        QTest::keyClick(window->MyNote(), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
        return CylinderWindow::existing();
    case Kind::ClearText:
        // No message yet: no row reads as English.
        QTest::keyClicks(window->MyNote(), QStringLiteral("qzxv"));
        QTest::keyClick(window->MyNote(), Qt::Key_Return);
        QTest::keyClick(window->MyNote(), Qt::Key_F, Qt::ControlModifier);
        return ClearTextWindow::existing();
    case Kind::SenderCheck:
        QTest::keyClicks(window->MyNote(), QStringLiteral("go"));
        QTest::keyClick(window->MyNote(), Qt::Key_Return);
        QTest::keyClick(window->MyNote(), Qt::Key_Up, Qt::ControlModifier);
        QTest::keyClick(window->MyNote(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        return SenderCheckWindow::existing();
    case Kind::WheelSet:
        QTest::keyClick(window->MyNote(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
        return WheelSetWindow::existing();
    case Kind::Passphrase: {
        // With a refusal shown, in its own colour.
        QTest::keyClick(window->MyNote(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
        WheelSetWindow *setWindow = WheelSetWindow::existing();
        if (!setWindow)
            return nullptr;
        QTest::mouseClick(setWindow->findChild<QPushButton *>(QStringLiteral("FromPassphrase")),
                          Qt::LeftButton);
        PassphraseDialog *dialog = setWindow->passphraseDialog();
        if (!dialog)
            return nullptr;
        QTest::keyClicks(dialog->passphrase(), QStringLiteral("too short"));
        QTest::keyClicks(dialog->again(), QStringLiteral("too short"));
        QTest::keyClick(dialog->again(), Qt::Key_Return);
        return dialog;
    }
    case Kind::Break: {
        // Broken, with the next best orders and the verdict showing.
        QTest::keyClick(window->MyNote(), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
        BreakWindow *tool = BreakWindow::existing();
        if (!tool)
            return nullptr;
        // A fixed seed gives the same cipher on every run, so the break reaches the same result
        // each time.
        RandomGenerator random(3);
        WheelOrder order = sortedWheelOrder();
        // Reversing the sorted order gives the break an order that differs from the sorted one.
        std::reverse(order.begin(), order.end());
        const std::string cipher =
            encipherMessage(order,
                            "The harbour master kept the ledger of every ship that came in from the sea and "
                            "every barrel they unloaded, and each evening he walked along the quay to count "
                            "the boats that were tied up for the night and the nets they mended",
                            random)
                .cipher;
        tool->findChild<QPlainTextEdit *>(QStringLiteral("CipherInput"))
            ->setPlainText(QString::fromStdString(cipher));
        // The spy exists before the click, so a conclusion signalled during the click itself is
        // still caught; the wait allows up to 60 seconds.
        QSignalSpy concluded(tool, &BreakWindow::concluded);
        QTest::mouseClick(tool->findChild<QPushButton *>(QStringLiteral("Start")), Qt::LeftButton);
        return concluded.wait(60000) ? tool : nullptr;
    }
    case Kind::ChallengeMade: {
        // Made, with its verdict and file showing.
        QTest::keyClick(window->MyNote(), Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
        ChallengeWindow *tool = ChallengeWindow::existing();
        if (!tool)
            return nullptr;
        // A fixed seed again, so the challenge made is the same on every run.
        tool->makePage()->setSeed(3);
        tool->findChild<QPlainTextEdit *>(QStringLiteral("ChallengeClearText"))
            ->setPlainText(QStringLiteral("Meet me at the old mill at noon on Friday and bring the maps"));
        tool->findChild<QSpinBox *>(QStringLiteral("ChallengeSeconds"))->setValue(2);
        QSignalSpy concluded(tool->makePage(), &ChallengeMakePage::concluded);
        QTest::mouseClick(tool->findChild<QPushButton *>(QStringLiteral("Make")), Qt::LeftButton);
        // Waits up to two minutes; a conclusion without a made challenge also counts as failure.
        return concluded.wait(120000) && tool->makePage()->made() ? tool : nullptr;
    }
    case Kind::ChallengeChecked: {
        // An answer checked against a pasted code, and its verdict.
        QTest::keyClick(window->MyNote(), Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
        ChallengeWindow *tool = ChallengeWindow::existing();
        if (!tool)
            return nullptr;
        tool->showCheckPage();
        // A 64-character code of one repeated letter is set straight into CheckCode rather than
        // typed.
        tool->findChild<QLineEdit *>(QStringLiteral("CheckCode"))->setText(QString(64, u'a'));
        auto *answer = tool->findChild<QLineEdit *>(QStringLiteral("Answer"));
        QTest::keyClicks(answer, QStringLiteral("meet me"));
        QTest::keyClick(answer, Qt::Key_Return);
        return tool;
    }
    }
    // Reached only if kind holds a value outside the enumerators.
    return nullptr;
}

// Enciphers a fixed message in the long message tool; for the deciphered kind it then feeds part
// of that cipher back on the second tab and deciphers it.
QWidget *TestTheme::openLongMessage(bool decipher) {
    QTest::keyClick(window, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    LongMessageWindow *tool = LongMessageWindow::existing();
    if (!tool)
        return nullptr;
    // Clicks the named button and waits up to 60 seconds for finished, with the spy made before
    // the click; false means the run never ended.
    auto run = [tool](const char *button) {
        QSignalSpy shown(tool, &LongMessageWindow::finished);
        QTest::mouseClick(tool->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
        return shown.wait(60000);
    };
    QTest::keyClicks(tool->findChild<QPlainTextEdit *>(QStringLiteral("MessageText")),
                     QStringLiteral("Meet me at the old mill at noon on Friday and bring the maps"));
    if (!run("Encipher"))
        return nullptr;
    if (!decipher)
        return tool;
    // One sure block, then one the finder cannot place: its mark shows too.
    auto *tabs = tool->findChild<QTabWidget *>(QStringLiteral("Modes"));
    // The tab bar is clicked at the centre of tab 1's rectangle, as a user would click it, rather
    // than having its index set.
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    const QString cipher = tool->findChild<QPlainTextEdit *>(QStringLiteral("CipherText"))->toPlainText();
    // The cipher's first 28 characters are kept, and a separate block of 24 letters follows the
    // blank.
    QTest::keyClicks(tool->findChild<QPlainTextEdit *>(QStringLiteral("CipherInput")),
                     cipher.left(28) + QStringLiteral(" QWERTYUIOPASDFGHJKLZXCVB"));
    if (!run("Decipher"))
        return nullptr;
    QTest::keyClick(tool->windowHandle(), Qt::Key_F3);
    return tool;
}

void TestTheme::everyTextReads_data() {
    QTest::addColumn<Theme>("theme");
    QTest::addColumn<Kind>("kind");
    // 34 rows, each named by kind and then theme, e.g. break dark.
    for (auto [themeName, theme] : {std::pair{"light", Theme::Light}, std::pair{"dark", Theme::Dark}}) {
        for (auto [kindName, kind] :
             {std::pair{"main", Kind::Main}, std::pair{"help", Kind::Help},
              std::pair{"tools guide", Kind::Guide}, std::pair{"about", Kind::About},
              std::pair{"version", Kind::Version}, std::pair{"update", Kind::Update},
              std::pair{"long message enciphered", Kind::LongMessageEnciphered},
              std::pair{"long message deciphered", Kind::LongMessageDeciphered},
              std::pair{"wheel order", Kind::WheelOrder}, std::pair{"cylinder", Kind::Cylinder},
              std::pair{"clear text", Kind::ClearText}, std::pair{"sender check", Kind::SenderCheck},
              std::pair{"wheel set", Kind::WheelSet}, std::pair{"passphrase", Kind::Passphrase},
              std::pair{"break", Kind::Break}, std::pair{"challenge made", Kind::ChallengeMade},
              std::pair{"challenge checked", Kind::ChallengeChecked}})
            QTest::addRow("%s %s", kindName, themeName) << theme << kind;
    }
}

void TestTheme::everyTextReads() {
    QFETCH(Theme, theme);
    QFETCH(Kind, kind);
    // The palette is set before the program starts, so its windows are built under it.
    if (theme == Theme::Dark)
        QApplication::setPalette(darkPalette());
    QVERIFY(startProgram());
    QWidget *shown = open(kind);
    QVERIFY(shown);
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    // For the main window, the entered message must have made Match visible, or its text would go
    // unmeasured.
    if (kind == Kind::Main)
        QVERIFY(window->Match()->isVisible());

    // The grabbed image covers the window and its children, in the window's own coordinates.
    const QImage image = shown->grab().toImage();
    int measured = 0;
    for (QWidget *widget : shown->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(shown) || !showsText(widget))
            continue;
        // Controls placed outside the window show nothing to read; a frame
        // drawn round a field or button is not what its text stands on, nor
        // is a text area's scroll bar.
        auto *area = qobject_cast<QAbstractScrollArea *>(widget);
        // A scroll area is measured on its viewport, which already leaves out its frame and scroll
        // bars; other fields and buttons lose 3 pixels on each side to skip their frames.
        QWidget *textPlace = area ? area->viewport() : widget;
        const int frame = qobject_cast<QLabel *>(widget) || area ? 0 : 3;
        // mapTo gives the place in the image's coordinates; clipping to the image drops controls
        // lying outside the window.
        const QRect place = QRect(textPlace->mapTo(shown, QPoint(0, 0)), textPlace->size())
                                .adjusted(frame, frame, -frame, -frame)
                                .intersected(image.rect());
        if (place.isEmpty())
            continue;
        const Seen seen = look(image, place);
        QVERIFY2(seen.contrast >= ReadableContrast,
                 qPrintable(QStringLiteral("%1: %2 on %3, %4 : 1")
                                .arg(widget->objectName(), seen.text.name(), seen.background.name())
                                .arg(seen.contrast, 0, 'f', 2)));
        ++measured;
    }
    // The texts of lists and tables, cell by cell.
    for (QAbstractItemView *view : shown->findChildren<QAbstractItemView *>()) {
        // A view with no model has no cells to read.
        if (!view->isVisibleTo(shown) || !view->model())
            continue;
        QAbstractItemModel *model = view->model();
        // Only the model's top-level rows are visited, column by column; empty cells have nothing
        // to read.
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex index = model->index(row, column);
                if (index.data().toString().isEmpty())
                    continue;
                // visualRect is given in viewport coordinates, so it is mapped from the viewport,
                // not from the view.
                const QRect place = QRect(view->viewport()->mapTo(shown, view->visualRect(index).topLeft()),
                                          view->visualRect(index).size())
                                        .intersected(image.rect());
                if (place.isEmpty())
                    continue;
                const Seen seen = look(image, place);
                QVERIFY2(seen.contrast >= ReadableContrast,
                         qPrintable(QStringLiteral("%1 row %2 column %3: %4 on %5, %6 : 1")
                                        .arg(view->objectName())
                                        .arg(row)
                                        .arg(column)
                                        .arg(seen.text.name(), seen.background.name())
                                        .arg(seen.contrast, 0, 'f', 2)));
                ++measured;
            }
        }
    }
    // Without this, a window where nothing was measured would pass without any check.
    QVERIFY(measured > 0);
}

// Under the dark palette, the five fields listed below must still show their own fixed backgrounds
// with black text. Entering a message first puts text in them whose colour can be read.
void TestTheme::colouredFieldsKeepTheirColours() {
    QApplication::setPalette(darkPalette());
    QVERIFY(startProgram());
    QTest::keyClicks(window->MyNote(), QStringLiteral("hello"));
    QTest::keyClick(window->MyNote(), Qt::Key_Return);
    const QImage image = window->grab().toImage();
    const struct {
        QWidget *field;
        QRgb colour;
    } fields[] = {
        {window->MyNote(), 0xFEFF79},          {window->CylinderSequence(), 0xA5FFA8},
        {window->CylinderLetters(), 0xFF9C84}, {window->Listbox1(), 0xFFFFFF},
        {window->EditField1(), 0xFFFFFF},
    };
    for (const auto &[field, colour] : fields) {
        // The 3-pixel trim leaves out each field's frame, as in everyTextReads.
        const Seen seen =
            look(image, QRect(field->mapTo(window, QPoint(0, 0)), field->size()).adjusted(3, 3, -3, -3));
        // rgb() carries an opaque alpha byte, which the mask removes before comparing with the
        // plain RGB values.
        QCOMPARE(seen.background.rgb() & 0xFFFFFF, colour);
        QCOMPARE(seen.text.rgb() & 0xFFFFFF, QRgb(0x000000));
    }
}

// A theme chosen while a list or table is open gives it that theme's
// selection, made readable, not the last theme's made readable again.
void TestTheme::selectionFollowsTheTheme_data() {
    QTest::addColumn<Kind>("kind");
    QTest::newRow("cylinder") << Kind::Cylinder;
    QTest::newRow("clear text") << Kind::ClearText;
}

void TestTheme::selectionFollowsTheTheme() {
    QFETCH(Kind, kind);
    // The view is opened under the standard palette, and the dark one is set only while it is
    // open.
    QVERIFY(startProgram());
    QWidget *shown = open(kind);
    QVERIFY(shown);
    auto *view = shown->findChild<QAbstractItemView *>();
    QVERIFY(view);
    const QPalette dark = darkPalette();
    QApplication::setPalette(dark);
    // Processing events delivers the palette change to the open widgets before their palettes are
    // read.
    QCoreApplication::processEvents();
    // Only the Active and Inactive groups are compared.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        QCOMPARE(view->palette().color(group, QPalette::Highlight),
                 readableSelection(dark.color(group, QPalette::Highlight),
                                   dark.color(group, QPalette::HighlightedText)));
    }
}

TORVANE_TEST_MAIN(TestTheme)
#include "test_theme.moc"
