/*
 * Keeps one Challenge window, with Make and Check tabs, which hides on close so the challenge made
 * outlives it. instance brings it up and puts the keyboard in the clear text; mayQuit answers
 * false while the made challenge's solution is unsaved, unless the user agrees to discard it. Keys
 * are routed here: Escape cancels a running make, and Return pushes the focused button or the
 * current page's default.
 */
#include "ui/tools/challengewindow.h"

#include "platform/platform.h"
#include "ui/shared/defaultbutton.h"
#include "ui/shared/singlewindow.h"
#include "ui/tools/challengecheckpage.h"
#include "ui/tools/challengemakepage.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Holds the window that instance, existing and kept return.
SingleWindow<ChallengeWindow> openWindow;

const QString Title = QStringLiteral("Challenge");
const QString QuitQuestion = QStringLiteral(
    "The challenge made in the Challenge window has not had its solution saved: once Torvane quits, its "
    "wheel order and rows are gone. Discard them and quit?");

} // namespace

ChallengeWindow *ChallengeWindow::instance() {
    return openWindow.bringUp(
        [] { return new ChallengeWindow; },
        [](ChallengeWindow *window) {
            // Found by object name: the Make page names its clear-text field ChallengeClearText,
            // and with a different name findChild would return null here.
            window->makePage_->findChild<QWidget *>(QStringLiteral("ChallengeClearText"))
                ->setFocus(Qt::OtherFocusReason);
        });
}

ChallengeWindow *ChallengeWindow::existing() {
    return openWindow.existing();
}

ChallengeWindow *ChallengeWindow::kept() {
    return openWindow.kept();
}

bool ChallengeWindow::mayQuit() {
    if (!makePage_->holdsUnsavedSolution())
        return true;
    // Shown again, with the Make page's Save Solution As... at hand.
    show();
    raise();
    activateWindow();
    Pages->setCurrentWidget(makePage_);
    // Quitting goes ahead only if the user agrees to lose the wheel order and rows.
    return platform().confirmDiscard(Title, QuitQuestion);
}

ChallengeWindow::ChallengeWindow() : ToolWindow(QStringLiteral("ChallengeWindow"), Title) {
    setAccessibleName(Title);
    setAccessibleDescription(
        QStringLiteral("Makes a clear text into a puzzle with one answer, and checks answers to one"));

    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("ChallengePages"));
    makePage_ = new ChallengeMakePage(Pages);
    Pages->addTab(makePage_, QStringLiteral("&Make"));
    // Tab indices 0 and 1 follow the order the pages were added in.
    Pages->setTabToolTip(0, QStringLiteral("Makes a clear text into a challenge certified to have one answer"));
    checkPage_ = new ChallengeCheckPage(Pages);
    Pages->addTab(checkPage_, QStringLiteral("&Check"));
    Pages->setTabToolTip(1, QStringLiteral("Checks an answer to a challenge without telling the message"));

    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("closeChallenge"));
    close->setAutoDefault(false);
    close->setAccessibleDescription(QStringLiteral("Closes this window; what it holds is kept"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Pages, 1);
    layout->addLayout(buttons);
}

void ChallengeWindow::setWheelSet(const WheelSet &wheels, const QString &name) {
    makePage_->setWheelSet(wheels, name);
}

void ChallengeWindow::showCheckPage() {
    Pages->setCurrentWidget(checkPage_);
}

void ChallengeWindow::keyPressEvent(QKeyEvent *event) {
    // Escape stops the making, and otherwise closes the window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && makePage_->isRunning()) {
        // Only an unmodified Escape during a make is taken here; at other times it falls through
        // to ToolWindow.
        makePage_->Cancel_Action();
        event->accept();
        return;
    }
    // Return pushes the button that has the keyboard, and otherwise the
    // page's own.
    if (auto *button = qobject_cast<QPushButton *>(focusWidget()); button && isReturnKey(event)) {
        // A disabled focused button still takes the Return, so it never reaches the page's default
        // button.
        if (button->isEnabled())
            button->click();
        event->accept();
        return;
    }
    // Otherwise Return goes to the default of the page on show, Make on the Make page.
    QPushButton *pageDefault =
        Pages->currentWidget() == checkPage_ ? checkPage_->defaultButton() : makePage_->defaultButton();
    if (pushDefaultButton(event, pageDefault))
        return;
    // Keys not handled above, Escape when no make runs among them, go to ToolWindow.
    ToolWindow::keyPressEvent(event);
}

void ChallengeWindow::closeEvent(QCloseEvent *event) {
    // ToolWindow decides whether the close is accepted; only then is a running make stopped, and
    // Cancel_Action does nothing when none runs.
    ToolWindow::closeEvent(event);
    // The window only hides, keeping the challenge made; a make running stops.
    if (event->isAccepted())
        makePage_->Cancel_Action();
}

} // namespace torvane
