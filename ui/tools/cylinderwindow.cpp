/*
 * Shows every row of the wheels in a table, scored by the row ranking, and turns keys and clicks
 * into requests to turn the wheels to a row. refresh() reads the engine's cylinder and either
 * clears the table or fills it. It skips the work when the order and rotations match what shown_
 * holds. follow() puts the refresh off until the next show while the window is hidden. fill()
 * writes each row's letters, score and notes and highlights the best row. choose() emits rowChosen
 * for a row above the display row, reached from Return in eventFilter or from a left press and
 * release on one row. The table's items are made once in the constructor; after that only their
 * texts and looks change.
 */
#include "ui/tools/cylinderwindow.h"

#include "analysis/rowranking.h"
#include "engine/cypherengine.h"
#include "ui/main/machinecylinder.h"
#include "ui/shared/defaultbutton.h"
#include "ui/shared/readablecolour.h"
#include "ui/shared/singlewindow.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace torvane {

namespace {

SingleWindow<CylinderWindow> openWindow;

const QString Title = QStringLiteral("Cylinder");
const QString Hint = QStringLiteral("Click a row, or choose it with the arrow keys and press Return, to turn "
                                    "the wheels so that it shows in the red field.");
// The headings are in Column order: UpPresses, Letters, Score, Note.
const QStringList Headings{QStringLiteral("Up"), QStringLiteral("Row"), QStringLiteral("Score"),
                           QStringLiteral("")};
const QString DisplayNote = QStringLiteral("display row");
const QString SureNote = QStringLiteral("best, sure");
const QString NotSureNote = QStringLiteral("best, not sure");
const QString NoOrder = QStringLiteral("No wheel order applied yet.");
// The best row's highlight: black on pale green, whatever the theme.
const QColor BestBackground(0xC8, 0xF2, 0xC8);
const QColor BestText(0x00, 0x00, 0x00);

QString scoreText(double bits) {
    return QString::number(bits, 'f', 1);
}

QString nameOf(Language language) {
    return QString::fromStdString(std::string(languageName(language)));
}

// When a row reads, the summary runs like "Best row: 7 up, in English, 83.2 bits, ahead of the
// next by 14.5 bits: sure."; otherwise it names the languages tried.
QString summaryOf(const RowRanking &ranking, LanguageChoice languages) {
    if (!ranking.readable)
        return QStringLiteral("No row reads as %1: the wheel order or the cipher text is probably wrong.")
            .arg(QString::fromStdString(languagesText(languages)));
    return QStringLiteral("Best row: %1 up, in %2, %3 bits, ahead of the next by %4 bits: %5.")
        .arg(ranking.best().row)
        .arg(nameOf(ranking.language()), scoreText(ranking.best().score), scoreText(ranking.margin),
             ranking.sure ? QStringLiteral("sure") : QStringLiteral("not sure"));
}

} // namespace

