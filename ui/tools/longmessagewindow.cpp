#include "ui/tools/longmessagewindow.h"

#include "analysis/cylinder.h"
#include "platform/platform.h"
#include "ui/app.h"
#include "ui/shared/singlewindow.h"
#include "ui/tools/plaintextfield.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSpinBox>
#include <QStringDecoder>
#include <QStyle>
#include <QSyntaxHighlighter>
#include <QTabWidget>
#include <QTextBlock>
#include <QVBoxLayout>

#include <functional>

namespace torvane {

namespace {

SingleWindow<LongMessageWindow> openWindow;

constexpr int kBlock = WheelCount;
// Three blocks to a line of the clear text, a blank between blocks.
constexpr int kBlocksPerLine = 3;
constexpr int kBlockStride = kBlock + 1;
// Rows of the chosen block shown at least.
constexpr int kRowsShown = 10;

const QString Title = QStringLiteral("Long Message");
const QString OpenCaption = QStringLiteral("Open...");
const QString SaveCaption = QStringLiteral("Save As...");
const QString QuitQuestion =
    QStringLiteral("The Long Message window still holds your texts. Discard them and quit?");
const QString OpenMessageTitle = QStringLiteral("Open Message");
const QString OpenCipherTitle = QStringLiteral("Open Cipher Text");
const QString SaveMessageTitle = QStringLiteral("Save Message As");
const QString SaveCipherTitle = QStringLiteral("Save Cipher Text As");
const QString SaveClearTitle = QStringLiteral("Save Clear Text As");
const QString MessageFileName = QStringLiteral("message.txt");
const QString CipherFileName = QStringLiteral("cipher.txt");
const QString ClearFileName = QStringLiteral("clear.txt");
const QString Opened = QStringLiteral("Opened %1.");
const QString Saved = QStringLiteral("Saved as %1.");
const QString NothingToSave = QStringLiteral("Nothing to save: the text is empty.");
const QString CannotOpen = QStringLiteral("%1 cannot be opened: %2.");
const QString TooLarge = QStringLiteral("%1 is larger than 16 MiB, the most this window opens.");
const QString NotText =
    QStringLiteral("%1 is not a text file: it is not UTF-8 text, or it holds NUL characters.");
const QString CannotSave = QStringLiteral("%1 cannot be saved: %2.");
const QString NoOrder = QStringLiteral("No wheel order: open the main window to choose one.");
const QString NoLetters = QStringLiteral("No letters to encipher.");
const QString Working = QStringLiteral("Working...");
const QString Cancelled = QStringLiteral("Cancelled.");
const QString Copied = QStringLiteral("Copied.");
const QString OrderChanged =
    QStringLiteral("The wheel order has changed: encipher or decipher again to use the new one.");
const QString ShortLastBlock = QStringLiteral(
    " The last block holds too few letters for the receiver to be sure of its row: add a few words.");
const QString WrongOrder =
    QStringLiteral(" Some blocks have no row that reads as English: is the wheel order the sender's?");

// Marks that read on light and dark themes alike: dark letters on a light colour.
const QColor UnsureMark(0xFF, 0xD5, 0x4F);
const QColor ChosenMark(0xB3, 0xE5, 0xFC);

QString capitalised(const std::string &line) {
    QString text = QString::fromStdString(line);
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

bool hasLetter(const QString &text) {
    for (QChar c : text) {
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
            return true;
    }
    return false;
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
    BlockMarks(QTextDocument *document, Mark mark, Length length)
        : QSyntaxHighlighter(document), mark_(std::move(mark)), length_(std::move(length)) {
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
                setFormat(k * kBlockStride, length_(block), mark == 1 ? unsure_ : chosen_);
        }
    }

  private:
    Mark mark_;
    Length length_;
    QTextCharFormat unsure_, chosen_;
};

// The most a file may hold to be opened: far beyond any message typed by
// hand, and still quick to show.
constexpr qint64 kFileLimit = 16 * 1024 * 1024;

// The text of a file, or why it is refused (an empty text in `reason` when
// it was read).
QString readTextFile(const QString &path, QString &reason) {
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = CannotOpen.arg(shown, file.errorString());
        return {};
    }
    // A read of one byte over the limit, as a device may not know its size.
    const QByteArray bytes = file.read(kFileLimit + 1);
    if (bytes.size() > kFileLimit) {
        reason = TooLarge.arg(shown);
        return {};
    }
    if (file.error() != QFileDevice::NoError) {
        reason = CannotOpen.arg(shown, file.errorString());
        return {};
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError() || bytes.contains('\0')) {
        reason = NotText.arg(shown);
        return {};
    }
    reason.clear();
    return text;
}

// Writes the text as UTF-8 at once or not at all: a file saved over is
// replaced only once the new one is complete. Returns why it failed, or an
// empty text.
QString writeTextFile(const QString &path, const QString &text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        return CannotSave.arg(QDir::toNativeSeparators(path), file.errorString());
    return {};
}

QLabel *caption(const QString &text, QWidget *buddy, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

LongMessageWindow::LongMessageWindow(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LongMessage"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Title);
    job_ = new LongMessageJob(this);
    job_->setObjectName(QStringLiteral("LongMessageJob"));
    connect(job_, &LongMessageJob::progress, this, &LongMessageWindow::showProgress);
    connect(job_, &LongMessageJob::enciphered, this,
            [this](std::shared_ptr<const LongMessageJob::Enciphered> outcome) { showEnciphered(*outcome); });
    connect(job_, &LongMessageJob::deciphered, this, &LongMessageWindow::showDeciphered);
    connect(job_, &LongMessageJob::failed, this, [this](const QString &reason) {
        setBusy(false);
        say(QStringLiteral("The work could not be done: %1").arg(reason));
        emit finished();
    });
    CreateControls();
    // Ctrl+W, the desktop's Close key, from anywhere in the window.
    auto *closeKey = new QAction(this);
    closeKey->setObjectName(QStringLiteral("CloseKey"));
    closeKey->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    closeKey->setShortcutContext(Qt::WindowShortcut);
    connect(closeKey, &QAction::triggered, this, &QWidget::close);
    addAction(closeKey);
    updateButtons();
    MessageText->setFocus(Qt::OtherFocusReason);
    // As large as its contents ask, within the screen; the layout's minimum
    // (three blocks to a line, ten rows of a block) holds whatever the font.
    QSize size = sizeHint().expandedTo(minimumSizeHint());
    if (const QScreen *place = screen())
        size = size.boundedTo(place->availableSize()).expandedTo(minimumSizeHint());
    resize(size);
}

LongMessageWindow *LongMessageWindow::existing() {
    return openWindow.existing();
}

LongMessageWindow *LongMessageWindow::instance() {
    return openWindow.bringUp([] { return new LongMessageWindow; });
}

void LongMessageWindow::CreateControls() {
    WheelOrderField = new QLineEdit(this);
    WheelOrderField->setObjectName(QStringLiteral("WheelOrder"));
    WheelOrderField->setReadOnly(true);
    WheelOrderField->setAccessibleName(QStringLiteral("Wheel order"));
    WheelOrderField->setAccessibleDescription(QStringLiteral(
        "The main window's wheel sequence, which every block is enciphered and deciphered with"));
    auto *orderCaption = caption(QStringLiteral("Wheel &order:"), WheelOrderField, this);
    orderCaption->setObjectName(QStringLiteral("WheelOrderCaption"));

    Modes = new QTabWidget(this);
    Modes->setObjectName(QStringLiteral("Modes"));
    Modes->setAccessibleName(QStringLiteral("Encipher or decipher"));
    Modes->addTab(createEncipherPage(), QStringLiteral("&Encipher"));
    Modes->addTab(createDecipherPage(), QStringLiteral("&Decipher"));

    Progress = new QProgressBar(this);
    Progress->setObjectName(QStringLiteral("Progress"));
    resetProgress();
    Progress->setAccessibleName(QStringLiteral("Progress"));
    Progress->setAccessibleDescription(QStringLiteral("Blocks done of the blocks in all"));

    Cancel = new QPushButton(QStringLiteral("Cancel"), this);
    Cancel->setObjectName(QStringLiteral("Cancel"));
    Cancel->setAccessibleDescription(QStringLiteral("Stops the work running (Escape)"));
    connect(Cancel, &QPushButton::clicked, this, &LongMessageWindow::Cancel_Action);

    Status = new QLabel(this);
    Status->setObjectName(QStringLiteral("Status"));
    Status->setWordWrap(true);
    Status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Its text is what a screen reader reads, and a new one is announced
    // (QLabel does both while no fixed accessible name hides the text).
    Status->setAccessibleDescription(QStringLiteral("What the last action found or did"));
    Status->setMinimumHeight(Status->fontMetrics().lineSpacing() * 2);

    OpenFile = new QPushButton(OpenCaption, this);
    OpenFile->setObjectName(QStringLiteral("OpenFile"));
    OpenFile->setAccessibleDescription(QStringLiteral(
        "Reads a text file into the message, or on the Decipher page into the cipher text (Ctrl+O)"));
    connect(OpenFile, &QPushButton::clicked, this, &LongMessageWindow::Open_Action);
    SaveFile = new QPushButton(SaveCaption, this);
    SaveFile->setObjectName(QStringLiteral("SaveFile"));
    SaveFile->setAccessibleDescription(QStringLiteral(
        "Saves the text last worked in on this page as a text file: the message, the cipher text or the "
        "clear text (Ctrl+S)"));
    connect(SaveFile, &QPushButton::clicked, this, &LongMessageWindow::SaveAs_Action);
    auto addKey = [this](const char *name, QKeyCombination key, QPushButton *button) {
        auto *action = new QAction(this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(QKeySequence(key));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, button, &QPushButton::click);
        addAction(action);
    };
    addKey("OpenFileKey", Qt::CTRL | Qt::Key_O, OpenFile);
    addKey("SaveFileKey", Qt::CTRL | Qt::Key_S, SaveFile);

    auto *top = new QHBoxLayout;
    top->addWidget(orderCaption);
    top->addWidget(WheelOrderField, 1);
    top->addWidget(OpenFile);
    top->addWidget(SaveFile);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Progress, 1);
    bottom->addWidget(Cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Modes, 1);
    layout->addLayout(bottom);
    layout->addWidget(Status);
}

QWidget *LongMessageWindow::createEncipherPage() {
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("EncipherPage"));

