/*
 * Finds the wheel row that reads as clear text and shows the outcome in a single tool window. The
 * static find() reads the engine's cylinder and locates the row spelling the solved cipher text.
 * It then ranks every row by language and builds a Finding: a verdict, the row to turn to, and,
 * when the lead is not sure, the best rows as candidates. offer() shows that verdict and list in
 * the window that instance() brings up. Choosing a candidate by a click or by Return emits
 * rowChosen with the row's letters, and the turning is left to whoever listens.
 */
#include "ui/tools/cleartextwindow.h"

#include "analysis/rowranking.h"
#include "engine/cypherengine.h"
#include "ui/main/machinecylinder.h"
#include "ui/shared/defaultbutton.h"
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

const QString NoCipher =
    QStringLiteral("Type or paste the cipher text first, into the yellow field, and press "
                   "Solve: Find Clear Text reads the rows the cipher text is set on.");
// %1 is filled with the languages read in, as languagesText words them.
const QString NoLanguage =
    QStringLiteral("No row reads as %1, so the wheels were not turned. The wheel order or the cipher "
                   "text is probably wrong; or the message is very short (a few letters, then fill), too "
                   "short to read as a language: look through the rows in the Cylinder (Ctrl+Shift+L).");
// Sure and NotSure are filled in one arg call, lowest number first: %1 where, %2 the letters, %3
// the margin in bits, %4 the language. This is why %4 can stand before %3 in the text.
const QString Sure =
    QStringLiteral("The wheels now show the clear text, %1: %2, in %4. Sure: it reads better "
                   "than the next row by %3 bits.");
const QString NotSure = QStringLiteral(
    "The wheels now show the row that reads best, %1: %2, in %4. It is not sure: it leads the next row by "
    "only %3 bits. Choose another row here if that one is the clear text.");
const QString OwnRow = QStringLiteral("on the cipher text's own row");
const QString RowsUp = QStringLiteral("on the row %1 up from the cipher text");
// Rows offered when the best row's lead is not sure: the best and the runner-ups.
constexpr std::size_t OfferedRows = 5;

// One decimal place: a margin of 12.345 bits reads as 12.3.
QString bits(double value) {
    return QString::number(value, 'f', 1);
}

} // namespace

ClearTextWindow::Finding ClearTextWindow::find(const CypherEngine &engine, LanguageChoice languages) {
    const std::optional<Cylinder> cylinder = cylinderOf(engine);
    // The cipher text is what the message field holds once Solve has set it
    // on a row of the wheels; typed and not solved, or edited since, there
    // is nothing to read yet.
    const std::optional<int> cipherRow =
        cylinder ? rowSpelling(*cylinder, engine.panel().MyNote) : std::nullopt;
    // Both a missing cylinder and a message field that spells no row end here, with presses 0 and
    // no candidates, so the wheels stay.
    if (!cipherRow)
        return {NoCipher, 0, {}};
    const RowRanking ranking = rankRows(*cylinder, languages);
    // Nothing reads as a language: the verdict names the languages tried, and the wheels stay.
    if (!ranking.readable)
        return {NoLanguage.arg(QString::fromStdString(languagesText(languages))), 0, {}};
    const RatedRow &best = ranking.best();
    // Counted from the cipher text's row, the row found has the same number
    // however often the wheels were turned since Solve.
    const int fromCipher = (best.row - *cipherRow + RowCount) % RowCount;
    const QString where = fromCipher == 0 ? OwnRow : RowsUp.arg(fromCipher);
    const QString letters = QString::fromStdString(cylinder->row(best.row));
    const QString language = QString::fromStdString(std::string(languageName(best.language)));
    // presses is best.row itself, counted from the display row; fromCipher only words the verdict.
    Finding finding{
        (ranking.sure ? Sure : NotSure).arg(where, letters, bits(ranking.margin), language), best.row, {}};
    if (!ranking.sure) {
        // Only the unsure case fills candidates: the first OfferedRows of the ranking, best first,
        // each with its letters, score and language.
        for (std::size_t i = 0; i < OfferedRows; ++i) {
            const RatedRow &rated = ranking.rows[i];
            finding.candidates.push_back({cylinder->row(rated.row), rated.score, rated.language});
        }
    }
    return finding;
}

