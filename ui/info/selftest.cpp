/*
 * Builds the fixed Self Test window: a version caption, the build's long version in a
 * right-aligned label that widens when needed, and a default button that asks for an update check.
 * The button only emits checkRequested; starting the check is up to whoever listens. Return
 * anywhere in the window clicks the button through pushDefaultButton. One shared holder keeps at
 * most one window.
 */
#include "ui/info/selftest.h"

#include "ui/shared/closekey.h"
#include "ui/shared/defaultbutton.h"
#include "ui/shared/labelfit.h"

#include "torvane_config.h"
#include "ui/shared/singlewindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace torvane {

namespace {
SingleWindow<selfTest> openWindow;

const QString versionWindowTitle = QStringLiteral("Self Test");
const QString versionCaption = QStringLiteral("Version:");
const QString checkCaption = QStringLiteral("Check for Updates");
// The version label's starting width, and the margin growToFit keeps when it widens the label.
constexpr int versionLabelWidth = 71;
constexpr int versionLabelMargin = 4;

// A default-constructed QFont is the application's default font, made bold here.
QFont boldSystemFont() {
    QFont font;
    font.setBold(true);
    return font;
}
} // namespace

selfTest::selfTest(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("selfTest"));
    // Deleted on close, so after a close the next instance() builds a new window and reads the
    // version again.
    setAttribute(Qt::WA_DeleteOnClose);
    installCloseKey(this);
    // A document window with a close box only: it neither minimises nor zooms.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(versionWindowTitle);
    setFixedSize(212, 102);

    StaticText1 = new QLabel(versionCaption, this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    // The caption ends at x 99 (38 + 61) and the version label starts at 104, leaving a five-pixel
    // gap.
    StaticText1->setGeometry(38, 20, 61, 20);
    StaticText1->setFont(boldSystemFont());
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    StaticText1->setAccessibleDescription(QStringLiteral("Caption of the version"));

    StaticText2 = new QLabel(this);
    StaticText2->setObjectName(QStringLiteral("StaticText2"));
    StaticText2->setGeometry(104, 20, versionLabelWidth, 20);
    StaticText2->setFont(boldSystemFont());
    StaticText2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StaticText2->setTextFormat(Qt::PlainText);
    StaticText2_Open();
    StaticText2->setAccessibleDescription(QStringLiteral("The version of this copy of the program"));

    PushButton1 = new QPushButton(checkCaption, this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(28, 61, 157, 21);
    PushButton1->setAccessibleDescription(
        QStringLiteral("Asks the update server whether a newer version exists"));
    PushButton1->setFont(boldSystemFont());
    // Default button with the initial focus, so Return presses it straight away.
    PushButton1->setDefault(true);
    connect(PushButton1, &QPushButton::clicked, this, &selfTest::PushButton1_Action);
    PushButton1->setFocus(Qt::OtherFocusReason);
}

void selfTest::StaticText2_Open() {
    StaticText2->setText(QString::fromUtf8(config::versionLong));
    // The long version text is the build's: when it is wider than the label,
    // the label grows to the right rather than cutting off its beginning.
    growToFit(StaticText2, LabelGrowth::Rightwards, versionLabelMargin);
}

void selfTest::PushButton1_Action() {
    emit checkRequested();
}

// escapeToo is left false, so Escape does not reach the button. Any key pushDefaultButton does not
// take goes to the base handler.
void selfTest::keyPressEvent(QKeyEvent *event) {
    // The button is the window's default button: Return anywhere presses it.
    if (pushDefaultButton(event, PushButton1))
        return;
    QWidget::keyPressEvent(event);
}

selfTest *selfTest::existing() {
    return openWindow.existing();
}

selfTest *selfTest::instance() {
    return openWindow.bringUp([] { return new selfTest; });
}

} // namespace torvane