    MessageText = new PlainTextField(page);
    MessageText->setObjectName(QStringLiteral("MessageText"));
    MessageText->setTabChangesFocus(true);
    MessageText->setAccessibleName(QStringLiteral("Message"));
    MessageText->setAccessibleDescription(
        QStringLiteral("Any text: its letters A to Z are enciphered, everything else is left out"));
    auto *messageCaption = caption(
        QStringLiteral("&Message (its letters are enciphered; blanks, digits and punctuation are left out):"),
        MessageText, page);

    RowChoice = new QSpinBox(page);
    RowChoice->setObjectName(QStringLiteral("RowChoice"));
    RowChoice->setRange(0, RowCount - 1);
    RowChoice->setSpecialValueText(QStringLiteral("random"));
    RowChoice->setValue(0);
    RowChoice->setAccessibleName(QStringLiteral("Cipher row"));
    RowChoice->setAccessibleDescription(
        QStringLiteral("Up presses from each block to its cipher row, 1 to 25; random picks one per block"));
    auto *rowCaption = caption(QStringLiteral("Cipher &row:"), RowChoice, page);

    Encipher = new QPushButton(QStringLiteral("E&ncipher"), page);
    Encipher->setObjectName(QStringLiteral("Encipher"));
    Encipher->setAccessibleDescription(QStringLiteral("Enciphers the message in blocks of 24 letters"));
    connect(Encipher, &QPushButton::clicked, this, &LongMessageWindow::Encipher_Action);

