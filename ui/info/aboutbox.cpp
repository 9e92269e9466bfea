/*
 * Builds the fixed-size About window from hand-placed labels and buttons, and keeps at most one
 * open through a shared SingleWindow holder. The constructor sets up the window, then
 * CreateControls places each control, fills in the version and widens the labels that need room.
 * The two buttons pass addresses from the build configuration to the platform. An event filter on
 * a tiny corner widget turns a pointer arriving there into a key-sheet print for the current
 * machine's module.
 */
#include "ui/info/aboutbox.h"

#include "platform/platform.h"
#include "torvane_config.h"
#include "ui/info/printcommands.h"
#include "ui/main/machine.h"
#include "ui/shared/closekey.h"
#include "ui/shared/labelfit.h"
#include "ui/shared/singlewindow.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace torvane {

namespace {

// The one holder through which both existing() and instance() reach the open box.
SingleWindow<AboutBox> openBox;

const QString Title = QStringLiteral("About...");
// Client size in pixels. Every control geometry below is an absolute position within this 264 x
// 258 area.
constexpr QSize ContentSize{264, 258};
// The margin passed to growToFit for both labels that may widen.
constexpr int SideMargin = 20;
const QString EmailCaption = QStringLiteral("Email Author");
const QString WebCaption = QStringLiteral("Visit Web Site");
const QString ProductName = QStringLiteral("Torvane");
const QString VersionCaption = QStringLiteral("Version:");
const QString DevelopedBy = QStringLiteral("Developed by");
const QString BetaTester = QStringLiteral("Sr. Beta Tester");
const QString HeadingFont = QStringLiteral("Arial");
const QString MailScheme = QStringLiteral("mailto:");

QFont boldFont(const QFont &base) {
    QFont font = base;
    font.setBold(true);
    return font;
}

// Heading font: the given font made bold, with its family switched to Arial.
QFont boldArial(const QFont &base) {
    QFont font = boldFont(base);
    font.setFamily(HeadingFont);
    return font;
}

QLabel *addLabel(QWidget *parent, const char *name, const QRect &geometry, const QString &text,
                 Qt::Alignment alignment, const QFont &font) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    label->setFont(font);
    // Plain text format, so any markup-like characters in the configured names show as written.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPushButton *addButton(QWidget *parent, const char *name, const QRect &geometry, const QString &caption) {
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->setFont(boldFont(button->font()));
    // Both flags are off, so neither button is drawn or treated as a default button.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

AboutBox::AboutBox(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    // A closed box is deleted rather than hidden, so the next instance() builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    installCloseKey(this);
    setWindowTitle(Title);
    // A document window with a close box only: no minimise, no zoom.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(ContentSize);
    CreateControls();
}

AboutBox *AboutBox::existing() {
    return openBox.existing();
}

AboutBox *AboutBox::instance() {
    // The constructor is private, so every box is made through this factory.
    return openBox.bringUp([] { return new AboutBox; });
}

void AboutBox::CreateControls() {
    // Created in tab order.
    PushButton1 = addButton(this, "PushButton1", {72, 180, 120, 21}, EmailCaption);
    connect(PushButton1, &QPushButton::clicked, this, &AboutBox::PushButton1_Action);
    PushButton1->setAccessibleDescription(QStringLiteral("Writes an e-mail to the author"));
    PushButton2 = addButton(this, "PushButton2", {72, 217, 120, 21}, WebCaption);
    connect(PushButton2, &QPushButton::clicked, this, &AboutBox::PushButton2_Action);
    PushButton2->setAccessibleDescription(QStringLiteral("Opens the program's web page in the browser"));

    // Five lines joined by newlines: heading, developer, an empty line, heading, tester. The empty
    // middle line sets the two credits apart.
    const QString credits = QStringList{DevelopedBy, QString::fromUtf8(config::developerName), QString(),
                                        BetaTester, QString::fromUtf8(config::testerName)}
                                .join(u'\n');
    StaticText2 =
        addLabel(this, "StaticText2", {80, 86, 104, 87}, credits, Qt::AlignHCenter | Qt::AlignTop, font());
    // Widens the label when the configured names need more than its 104 pixels.
    growToFit(StaticText2, LabelGrowth::AboutCentre, SideMargin);
    StaticText2->setAccessibleDescription(QStringLiteral("Credits"));
    StaticText1 = addLabel(this, "StaticText1", {20, 20, 224, 45}, ProductName,
                           Qt::AlignHCenter | Qt::AlignTop, boldArial(font()));
    StaticText1->setAccessibleDescription(QStringLiteral("Program name"));
    StaticText3 = addLabel(this, "StaticText3", {75, 60, 56, 20}, VersionCaption,
                           Qt::AlignLeft | Qt::AlignTop, boldArial(font()));
    StaticText3->setAccessibleDescription(QStringLiteral("Caption of the version"));
    // Created empty. StaticText4_Open must fill in the version before growToFit runs, because
    // growToFit measures the label's final text.
    StaticText4 = addLabel(this, "StaticText4", {131, 60, 58, 20}, QString(), Qt::AlignRight | Qt::AlignTop,
                           boldArial(font()));
    StaticText4_Open();
    growToFit(StaticText4, LabelGrowth::Rightwards, SideMargin);
    StaticText4->setAccessibleDescription(QStringLiteral("The version of this copy of the program"));

    // Reaches two pixels past the right edge, so only an 8 x 10 patch of the
    // corner is live. Draws nothing and never takes the focus.
    Canvas1 = new QWidget(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(256, 0, 10, 10);
    Canvas1->setFocusPolicy(Qt::NoFocus);
    Canvas1->setAccessibleName(QStringLiteral("Corner"));
    Canvas1->setAccessibleDescription(QStringLiteral("The top right corner of the About box"));
    Canvas1->installEventFilter(this);
}

void AboutBox::StaticText4_Open() {
    StaticText4->setText(QString::fromUtf8(config::versionLong));
}

// Putting mailto: in front of the configured address lets the platform open it as a mail address.
void AboutBox::PushButton1_Action() {
    platform().openAddress(QUrl(MailScheme + QString::fromUtf8(config::authorEmail)));
}

void AboutBox::PushButton2_Action() {
    platform().openAddress(QUrl(QString::fromUtf8(config::websiteUrl)));
}

// Prints for the current machine's module. The one-argument PrintKeySheet takes the set name from
// the App.
void AboutBox::Canvas1_MouseEnter() {
    PrintKeySheet(machine().module());
}

// Only Canvas1's events are read. pointerInCanvas_ starts false, so the first Enter after a Leave
// prints.
bool AboutBox::eventFilter(QObject *watched, QEvent *event) {
    if (watched == Canvas1) {
        // Only a real arrival counts: when the print dialog goes away the
        // desktop hands the canvas a fresh enter although the pointer never
        // left it, and that must not bring the dialog straight back. Any move
        // off the canvas afterwards delivers the leave that re-arms it.
        if (event->type() == QEvent::Enter && !pointerInCanvas_) {
            pointerInCanvas_ = true;
            Canvas1_MouseEnter();
        } else if (event->type() == QEvent::Leave) {
            pointerInCanvas_ = false;
        }
    }
    // Never consumes an event: each one goes on to the base filter, and its answer is returned.
    return QWidget::eventFilter(watched, event);
}

} // namespace torvane
