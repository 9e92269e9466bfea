/*
 * Breaks the wheel order of one or more cipher texts without a key, in a window that instance()
 * hands out through openWindow. Start_Action checks the text, probable words and known places,
 * records what the search runs on (text, letters per message, wheels, languages, options tried)
 * and hands it to a BreakJob. Reports fill the best-order fields while a timer moves the bar, and
 * showResult writes the final order, runners-up and verdict. markResult compares the record with
 * the current text, wheel set and languages, and turns the found fields off once they no longer
 * match.
 */
#include "ui/tools/breakwindow.h"

#include "analysis/cylinder.h"
#include "analysis/probableword.h"
#include "analysis/wheelorder.h"
#include "ui/shared/defaultbutton.h"
#include "ui/shared/singlewindow.h"
#include "ui/shared/wheelsetcaption.h"
#include "ui/tools/breakjob.h"
#include "ui/tools/plaintextfield.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <thread>

namespace torvane {

namespace {

SingleWindow<BreakWindow> openWindow;

// The progress bar counts tenths of a second.
constexpr int kTicksPerSecond = 10;

const QString Title = QStringLiteral("Break");
// %1 in this string and the next two is the block length, the number of wheels.
const QString NoLetters =
    QStringLiteral("No letters yet: paste the cipher text, two or more blocks of %1 letters.");
const QString CipherInputText = QStringLiteral(
    "The cipher text to break: two or more whole blocks of %1 letters; groups, blanks and line breaks are "
    "fine; several messages under one wheel order with an empty line between them, each whole blocks "
    "(Ctrl+Return starts)");
const QString ClearTextText = QStringLiteral(
    "The clear text under the best order, a block of %1 letters to a line, an empty line between messages");
const QString Searching = QStringLiteral("Searching…");
const QString Stopping = QStringLiteral("Stopping…");
const QString NotStarted = QStringLiteral("Not started: %1");
const QString BadWord = QStringLiteral("Not started: probable word %1: %2.");
const QString BadPlaces = QStringLiteral("Not started: %1.");
const QString Failed = QStringLiteral("The search stopped: %1.");
// Filled in three arg calls: order and seconds take %1 and %2, bits a letter %3, then lead and
// language %4 and %5. So the language is %5 though it stands earlier in the sentence.
const QString Sure =
    QStringLiteral("Sure: the wheel order is %1, found in %2 s. The clear text reads as %5 throughout "
                   "(%3 bits a letter) and leads the next order found by %4 bits.");
// Likewise bits a letter is %1, and the last call fills lead, reason and language as %2, %3 and
// %4.
const QString NotSure = QStringLiteral(
    "Not sure: the best order found reads at %1 bits a letter as %4 and leads the next by %2 bits; %3.");
// What may help a search that was not sure, those the user has not tried.
const QString MoreTime = QStringLiteral("more time");
const QString AProbableWord = QStringLiteral("a probable word");
const QString OneRowForAll = QStringLiteral("one row for all blocks (if the sender used one)");
// Starts with a blank because it follows the verdict's last sentence; %1 is the list from
// inSentence.
const QString MayHelp = QStringLiteral(" %1 may help.");
// Appended to each verdict of nothing found or not sure; %1 is the searched wheels' caption, %2
// the searched languages.
const QString SearchedWith =
    QStringLiteral(" Searched with the wheel set %1, reading %2: the message may have been made with another "
                   "wheel set, or be in another language.");
const QString WheelSetShown = QStringLiteral("Wheel set: %1");
// A result shown for what the user has since moved on from.
const QString ForOtherText = QStringLiteral(
    "Found for the cipher text as it was before the last change: Start breaks the text now in the field.\n");
// Like the notes on either side, it ends in a line break because markResult puts it in front of
// the verdict.
const QString ForOtherWheels = QStringLiteral(
    "Found with the wheel set %1, not the one now in use: Start searches with the wheels in use.\n");
const QString ForOtherLanguages =
    QStringLiteral("Searched reading %1; rows are read in %2 now, as Start would search.\n");
const QString NothingFits =
    QStringLiteral("Nothing found: no wheel order puts the probable words where they were said to stand.");
const QString NothingKeepsPlaces = QStringLiteral(
    "Nothing found: no wheel order that reads well keeps the known places (and puts the probable "
    "words, if any, where they were said to stand); an order that reads better moves a known "
    "wheel.");
const QString NothingWhole =
    QStringLiteral("Nothing found: the search stopped before any whole wheel order was found.");
const QString NotTaken = QStringLiteral(
    "The wheel order was not set: the main window is gone, or its message was kept. Nothing changed.");

QString nameOf(Language language) {
    return QString::fromStdString(std::string(languageName(language)));
}

QString seconds(double value) {
    return QString::number(value, 'f', 1);
}

// plural(1, "block", "blocks") gives "1 block"; 0 and 2 take the second form.
QString plural(qsizetype count, const char *one, const char *many) {
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

// The clear text a block to a line, as the blocks were stepped.
QString inBlocks(const std::string &letters, std::size_t block) {
    // Example: ten letters in blocks of 4 give ABCD, EFGH and IJ; the last line keeps what is
    // left, as substr stops at the end.
    QStringList lines;
    for (std::size_t at = 0; at < letters.size(); at += block)
        lines << QString::fromStdString(letters.substr(at, block));
    return lines.join(u'\n');
}

// The clear text of several messages, each a block to a line and an empty
// line after it, as they were pasted; `blocks`: each message's.
QString inMessages(const std::string &letters, std::size_t block, const std::vector<std::size_t> &blocks) {
    // With no message or one, the per-message counts add nothing, and all the letters go in
    // blocks.
    if (blocks.size() < 2)
        return inBlocks(letters, block);
    QStringList messages;
    std::size_t at = 0;
    for (const std::size_t count : blocks) {
        // std::min keeps substr's start no greater than the length, where it yields nothing
        // instead of throwing. Example: block 3 and blocks {2, 1}: letters 0 to 5 make one
        // message, 6 to 8 the next.
        messages << inBlocks(letters.substr(std::min(at, letters.size()), count * block), block);
        at += count * block;
    }
    return messages.join(QStringLiteral("\n\n"));
}

// Each message as read under the order found, its last block's fill after
// a blank.
QString messagesRead(const std::vector<Decipherment> &messages, std::size_t block) {
    QStringList shown;
    for (const Decipherment &message : messages) {
        QString text = inBlocks(message.clearText(), block);
        if (message.fillStart < message.clearText().size()) {
            // Every line but the last holds a block and its line break.
            const std::size_t lastBlock = (message.blocks.size() - 1) * block;
            // Each earlier line adds a line break, which shifts the fill's index by their count.
            // Example: block 4, three blocks, fill from letter 10: 8 + 2 + 2 = 12, giving ABCD,
            // EFGH, IJ KL.
            text.insert(qsizetype(lastBlock + message.blocks.size() - 1 + (message.fillStart - lastBlock)), u' ');
        }
        shown << text;
    }
    return shown.join(QStringLiteral("\n\n"));
}

// What a search is told apart by: the letters of each message.
std::vector<std::string> messageLetters(const QString &text) {
    // Kept per message: moving the empty line between messages makes a result stale even with the
    // same letters, while edits that leave each message's letters alone keep it current.
    std::vector<std::string> letters;
    for (const std::string &message : splitMessages(text.toStdString()))
        letters.push_back(lettersOf(message));
    return letters;
}

QString sequenceOf(const WheelOrder &order) {
    return QString::fromStdString(formatWheelOrder(order));
}

// One decimal for both the lead and each "behind", so the two round alike.
QString bitsText(double bits) {
    return QString::number(bits, 'f', 1);
}

QString languagesOf(LanguageChoice languages) {
    return QString::fromStdString(languagesText(languages));
}

// "A, B or C": the items of a list in a sentence.
QString inSentence(const QStringList &items) {
    if (items.size() < 2)
        return items.join(QString());
    // Example: a, b and c give "a, b or c"; a single item stands alone.
    return items.first(items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") + items.last();
}

} // namespace

// Focus goes to the cipher text only when the window is newly built; a window that is only raised
// keeps its focus.
BreakWindow *BreakWindow::instance() {
    return openWindow.bringUp(
        [] { return new BreakWindow; },
        [](BreakWindow *window) { window->CipherInput->setFocus(Qt::OtherFocusReason); });
}

// Null when no window is open; never builds one.
BreakWindow *BreakWindow::existing() {
    return openWindow.existing();
}

// Examples with 26 wheels: 0 letters give the hint, and 52 give "52 letters, 2 blocks of 26.". 26
// drop the period and add that two blocks are needed, and 30 take notWholeBlocks' text.
QString BreakWindow::letterCount(qsizetype letters, int block) {
    if (letters == 0)
        return NoLetters.arg(block);
    const qsizetype blocks = letters / block;
    const qsizetype over = letters % block;
    if (over == 0) {
        const QString count =
            QStringLiteral("%1, %2 of %3.")
                .arg(plural(letters, "letter", "letters"), plural(blocks, "block", "blocks"))
                .arg(block);
        return blocks < 2 ? count.chopped(1) + QStringLiteral(": two or more blocks are needed.") : count;
    }
    return QString::fromStdString(notWholeBlocks(std::size_t(letters), block)) + u'.';
}

QString BreakWindow::messagesCount(const std::vector<std::string> &messages, int block) {
    // With fewer than two messages the count is letterCount's, for the first message or for none.
    if (messages.size() < 2)
        return letterCount(messages.empty() ? 0 : qsizetype(lettersOf(messages.front()).size()), block);
    QStringList counts;
    qsizetype all = 0;
    for (std::size_t m = 0; m < messages.size(); ++m) {
        const std::size_t letters = lettersOf(messages[m]).size();
        // The first message that is not whole blocks stops the count; messages are numbered from
        // 1.
        if (letters % std::size_t(block) != 0)
            return QStringLiteral("Message %1: %2.")
                .arg(m + 1)
                .arg(QString::fromStdString(notWholeBlocks(letters, block)));
        counts << QString::number(letters / std::size_t(block));
        all += qsizetype(letters / std::size_t(block));
    }
    // Example: messages of 2, 3 and 4 blocks of 26 read "3 messages of 2, 3 and 4 blocks of 26, 9
    // blocks in all."; each arg fills the lowest marker left.
    return QStringLiteral("%1 messages of %2 blocks of %3, %4 in all.")
        .arg(messages.size())
        .arg(counts.first(counts.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + counts.last())
        .arg(block)
        .arg(plural(all, "block", "blocks"));
}

BreakWindow::BreakWindow() : ToolWindow(QStringLiteral("BreakWindow"), Title) {
    setAccessibleName(Title);
    setAccessibleDescription(QStringLiteral("Finds the wheel order of a cipher text without its key"));
    job_ = new BreakJob(this);
    connect(job_, &BreakJob::progressed, this, &BreakWindow::showProgress);
    connect(job_, &BreakJob::finished, this, &BreakWindow::showResult);
    // A failed search leaves the busy state and shows its reason as the verdict, as a finished one
    // does through showResult.
    connect(job_, &BreakJob::failed, this, [this](const QString &reason) {
        setBusy(false);
        conclude(Failed.arg(reason));
    });
    ticker_ = new QTimer(this);
    // The bar and its time refresh five times a second from clock_, however seldom the job
    // reports.
    ticker_->setInterval(200);
    connect(ticker_, &QTimer::timeout, this, &BreakWindow::showElapsed);
    // One fixed font for the cipher text, the clear text and the runners-up, so that blocks line
    // up letter under letter.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const QFontMetrics fixedMetrics(fixed);

    WheelSetInUse = new QLabel(this);
    WheelSetInUse->setObjectName(QStringLiteral("WheelSetInUse"));
    WheelSetInUse->setTextInteractionFlags(Qt::TextSelectableByMouse);
    WheelSetInUse->setAccessibleDescription(
        QStringLiteral("The wheel set the search uses, its name and fingerprint (Tools > Wheel Set)"));

    CipherInput = new PlainTextField(this);
    CipherInput->setObjectName(QStringLiteral("CipherInput"));
    CipherInput->setFont(fixed);
    CipherInput->setTabChangesFocus(true);
    CipherInput->setAccessibleName(QStringLiteral("Cipher text"));
    CipherInput->setMinimumHeight(fixedMetrics.lineSpacing() * 5);
    connect(CipherInput, &QPlainTextEdit::textChanged, this, &BreakWindow::cipherEdited);

    // Shows the empty-text hint for the current block length until cipherEdited first replaces it.
    LetterCount = new QLabel(NoLetters.arg(wheels_.count()), this);
    LetterCount->setObjectName(QStringLiteral("LetterCount"));
    LetterCount->setAccessibleDescription(QStringLiteral("How many letters the cipher text has"));

    ProbableWords = new QLineEdit(this);
    ProbableWords->setObjectName(QStringLiteral("ProbableWords"));
    ProbableWords->setPlaceholderText(QStringLiteral("optional, for example ATTACK or DEAR@1:1"));
    ProbableWords->setAccessibleName(QStringLiteral("Probable words"));
    ProbableWords->setAccessibleDescription(QStringLiteral(
        "Words known to stand in the clear text, separated by blanks or commas; a word followed by "
        "@BLOCK:PLACE stands there, counted from 1"));

    KnownPlaces = new QLineEdit(this);
    KnownPlaces->setObjectName(QStringLiteral("KnownPlaces"));
    KnownPlaces->setPlaceholderText(QStringLiteral("optional, PLACE:WHEEL, for example 3:17 9:2"));
    KnownPlaces->setAccessibleName(QStringLiteral("Known places"));
    KnownPlaces->setAccessibleDescription(QStringLiteral(
        "Wheels known to stand at places of the spindle, PLACE:WHEEL pairs separated by blanks "
        "or commas, both counted from 1; every order tried keeps them there"));

    OneRow = new QCheckBox(QStringLiteral("&One row for all blocks"), this);
    OneRow->setObjectName(QStringLiteral("OneRow"));
    OneRow->setAccessibleDescription(QStringLiteral(
        "The sender stepped every block by the same number of rows, never to a row of its own"));

    Seconds = new QSpinBox(this);
    Seconds->setObjectName(QStringLiteral("Seconds"));
    // From 5 s to an hour; at Start the value also sets the bar's range.
    Seconds->setRange(5, 3600);
    Seconds->setValue(60);
    Seconds->setSuffix(QStringLiteral(" s"));
    Seconds->setAccessibleName(QStringLiteral("Time allowed"));
    Seconds->setAccessibleDescription(
        QStringLiteral("The longest the search may take, in seconds; it stops sooner once it is sure"));

    Start = new QPushButton(QStringLiteral("&Start"), this);
    Start->setObjectName(QStringLiteral("Start"));
    Start->setDefault(true);
    Start->setAccessibleDescription(QStringLiteral("Starts the search for the wheel order (Ctrl+Return)"));
    connect(Start, &QPushButton::clicked, this, &BreakWindow::Start_Action);
    auto *startKey = new QAction(this);
    startKey->setObjectName(QStringLiteral("StartKey"));
    // Ctrl with Return or keypad Enter starts from anywhere in the window; the action clicks
    // Start, which does nothing while Start is disabled.
    startKey->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    startKey->setShortcutContext(Qt::WindowShortcut);
    connect(startKey, &QAction::triggered, Start, &QPushButton::click);
    addAction(startKey);

    Cancel = new QPushButton(QStringLiteral("Cancel"), this);
    Cancel->setObjectName(QStringLiteral("Cancel"));
    Cancel->setAccessibleDescription(
        QStringLiteral("Stops the search and shows the best order found so far (Escape)"));
    connect(Cancel, &QPushButton::clicked, this, &BreakWindow::Cancel_Action);

    Progress = new QProgressBar(this);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setAccessibleName(QStringLiteral("Progress"));
    Progress->setAccessibleDescription(QStringLiteral("The time spent of the time allowed"));
    // A 0 to 1 range shows an empty bar until Start sets the real one; a 0 to 0 range would make
    // Qt show a busy bar.
    Progress->setRange(0, 1);
    Progress->setValue(0);
    Progress->setFormat(QString());

    BestOrder = new QLineEdit(this);
    BestOrder->setObjectName(QStringLiteral("BestOrder"));
    BestOrder->setReadOnly(true);
    BestOrder->setAccessibleName(QStringLiteral("Best order"));
    BestOrder->setAccessibleDescription(QStringLiteral(
        "The wheel order that reads best so far, as the main window's wheel sequence shows it"));
    BestScore = new QLabel(this);
    BestScore->setObjectName(QStringLiteral("BestScore"));
    BestScore->setAccessibleDescription(
        QStringLiteral("How well the best order's clear text reads, and in which language"));

    ClearText = new QPlainTextEdit(this);
    ClearText->setObjectName(QStringLiteral("ClearText"));
    ClearText->setReadOnly(true);
    // Read-only yet selectable by mouse and keyboard, so the clear text can be copied.
    ClearText->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    ClearText->setTabChangesFocus(true);
    ClearText->setFont(fixed);
    ClearText->setLineWrapMode(QPlainTextEdit::NoWrap);
    ClearText->setAccessibleName(QStringLiteral("Clear text"));
    ClearText->setMinimumHeight(fixedMetrics.lineSpacing() * 8 + 8);

    RunnersUp = new QListWidget(this);
    RunnersUp->setObjectName(QStringLiteral("RunnersUp"));
    RunnersUp->setAccessibleName(QStringLiteral("Next best orders"));
    RunnersUp->setAccessibleDescription(
        QStringLiteral("Other wheel orders the search found, best first, with how far each falls behind"));
    RunnersUp->setFont(fixed);
    RunnersUp->setMinimumHeight(fixedMetrics.lineSpacing() * 5 + 8);

    Verdict = new QLabel(this);
    Verdict->setObjectName(QStringLiteral("Verdict"));
    Verdict->setWordWrap(true);
    Verdict->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Its text is what a screen reader reads, and a new one is announced.
    Verdict->setAccessibleDescription(QStringLiteral("What the search found, and how sure it is"));
    Verdict->setMinimumHeight(Verdict->fontMetrics().lineSpacing() * 3);

    UseOrder = new QPushButton(QStringLiteral("&Use This Order"), this);
    UseOrder->setObjectName(QStringLiteral("UseOrder"));
    UseOrder->setAccessibleDescription(QStringLiteral(
        "Sets the best order as the main window's wheel order and deciphers the text in the Long Message "
        "window"));
    connect(UseOrder, &QPushButton::clicked, this, &BreakWindow::UseOrder_Action);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("closeBreak"));
    close->setAccessibleDescription(QStringLiteral("Closes this window"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto *input = new QFormLayout;
    input->addRow(QStringLiteral("&Cipher text:"), CipherInput);
    input->addRow(QString(), LetterCount);
    input->addRow(QStringLiteral("&Probable words:"), ProbableWords);
    input->addRow(QStringLiteral("&Known places:"), KnownPlaces);
    auto *options = new QHBoxLayout;
    options->addWidget(OneRow);
    options->addStretch();
    auto *secondsCaption = new QLabel(QStringLiteral("&Time allowed:"), this);
    secondsCaption->setBuddy(Seconds);
    options->addWidget(secondsCaption);
    options->addWidget(Seconds);
    input->addRow(QString(), options);

    auto *running = new QHBoxLayout;
    running->addWidget(Start);
    running->addWidget(Progress, 1);
    running->addWidget(Cancel);

    auto *found = new QFormLayout;
    auto *orderLine = new QHBoxLayout;
    orderLine->addWidget(BestOrder, 1);
    orderLine->addWidget(BestScore);
    auto *orderCaption = new QLabel(QStringLiteral("&Best order:"), this);
    // The row's field is a layout, which cannot take a mnemonic, so the label is built with
    // BestOrder as its buddy.
    orderCaption->setBuddy(BestOrder);
    found->addRow(orderCaption, orderLine);
    found->addRow(QStringLiteral("Clear te&xt:"), ClearText);
    found->addRow(QStringLiteral("&Next best:"), RunnersUp);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(UseOrder);
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(WheelSetInUse);
    layout->addLayout(input);
    layout->addLayout(running);
    layout->addLayout(found, 1);
    layout->addWidget(Verdict);
    layout->addLayout(buttons);
    // Sizes the fields for the current wheel count. setBusy then leaves Start on and Cancel and
    // Use This Order off, as there is no result yet.
    fitToWheels(wheels_.count());
    setBusy(false);
}

void BreakWindow::fitToWheels(int count) {
    const QFontMetrics fixedMetrics(ClearText->font());
    // A block's width is count + 2 M's of the fixed font, so 28 with 26 wheels; the cipher field
    // fits two such blocks.
    const int blockWidth = fixedMetrics.horizontalAdvance(QString(count + 2, u'M'));
    CipherInput->setAccessibleDescription(CipherInputText.arg(count));
    CipherInput->setMinimumWidth(blockWidth * 2);
    ClearText->setAccessibleDescription(ClearTextText.arg(count));
    ClearText->setMinimumWidth(blockWidth);
    // The widest wheel sequence shows whole.
    const QString widest = QStringLiteral("%1-").arg(count).repeated(count).chopped(1);
    BestOrder->setMinimumWidth(BestOrder->fontMetrics().horizontalAdvance(widest) + 24);
    // Room for a "behind" of up to 999.9 bits, as rightJustified(5) pads shorter ones to that
    // width.
    RunnersUp->setMinimumWidth(
        fixedMetrics.horizontalAdvance(QStringLiteral("999.9 bits behind: ") + widest) + 32);
}

void BreakWindow::setWheelSet(const WheelSet &wheels, const QString &name) {
    // Compared before wheels_ is replaced. Only a new count changes the block length, so only then
    // are the widths refitted and the letters recounted; cipherEdited must come after the
    // assignment, as it reads wheels_.
    const bool otherCount = wheels.count() != wheels_.count();
    wheels_ = wheels;
    if (otherCount) {
        fitToWheels(wheels.count());
        cipherEdited();
    }
    wheelsName_ = name;
    WheelSetInUse->setText(WheelSetShown.arg(wheelSetCaption(wheels, name)));
    markResult();
}

void BreakWindow::setLanguages(LanguageChoice languages) {
    languages_ = languages;
    markResult();
}

bool BreakWindow::isRunning() const {
    return job_->isRunning();
}

// Runs on each edit of the cipher field, counting per message with wheels_' count as the block
// length.
void BreakWindow::cipherEdited() {
    LetterCount->setText(messagesCount(splitMessages(CipherInput->toPlainText().toStdString()), wheels_.count()));
    markResult();
}

void BreakWindow::markResult() {
    // No note before any search has ended or while one runs, so during a search the fields stay as
    // Start left them.
    if (!result_ || job_->isRunning())
        return;
    QString note;
    // The text is checked first: a changed text hides the note about changed wheels, so only one
    // note shows at a time.
    if (messageLetters(CipherInput->toPlainText()) != brokenMessages_)
        note = ForOtherText;
    else if (!(wheels_ == searchedWheels_))
        note = ForOtherWheels.arg(wheelSetCaption(searchedWheels_, searchedName_));
    // The result stays current only while both the text and the wheel set are unchanged.
    const bool current = note.isEmpty();
    // Another language leaves the order found an order of these wheels for
    // this text: still to be used, only said to be searched otherwise.
    if (current && languages_ != searchedLanguages_)
        note = ForOtherLanguages.arg(languagesOf(searchedLanguages_), languagesOf(languages_));
    for (QWidget *found : foundFields())
        found->setEnabled(current);
    UseOrder->setEnabled(current && result_->found);
    // verdict_ holds the verdict without a note, so on each call the note is written again instead
    // of piling up.
    Verdict->setText(note + verdict_);
}

std::array<QWidget *, 4> BreakWindow::foundFields() const {
    return {BestOrder, BestScore, ClearText, RunnersUp};
}

QString BreakWindow::searchedWith() const {
    return SearchedWith.arg(wheelSetCaption(searchedWheels_, searchedName_), languagesOf(searchedLanguages_));
}

void BreakWindow::setBusy(bool busy) {
    Start->setEnabled(!busy);
    Cancel->setEnabled(busy);
    // Use This Order needs a finished result that has an order; the ticker runs only while busy.
    UseOrder->setEnabled(!busy && result_ && result_->found);
    if (busy)
        ticker_->start();
    else
        ticker_->stop();
}

void BreakWindow::Start_Action() {
    if (job_->isRunning())
        return;
    const QString text = CipherInput->toPlainText();
    const std::string letters = lettersOf(text.toStdString());
    const std::vector<std::string> messages = splitMessages(text.toStdString());
    const qsizetype count = qsizetype(letters.size());
    const int block = wheels_.count();
    // Each message on its own must be whole blocks.
    const bool wholeBlocks = std::all_of(messages.begin(), messages.end(), [block](const std::string &message) {
        return lettersOf(message).size() % std::size_t(block) == 0;
    });
    // Examples with 26 wheels: one message of 26 letters fails, 52 starts, 60 fails as not whole.
    // Two messages of 26 each start, as the total is what counts.
    if (count == 0 || !wholeBlocks || count < 2 * block) {
        conclude(NotStarted.arg(messagesCount(messages, block)));
        CipherInput->setFocus(Qt::OtherFocusReason);
        return;
    }
    BreakOptions options;
    // Split at blanks, commas and semicolons with empty pieces dropped, so an empty field gives no
    // words.
    const QStringList words =
        ProbableWords->text().split(QRegularExpression(QStringLiteral("[\\s,;]+")), Qt::SkipEmptyParts);
    for (const QString &word : words) {
        std::string error;
        // Read against the block length; the first bad word stops Start before anything recorded
        // is changed, and a bad known place does the same below.
        std::optional<ProbableWord> read = readProbableWord(word.toStdString(), block, error);
        if (!read) {
            conclude(BadWord.arg(word, QString::fromStdString(error)));
            ProbableWords->setFocus(Qt::OtherFocusReason);
            return;
        }
        options.words.push_back(std::move(*read));
    }
    std::string placesError;
    std::optional<std::vector<KnownPlace>> places =
        readKnownPlaces(KnownPlaces->text().toStdString(), block, placesError);
    if (!places) {
        conclude(BadPlaces.arg(QString::fromStdString(placesError)));
        KnownPlaces->setFocus(Qt::OtherFocusReason);
        return;
    }
    options.fixed = std::move(*places);
    options.oneRow = OneRow->isChecked();
    options.languages = languages_;
    options.seconds = Seconds->value();
    // hardware_concurrency may be 0 when unknown; the clamp gives at least one thread and at most
    // 256.
    options.threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, 256u));

    // From here the record of the last search is replaced by this one's; markResult, showBest and
    // showResult compare against it or report from it.
    result_.reset();
    // The text as it stood at Start, which Use This Order passes on.
    broken_ = text;
    brokenLetters_ = letters;
    brokenMessages_ = messageLetters(text);
    messageBlocks_.clear();
    // Blocks per message, for inMessages: {2, 3} for messages of 52 and 78 letters with 26 wheels.
    for (const std::string &message : brokenMessages_)
        messageBlocks_.push_back(message.size() / std::size_t(block));
    searchedWheels_ = wheels_;
    searchedName_ = wheelsName_;
    searchedLanguages_ = languages_;
    searchedWords_ = !options.words.empty();
    searchedPlaces_ = !options.fixed.empty();
    // These three choose the advice given when the result is not sure.
    searchedOneRow_ = options.oneRow;
    // Zero keeps the bar's text to the time alone until the first report.
    attempt_ = 0;
    positions_ = 0;
    BestOrder->clear();
    BestScore->clear();
    ClearText->clear();
    RunnersUp->clear();
    // A stale earlier result may have left them disabled.
    for (QWidget *found : foundFields())
        found->setEnabled(true);
    verdict_ = Searching;
    Verdict->setText(Searching);
    // Tenths of a second: 60 s give a range of 600.
    Progress->setRange(0, Seconds->value() * kTicksPerSecond);
    Progress->setValue(0);
    clock_.start();
    // Shows "0.0 s of 60 s" at once, without waiting for the ticker's first 200 ms.
    showElapsed();
    // One message goes to the breaker as its letters, as it always did.
    job_->start(messages.size() > 1 ? messages : std::vector<std::string>{letters}, std::move(options), wheels_);
    setBusy(true);
    // The keyboard goes where the user can stop it.
    Cancel->setFocus(Qt::OtherFocusReason);
}

void BreakWindow::Cancel_Action() {
    if (!job_->isRunning())
        return;
    job_->stop();
    // Cancel turns off so a second press asks nothing more. Verdict shows Stopping while verdict_
    // keeps Searching, until showResult replaces both.
    Cancel->setEnabled(false);
    Verdict->setText(Stopping);
}

void BreakWindow::showElapsed() {
    // Example: at 12.34 s the bar is 123 of 600 and reads "12.3 s of 60 s"; if the search runs
    // over, the value stays at the maximum.
    const double spent = double(clock_.elapsed()) / 1000.0;
    Progress->setValue(std::min(Progress->maximum(), int(spent * kTicksPerSecond)));
    const QString time = QStringLiteral("%1 s of %2 s").arg(seconds(spent)).arg(Seconds->value());
    // After the first report the bar reads, for example, "search 2, 17 of 26 wheels placed: 12.3 s
    // of 60 s".
    Progress->setFormat(attempt_ == 0 ? time
                                      : QStringLiteral("search %1, %2 of %3 wheels placed: %4")
                                            .arg(attempt_)
                                            .arg(positions_)
                                            .arg(searchedWheels_.count())
                                            .arg(time));
}

void BreakWindow::showProgress(const BreakProgress &progress) {
    attempt_ = progress.attempt;
    positions_ = progress.positionsFilled;
    // The best is shown only when a report carries both an order and its score; the counters
    // update every time.
    if (progress.bestOrder && progress.best)
        showBest(*progress.bestOrder, progress.bestClearText, *progress.best, progress.language);
    showElapsed();
}

void BreakWindow::showBest(const WheelOrder &order, const std::string &clearText, double bits,
                           Language language) {
    const QString sequence = sequenceOf(order);
    // Each text is replaced only when it differs, so repeated reports of the same best keep the
    // user's cursor, selection and scroll.
    if (BestOrder->text() != sequence)
        BestOrder->setText(sequence);
    // The score is divided by all the letters searched: 520 bits over 260 letters read 2.00 bits a
    // letter.
    BestScore->setText(QStringLiteral("%1 bits a letter as %2")
                           .arg(bits / double(brokenLetters_.size()), 0, 'f', 2)
                           .arg(nameOf(language)));
    const QString text = inMessages(clearText, order.size(), messageBlocks_);
    if (ClearText->toPlainText() != text)
        ClearText->setPlainText(text);
}

void BreakWindow::showResult(std::shared_ptr<const DayBreak> day) {
    // An aliasing pointer: it points at the result but keeps the whole DayBreak alive as long as
    // result_ lives.
    result_ = std::shared_ptr<const BreakResult>(day, &day->result);
    setBusy(false);
    const BreakResult &found = *result_;
    // A search that ended by itself is done, however soon; one stopped shows
    // where it stopped.
    Progress->setValue(found.cancelled ? std::min(Progress->maximum(), int(found.seconds * kTicksPerSecond))
                                       : Progress->maximum());
    Progress->setFormat(
        QStringLiteral("%1, %2 s").arg(plural(found.attempts, "search", "searches"), seconds(found.seconds)));
    if (!found.error.empty()) {
        conclude(NotStarted.arg(QString::fromStdString(found.error)) + u'.');
        return;
    }
    if (found.nothingFits) {
        // An order shown while the search went on is one the known places
        // or words ruled out in the end: it goes, as nothing was found.
        BestOrder->clear();
        BestScore->clear();
        ClearText->clear();
        RunnersUp->clear();
        // With known places searched, the longer text is used, which names them.
        conclude((searchedPlaces_ ? NothingKeepsPlaces : NothingFits) + searchedWith());
        return;
    }
    if (!found.found) {
        conclude(NothingWhole + searchedWith());
        return;
    }
    // The final result replaces whatever the last report showed.
    showBest(found.order, found.clearText, found.score, found.language);
    // Several messages are each read under the order, the fill set apart.
    if (day->messages.size() > 1)
        ClearText->setPlainText(messagesRead(day->messages, found.order.size()));
    // Example: best 812.4 and rival 805.1 give "  7.3 bits behind: " and the rival's order; the
    // padding lines up the points.
    for (const ScoredOrder &rival : found.runnersUp) {
        RunnersUp->addItem(QStringLiteral("%1 bits behind: %2")
                               .arg(bitsText(found.score - rival.score).rightJustified(5))
                               .arg(sequenceOf(rival.order)));
    }
    // The lead said is the first runner-up's "behind", from the same numbers
    // rounded the same way, so that the two never disagree.
    const QString lead =
        bitsText(found.runnersUp.empty() ? found.margin : found.score - found.runnersUp.front().score);
    if (found.sure) {
        // conclude runs markResult, so a result for text edited during the search comes out
        // disabled with its note.
        conclude(Sure.arg(sequenceOf(found.order), seconds(found.seconds))
                     .arg(found.bitsPerLetter, 0, 'f', 2)
                     .arg(lead, nameOf(found.language)));
        // With the focus on Use This Order, Return takes the sure order.
        UseOrder->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString why = found.cancelled ? QStringLiteral("stopped after %1 s").arg(seconds(found.seconds))
                        : found.outOfTime
                            ? QStringLiteral("the time allowed ran out")
                            : QStringLiteral("the search ended after %1 s").arg(seconds(found.seconds));
    // Example: cancelled, with no words and one row unchecked, gives "More time, a probable word
    // or one row for all blocks (if the sender used one) may help."; when every option was tried
    // and time was not short, no advice is given.
    QStringList helps;
    if (found.cancelled || found.outOfTime)
        helps << MoreTime;
    if (!searchedWords_)
        helps << AProbableWord;
    if (!searchedOneRow_)
        helps << OneRowForAll;
    QString advice = inSentence(helps);
    if (!advice.isEmpty())
        advice = MayHelp.arg(advice.at(0).toUpper() + advice.mid(1));
    conclude(NotSure.arg(found.bitsPerLetter, 0, 'f', 2).arg(lead, why, nameOf(found.language)) + advice +
             searchedWith());
}

void BreakWindow::conclude(const QString &verdict) {
    // The verdict is kept without a note so that markResult can put one in front of it later.
    verdict_ = verdict;
    Verdict->setText(verdict);
    // setBusy first sets Use This Order from the result; markResult may then turn it and the found
    // fields off.
    setBusy(false);
    markResult();
    emit concluded();
}

void BreakWindow::UseOrder_Action() {
    if (!result_ || !result_->found || job_->isRunning())
        return;
    bool taken = false;
    // Receivers report through the pointer; left false, the order counts as not set. broken_ is
    // the text as it was at Start, not the field as it is now.
    emit orderChosen(result_->order, broken_, &taken);
    if (!taken)
        Verdict->setText(NotTaken);
}

void BreakWindow::keyPressEvent(QKeyEvent *event) {
    // Escape stops the search running, and otherwise closes the window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && job_->isRunning()) {
        // Escape with no modifier cancels a running search; when idle it goes on to ToolWindow.
        Cancel_Action();
        event->accept();
        return;
    }
    // Return pushes the button that has the keyboard, and otherwise starts.
    if (auto *button = qobject_cast<QPushButton *>(focusWidget()); button && isReturnKey(event)) {
        // A focused button that is disabled, such as Cancel after it was pressed, still takes the
        // Return, so Start is not pushed in its place.
        if (button->isEnabled())
            button->click();
        event->accept();
        return;
    }
    if (pushDefaultButton(event, Start))
        return;
    ToolWindow::keyPressEvent(event);
}

void BreakWindow::closeEvent(QCloseEvent *event) {
    // ToolWindow decides whether the close is accepted. Only then is the search asked to stop, and
    // Cancel_Action does nothing if no search is running.
    ToolWindow::closeEvent(event);
    // The window only hides: the search stops, and what it found so far
    // shows when the window is opened again.
    if (event->isAccepted())
        Cancel_Action();
}

} // namespace torvane