    CipherText = new QPlainTextEdit(page);
    CipherText->setObjectName(QStringLiteral("CipherText"));
    CipherText->setReadOnly(true);
    CipherText->setTabChangesFocus(true);
    CipherText->setUndoRedoEnabled(false);
    CipherText->setFont(fixed);
    CipherText->setAccessibleName(QStringLiteral("Cipher text"));
    CipherText->setAccessibleDescription(QStringLiteral("The cipher text in groups of five letters"));
    auto *cipherCaption = caption(QStringLiteral("Cipher &text:"), CipherText, page);

    CopyCipher = new QPushButton(QStringLiteral("&Copy"), page);
    CopyCipher->setObjectName(QStringLiteral("CopyCipher"));
    CopyCipher->setAccessibleName(QStringLiteral("Copy cipher text"));
    CopyCipher->setAccessibleDescription(QStringLiteral("Copies the whole cipher text to the clipboard"));
    connect(CopyCipher, &QPushButton::clicked, this, &LongMessageWindow::CopyCipher_Action);

    auto *controls = new QHBoxLayout;
    controls->addWidget(rowCaption);
    controls->addWidget(RowChoice);
    controls->addStretch(1);
    controls->addWidget(Encipher);
    auto *copy = new QHBoxLayout;
    copy->addStretch(1);
    copy->addWidget(CopyCipher);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(messageCaption);
    layout->addWidget(MessageText, 1);
    layout->addLayout(controls);
    layout->addWidget(cipherCaption);
    layout->addWidget(CipherText, 1);
    layout->addLayout(copy);
    return page;
}

