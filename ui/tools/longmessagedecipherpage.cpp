/*
 * Takes a cipher text, asks for it to be deciphered block by block, and shows the result: each
 * block's row, which blocks are unsure, and the fill after the message's end. decipherRequested
 * carries the input out, and showDeciphered() takes the outcome back. It lays the clear text out
 * three blocks to a line and reports a summary through said. reading_ holds that outcome and rank_
 * holds the rank shown for each block, 0 meaning the best. The BlockMarks highlighter, the cursor
 * handler blockChosen, the Alternatives list and chooseRow all read or change these.
 * keepChoices(), called before the next showDeciphered(), lets the user's chosen rows carry over
 * when the same text is read again.
 */
#include "ui/tools/longmessagedecipherpage.h"

#include "analysis/cylinder.h"
#include "ui/tools/plaintextfield.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QVBoxLayout>

#include <functional>

namespace torvane {

namespace {

// Three blocks to a line of the clear text, a blank between blocks.
constexpr int kBlocksPerLine = 3;
// Rows of the chosen block shown at least: the best and a few runner-ups,
// in a window small enough for a screen of 768 pixels or a window of 600.
constexpr int kRowsShown = 5;

const QString Copied = QStringLiteral("Copied.");
// %1 is the block length, the number of wheels.
const QString InputText =
    QStringLiteral("Whole blocks of %1 letters; blanks, line breaks, digits and punctuation are left out");
const QString ClearTextText = QStringLiteral(
    "The clear text, blocks of %1 letters; blocks whose row is not sure are marked. Move into a block "
    "to see its other rows");
// A reading that fails names the languages it read in: the choice is
// remembered across starts, and may have been made for another message.
const QString WrongOrderChosen = QStringLiteral(
    " Some blocks have no row that reads as %1, the language chosen in Tools > Language: is the "
    "message in %1, and is the wheel order the sender's?");
const QString WrongOrderFound =
    QStringLiteral(" Some blocks have no row that reads as %1, the language the first blocks read best in of "
                   "%2: is the wheel order the sender's?");
const QString WrongOrderOneBlock =
    QStringLiteral(" The block has no row that reads as %1: is the wheel order the sender's?");
const QString OpenTitle = QStringLiteral("Open Cipher Text");
const QString SaveCipherTitle = QStringLiteral("Save Cipher Text As");
const QString SaveClearTitle = QStringLiteral("Save Clear Text As");
const QString CipherFileName = QStringLiteral("cipher.txt");
const QString ClearFileName = QStringLiteral("clear.txt");

// Marks that read on light and dark themes alike: dark letters on a light colour.
const QColor UnsureMark(0xFF, 0xD5, 0x4F);
const QColor ChosenMark(0xB3, 0xE5, 0xFC);

// Upper-cases only the first character, so "no letters" becomes "No letters"; an empty line stays
// empty.
QString capitalised(const std::string &line) {
    QString text = QString::fromStdString(line);
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// Paints the marks of the blocks in each line of the clear text as the line
// is laid out: a highlighter costs nothing for the lines never shown, where
// a selection per block would lay out every marked line at once.
class BlockMarks : public QSyntaxHighlighter {
  public:
    // For block b: 0 no mark, 1 not sure, 2 a row the user chose; and how
    // many letters of it the line shows.
    using Mark = std::function<int(int block)>;
    using Length = std::function<int(int block)>;
    // stride: from the start of one block in a line to the next's.
    BlockMarks(QTextDocument *document, Mark mark, Length length, std::function<int()> stride)
        : QSyntaxHighlighter(document), mark_(std::move(mark)), length_(std::move(length)),
          stride_(std::move(stride)) {
        unsure_.setBackground(UnsureMark);
        unsure_.setForeground(Qt::black);
        chosen_.setBackground(ChosenMark);
        chosen_.setForeground(Qt::black);
    }

  protected:
    void highlightBlock(const QString &) override {
        const int line = currentBlock().blockNumber();
        for (int k = 0; k < kBlocksPerLine; ++k) {
            const int block = line * kBlocksPerLine + k;
            const int mark = mark_(block);
            if (mark != 0)
                setFormat(k * stride_(), length_(block), mark == 1 ? unsure_ : chosen_);
        }
    }

  private:
    Mark mark_;
    Length length_;
    std::function<int()> stride_;
    QTextCharFormat unsure_, chosen_;
};

// The buddy lets the label's & key move focus to its field.
QLabel *caption(const QString &text, QWidget *buddy, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

void LongMessageDecipherPage::setWheelCount(int wheels) {
    wheels_ = wheels;
    CipherInput->setAccessibleDescription(InputText.arg(wheels));
    ClearText->setAccessibleDescription(ClearTextText.arg(wheels));
    // A line of three blocks fits without wrapping.
    ClearText->setMinimumWidth(
        QFontMetrics(ClearText->font()).horizontalAdvance(QString(kBlocksPerLine * (wheels + 1), u'M')) +
        2 * (ClearText->frameWidth() + int(ClearText->document()->documentMargin())) +
        ClearText->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ClearText));
}

// Once a reading is shown, its wheel order fixes the block length; before that, the last wheel
// count set is used.
int LongMessageDecipherPage::blockLetters() const {
    return reading_ ? int(reading_->order.size()) : wheels_;
}

LongMessageDecipherPage::LongMessageDecipherPage(QWidget *parent) : LongMessagePage(parent) {
    setObjectName(QStringLiteral("DecipherPage"));
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    CipherInput = new PlainTextField(this);
    CipherInput->setObjectName(QStringLiteral("CipherInput"));
    CipherInput->setTabChangesFocus(true);
    CipherInput->setFont(fixed);
    CipherInput->setAccessibleName(QStringLiteral("Cipher text to decipher"));
    CipherInput->setAccessibleDescription(InputText.arg(wheels_));
    auto *inputCaption = caption(QStringLiteral("C&ipher text (only the letters count):"), CipherInput, this);

    // Underlined keys on letters without a tail below the line: under a p
    // or a y the mark runs into the letter and reads as the next one's.
    Decipher = new QPushButton(QStringLiteral("Decip&her"), this);
    Decipher->setObjectName(QStringLiteral("Decipher"));
    Decipher->setAccessibleDescription(QStringLiteral("Finds each block's clear row"));
    // Only the text is sent; the outcome comes back through showDeciphered().
    connect(Decipher, &QPushButton::clicked, this,
            [this] { emit decipherRequested(CipherInput->toPlainText()); });

    ClearText = new QPlainTextEdit(this);
    ClearText->setObjectName(QStringLiteral("ClearText"));
    // Read-only but selectable, so the cursor can move into a block and pick it.
    ClearText->setReadOnly(true);
    ClearText->setTabChangesFocus(true);
    ClearText->setUndoRedoEnabled(false);
    ClearText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    ClearText->setFont(fixed);
    ClearText->setAccessibleName(QStringLiteral("Clear text"));
    setWheelCount(wheels_);
    // Every cursor move may pick a block; showingBlock_ silences the moves the page makes itself.
    connect(ClearText, &QPlainTextEdit::cursorPositionChanged, this, &LongMessageDecipherPage::blockChosen);
    marks_ = new BlockMarks(
        ClearText->document(),
        [this](int block) {
            // The last line may hold fewer than three blocks, and its missing blocks get no mark.
            if (block >= blockCount())
                return 0;
            // A row the user chose (rank other than 0) is marked as chosen, even on a sure block.
            if (rank_[std::size_t(block)] != 0)
                return 2;
            return blockSure(block) ? 0 : 1;
        },
        [this](int block) { return block + 1 == blockCount() ? lastMessageLength_ : blockLetters(); },
        [this] { return blockLetters() + 1; });
    auto *clearCaption =
        caption(QStringLiteral(
                    "C&lear text (marked blocks are not sure: click one, or press F3, to choose its row):"),
                ClearText, this);

    FillText = new QLineEdit(this);
    FillText->setObjectName(QStringLiteral("FillText"));
    FillText->setReadOnly(true);
    FillText->setFont(fixed);
    FillText->setAccessibleName(QStringLiteral("Fill"));
    FillText->setAccessibleDescription(
        QStringLiteral("The random letters that filled up the last block, not part of the message"));
    auto *fillCaption = caption(QStringLiteral("&Fill:"), FillText, this);

    NextUnsure = new QPushButton(QStringLiteral("Next Unsure Block"), this);
    NextUnsure->setObjectName(QStringLiteral("NextUnsure"));
    NextUnsure->setAccessibleDescription(
        QStringLiteral("Goes to the next block whose row is not sure and offers its other rows (F3)"));
    connect(NextUnsure, &QPushButton::clicked, this, &LongMessageDecipherPage::NextUnsure_Action);
    // F3 anywhere in the window, as the button would.
    nextKey_ = new QAction(this);
    auto *nextKey = nextKey_;
    nextKey->setObjectName(QStringLiteral("NextUnsureKey"));
    nextKey->setShortcut(QKeySequence(Qt::Key_F3));
    // With a window shortcut, F3 works wherever focus is in the window. animateClick shows the
    // button pressing and then runs NextUnsure_Action.
    nextKey->setShortcutContext(Qt::WindowShortcut);
    connect(nextKey, &QAction::triggered, NextUnsure, &QPushButton::animateClick);

    CopyClear = new QPushButton(QStringLiteral("Copy Clear Te&xt"), this);
    CopyClear->setObjectName(QStringLiteral("CopyClear"));
    CopyClear->setAccessibleDescription(QStringLiteral(
        "Copies the clear text's letters, without the blanks between blocks and without the fill"));
    connect(CopyClear, &QPushButton::clicked, this, &LongMessageDecipherPage::CopyClear_Action);

    BlockInfo = new QLabel(this);
    BlockInfo->setObjectName(QStringLiteral("BlockInfo"));
    BlockInfo->setWordWrap(true);
    // Read and announced by its text, as the status line.
    BlockInfo->setAccessibleDescription(
        QStringLiteral("The chosen block, the row it shows and how sure that is"));

    Alternatives = new QListWidget(this);
    Alternatives->setObjectName(QStringLiteral("Alternatives"));
    Alternatives->setFont(fixed);
    Alternatives->setAccessibleName(QStringLiteral("Rows of the chosen block"));
    Alternatives->setAccessibleDescription(
        QStringLiteral("The block's 26 rows, best first; click one or press Return to show it instead"));
    // Five rows at least, of the height the style gives a row in this font,
    // so that a block's best rows and a few runner-ups show together.
    Alternatives->addItem(QStringLiteral("X"));
    Alternatives->setMinimumHeight(kRowsShown * Alternatives->sizeHintForRow(0) +
                                   2 * Alternatives->frameWidth());
    Alternatives->clear();
    // Clicks and activations both choose. chooseRow returns early for the rank already shown, so
    // two signals for one item change nothing twice.
    connect(Alternatives, &QListWidget::itemClicked, this, &LongMessageDecipherPage::chooseRow);
    connect(Alternatives, &QListWidget::itemActivated, this, &LongMessageDecipherPage::chooseRow);
    auto *alternativesCaption = caption(QStringLiteral("&Rows of the chosen block:"), Alternatives, this);

    auto *decipherRow = new QHBoxLayout;
    decipherRow->addStretch(1);
    decipherRow->addWidget(Decipher);
    auto *fillRow = new QHBoxLayout;
    fillRow->addWidget(fillCaption);
    fillRow->addWidget(FillText, 1);
    fillRow->addWidget(NextUnsure);
    fillRow->addWidget(CopyClear);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(inputCaption);
    // Stretch factors of 2, 3 and 2 give the clear text the most room.
    layout->addWidget(CipherInput, 2);
    layout->addLayout(decipherRow);
    layout->addWidget(clearCaption);
    layout->addWidget(ClearText, 3);
    layout->addLayout(fillRow);
    layout->addWidget(alternativesCaption);
    layout->addWidget(BlockInfo);
    layout->addWidget(Alternatives, 2);

    setTexts(OpenTitle, {CipherInput, SaveCipherTitle, CipherFileName},
             {ClearText, SaveClearTitle, ClearFileName});
    updateButtons();
}

void LongMessageDecipherPage::setStartable(bool startable) {
    Decipher->setEnabled(startable);
}

void LongMessageDecipherPage::updateButtons() {
    // Copying needs a reading; going to the next unsure block also needs at least one unsure
    // block.
    CopyClear->setEnabled(reading_ != nullptr);
    NextUnsure->setEnabled(reading_ && !reading_->result.allSure());
}

bool LongMessageDecipherPage::showDeciphered(std::shared_ptr<const LongMessageJob::Deciphered> outcome) {
    const Decipherment &result = outcome->result;
    if (!result.error.empty()) {
        // A cipher of the wrong length gets its count and nothing else.
        emit said(capitalised(result.error) + QLatin1Char('.'));
        // false leaves reading_ and the shown text as they were.
        return false;
    }
    reading_ = std::move(outcome);
    const int blocks = blockCount();
    // Every block starts on its best row.
    rank_.assign(std::size_t(blocks), 0);
    // fillStart counts message letters from the start, so the last block's share is what the
    // earlier blocks leave: 3 blocks of 25 with fillStart 60 leave 10.
    lastMessageLength_ = int(result.fillStart) - (blocks - 1) * blockLetters();
    // The same text read again: the rows the user chose stay chosen.
    if (kept_ && kept_->cipherLetters == reading_->cipherLetters && kept_->order == reading_->order &&
        *kept_->wheels == *reading_->wheels) {
        for (int b = 0; b < blocks; ++b) {
            const auto &rows = result.blocks[std::size_t(b)].ranking.rows;
            // Rank 0 is already the default. keptRows_ holds -1 for blocks left on their best row,
            // which matches no row. Matching row numbers rather than ranks finds the same row
            // after a new ranking.
            for (int rank = 1; rank < int(rows.size()); ++rank) {
                if (rows[std::size_t(rank)].row == keptRows_[std::size_t(b)])
                    setRank(b, rank);
            }
        }
    }
    // Kept choices apply only to the next reading.
    kept_.reset();
    keptRows_.clear();

    QString text;
    text.reserve(blocks * (blockLetters() + 1));
    for (int b = 0; b < blocks; ++b) {
        if (b > 0)
            text += QLatin1Char(b % kBlocksPerLine == 0 ? '\n' : ' ');
        text += shownText(b);
    }
    // setPlainText moves the cursor, and the guard stops that move from picking a block.
    showingBlock_ = true;
    ClearText->setPlainText(text);
    showingBlock_ = false;
    showFill();

    int unsure = 0;
    // Unsure counts the finder's ranking, whatever rows the user has chosen.
    for (int b = 0; b < blocks; ++b)
        unsure += !blockSure(b);
    const QString language = QString::fromStdString(std::string(languageName(result.language)));
    QString summary = QStringLiteral("%1 %2 deciphered, read as %3")
                          .arg(blocks)
                          .arg(blocks == 1 ? QStringLiteral("block") : QStringLiteral("blocks"), language);
    if (unsure == 0)
        summary += QStringLiteral(", every row sure.");
    else
        summary +=
            QStringLiteral("; %1 not sure, marked: click one or press F3 to choose its row.").arg(unsure);
    if (!result.allReadable()) {
        const QString all = QString::fromStdString(languagesText(reading_->languages));
        // A chosen language is named. Otherwise, several blocks name the language found and all
        // those tried, and a single block names only those tried.
        summary += reading_->languages ? WrongOrderChosen.arg(language)
                   : blocks > 1        ? WrongOrderFound.arg(language, all)
                                       : WrongOrderOneBlock.arg(all);
    }
    updateButtons();
    emit said(summary);
    return true;
}

void LongMessageDecipherPage::keepChoices() {
    // Row numbers, not ranks, are kept for blocks whose row the user chose; showDeciphered()
    // matches them against the new ranking.
    kept_ = reading_;
    keptRows_.assign(std::size_t(blockCount()), -1);
    for (int b = 0; b < blockCount(); ++b) {
        if (rank_[std::size_t(b)] != 0)
            keptRows_[std::size_t(b)] = shownRow(b);
    }
}

void LongMessageDecipherPage::setRank(int block, int rank) {
    rank_[std::size_t(block)] = rank;
    if (block + 1 == blockCount()) {
        // The row chosen is read as the receiver reads a sure last block:
        // the message ends at the sharpest break in its language.
        const std::string before =
            block > 0 ? rowText(block - 1, rank_[std::size_t(block - 1)]) : std::string();
        lastMessageLength_ =
            int(messageLettersInLastBlock(before, rowText(block, rank), reading_->result.language));
    }
}

void LongMessageDecipherPage::clearDecipherment() {
    reading_.reset();
    rank_.clear();
    chosen_ = -1;
    lastMessageLength_ = 0;
    // Clearing the text is guarded like setting it. chosen_ at -1 lets the next cursor move pick
    // any block.
    showingBlock_ = true;
    ClearText->clear();
    showingBlock_ = false;
    FillText->clear();
    BlockInfo->clear();
    Alternatives->clear();
    updateButtons();
}

int LongMessageDecipherPage::blockCount() const {
    return reading_ ? int(reading_->result.blocks.size()) : 0;
}

// rank_ indexes the ranking, best first; the result is the row number, which BlockInfo gives as
// Ctrl+Up presses.
int LongMessageDecipherPage::shownRow(int block) const {
    return reading_->result.blocks[std::size_t(block)]
        .ranking.rows[std::size_t(rank_[std::size_t(block)])]
        .row;
}

bool LongMessageDecipherPage::blockSure(int block) const {
    return reading_->result.blocks[std::size_t(block)].ranking.sure;
}

int LongMessageDecipherPage::blockPosition(int block) const {
    const QTextBlock line = ClearText->document()->findBlockByNumber(block / kBlocksPerLine);
    return line.position() + (block % kBlocksPerLine) * (blockLetters() + 1);
}

std::string LongMessageDecipherPage::rowText(int block, int rank) const {
    const BlockReading &reading = reading_->result.blocks[std::size_t(block)];
    // Rank 0 uses the reading's own text. Other ranks rebuild the block's cylinder from its slice
    // of the cipher letters, where block b starts at b times the block length.
    if (rank == 0)
        return reading.text;
    const auto cylinder = Cylinder::withDisplayRow(
        reading_->order,
        std::string_view(reading_->cipherLetters)
            .substr(std::size_t(block) * std::size_t(blockLetters()), std::size_t(blockLetters())),
        *reading_->wheels);
    return cylinder->row(reading.ranking.rows[std::size_t(rank)].row);
}

QString LongMessageDecipherPage::shownText(int block) const {
    std::string text = rowText(block, rank_[std::size_t(block)]);
    // The last block shows only its message letters; the rest is fill.
    if (block + 1 == blockCount())
        text.resize(std::size_t(lastMessageLength_));
    return QString::fromStdString(text);
}

// The fill is whatever follows the message in the last block's shown row, so it changes with that
// block's rank.
void LongMessageDecipherPage::showFill() {
    const int last = blockCount() - 1;
    FillText->setText(QString::fromStdString(
        rowText(last, rank_[std::size_t(last)]).substr(std::size_t(lastMessageLength_))));
}

void LongMessageDecipherPage::blockChosen() {
    if (showingBlock_ || !reading_)
        return;
    const QTextCursor cursor = ClearText->textCursor();
    // The column divided by the block length plus one gives the block within the line, capped at
    // the third. With 25 letters, column 30 is block 1 of its line.
    const int block = cursor.blockNumber() * kBlocksPerLine +
                      std::min(cursor.positionInBlock() / (blockLetters() + 1), kBlocksPerLine - 1);
    // Past the last block, or on the block already shown, there is nothing to redo.
    if (block >= blockCount() || block == chosen_)
        return;
    showBlock(block);
}

void LongMessageDecipherPage::showBlock(int block) {
    chosen_ = block;
    const RowRanking &ranking = reading_->result.blocks[std::size_t(block)].ranking;
    BlockInfo->setText(
        QStringLiteral("Block %1 of %2 shows row %3 (in the main window: set the block, Solve, "
                       "Ctrl+Up %3 times); %4.")
            .arg(block + 1)
            .arg(blockCount())
            .arg(shownRow(block))
            .arg(ranking.sure ? QStringLiteral("the row finder is sure of it")
                              : QStringLiteral("the row finder is not sure of it")));
    Alternatives->clear();
    // All RowCount ranks are listed, best first; UserRole keeps each rank for chooseRow.
    for (int rank = 0; rank < RowCount; ++rank) {
        const RatedRow &row = ranking.rows[std::size_t(rank)];
        auto *item = new QListWidgetItem(
            QStringLiteral("%1   row %2   %3 bits%4")
                .arg(QString::fromStdString(rowText(block, rank)))
                .arg(row.row, 2)
                .arg(row.score, 5, 'f', 1)
                .arg(rank == rank_[std::size_t(block)] ? QStringLiteral("   shown") : QString()),
            Alternatives);
        item->setData(Qt::UserRole, rank);
    }
    // The rank shown is selected.
    Alternatives->setCurrentRow(rank_[std::size_t(block)]);
}

void LongMessageDecipherPage::chooseRow(QListWidgetItem *item) {
    if (!reading_ || chosen_ < 0 || !item)
        return;
    const int block = chosen_;
    const int rank = item->data(Qt::UserRole).toInt();
    if (rank == rank_[std::size_t(block)])
        return;
    // The old length is measured before setRank, because a new row in the last block can change
    // lastMessageLength_.
    const int oldLength = int(shownText(block).size());
    setRank(block, rank);
    // Only the last block has fill to redo.
    if (block + 1 == blockCount())
        showFill();
    // Only this block's letters are replaced, and the cursor goes back to the block's start. The
    // guard keeps the insert and the cursor move from picking a block.
    showingBlock_ = true;
    QTextCursor cursor(ClearText->document());
    cursor.setPosition(blockPosition(block));
    cursor.setPosition(blockPosition(block) + oldLength, QTextCursor::KeepAnchor);
    cursor.insertText(shownText(block));
    QTextCursor at(ClearText->document());
    at.setPosition(blockPosition(block));
    ClearText->setTextCursor(at);
    showingBlock_ = false;
    // Only this line's marks can change: the block's rank has moved to or from 0.
    marks_->rehighlightBlock(ClearText->document()->findBlockByNumber(block / kBlocksPerLine));
    // showBlock moves the list back to the shown rank, so the user's place in the list is put back
    // after it.
    const int keep = Alternatives->currentRow();
    showBlock(block); // again, with its new row
    Alternatives->setCurrentRow(keep);
    emit said(QStringLiteral("Block %1 now shows row %2.").arg(block + 1).arg(shownRow(block)));
}

void LongMessageDecipherPage::NextUnsure_Action() {
    const int blocks = blockCount();
    // From the block the cursor stands in (chosen_ follows it), round to
    // that block itself; right after Decipher none is chosen yet (-1), and
    // the search starts with the first block.
    for (int step = 1; step <= blocks; ++step) {
        // At step equal to blocks the search reaches chosen_ itself, so a lone unsure block is
        // found again.
        const int block = (chosen_ + step) % blocks;
        if (!blockSure(block)) {
            QTextCursor at(ClearText->document());
            at.setPosition(blockPosition(block));
            // The cursor may stand there already (the first block, right
            // after Decipher), when moving it tells nobody: show the block
            // whatever the cursor did.
            showingBlock_ = true;
            ClearText->setTextCursor(at);
            showingBlock_ = false;
            ClearText->ensureCursorVisible();
            showBlock(block);
            // Focus moves to the list so the arrow keys and Return choose a row at once.
            Alternatives->setFocus(Qt::ShortcutFocusReason);
            return;
        }
    }
}

void LongMessageDecipherPage::CopyClear_Action() {
    QString letters;
    for (int b = 0; b < blockCount(); ++b)
        letters += shownText(b);
    QApplication::clipboard()->setText(letters);
    emit said(Copied);
}

} // namespace torvane
