#include "ui/tools/cleartextwindow.h"

#include "ui/shared/defaultbutton.h"
#include "ui/main/machinecylinder.h"
#include "ui/shared/readablecolour.h"
#include "ui/shared/singlewindow.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

SingleWindow<ClearTextWindow> openWindow;

const QString Title = QStringLiteral("Find Clear Text");
const QString CloseCaption = QStringLiteral("Close");

} // namespace

ClearTextWindow::ClearTextWindow() : ToolWindow(QStringLiteral("ClearTextWindow"), Title) {
    verdict_ = new QLabel(this);
    verdict_->setObjectName(QStringLiteral("clearTextVerdict"));
    verdict_->setWordWrap(true);
    verdict_->setAccessibleName(QStringLiteral("Find Clear Text result"));
    verdict_->setAccessibleDescription(QStringLiteral("What Find Clear Text found"));

    candidates_ = new QListWidget(this);
    candidates_->setObjectName(QStringLiteral("clearTextCandidates"));
    candidates_->setAccessibleName(QStringLiteral("Rows to choose from"));
    candidates_->setAccessibleDescription(QStringLiteral(
        "The rows that read best as English, best first; Return turns the wheels to the chosen row"));
    candidates_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    candidates_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    candidates_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    candidates_->installEventFilter(this);
    makeSelectionReadable(candidates_);
    connect(candidates_, &QListWidget::itemClicked, this, [this] { chooseCurrent(); });

    close_ = new QPushButton(CloseCaption, this);
    close_->setObjectName(QStringLiteral("closeClearText"));
    close_->setAccessibleDescription(QStringLiteral("Closes this window"));
    connect(close_, &QPushButton::clicked, this, &QWidget::close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(verdict_);
    layout->addWidget(candidates_);
    layout->addWidget(close_, 0, Qt::AlignRight);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

ClearTextWindow *ClearTextWindow::existing() {
    return openWindow.existing();
}

ClearTextWindow *ClearTextWindow::instance() {
    return openWindow.bringUp([] { return new ClearTextWindow; });
}

void ClearTextWindow::offer(const QString &verdict, const std::vector<Candidate> &candidates) {
    verdict_->setText(verdict);
    candidates_->clear();
    for (const Candidate &candidate : candidates) {
        const QString letters = QString::fromStdString(candidate.letters);
        const QString score = QString::number(candidate.score, 'f', 1);
        auto *item = new QListWidgetItem(QStringLiteral("%1  %2 bits").arg(letters, score.rightJustified(5)));
        item->setData(Qt::UserRole, letters);
        item->setData(Qt::AccessibleTextRole,
                      QStringLiteral("%1, score %2 bits")
                          .arg(QString::fromStdString(spelledOut(candidate.letters)), score));
        candidates_->addItem(item);
    }
    candidates_->setVisible(!candidates.empty());
    // The list shows every row offered without scrolling.
    if (!candidates.empty()) {
        candidates_->setFixedHeight(candidates_->sizeHintForRow(0) * candidates_->count() +
                                    2 * candidates_->frameWidth());
        candidates_->setMinimumWidth(candidates_->sizeHintForColumn(0) + 2 * candidates_->frameWidth() + 8);
        candidates_->setCurrentRow(0);
        candidates_->setFocus(Qt::OtherFocusReason);
    } else {
        close_->setFocus(Qt::OtherFocusReason);
    }
    verdict_->setFixedWidth(qMax(360, candidates.empty() ? 0 : candidates_->minimumWidth()));
}

void ClearTextWindow::chooseCurrent() {
    if (QListWidgetItem *item = candidates_->currentItem())
        emit rowChosen(item->data(Qt::UserRole).toString());
}

bool ClearTextWindow::eventFilter(QObject *watched, QEvent *event) {
    if (watched == candidates_ && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (isReturnKey(key)) {
            chooseCurrent();
            return true;
        }
    }
    return ToolWindow::eventFilter(watched, event);
}

} // namespace torvane