QWidget *LongMessageWindow::createDecipherPage() {
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("DecipherPage"));
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    CipherInput = new PlainTextField(page);
    CipherInput->setObjectName(QStringLiteral("CipherInput"));
    CipherInput->setTabChangesFocus(true);
    CipherInput->setFont(fixed);
    CipherInput->setAccessibleName(QStringLiteral("Cipher text to decipher"));
    CipherInput->setAccessibleDescription(QStringLiteral(
        "Whole blocks of 24 letters; blanks, line breaks, digits and punctuation are left out"));
    auto *inputCaption = caption(QStringLiteral("C&ipher text (only the letters count):"), CipherInput, page);

    Decipher = new QPushButton(QStringLiteral("Deci&pher"), page);
    Decipher->setObjectName(QStringLiteral("Decipher"));
    Decipher->setAccessibleDescription(QStringLiteral("Finds each block's clear row"));
    connect(Decipher, &QPushButton::clicked, this, &LongMessageWindow::Decipher_Action);

    ClearText = new QPlainTextEdit(page);
    ClearText->setObjectName(QStringLiteral("ClearText"));
    ClearText->setReadOnly(true);
    ClearText->setTabChangesFocus(true);
    ClearText->setUndoRedoEnabled(false);
    ClearText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    ClearText->setFont(fixed);
    ClearText->setAccessibleName(QStringLiteral("Clear text"));
    ClearText->setAccessibleDescription(QStringLiteral(
        "The clear text, blocks of 24 letters; blocks whose row is not sure are marked. Move into a block "
        "to see its other rows"));
    // A line of three blocks fits without wrapping.
    ClearText->setMinimumWidth(
        QFontMetrics(fixed).horizontalAdvance(QString(kBlocksPerLine * kBlockStride, u'M')) +
        2 * (ClearText->frameWidth() + int(ClearText->document()->documentMargin())) +
        ClearText->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ClearText));
    connect(ClearText, &QPlainTextEdit::cursorPositionChanged, this, &LongMessageWindow::blockChosen);
    marks_ = new BlockMarks(
        ClearText->document(),
        [this](int block) {
            if (block >= blockCount())
                return 0;
            if (rank_[std::size_t(block)] != 0)
                return 2;
            return blockSure(block) ? 0 : 1;
        },
        [this](int block) { return block + 1 == blockCount() ? lastMessageLength_ : kBlock; });
    auto *clearCaption =
        caption(QStringLiteral(
                    "C&lear text (marked blocks are not sure: click one, or press F3, to choose its row):"),
                ClearText, page);

    FillText = new QLineEdit(page);
    FillText->setObjectName(QStringLiteral("FillText"));
    FillText->setReadOnly(true);
    FillText->setFont(fixed);
    FillText->setAccessibleName(QStringLiteral("Fill"));
    FillText->setAccessibleDescription(
        QStringLiteral("The random letters that filled up the last block, not part of the message"));
    auto *fillCaption = caption(QStringLiteral("&Fill:"), FillText, page);

    NextUnsure = new QPushButton(QStringLiteral("Next Unsure Block"), page);
    NextUnsure->setObjectName(QStringLiteral("NextUnsure"));
    NextUnsure->setAccessibleDescription(
        QStringLiteral("Goes to the next block whose row is not sure and offers its other rows (F3)"));
    connect(NextUnsure, &QPushButton::clicked, this, &LongMessageWindow::NextUnsure_Action);
    // F3 anywhere in the window, as the button would.
    auto *nextKey = new QAction(this);
    nextKey->setObjectName(QStringLiteral("NextUnsureKey"));
    nextKey->setShortcut(QKeySequence(Qt::Key_F3));
    nextKey->setShortcutContext(Qt::WindowShortcut);
    connect(nextKey, &QAction::triggered, NextUnsure, &QPushButton::animateClick);
    addAction(nextKey);

    CopyClear = new QPushButton(QStringLiteral("Cop&y Clear Text"), page);
    CopyClear->setObjectName(QStringLiteral("CopyClear"));
    CopyClear->setAccessibleDescription(QStringLiteral(
        "Copies the clear text's letters, without the blanks between blocks and without the fill"));
    connect(CopyClear, &QPushButton::clicked, this, &LongMessageWindow::CopyClear_Action);

    BlockInfo = new QLabel(page);
    BlockInfo->setObjectName(QStringLiteral("BlockInfo"));
    BlockInfo->setWordWrap(true);
    // Read and announced by its text, as the status line.
    BlockInfo->setAccessibleDescription(
        QStringLiteral("The chosen block, the row it shows and how sure that is"));

    Alternatives = new QListWidget(page);
    Alternatives->setObjectName(QStringLiteral("Alternatives"));
    Alternatives->setFont(fixed);
    Alternatives->setAccessibleName(QStringLiteral("Rows of the chosen block"));
    Alternatives->setAccessibleDescription(
        QStringLiteral("The block's 26 rows, best first; click one or press Return to show it instead"));
    // Ten rows at least, of the height the style gives a row in this font,
    // so that a block's best rows and a few runner-ups show together.
    Alternatives->addItem(QStringLiteral("X"));
    Alternatives->setMinimumHeight(kRowsShown * Alternatives->sizeHintForRow(0) +
                                   2 * Alternatives->frameWidth());
    Alternatives->clear();
    connect(Alternatives, &QListWidget::itemClicked, this, &LongMessageWindow::chooseRow);
    // Save As saves the text last worked in.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        for (QPlainTextEdit *text : {MessageText, CipherText, CipherInput, ClearText}) {
            if (now == text)
                lastText_ = text;
        }
    });
    connect(Alternatives, &QListWidget::itemActivated, this, &LongMessageWindow::chooseRow);
    auto *alternativesCaption = caption(QStringLiteral("&Rows of the chosen block:"), Alternatives, page);

    auto *decipherRow = new QHBoxLayout;
    decipherRow->addStretch(1);
    decipherRow->addWidget(Decipher);
    auto *fillRow = new QHBoxLayout;
    fillRow->addWidget(fillCaption);
    fillRow->addWidget(FillText, 1);
    fillRow->addWidget(NextUnsure);
    fillRow->addWidget(CopyClear);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(inputCaption);
    layout->addWidget(CipherInput, 2);
    layout->addLayout(decipherRow);
    layout->addWidget(clearCaption);
    layout->addWidget(ClearText, 3);
    layout->addLayout(fillRow);
    layout->addWidget(alternativesCaption);
    layout->addWidget(BlockInfo);
    layout->addWidget(Alternatives, 2);
    return page;
}

