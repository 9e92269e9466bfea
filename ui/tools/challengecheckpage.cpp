/*
 * Checks whether a typed answer is a challenge's message and says only "right" or "not right". The
 * check code comes from a challenge file or is typed, and challenge_ keeps the file's challenge
 * while the code field still matches that file's check. Editing the code to anything else drops
 * the challenge, and with it the message lengths that let an answer carry trailing fill.
 * Check_Action checks the code, then the answer's letters, then calls isRightAnswer with a matcher
 * over challengeCodeMatches and the lengths when there are any. Every verdict goes through say,
 * and checked() follows each check or refusal.
 */
#include "ui/tools/challengecheckpage.h"

#include "analysis/challengeanswer.h"
#include "analysis/cylinder.h"
#include "keys/challengecode.h"
#include "platform/platform.h"
#include "ui/shared/filechooser.h"

#include <QAccessible>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

const QString OpenTitle = QStringLiteral("Open Challenge");
const QString NotRead = QStringLiteral("%1 was not read as a challenge: %2. The Check page is unchanged.");
const QString NoChallenge = QStringLiteral(
    "Open a challenge file, or paste its check code, then type your answer and press Return.");
const QString FromFile = QStringLiteral("%1: %2 of %3 letters, wheel set %4 (fingerprint %5), hints: %6. %7");
const QString CertifiedNote = QStringLiteral("Certified to have one answer.");
const QString NotCertifiedNote = QStringLiteral("Not certified.");
const QString CodeAlone = QStringLiteral(
    "The check code alone: it does not tell how long the message is, so the answer must be the message "
    "exactly, without the fill at its end.");
const QString Right = QStringLiteral("right");
const QString NotRight = QStringLiteral("not right");
const QString NotACode =
    QStringLiteral("Not checked: a check code is 64 hex digits (0-9, a-f); this has %1 characters.");
const QString NoAnswer = QStringLiteral("Not checked: type the answer first; it has no letters yet.");

// A code as it may come from a sheet or a mail: split by blanks or line
// breaks, in capitals.
std::string normalisedCode(const QString &text) {
    // Removes spaces, tabs and line breaks, then lowercases, so "AB 12\ncd" becomes "ab12cd".
    // codeEdited compares this form directly to the file's check.
    QString code = text;
    code.remove(QChar(u' ')).remove(QChar(u'\t')).remove(QChar(u'\n')).remove(QChar(u'\r'));
    return code.toLower().toStdString();
}

// plural(1, "block", "blocks") gives "1 block", and plural(3, ...) gives "3 blocks".
QString plural(int count, const char *one, const char *many) {
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

// Hints are joined by single spaces, and none at all reads "none".
QString joined(const std::vector<std::string> &words) {
    QStringList list;
    for (const std::string &word : words)
        list << QString::fromStdString(word);
    return list.isEmpty() ? QStringLiteral("none") : list.join(u' ');
}

} // namespace

ChallengeCheckPage::ChallengeCheckPage(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ChallengeCheckPage"));
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    Open = new QPushButton(QStringLiteral("&Open..."), this);
    Open->setObjectName(QStringLiteral("OpenChallenge"));
    Open->setAutoDefault(false);
    Open->setAccessibleDescription(
        QStringLiteral("Reads a challenge file, as Save As... or torvane-cli challenge make writes it"));
    connect(Open, &QPushButton::clicked, this, &ChallengeCheckPage::Open_Action);

    ChallengeShown = new QLabel(NoChallenge, this);
    ChallengeShown->setObjectName(QStringLiteral("ChallengeShown"));
    ChallengeShown->setWordWrap(true);
    ChallengeShown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ChallengeShown->setAccessibleDescription(QStringLiteral("The challenge answers are checked against"));

    CheckCode = new QLineEdit(this);
    CheckCode->setObjectName(QStringLiteral("CheckCode"));
    CheckCode->setFont(fixed);
    CheckCode->setPlaceholderText(QStringLiteral("64 hex digits, from the challenge file or sheet"));
    // Wide enough for a full code of zeros plus two more characters in the fixed font.
    CheckCode->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(ChallengeCodeDigits + 2, u'0')));
    CheckCode->setAccessibleName(QStringLiteral("Check code"));
    CheckCode->setAccessibleDescription(
        QStringLiteral("The challenge's check code: it tells whether an answer is the message without "
                       "telling the message"));
    connect(CheckCode, &QLineEdit::textEdited, this, &ChallengeCheckPage::codeEdited);

    Answer = new QLineEdit(this);
    Answer->setObjectName(QStringLiteral("Answer"));
    Answer->setPlaceholderText(QStringLiteral("the message you found; case, blanks and punctuation do not matter"));
    Answer->setAccessibleName(QStringLiteral("Answer"));
    Answer->setAccessibleDescription(QStringLiteral("The message you found (Return checks it)"));
    // Typing in the answer clears the old verdict, so it never stands beside a different answer.
    connect(Answer, &QLineEdit::textEdited, this, [this] { say(QString()); });

    Check = new QPushButton(QStringLiteral("Chec&k"), this);
    Check->setObjectName(QStringLiteral("CheckAnswer"));
    Check->setAccessibleDescription(QStringLiteral("Tells whether the answer is the message (Return)"));
    connect(Check, &QPushButton::clicked, this, &ChallengeCheckPage::Check_Action);

    CheckVerdict = new QLabel(this);
    CheckVerdict->setObjectName(QStringLiteral("CheckVerdict"));
    CheckVerdict->setWordWrap(true);
    CheckVerdict->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont large = CheckVerdict->font();
    large.setBold(true);
    large.setPointSizeF(large.pointSizeF() * 1.3);
    CheckVerdict->setFont(large);
    // Two lines are reserved so the layout does not jump when a wrapped verdict appears.
    CheckVerdict->setMinimumHeight(QFontMetrics(large).lineSpacing() * 2);
    CheckVerdict->setAccessibleDescription(QStringLiteral("Whether the answer checked is the message"));

    auto *source = new QHBoxLayout;
    source->addWidget(Open, 0, Qt::AlignTop);
    source->addWidget(ChallengeShown, 1);
    auto *fields = new QFormLayout;
    auto *codeCaption = new QLabel(QStringLiteral("Check co&de:"), this);
    codeCaption->setBuddy(CheckCode);
    fields->addRow(codeCaption, CheckCode);
    auto *answerCaption = new QLabel(QStringLiteral("&Answer:"), this);
    answerCaption->setBuddy(Answer);
    fields->addRow(answerCaption, Answer);
    auto *checking = new QHBoxLayout;
    checking->addWidget(Check, 0, Qt::AlignTop);
    checking->addWidget(CheckVerdict, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(source);
    layout->addLayout(fields);
    layout->addLayout(checking);
    layout->addStretch();
}

