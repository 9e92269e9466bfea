/*
 * Builds the Help main window: its own menu bar, a fixed content area with the four fixed
 * paragraphs in a read-only text area, and a button placed outside the visible content. The
 * constructor runs Layout, then CreateControls, then AddMenuHandlers. CreateControls needs the
 * central widget that Layout creates. A print command registered for this window prints the help
 * text. closeEvent emits closed only once the close is accepted.
 */
#include "ui/info/help.h"

#include "ui/info/printcommands.h"
#include "ui/menus/menubar2.h"
#include "ui/menus/menudispatch.h"
#include "ui/shared/closekey.h"
#include "ui/shared/singlewindow.h"
#include "ui/shared/textselection.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QTextEdit>

namespace torvane {

namespace {

SingleWindow<Help> openHelp;

const QString Title = QStringLiteral("Torvane Info");
constexpr QSize ContentSize{486, 318};
// Inside the 486 x 318 content this leaves margins of 20 left and right (20 + 446 + 20 = 486) and
// 19 above, 20 below (19 + 279 + 20 = 318).
constexpr QRect TextAreaGeometry{20, 19, 446, 279};
// Lies right of the content's edge: reachable only from the keyboard.
constexpr QRect PushButton1Geometry{529, 308, 10, 10};

// The paragraphs exactly as written, double spaces included.
const char *const Paragraphs[] = {
    "Orvandel developed a cypher system that used thin numbered wheels that could be threaded onto a "
    "spindle in any order.  Each wheel was unique, with letters of the English alphabet  written on the "
    "edge in random order.",
    "The Sender noted the order of the wheels placed on the spindle, rotated each wheel as required to "
    "spell out the message, locked the wheels so they would not move independently, rotated the spindle "
    "and chose any other row as the encrypted message.",
    "The Receiver assembled the wheels in the same order, rotated each wheel as required to spell out the "
    "encrypted message, locked the wheels so they would not move, and rotated the spindle until a row was "
    "found with clear text.",
    "Torvane is a 24 wheel computer implementation of this idea with additional features.",
};
// One empty line between paragraphs.
const QString ParagraphBreak = QStringLiteral("\n\n");

// The command name under which this window's print handler is registered.
const QString PrintCommand = QStringLiteral("FilePrintHelp");

} // namespace

// Paragraphs are joined with one empty line between them and nothing after the last, which gives
// three breaks for four paragraphs.
QString Help::helpText() {
    QStringList paragraphs;
    for (const char *paragraph : Paragraphs)
        paragraphs << QString::fromUtf8(paragraph);
    return paragraphs.join(ParagraphBreak);
}

Help::Help(QWidget *parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Help"));
    setAttribute(Qt::WA_DeleteOnClose);
    installCloseKey(this);
    Layout();
    CreateControls();
    AddMenuHandlers();
}

Help *Help::existing() {
    return openHelp.existing();
}

Help *Help::instance() {
    return openHelp.bringUp([] { return new Help; });
}

void Help::Layout() {
    // The menu bar is set before the window is sized, so the size hint read below includes its
    // height.
    setMenuBar(new MenuBar2(this));
    setWindowTitle(Title);
    // A document window with a close box only: no minimise, no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("HelpContent"));
    content->setFixedSize(ContentSize);
    // The central widget must be in place before sizeHint is read. The fixed size then covers the
    // content plus the menu bar.
    setCentralWidget(content);
    // Not resizable: the window is as large as its content and menu bar.
    setFixedSize(sizeHint());
}

void Help::CreateControls() {
    TextArea1 = new QTextEdit(centralWidget());
    TextArea1->setObjectName(QStringLiteral("TextArea1"));
    TextArea1->setGeometry(TextAreaGeometry);
    TextArea1->setReadOnly(true);
    // Read-only but selectable by mouse and keyboard, so the text can still be copied.
    TextArea1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // No scroll bars appear, whatever the length of the text.
    TextArea1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TextArea1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves the focus on instead of typing a tab. That is how the off-screen button is
    // reached.
    TextArea1->setTabChangesFocus(true);
    TextArea1->setAcceptRichText(false);
    QPalette colours = TextArea1->palette();
    // Black on white in all three groups, so the area looks the same whether active, inactive or
    // disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Text, Qt::black);
        colours.setColor(group, QPalette::Base, Qt::white);
    }
    // The selection shows only while the area has the focus.
    colours.setColor(QPalette::Inactive, QPalette::Highlight, Qt::white);
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    TextArea1->setPalette(colours);
    // Set as plain text, so the double spaces in the paragraphs stay as written.
    TextArea1->setPlainText(helpText());
    TextArea1->setAccessibleName(QStringLiteral("Help text"));
    TextArea1->setAccessibleDescription(QStringLiteral("The history of the wheel cypher and how to use it"));

    PushButton1 = new QPushButton(centralWidget());
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(PushButton1Geometry);
    PushButton1->setAccessibleName(QStringLiteral("Help text selection"));
    PushButton1->setAccessibleDescription(
        QStringLiteral("Shows where the selection of the help text starts"));
    PushButton1->setAutoDefault(false);
    connect(PushButton1, &QPushButton::clicked, this, &Help::PushButton1_Action);
    // Places the button right after the text area in the tab chain. Its geometry lies outside the
    // content, so Tab is the only way to reach it.
    setTabOrder(TextArea1, PushButton1);
}

void Help::AddMenuHandlers() {
    // The handler always reports true. PrintHelpText closes this window itself once printing
    // finishes or is cancelled.
    MenuDispatch::registerWindowHandler(this, PrintCommand, [] {
        PrintHelpText();
        return true;
    });
}

void Help::PushButton1_Action() {
    showSelectionMessage(TextArea1);
}

void Help::closeEvent(QCloseEvent *event) {
    // The base handler runs first. closed is emitted only when the event ends up accepted, so an
    // ignored close sends nothing.
    QMainWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    emit closed();
}

} // namespace torvane