void LongMessageWindow::setWheelOrder(const QString &sequence) {
    const WheelOrderReading reading = parseWheelOrder(sequence.toStdString());
    const bool changed = order_ != reading.order;
    order_ = reading.order;
    WheelOrderField->setText(order_ ? sequence : QString());
    if (changed && (!CipherText->document()->isEmpty() || reading_))
        say(OrderChanged);
    else if (order_ && Status->text() == NoOrder)
        say(QString()); // the order it asked for has come
    updateButtons();
}

void LongMessageWindow::updateButtons() {
    const bool busy = job_->isRunning();
    Encipher->setEnabled(order_ && !busy);
    Decipher->setEnabled(order_ && !busy);
    Cancel->setEnabled(busy);
    CopyCipher->setEnabled(!CipherText->document()->isEmpty());
    CopyClear->setEnabled(reading_ != nullptr);
    NextUnsure->setEnabled(reading_ && !reading_->result.allSure());
    if (!order_)
        say(NoOrder);
}

void LongMessageWindow::setBusy(bool busy) {
    if (busy) {
        Progress->setRange(0, 0); // busy until the first count of blocks arrives
        Progress->setValue(0);
        Progress->setFormat(QStringLiteral("%v of %m blocks"));
    } else if (Progress->maximum() == 0) {
        resetProgress();
    }
    updateButtons();
}