CylinderWindow::CylinderWindow(const CypherEngine &engine, QWidget *parent)
    : ToolWindow(QStringLiteral("CylinderWindow"), Title, parent), engine_(engine) {
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("cylinderSummary"));
    summary_->setWordWrap(true);
    summary_->setAccessibleDescription(
        QStringLiteral("Which row reads best, in which language, and whether surely"));

    // An item is created in every cell up front, so fill() and clear() only set texts and looks
    // through item().
    rows_ = new QTableWidget(RowCount, ColumnCount, this);
    rows_->setObjectName(QStringLiteral("cylinderRows"));
    rows_->setAccessibleName(QStringLiteral("Cylinder rows"));
    rows_->setAccessibleDescription(
        QStringLiteral("The 26 rows of the wheels by up presses from the display row, with their scores "
                       "and languages; Return turns the wheels to the chosen row"));
    rows_->setHorizontalHeaderLabels(Headings);
    rows_->verticalHeader()->setVisible(false);
    rows_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rows_->setSelectionBehavior(QAbstractItemView::SelectRows);
    rows_->setSelectionMode(QAbstractItemView::SingleSelection);
    rows_->setTabKeyNavigation(false);
    rows_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rows_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rows_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    rows_->setWordWrap(false);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (int row = 0; row < RowCount; ++row) {
        for (int column = 0; column < ColumnCount; ++column) {
            auto *item = new QTableWidgetItem;
            item->setTextAlignment(column == Note ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::AlignCenter);
            // Only the letters column gets the fixed font; fill() starts from that font when it
            // bolds a cell in this column.
            if (column == Letters)
                item->setFont(fixed);
            rows_->setItem(row, column, item);
        }
    }
    // Keys arrive at the table itself, but mouse presses arrive at its viewport, so both are
    // watched.
    rows_->installEventFilter(this);
    makeSelectionReadable(rows_);
    rows_->viewport()->installEventFilter(this);

    auto *hint = new QLabel(Hint, this);
    hint->setObjectName(QStringLiteral("cylinderHint"));
    hint->setWordWrap(true);
    hint->setAccessibleDescription(QStringLiteral("How to turn the wheels to a row"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(rows_);
    layout->addWidget(hint);

    // refresh() runs while hint_ is still null, so fill() leaves the column widths alone; the
    // columns are fitted to the filled texts just below.
    refresh();
    // Room for every row and the widest texts, without scroll bars.
    QFont bold = rows_->font();
    bold.setBold(true);
    rows_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are as tall as the bold font plus 6 pixels, because the display row and the best row
    // are drawn bold.
    rows_->verticalHeader()->setDefaultSectionSize(QFontMetrics(bold).height() + 6);
    rows_->resizeColumnsToContents();
    // The note column fits the longest note, "display row, best, not sure", in bold, plus 16
    // pixels.
    rows_->setColumnWidth(
        Note, QFontMetrics(bold).horizontalAdvance(DisplayNote + QStringLiteral(", ") + NotSureNote) + 16);
    // hint_ is set only now because fitWidth() uses it; from here on, fill() may widen the letters
    // column itself.
    hint_ = hint;
    fitWidth();
    // The table starts on the display row, in the letters column.
    rows_->setCurrentCell(0, Letters);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// This only ever widens the column: the width of as many 'M's as wheels, in the bold fixed font,
// plus 16. With 25 wheels and a 9-pixel M that is 241.
void CylinderWindow::fitLetters(int wheels) {
    QFont bold = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    bold.setBold(true);
    const int needed = QFontMetrics(bold).horizontalAdvance(QString(wheels, u'M')) + 16;
    if (rows_->columnWidth(Letters) < needed) {
        rows_->setColumnWidth(Letters, needed);
        fitWidth();
    }
}

// The width is the sum of the columns plus both frames. The height is the header plus RowCount
// rows of fixed height, so no scroll bar is needed.
void CylinderWindow::fitWidth() {
    int width = 2 * rows_->frameWidth();
    for (int column = 0; column < ColumnCount; ++column)
        width += rows_->columnWidth(column);
    rows_->setFixedSize(width, rows_->horizontalHeader()->sizeHint().height() +
                                   RowCount * rows_->verticalHeader()->defaultSectionSize() +
                                   2 * rows_->frameWidth());
    summary_->setFixedWidth(width);
    hint_->setFixedWidth(width);
}

CylinderWindow *CylinderWindow::existing() {
    return openWindow.existing();
}

CylinderWindow *CylinderWindow::instance(const CypherEngine &engine) {
    return openWindow.bringUp([&engine] { return new CylinderWindow(engine); });
}

void CylinderWindow::follow() {
    // Closed, the window catches up when it shows, not at every turn.
    if (isVisible())
        refresh();
    else
        stale_ = true;
}

void CylinderWindow::showEvent(QShowEvent *event) {
    // The base class runs first; a deferred refresh then catches up with turns missed while
    // hidden.
    ToolWindow::showEvent(event);
    if (stale_)
        refresh();
}

void CylinderWindow::refresh() {
    // stale_ is cleared first, so a refresh that clears or skips still counts as caught up.
    stale_ = false;
    const std::optional<Cylinder> cylinder = cylinderOf(engine_);
    // With no cylinder, the table is blanked and the summary says no wheel order is applied.
    if (!cylinder) {
        clear();
        return;
    }
    // The same order and rotations would give the same ranking. setLanguages refills by itself,
    // past this check.
    if (shown_ && shown_->order() == cylinder->order() && shown_->rotations() == cylinder->rotations())
        return;
    fill(*cylinder);
    // Solve and the arrows show every turn at once; so does this window.
    if (isVisible())
        rows_->viewport()->repaint();
}

void CylinderWindow::clear() {
    // Forgetting shown_ makes the next cylinder fill even if it equals the last one.
    shown_.reset();
    summary_->setText(NoOrder);
    for (int row = 0; row < RowCount; ++row) {
        for (int column = 0; column < ColumnCount; ++column)
            rows_->item(row, column)->setText(QString());
    }
}

void CylinderWindow::fill(const Cylinder &cylinder) {
    // Rows longer than any shown before get room for every letter; while
    // the window is built, its columns are fitted to the rows afterwards.
    const int wheels = int(cylinder.order().size());
    if (wheels > widestRow_) {
        widestRow_ = wheels;
        if (hint_)
            fitLetters(wheels);
    }
    shown_ = cylinder;
    const RowRanking ranking = rankRows(cylinder, languages_);
    // The ranking is ordered best first; byRow indexes it by row number so the table can be
    // written in row order.
    std::array<const RatedRow *, RowCount> byRow{};
    for (const RatedRow &rated : ranking.rows)
        byRow[static_cast<std::size_t>(rated.row)] = &rated;
    // -1 matches no row, so nothing is highlighted when no row reads.
    const int best = ranking.readable ? ranking.best().row : -1;
    summary_->setText(summaryOf(ranking, languages_));

    for (int k = 0; k < RowCount; ++k) {
        const QString letters = QString::fromStdString(cylinder.row(k));
        const RatedRow &rated = *byRow[static_cast<std::size_t>(k)];
        // Every row names the language it reads best in, when there is a
        // choice of languages.
        const QString score = languages_
                                  ? scoreText(rated.score)
                                  : QStringLiteral("%1 %2").arg(
                                        scoreText(rated.score),
                                        QString::fromStdString(std::string(languageCode(rated.language))));
        QStringList notes;
        // Row 0 is the display row; when it is also the best row, it gets both notes, joined by a
        // comma.
        if (k == 0)
            notes << DisplayNote;
        if (k == best)
            notes << (ranking.sure ? SureNote : NotSureNote);
        const QString note = notes.join(QStringLiteral(", "));
        const QString spoken =
            QStringLiteral("Row %1 up: %2, score %3 bits in %4%5")
                .arg(k)
                .arg(QString::fromStdString(spelledOut(cylinder.row(k))), scoreText(rated.score),
                     nameOf(rated.language), note.isEmpty() ? QString() : QStringLiteral(", ") + note);
        const QString texts[ColumnCount] = {QString::number(k), letters, score, note};
        for (int column = 0; column < ColumnCount; ++column) {
            QTableWidgetItem *item = rows_->item(k, column);
            item->setText(texts[column]);
            // Every cell of a row speaks the same full description, so a screen reader gives the
            // whole row from any column.
            item->setData(Qt::AccessibleTextRole, spoken);
            // The letters cell keeps its fixed font while the other columns start from the table
            // font; bold marks the display row and the best row.
            QFont font = column == Letters ? item->font() : rows_->font();
            font.setBold(k == 0 || k == best);
            item->setFont(font);
            if (k == best) {
                item->setBackground(BestBackground);
                item->setForeground(BestText);
            } else {
                // Clearing the roles, rather than setting a colour, returns a former best row to
                // the theme's colours.
                item->setData(Qt::BackgroundRole, QVariant());
                item->setData(Qt::ForegroundRole, QVariant());
            }
        }
    }
}

void CylinderWindow::setLanguages(LanguageChoice languages) {
    // The same choice needs no refill.
    if (languages == languages_)
        return;
    languages_ = languages;
    // fill() is called directly because refresh() would skip an unchanged cylinder.
    if (shown_)
        fill(*shown_);
}

void CylinderWindow::choose(int row) {
    // Row 0 is already the display row. A row out of range (-1 when none is current) or an empty
    // table is ignored.
    if (row <= 0 || row >= RowCount || !shown_)
        return;
    emit rowChosen(row);
    // The chosen row is the display row now, at the top.
    rows_->setCurrentCell(0, rows_->currentColumn() < 0 ? Letters : rows_->currentColumn());
}

bool CylinderWindow::eventFilter(QObject *watched, QEvent *event) {
    if (watched == rows_ && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (isReturnKey(key)) {
            // Return chooses the current row and is consumed.
            choose(rows_->currentRow());
            return true;
        }
    } else if (watched == rows_->viewport()) {
        // A click chooses the row it went down and came up on. The rows move
        // as soon as one is chosen, so the second click of a double click
        // is no choice of its own.
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // rowAt gives -1 below the last row, which never matches on release.
            if (mouse->button() == Qt::LeftButton)
                pressedRow_ = rows_->rowAt(mouse->position().toPoint().y());
            break;
        }
        // The double-click event is swallowed and the press forgotten, so the release that follows
        // chooses nothing.
        case QEvent::MouseButtonDblClick:
            pressedRow_ = -1;
            return true;
        case QEvent::MouseButtonRelease: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton) {
                const int row = rows_->rowAt(mouse->position().toPoint().y());
                // Only a press and a release on the same row count; dragging off the row cancels.
                const bool click = row >= 0 && row == pressedRow_;
                pressedRow_ = -1;
                // Once the view has finished with the click, whose selection
                // would otherwise land on the rows as they move.
                if (click)
                    QMetaObject::invokeMethod(
                        this, [this, row] { choose(row); }, Qt::QueuedConnection);
            }
            break;
        }
        default:
            break;
        }
    }
    return ToolWindow::eventFilter(watched, event);
}

} // namespace torvane
