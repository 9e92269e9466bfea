#include "ui/tools/challengewindow.h"

#include "ui/shared/defaultbutton.h"
#include "ui/shared/singlewindow.h"
#include "ui/tools/challengecheckpage.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace torvane {

namespace {

SingleWindow<ChallengeWindow> openWindow;

const QString Title = QStringLiteral("Challenge");

} // namespace

ChallengeWindow *ChallengeWindow::instance() {
    return openWindow.bringUp([] { return new ChallengeWindow; });
}

ChallengeWindow *ChallengeWindow::existing() {
    return openWindow.existing();
}

ChallengeWindow::ChallengeWindow() : ToolWindow(QStringLiteral("ChallengeWindow"), Title) {
    setAccessibleName(Title);
    setAccessibleDescription(
        QStringLiteral("Makes a cipher text into a puzzle with one answer, and checks answers to one"));

    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("ChallengePages"));
    checkPage_ = new ChallengeCheckPage(Pages);
    Pages->addTab(checkPage_, QStringLiteral("&Check"));
    Pages->setTabToolTip(0, QStringLiteral("Checks an answer to a challenge without telling the message"));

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

void ChallengeWindow::showCheckPage() {
    Pages->setCurrentWidget(checkPage_);
}

void ChallengeWindow::keyPressEvent(QKeyEvent *event) {
    // Return pushes the button that has the keyboard, and otherwise the
    // page's own.
    if (auto *button = qobject_cast<QPushButton *>(focusWidget()); button && isReturnKey(event)) {
        if (button->isEnabled())
            button->click();
        event->accept();
        return;
    }
    if (Pages->currentWidget() == checkPage_ && pushDefaultButton(event, checkPage_->defaultButton()))
        return;
    ToolWindow::keyPressEvent(event);
}

} // namespace torvane