void LongMessageWindow::resetProgress() {
    Progress->setRange(0, 1);
    Progress->setValue(0);
    Progress->setFormat(QString());
}

void LongMessageWindow::say(const QString &text) {
    Status->setText(text);
}

void LongMessageWindow::showProgress(int done, int total) {
    if (Progress->maximum() != total)
        Progress->setRange(0, total);
    Progress->setValue(done);
}

void LongMessageWindow::Encipher_Action() {
    if (!order_ || job_->isRunning())
        return;
    const QString text = MessageText->toPlainText();
    if (!hasLetter(text)) {
        say(NoLetters);
        return;
    }
    CipherText->clear();
    say(Working);
    std::optional<int> presses;
    if (RowChoice->value() > 0)
        presses = RowChoice->value();
    job_->encipher(*order_, text, presses);
    setBusy(true);
}

void LongMessageWindow::showEnciphered(const LongMessageJob::Enciphered &outcome) {
    const Encipherment &result = outcome.result;
    CipherText->setPlainText(outcome.groups);
    setBusy(false);
    Progress->setRange(0, int(result.presses.size()));
    Progress->setValue(int(result.presses.size()));
    const std::size_t blocks = result.presses.size();
    const std::size_t fill = blocks * kBlock - result.messageLetters;
    QString text = QStringLiteral("%1 letters enciphered in %2 %3 of 24")
                       .arg(result.messageLetters)
                       .arg(blocks)
                       .arg(blocks == 1 ? QStringLiteral("block") : QStringLiteral("blocks"));
    if (fill > 0)
        text += QStringLiteral(", the last filled up with %1 random %2")
                    .arg(fill)
                    .arg(fill == 1 ? "letter" : "letters");
    text += QLatin1Char('.');
    if (!result.fillSure)
        text += ShortLastBlock;
    say(text);
    emit finished();
}

void LongMessageWindow::CopyCipher_Action() {
    QApplication::clipboard()->setText(CipherText->toPlainText());
    say(Copied);
}

void LongMessageWindow::Cancel_Action() {
    if (!job_->isRunning())
        return;
    job_->cancel();
    setBusy(false);
    resetProgress();
    say(Cancelled);
}