ClearTextWindow::ClearTextWindow() : ToolWindow(QStringLiteral("ClearTextWindow"), Title) {
    verdict_ = new QLabel(this);
    verdict_->setObjectName(QStringLiteral("clearTextVerdict"));
    verdict_->setWordWrap(true);
    verdict_->setAccessibleDescription(QStringLiteral("What Find Clear Text found"));

    candidates_ = new QListWidget(this);
    candidates_->setObjectName(QStringLiteral("clearTextCandidates"));
    candidates_->setAccessibleName(QStringLiteral("Rows to choose from"));
    candidates_->setAccessibleDescription(
        QStringLiteral("The rows that read best, best first; Return turns the wheels to the chosen row"));
    // A fixed-width font lines up the letters of the offered rows in columns.
    candidates_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    candidates_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    candidates_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Return on the list is caught in eventFilter, which chooses the current row.
    candidates_->installEventFilter(this);
    makeSelectionReadable(candidates_);
    // A click chooses at once, through the current item that the click has just set.
    connect(candidates_, &QListWidget::itemClicked, this, [this] { chooseCurrent(); });

    close_ = new QPushButton(CloseCaption, this);
    close_->setObjectName(QStringLiteral("closeClearText"));
    close_->setAccessibleDescription(QStringLiteral("Closes this window"));
    connect(close_, &QPushButton::clicked, this, &QWidget::close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(verdict_);
    layout->addWidget(candidates_);
    layout->addWidget(close_, 0, Qt::AlignRight);
    // A fixed size constraint lets the window shrink or grow to the sizes offer() sets on each
    // call.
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
        const QString language = QString::fromStdString(std::string(languageName(candidate.language)));
        auto *item = new QListWidgetItem(
            QStringLiteral("%1  %2 bits  %3").arg(letters, score.rightJustified(5), language));
        // UserRole keeps only the letters, which is what rowChosen sends; the visible text adds
        // the score and the language.
        item->setData(Qt::UserRole, letters);
        // Screen readers get the letters spelled out rather than a run of capitals.
        item->setData(Qt::AccessibleTextRole,
                      QStringLiteral("%1, score %2 bits in %3")
                          .arg(QString::fromStdString(spelledOut(candidate.letters)), score, language));
        candidates_->addItem(item);
    }
    candidates_->setVisible(!candidates.empty());
    // The list shows every row offered without scrolling.
    if (!candidates.empty()) {
        // The height fits exactly the rows offered plus the frame: five rows of 20 pixels with a
        // 1-pixel frame give 102.
        candidates_->setFixedHeight(candidates_->sizeHintForRow(0) * candidates_->count() +
                                    2 * candidates_->frameWidth());
        // The extra 8 pixels leave slack past the widest row so the text is not clipped.
        candidates_->setMinimumWidth(candidates_->sizeHintForColumn(0) + 2 * candidates_->frameWidth() + 8);
        candidates_->setCurrentRow(0);
        candidates_->setFocus(Qt::OtherFocusReason);
    } else {
        // With nothing to choose, keyboard focus goes to the one control left, Close.
        close_->setFocus(Qt::OtherFocusReason);
    }
    // The verdict is at least 360 pixels wide, and as wide as the list when one shows, so the text
    // wraps to the window's width.
    verdict_->setFixedWidth(qMax(360, candidates.empty() ? 0 : candidates_->minimumWidth()));
}

// With no current item, nothing is emitted.
void ClearTextWindow::chooseCurrent() {
    if (QListWidgetItem *item = candidates_->currentItem())
        emit rowChosen(item->data(Qt::UserRole).toString());
}

// Return is consumed here so the list does not act on it too; every other event goes on to the
// base class.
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
