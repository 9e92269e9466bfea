/*
 * Builds the Encipher page and turns its Encipher press into a request carrying the message text
 * and either a fixed press count or none for random rows. The window runs the work and hands the
 * outcome to showEnciphered, which fills in the cipher text and the breakability line and says a
 * summary. clearCipher empties the result when new work starts, and markCipher greys it once it no
 * longer matches the message or wheels. updateButtons ties Copy to a cipher text that is present
 * and not marked, so each change to either calls it.
 */
#include "ui/tools/longmessageencipherpage.h"

#include "analysis/breakability.h"
#include "analysis/cylinder.h"
#include "ui/tools/plaintextfield.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace torvane {

namespace {

const QString Copied = QStringLiteral("Copied.");
// Said only when markCipher sets the mark, never when it clears it.
const QString CipherMarked = QStringLiteral(
    "Greyed: this cipher text is not that of the message and wheels now in the window. Encipher again before "
    "you send it.");
const QString CipherDescription = QStringLiteral("The cipher text in groups of five letters");
// Takes the place of CipherDescription as the accessible description while the cipher text is
// marked.
const QString MarkedDescription = QStringLiteral(
    "The cipher text of an earlier message, wheel order or wheel set: Encipher again before you send it");
// Appended after the summary's full stop, hence the leading blank; showEnciphered adds at most one
// of this and SplitNotExact.
const QString ShortLastBlock = QStringLiteral(
    " The last block holds too few letters for the receiver to be sure of its row: add a few words.");
const QString SplitNotExact = QStringLiteral(
    " The receiver will not see exactly where the message ends: its last letters read as if the fill "
    "began earlier. Add a word or two, or end it in plain words.");
const QString OpenTitle = QStringLiteral("Open Message");
const QString SaveMessageTitle = QStringLiteral("Save Message As");
const QString SaveCipherTitle = QStringLiteral("Save Cipher Text As");
const QString MessageFileName = QStringLiteral("message.txt");
const QString CipherFileName = QStringLiteral("cipher.txt");

// Setting the buddy makes the caption's & letter move focus to that widget.
QLabel *caption(const QString &text, QWidget *buddy, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

LongMessageEncipherPage::LongMessageEncipherPage(QWidget *parent) : LongMessagePage(parent) {
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    setObjectName(QStringLiteral("EncipherPage"));

    MessageText = new PlainTextField(this);
    MessageText->setObjectName(QStringLiteral("MessageText"));
    MessageText->setTabChangesFocus(true);
    MessageText->setAccessibleName(QStringLiteral("Message"));
    MessageText->setAccessibleDescription(
        QStringLiteral("Any text: its letters A to Z are enciphered, everything else is left out"));
    auto *messageCaption = caption(
        QStringLiteral("&Message (its letters are enciphered; blanks, digits and punctuation are left out):"),
        MessageText, this);

    RowChoice = new QSpinBox(this);
    RowChoice->setObjectName(QStringLiteral("RowChoice"));
    // The minimum, 0, shows the special text "random"; 1 to RowCount - 1 are press counts.
    RowChoice->setRange(0, RowCount - 1);
    RowChoice->setSpecialValueText(QStringLiteral("random"));
    RowChoice->setValue(0);
    RowChoice->setAccessibleName(QStringLiteral("Cipher row"));
    RowChoice->setAccessibleDescription(
        QStringLiteral("Up presses from each block to its cipher row, 1 to 25; random picks one per block"));
    auto *rowCaption = caption(QStringLiteral("Cipher &row:"), RowChoice, this);

    Encipher = new QPushButton(QStringLiteral("E&ncipher"), this);
    Encipher->setObjectName(QStringLiteral("Encipher"));
    // setWheelCount only writes Encipher's accessible description, so it has to run after Encipher
    // exists.
    setWheelCount(WheelSet::standard().count());
    connect(Encipher, &QPushButton::clicked, this, [this] {
        std::optional<int> presses;
        // 0 ("random") leaves presses empty; a spin box value of 3 sends presses = 3.
        if (RowChoice->value() > 0)
            presses = RowChoice->value();
        emit encipherRequested(MessageText->toPlainText(), presses);
    });

    CipherText = new QPlainTextEdit(this);
    CipherText->setObjectName(QStringLiteral("CipherText"));
    CipherText->setReadOnly(true);
    CipherText->setTabChangesFocus(true);
    CipherText->setUndoRedoEnabled(false);
    CipherText->setFont(fixed);
    CipherText->setAccessibleName(QStringLiteral("Cipher text"));
    CipherText->setAccessibleDescription(CipherDescription);
    auto *cipherCaption = caption(QStringLiteral("Cipher &text:"), CipherText, this);

    CopyCipher = new QPushButton(QStringLiteral("&Copy"), this);
    CopyCipher->setObjectName(QStringLiteral("CopyCipher"));
    CopyCipher->setAccessibleName(QStringLiteral("Copy cipher text"));
    CopyCipher->setAccessibleDescription(QStringLiteral("Copies the whole cipher text to the clipboard"));
    connect(CopyCipher, &QPushButton::clicked, this, &LongMessageEncipherPage::CopyCipher_Action);

    Breakability = new QLabel(this);
    Breakability->setObjectName(QStringLiteral("Breakability"));
    Breakability->setWordWrap(true);
    Breakability->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Breakability->setAccessibleDescription(
        QStringLiteral("How often a message of as many blocks was broken without its key"));

    auto *controls = new QHBoxLayout;
    controls->addWidget(rowCaption);
    controls->addWidget(RowChoice);
    controls->addStretch(1);
    controls->addWidget(Encipher);
    auto *copy = new QHBoxLayout;
    // Stretch 1 gives the wrapping label the spare width; Copy stays at the top when the label
    // runs to several lines.
    copy->addWidget(Breakability, 1);
    copy->addWidget(CopyCipher, 0, Qt::AlignTop);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(messageCaption);
    layout->addWidget(MessageText, 1);
    layout->addLayout(controls);
    layout->addWidget(cipherCaption);
    layout->addWidget(CipherText, 1);
    layout->addLayout(copy);

    // Gives the base page the open title and, for the message and the cipher text fields, a save
    // title and a file name.
    setTexts(OpenTitle, {MessageText, SaveMessageTitle, MessageFileName},
             {CipherText, SaveCipherTitle, CipherFileName});
    // The cipher text is still empty here, so Copy starts disabled.
    updateButtons();
}

void LongMessageEncipherPage::setStartable(bool startable) {
    Encipher->setEnabled(startable);
}

bool LongMessageEncipherPage::hasCipher() const {
    return !CipherText->document()->isEmpty();
}

void LongMessageEncipherPage::clearCipher() {
    CipherText->clear();
    Breakability->clear();
    markCipher(false);
    updateButtons();
}

void LongMessageEncipherPage::markCipher(bool stale) {
    // The early return keeps a repeated mark from saying CipherMarked again.
    if (stale == stale_)
        return;
    stale_ = stale;
    // Disabling greys both the cipher text and its breakability line; updateButtons then disables
    // Copy while the mark stands.
    CipherText->setEnabled(!stale);
    Breakability->setEnabled(!stale);
    CipherText->setAccessibleDescription(stale ? MarkedDescription : CipherDescription);
    updateButtons();
    if (stale)
        emit said(CipherMarked);
}

void LongMessageEncipherPage::setWheelCount(int wheels) {
    Encipher->setAccessibleDescription(
        QStringLiteral("Enciphers the message in blocks of %1 letters").arg(wheels));
}

void LongMessageEncipherPage::updateButtons() {
    CopyCipher->setEnabled(hasCipher() && !stale_);
}

void LongMessageEncipherPage::showEnciphered(const LongMessageJob::Enciphered &outcome) {
    const Encipherment &result = outcome.result;
    CipherText->setPlainText(outcome.groups);
    updateButtons();
    const std::size_t blocks = result.presses.size();
    // A block has a letter for each wheel the message was enciphered with.
    const std::size_t blockLetters = blocks == 0 ? 0 : result.cipher.size() / blocks;
    // Cipher letters beyond the message letters are fill: 60 − 47 = 13 fill letters in the last
    // block.
    const std::size_t fill = result.cipher.size() - result.messageLetters;
    Breakability->setText(QString::fromStdString(breakabilitySentence(blocks, static_cast<int>(blockLetters))));
    // With the numbers above this reads "47 letters enciphered in 3 blocks of 20"; the singular
    // "block" is used only for exactly one.
    QString text = QStringLiteral("%1 letters enciphered in %2 %3 of %4")
                       .arg(result.messageLetters)
                       .arg(blocks)
                       .arg(blocks == 1 ? QStringLiteral("block") : QStringLiteral("blocks"))
                       .arg(blockLetters);
    // Both fill phrases are added only when there is fill; without fill the sentence ends after
    // the block size.
    if (fill > 0)
        text += QStringLiteral(", the last filled up with %1 random %2")
                    .arg(fill)
                    .arg(fill == 1 ? "letter" : "letters");
    // The fill is drawn as the message's language would go on.
    if (fill > 0)
        text += QStringLiteral(", as %1 would go on")
                    .arg(QString::fromStdString(std::string(languageName(result.language))));
    text += QLatin1Char('.');
    // At most one warning is added: a last block too short for its row to be sure outranks an
    // inexact split.
    if (!result.fillSure)
        text += ShortLastBlock;
    else if (!result.splitExact)
        text += SplitNotExact;
    emit said(text);
}

void LongMessageEncipherPage::CopyCipher_Action() {
    // Copies the cipher text exactly as shown, group spacing included.
    QApplication::clipboard()->setText(CipherText->toPlainText());
    emit said(Copied);
}

} // namespace torvane