void LongMessageWindow::keyPressEvent(QKeyEvent *event) {
    // Escape stops the work running, and otherwise closes the window, as it
    // closes the other Tools windows.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (job_->isRunning())
            Cancel_Action();
        else
            close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void LongMessageWindow::closeEvent(QCloseEvent *event) {
    QWidget::closeEvent(event);
    if (!event->isAccepted())
        return;
    job_->cancel();
}

// Deciphering.

void LongMessageWindow::clearDecipherment() {
    reading_.reset();
    rank_.clear();
    chosen_ = -1;
    lastMessageLength_ = 0;
    showingBlock_ = true;
    ClearText->clear();
    showingBlock_ = false;
    FillText->clear();
    BlockInfo->clear();
    Alternatives->clear();
}

void LongMessageWindow::Decipher_Action() {
    if (!order_ || job_->isRunning())
        return;
    clearDecipherment();
    say(Working);
    job_->decipher(*order_, CipherInput->toPlainText());
    setBusy(true);
}

int LongMessageWindow::blockCount() const {
    return reading_ ? int(reading_->result.blocks.size()) : 0;
}

int LongMessageWindow::shownRow(int block) const {
    return reading_->result.blocks[std::size_t(block)]
        .ranking.rows[std::size_t(rank_[std::size_t(block)])]
        .row;
}

bool LongMessageWindow::blockSure(int block) const {
    return reading_->result.blocks[std::size_t(block)].ranking.sure;
}

int LongMessageWindow::blockPosition(int block) const {
    const QTextBlock line = ClearText->document()->findBlockByNumber(block / kBlocksPerLine);
    return line.position() + (block % kBlocksPerLine) * kBlockStride;
}

std::string LongMessageWindow::rowText(int block, int rank) const {
    const BlockReading &reading = reading_->result.blocks[std::size_t(block)];
    if (rank == 0)
        return reading.text;
    const auto cylinder = Cylinder::withDisplayRow(
        reading_->order,
        std::string_view(reading_->cipherLetters).substr(std::size_t(block) * kBlock, kBlock));
    return cylinder->row(reading.ranking.rows[std::size_t(rank)].row);
}

QString LongMessageWindow::shownText(int block) const {
    std::string text = rowText(block, rank_[std::size_t(block)]);
    if (block + 1 == blockCount())
        text.resize(std::size_t(lastMessageLength_));
    return QString::fromStdString(text);
}

void LongMessageWindow::showFill() {
    const int last = blockCount() - 1;
    FillText->setText(QString::fromStdString(
        rowText(last, rank_[std::size_t(last)]).substr(std::size_t(lastMessageLength_))));
}

void LongMessageWindow::showDeciphered(std::shared_ptr<const LongMessageJob::Deciphered> outcome) {
    setBusy(false);
    const Decipherment &result = outcome->result;
    if (!result.error.empty()) {
        // A cipher of the wrong length gets its count and nothing else.
        resetProgress();
        say(capitalised(result.error) + QLatin1Char('.'));
        emit finished();
        return;
    }
    reading_ = std::move(outcome);
    const int blocks = blockCount();
    rank_.assign(std::size_t(blocks), 0);
    lastMessageLength_ = int(result.fillStart) - (blocks - 1) * kBlock;

    QString text;
    text.reserve(blocks * kBlockStride);
    for (int b = 0; b < blocks; ++b) {
        if (b > 0)
            text += QLatin1Char(b % kBlocksPerLine == 0 ? '\n' : ' ');
        text += shownText(b);
    }
    showingBlock_ = true;
    ClearText->setPlainText(text);
    showingBlock_ = false;
    showFill();

    int unsure = 0;
    for (int b = 0; b < blocks; ++b)
        unsure += !blockSure(b);
    QString summary = QStringLiteral("%1 %2 deciphered")
                          .arg(blocks)
                          .arg(blocks == 1 ? QStringLiteral("block") : QStringLiteral("blocks"));
    if (unsure == 0)
        summary += QStringLiteral(", every row sure.");
    else
        summary +=
            QStringLiteral("; %1 not sure, marked: click one or press F3 to choose its row.").arg(unsure);
    if (!result.allEnglish())
        summary += WrongOrder;
    say(summary);
    updateButtons();
    emit finished();
}

void LongMessageWindow::blockChosen() {
    if (showingBlock_ || !reading_)
        return;
    const QTextCursor cursor = ClearText->textCursor();
    const int block = cursor.blockNumber() * kBlocksPerLine +
                      std::min(cursor.positionInBlock() / kBlockStride, kBlocksPerLine - 1);
    if (block >= blockCount() || block == chosen_)
        return;
    showBlock(block);
}

void LongMessageWindow::showBlock(int block) {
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
    Alternatives->setCurrentRow(rank_[std::size_t(block)]);
}

void LongMessageWindow::chooseRow(QListWidgetItem *item) {
    if (!reading_ || chosen_ < 0 || !item)
        return;
    const int block = chosen_;
    const int rank = item->data(Qt::UserRole).toInt();
    if (rank == rank_[std::size_t(block)])
        return;
    const int oldLength = int(shownText(block).size());
    rank_[std::size_t(block)] = rank;
    const bool last = block + 1 == blockCount();
    if (last) {
        // The row chosen tells where its English ends, and so the fill.
        const RatedRow &row = reading_->result.blocks[std::size_t(block)].ranking.rows[std::size_t(rank)];
        lastMessageLength_ = row.englishLength > 0 ? row.englishLength : kBlock;
        showFill();
    }
    showingBlock_ = true;
    QTextCursor cursor(ClearText->document());
    cursor.setPosition(blockPosition(block));
    cursor.setPosition(blockPosition(block) + oldLength, QTextCursor::KeepAnchor);
    cursor.insertText(shownText(block));
    QTextCursor at(ClearText->document());
    at.setPosition(blockPosition(block));
    ClearText->setTextCursor(at);
    showingBlock_ = false;
    marks_->rehighlightBlock(ClearText->document()->findBlockByNumber(block / kBlocksPerLine));
    const int keep = Alternatives->currentRow();
    showBlock(block); // again, with its new row
    Alternatives->setCurrentRow(keep);
    say(QStringLiteral("Block %1 now shows row %2.").arg(block + 1).arg(shownRow(block)));
}

void LongMessageWindow::NextUnsure_Action() {
    const int blocks = blockCount();
    // From the block the cursor stands in (chosen_ follows it), round to
    // that block itself; right after Decipher none is chosen yet (-1), and
    // the search starts with the first block.
    for (int step = 1; step <= blocks; ++step) {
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
            Alternatives->setFocus(Qt::ShortcutFocusReason);
            return;
        }
    }
}