void ChallengeCheckPage::Open_Action() {
    const QString path = fileChooser::fileToOpen(OpenTitle);
    // Focus moves to Answer only after a file is read; a cancel or a failure leaves focus where it
    // was.
    if (!path.isEmpty() && openFile(path))
        Answer->setFocus(Qt::OtherFocusReason);
}

bool ChallengeCheckPage::openFile(const QString &path) {
    // The path is encoded in the local file system's encoding before the reader opens it.
    const ChallengeReading reading = readChallengeFile(QFile::encodeName(path).toStdString());
    const QString fileName = QFileInfo(path).fileName();
    // On failure this returns before any field changes, so the previous challenge, code and text
    // stay.
    if (!reading.challenge) {
        platform().messageBox(NotRead.arg(fileName, QString::fromStdString(reading.error)));
        return false;
    }
    challenge_ = reading.challenge;
    const Challenge &challenge = *challenge_;
    CheckCode->setText(QString::fromStdString(challenge.check));
    // The cursor is put at 0 so that the start of a long code is visible.
    CheckCode->setCursorPosition(0);
    // The args fill in order. The two-string arg takes %1 (file name) and %2 (the block count,
    // e.g. "3 blocks"). arg(blockLetters) takes %3, and the last four fill %4 to %7.
    ChallengeShown->setText(FromFile.arg(fileName, plural(challenge.blocks, "block", "blocks"))
                                .arg(challenge.blockLetters)
                                .arg(QString::fromStdString(challenge.wheels),
                                     QString::fromStdString(challenge.fingerprint), joined(challenge.hints),
                                     challenge.certified ? CertifiedNote : NotCertifiedNote));
    say(QString());
    return true;
}

void ChallengeCheckPage::codeEdited() {
    say(QString());
    // textEdited fires only on user edits, not on the setText in openFile, so opening a file does
    // not drop its challenge. The comparison uses the normalised form, so re-spacing or recasing
    // the same code keeps the challenge.
    if (challenge_ && normalisedCode(CheckCode->text()) != challenge_->check) {
        challenge_.reset();
        ChallengeShown->setText(CodeAlone);
    } else if (!challenge_) {
        // Without a file, an empty field shows the prompt and anything else shows the code-alone
        // note.
        ChallengeShown->setText(CheckCode->text().isEmpty() ? NoChallenge : CodeAlone);
    }
}

void ChallengeCheckPage::Check_Action() {
    const std::string code = normalisedCode(CheckCode->text());
    // The length reported is that of the normalised code, so 63 digits pasted with blanks report
    // 63.
    if (!isChallengeCode(code)) {
        say(NotACode.arg(code.size()));
        CheckCode->setFocus(Qt::OtherFocusReason);
        emit checked();
        return;
    }
    const std::string answer = Answer->text().toStdString();
    // An answer with no letters, such as "123 !", is refused before any check.
    if (lettersOf(answer).empty()) {
        say(NoAnswer);
        Answer->setFocus(Qt::OtherFocusReason);
        emit checked();
        return;
    }
    // Lengths come only from a file. Left empty, the answer must be the message exactly.
    std::optional<MessageLengths> lengths;
    if (challenge_)
        lengths = challengeMessageLengths(challenge_->blocks, challenge_->blockLetters);
    const bool right = isRightAnswer(
        answer, [&code](std::string_view letters) { return challengeCodeMatches(code, letters); }, lengths);
    say(right ? Right : NotRight);
    // Emitted after a right or not-right verdict, as it is after both refusals above.
    emit checked();
}

void ChallengeCheckPage::say(const QString &verdict) {
    CheckVerdict->setText(verdict);
    // The accessible name is set too, since the NameChanged event raised next tells assistive
    // tools to read the new name.
    CheckVerdict->setAccessibleName(verdict);
    // Heard as it stands when it changes.
    QAccessibleEvent changed(CheckVerdict, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

} // namespace torvane