void LongMessageWindow::CopyClear_Action() {
    QString letters;
    for (int b = 0; b < blockCount(); ++b)
        letters += shownText(b);
    QApplication::clipboard()->setText(letters);
    say(Copied);
}

} // namespace torvane

namespace torvane {

bool LongMessageWindow::holdsWork() const {
    for (const QPlainTextEdit *text : {MessageText, CipherText, CipherInput, ClearText}) {
        if (!text->document()->isEmpty())
            return true;
    }
    return false;
}

bool LongMessageWindow::mayQuit() {
    if (!holdsWork())
        return true;
    raise();
    activateWindow();
    return platform().confirmDiscard(Title, QuitQuestion);
}

QPlainTextEdit *LongMessageWindow::textToSave() const {
    const bool enciphering = Modes->currentIndex() == 0;
    QPlainTextEdit *input = enciphering ? MessageText : CipherInput;
    QPlainTextEdit *result = enciphering ? CipherText : ClearText;
    if (lastText_ == input || lastText_ == result)
        return lastText_;
    return result->document()->isEmpty() ? input : result;
}

void LongMessageWindow::Open_Action() {
    const bool enciphering = Modes->currentIndex() == 0;
    QPlainTextEdit *into = enciphering ? MessageText : CipherInput;
    const QString path = platform().chooseFileToOpen(enciphering ? OpenMessageTitle : OpenCipherTitle);
    if (path.isEmpty())
        return;
    QString reason;
    const QString text = readTextFile(path, reason);
    if (!reason.isEmpty()) {
        platform().messageBox(reason);
        return;
    }
    // One edit that Ctrl+Z takes back, as a paste would be.
    QTextCursor all(into->document());
    all.select(QTextCursor::Document);
    all.insertText(text);
    into->moveCursor(QTextCursor::Start);
    into->setFocus(Qt::OtherFocusReason);
    say(Opened.arg(QDir::toNativeSeparators(path)));
}

void LongMessageWindow::SaveAs_Action() {
    QPlainTextEdit *from = textToSave();
    if (from->document()->isEmpty()) {
        say(NothingToSave);
        return;
    }
    const QString title = from == MessageText || from == CipherInput
                              ? (from == MessageText ? SaveMessageTitle : SaveCipherTitle)
                              : (from == CipherText ? SaveCipherTitle : SaveClearTitle);
    const QString name = from == MessageText ? MessageFileName
                         : from == ClearText ? ClearFileName
                                             : CipherFileName;
    const QString path = platform().chooseFileToSave(title, name);
    if (path.isEmpty())
        return;
    QString text = from->toPlainText();
    // What the window wrote ends in a line break, as a text file does; the
    // user's own text is kept exactly as it stands.
    if (from->isReadOnly() && !text.endsWith(u'\n'))
        text += u'\n';
    const QString failure = writeTextFile(path, text);
    if (!failure.isEmpty()) {
        platform().messageBox(failure);
        return;
    }
    say(Saved.arg(QDir::toNativeSeparators(path)));
}

} // namespace torvane
