/*
 * Builds the Make page and drives one make at a time through a ChallengeJob. Make_Action gathers
 * the clear text, hints, options, seed and wheel set into a ChallengeRequest and starts the job;
 * progress reports move the bar, and the finished challenge or the failure comes back to showMade
 * or conclude, which end each make by showing its verdict and calling setBusy(false). Only a
 * challenge neither cancelled nor in error replaces made_, together with the wheels it was made
 * with and its file text. The save, print and copy buttons work from those kept copies, the
 * solution going through an owner-only temporary file and the challenge through QSaveFile.
 */
#include "ui/tools/challengemakepage.h"

#include "analysis/cylinder.h"
#include "keys/challengecode.h"
#include "keys/fingerprint.h"
#include "platform/platform.h"
#include "prefs/wheelsetstore.h"
#include "print/challengesheet.h"
#include "ui/shared/filechooser.h"
#include "ui/shared/wheelsetcaption.h"
#include "ui/tools/challengejob.h"
#include "ui/tools/plaintextfield.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSpinBox>
#include <QTemporaryFile>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <thread>

namespace torvane {

namespace {

// The progress bar counts thousandths of the work.
constexpr int kProgressSteps = 1000;

// The letter-count line: %1 is the letter count, %2 the blocks (from plural) and %3 the letters in
// a block; textEdited picks Letters when the last block is short and WholeLetters when it is full.
const QString NoLetters = QStringLiteral("No letters yet: type or paste the message the solver is to find.");
const QString Letters = QStringLiteral("%1 letters: %2 of %3, the last made up with fill.");
const QString WholeLetters = QStringLiteral("%1 letters: %2 of %3; a block of fill may follow.");
const QString WheelSetShown = QStringLiteral("Wheel set: %1");
const QString Making = QStringLiteral("Making the challenge and breaking it as a solver would…");
const QString Stopping = QStringLiteral("Stopping…");
const QString NotMade = QStringLiteral("Not made: %1");
const QString Stopped = QStringLiteral("Stopped: no challenge was made.");
const QString StoppedKept = QStringLiteral("Stopped: the challenge shown is still the one made before.");
const QString Failed = QStringLiteral("The work stopped: %1.");
const QString Certified = QStringLiteral(
    "Certified: every break found the true wheel order and was sure, and none met another answer.");
const QString NotCertified = QStringLiteral("Not certified: %1");
const QString Difficulty = QStringLiteral("Difficulty: %1. %2");
const QString Offered =
    QStringLiteral("The hint %1 certifies it: Add Hint and Make Again gives it to the solver.");
const QString NotSaved = QStringLiteral("%1 could not be saved to %2: %3.");
const QString NotPrinted = QStringLiteral("The challenge could not be printed: the printer did not start.");
const QString SaveTitle = QStringLiteral("Save Challenge As");
const QString SaveSolutionTitle = QStringLiteral("Save Solution As");

// Count and word, one or many: 1 gives "1 block", 3 gives "3 blocks", and zero takes the many
// form.
QString plural(qsizetype count, const char *one, const char *many) {
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

// A seed from the system's random source, when no test fixed one.
std::uint64_t freshSeed() {
    std::random_device source;
    // Each draw is an unsigned int; the first is shifted into the high 32 bits and the second
    // XORed in below it.
    return (std::uint64_t(source()) << 32) ^ std::uint64_t(source());
}

// Trimmed, with a full stop added unless it already ends in one: " no answer " becomes "no
// answer."; an empty text stays empty.
QString sentence(const std::string &text) {
    QString said = QString::fromStdString(text).trimmed();
    if (!said.isEmpty() && !said.endsWith(u'.'))
        said += u'.';
    return said;
}

// Written aside and renamed into place: a failed save leaves any file of that
// name as it was.
bool writeWhole(const QString &path, const QByteArray &text, QString &error) {
    QSaveFile file(path);
    // A short write counts as failure, and commit is reached only after a whole write; a QSaveFile
    // never committed is dropped and leaves the target untouched.
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit())
        return true;
    error = file.errorString();
    return false;
}

// The same for a file only its owner may read: the file aside is made for the
// owner alone from the start (a temporary file is), so that no one else can
// open it even before anything is written, and the rename keeps it so.
bool writeOwnerOnly(const QString &path, const QByteArray &text, QString &error) {
    // The six X's become a unique suffix, so the file aside lands beside the target and the rename
    // stays within one folder.
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open() || file.write(text) != text.size() || !file.flush()) {
        error = file.errorString();
        return false;
    }
    std::error_code failed;
    // std::filesystem::rename replaces a file already at path; QFile::encodeName gives both names
    // in the file system's own encoding.
    std::filesystem::rename(QFile::encodeName(file.fileName()).toStdString(), QFile::encodeName(path).toStdString(),
                            failed);
    if (failed) {
        error = QString::fromLocal8Bit(failed.message());
        return false;
    }
    // Auto-removal is turned off only once the rename has succeeded; on every earlier failure the
    // destructor deletes the file aside.
    file.setAutoRemove(false);
    return true;
}

} // namespace

ChallengeMakePage::ChallengeMakePage(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ChallengeMakePage"));
    // The job's three outcomes, progressed, finished and failed, all come back as signals; failed
    // ends the make through conclude with the reason.
    job_ = new ChallengeJob(this);
    connect(job_, &ChallengeJob::progressed, this, &ChallengeMakePage::showProgress);
    connect(job_, &ChallengeJob::finished, this, &ChallengeMakePage::showMade);
    connect(job_, &ChallengeJob::failed, this, [this](const QString &reason) { conclude(Failed.arg(reason)); });
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const QFontMetrics fixedMetrics(fixed);

    WheelSetInUse = new QLabel(this);
    WheelSetInUse->setObjectName(QStringLiteral("ChallengeWheelSet"));
    WheelSetInUse->setTextInteractionFlags(Qt::TextSelectableByMouse);
    WheelSetInUse->setAccessibleDescription(
        QStringLiteral("The wheel set the challenge is made with, its name and fingerprint (Tools > Wheel Set)"));

    ClearText = new PlainTextField(this);
    ClearText->setObjectName(QStringLiteral("ChallengeClearText"));
    ClearText->setTabChangesFocus(true);
    ClearText->setAccessibleName(QStringLiteral("Clear text"));
    ClearText->setAccessibleDescription(
        QStringLiteral("The message the solver is to find; its letters are enciphered (Ctrl+Return makes the "
                       "challenge)"));
    ClearText->setMinimumHeight(fixedMetrics.lineSpacing() * 4);
    connect(ClearText, &QPlainTextEdit::textChanged, this, &ChallengeMakePage::textEdited);

    LetterCount = new QLabel(NoLetters, this);
    LetterCount->setObjectName(QStringLiteral("ChallengeLetterCount"));
    LetterCount->setAccessibleDescription(QStringLiteral("How many letters the message has, in blocks"));

    Hints = new QLineEdit(this);
    Hints->setObjectName(QStringLiteral("ChallengeHints"));
    Hints->setPlaceholderText(QStringLiteral("optional, words the solver is given: MILL or NOON@2:1"));
    Hints->setAccessibleName(QStringLiteral("Hints"));
    Hints->setAccessibleDescription(QStringLiteral(
        "Probable words the solver is given, separated by blanks or commas; a word followed by "
        "@BLOCK:PLACE stands there, counted from 1"));

    GiveRows = new QCheckBox(QStringLiteral("Give the &rows"), this);
    GiveRows->setObjectName(QStringLiteral("GiveRows"));
    GiveRows->setAccessibleDescription(
        QStringLiteral("The solver is told each block's row, which makes a short message much easier"));

    Seconds = new QSpinBox(this);
    Seconds->setObjectName(QStringLiteral("ChallengeSeconds"));
    Seconds->setRange(1, 600);
    Seconds->setValue(60);
    Seconds->setSuffix(QStringLiteral(" s"));
    Seconds->setAccessibleName(QStringLiteral("Time for each break"));
    Seconds->setAccessibleDescription(QStringLiteral(
        "The longest each of the certifying breaks may take, in seconds; a break stops sooner once it is sure"));

    Make = new QPushButton(QStringLiteral("Mak&e"), this);
    Make->setObjectName(QStringLiteral("Make"));
    Make->setDefault(true);
    Make->setAccessibleDescription(
        QStringLiteral("Enciphers the message under a fresh wheel order and breaks it as the solver would, to "
                       "certify that it has one answer (Ctrl+Return)"));
    connect(Make, &QPushButton::clicked, this, &ChallengeMakePage::Make_Action);
    auto *makeKey = new QAction(this);
    makeKey->setObjectName(QStringLiteral("MakeKey"));
    makeKey->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    // The shortcut fires only while the keyboard is on this page or a widget within it.
    makeKey->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // It clicks Make rather than calling Make_Action, so while a make runs and Make is disabled,
    // the click does nothing.
    connect(makeKey, &QAction::triggered, Make, &QPushButton::click);
    addAction(makeKey);

    Cancel = new QPushButton(QStringLiteral("Cancel"), this);
    Cancel->setObjectName(QStringLiteral("CancelMake"));
    Cancel->setAutoDefault(false);
    Cancel->setAccessibleDescription(QStringLiteral("Stops making the challenge (Escape)"));
    connect(Cancel, &QPushButton::clicked, this, &ChallengeMakePage::Cancel_Action);

    Progress = new QProgressBar(this);
    Progress->setObjectName(QStringLiteral("MakeProgress"));
    Progress->setRange(0, kProgressSteps);
    Progress->setValue(0);
    Progress->setTextVisible(true);
    Progress->setFormat(QString());
    Progress->setAccessibleName(QStringLiteral("Progress"));
    Progress->setAccessibleDescription(QStringLiteral("What is being done, and how much of it is done"));

    MakeVerdict = new QLabel(this);
    MakeVerdict->setObjectName(QStringLiteral("MakeVerdict"));
    MakeVerdict->setWordWrap(true);
    MakeVerdict->setTextInteractionFlags(Qt::TextSelectableByMouse);
    MakeVerdict->setMinimumHeight(MakeVerdict->fontMetrics().lineSpacing() * 4);
    MakeVerdict->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    MakeVerdict->setAccessibleDescription(
        QStringLiteral("Whether the challenge is certified to have one answer, and how hard it is"));

    AddHint = new QPushButton(QStringLiteral("A&dd Hint and Make Again"), this);
    AddHint->setObjectName(QStringLiteral("AddHint"));
    AddHint->setAutoDefault(false);
    AddHint->setAccessibleDescription(
        QStringLiteral("Adds the hint that certifies the challenge to the hints, and makes it again"));
    connect(AddHint, &QPushButton::clicked, this, &ChallengeMakePage::AddHint_Action);

    ChallengeFile = new QPlainTextEdit(this);
    ChallengeFile->setObjectName(QStringLiteral("ChallengeFile"));
    ChallengeFile->setReadOnly(true);
    ChallengeFile->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    ChallengeFile->setTabChangesFocus(true);
    ChallengeFile->setLineWrapMode(QPlainTextEdit::NoWrap);
    ChallengeFile->setFont(fixed);
    ChallengeFile->setAccessibleName(QStringLiteral("Challenge file"));
    ChallengeFile->setAccessibleDescription(
        QStringLiteral("The challenge as its file holds it: what the solver is given, never the message"));
    // A header line with its check code shows whole.
    ChallengeFile->setMinimumWidth(fixedMetrics.horizontalAdvance(QString(ChallengeCodeDigits + 10, u'0')) + 24);
    ChallengeFile->setMinimumHeight(fixedMetrics.lineSpacing() * 10);

    // Makes an output button that Return never pushes: with autoDefault off, Make stays the page's
    // only default.
    auto button = [this](const char *name, const QString &caption, const QString &description) {
        auto *made = new QPushButton(caption, this);
        made->setObjectName(QLatin1String(name));
        made->setAutoDefault(false);
        made->setAccessibleDescription(description);
        return made;
    };
    SaveAs = button("SaveChallengeAs", QStringLiteral("&Save As..."),
                    QStringLiteral("Writes the challenge file, to hand to the solver"));
    Print = button("PrintChallenge", QStringLiteral("&Print..."),
                   QStringLiteral("Prints the challenge as a sheet to solve, with the strips of a set of your own"));
    Copy = button("CopyChallenge", QStringLiteral("C&opy"),
                  QStringLiteral("Puts the challenge file's text on the clipboard"));
    SaveSolution = button("SaveSolutionAs", QStringLiteral("Save So&lution As..."),
                          QStringLiteral("Writes the wheel order, each block's row and the clear text to a file "
                                         "only you can read"));
    connect(SaveAs, &QPushButton::clicked, this, &ChallengeMakePage::SaveAs_Action);
    connect(Print, &QPushButton::clicked, this, &ChallengeMakePage::Print_Action);
    connect(Copy, &QPushButton::clicked, this, &ChallengeMakePage::Copy_Action);
    connect(SaveSolution, &QPushButton::clicked, this, &ChallengeMakePage::SaveSolution_Action);

    auto *input = new QFormLayout;
    input->addRow(QStringLiteral("Clear &text:"), ClearText);
    input->addRow(QString(), LetterCount);
    input->addRow(QStringLiteral("&Hints:"), Hints);
    auto *options = new QHBoxLayout;
    options->addWidget(GiveRows);
    options->addStretch();
    auto *secondsCaption = new QLabel(QStringLiteral("Time for each &break:"), this);
    secondsCaption->setBuddy(Seconds);
    options->addWidget(secondsCaption);
    options->addWidget(Seconds);
    input->addRow(QString(), options);

    auto *running = new QHBoxLayout;
    running->addWidget(Make);
    running->addWidget(Progress, 1);
    running->addWidget(Cancel);

    auto *hint = new QHBoxLayout;
    hint->addStretch();
    hint->addWidget(AddHint);

    auto *fileCaption = new QLabel(QStringLiteral("Challenge &file:"), this);
    fileCaption->setBuddy(ChallengeFile);
    auto *outputs = new QHBoxLayout;
    for (QPushButton *output : {SaveAs, Print, Copy})
        outputs->addWidget(output);
    outputs->addStretch();
    outputs->addWidget(SaveSolution);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(WheelSetInUse);
    layout->addLayout(input);
    layout->addLayout(running);
    layout->addWidget(MakeVerdict);
    layout->addLayout(hint);
    layout->addWidget(fileCaption);
    layout->addWidget(ChallengeFile, 1);
    layout->addLayout(outputs);
    // Starts idle: made_ is still null, so every output button and Add Hint start disabled.
    setBusy(false);
}

// The label shows the new set, and the letter count is redone because a block holds as many
// letters as the set has wheels.
void ChallengeMakePage::setWheelSet(const WheelSet &wheels, const QString &name) {
    wheels_ = wheels;
    wheelsName_ = name;
    WheelSetInUse->setText(WheelSetShown.arg(wheelSetCaption(wheels, name)));
    textEdited();
}

bool ChallengeMakePage::isRunning() const {
    return job_->isRunning();
}

void ChallengeMakePage::textEdited() {
    // Only what lettersOf keeps is counted; Make_Action checks the same thing before starting.
    const qsizetype letters = qsizetype(lettersOf(ClearText->toPlainText().toStdString()).size());
    const int block = wheels_.count();
    if (letters == 0) {
        LetterCount->setText(NoLetters);
        return;
    }
    // Blocks rounded up: 25 letters with 10 wheels give (25 + 9) / 10 = 3 blocks, and 25 % 10 = 5
    // picks Letters, the last block filled; 20 letters give 2 whole blocks and WholeLetters.
    const qsizetype blocks = (letters + block - 1) / block;
    LetterCount->setText((letters % block == 0 ? WholeLetters : Letters)
                             .arg(letters)
                             .arg(plural(blocks, "block", "blocks"))
                             .arg(block));
}

// Make and Cancel are enabled opposite ways; the output buttons need a kept challenge and no make
// running, and Add Hint also needs that challenge to offer a hint.
void ChallengeMakePage::setBusy(bool busy) {
    Make->setEnabled(!busy);
    Cancel->setEnabled(busy);
    const bool made = !busy && made_;
    for (QPushButton *output : {SaveAs, Print, Copy, SaveSolution})
        output->setEnabled(made);
    AddHint->setEnabled(made && made_->verdict.offeredHint.has_value());
}

void ChallengeMakePage::Make_Action() {
    // One make at a time; Return or Ctrl+Return while one runs does nothing.
    if (job_->isRunning())
        return;
    ChallengeRequest request;
    request.text = ClearText->toPlainText().toStdString();
    // No letters, no job: the verdict says why through conclude, which still emits concluded.
    if (lettersOf(request.text).empty()) {
        conclude(NotMade.arg(NoLetters));
        ClearText->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Hints are split on runs of blanks, commas or semicolons, empty pieces dropped: "MILL,
    // NOON@2:1" gives MILL and NOON@2:1.
    for (const QString &hint :
         Hints->text().split(QRegularExpression(QStringLiteral("[\\s,;]+")), Qt::SkipEmptyParts))
        request.hints.push_back(hint.toStdString());
    request.giveRows = GiveRows->isChecked();
    request.seconds = Seconds->value();
    request.seed = seed_ ? *seed_ : freshSeed();
    // The sets every copy carries go by their own names in the file.
    if (wheelSetStore::builtInName(wheels_).isEmpty())
        request.wheelsName = wheelsName_.toStdString();
    request.fingerprint = wheelSetFingerprint(wheels_);
    // hardware_concurrency may report 0 when it cannot tell; the clamp makes that 1 and caps large
    // machines at 256.
    request.threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, 256u));
    request.checkCode = [](std::string_view letters) { return makeChallengeCode(letters); };
    MakeVerdict->setText(Making);
    Progress->setValue(0);
    Progress->setFormat(QString());
    // showMade copies this into madeWheels_ only when the make succeeds.
    makingWheels_ = wheels_;
    job_->start(std::move(request), wheels_);
    setBusy(true);
    // The keyboard goes where the user can stop it.
    Cancel->setFocus(Qt::OtherFocusReason);
}

void ChallengeMakePage::Cancel_Action() {
    if (!job_->isRunning())
        return;
    // Only asks the job to stop and disables Cancel: Make stays off until the cancelled challenge
    // reaches showMade and conclude calls setBusy(false).
    job_->stop();
    Cancel->setEnabled(false);
    MakeVerdict->setText(Stopping);
}

void ChallengeMakePage::showProgress(const QString &stage, double done) {
    // The share done becomes thousandths: 0.4567 gives 456, and anything outside 0..1 is held to 0
    // or 1000.
    Progress->setValue(std::clamp(int(done * kProgressSteps), 0, kProgressSteps));
    Progress->setFormat(stage);
}

void ChallengeMakePage::showMade(std::shared_ptr<const MadeChallenge> made) {
    Progress->setFormat(QString());
    // A cancelled or failed make leaves made_, its wheels and its file text as they were, so the
    // outputs still act on the challenge made before.
    if (made->cancelled) {
        Progress->setValue(0);
        // StoppedKept when an earlier challenge is still shown, Stopped when none was ever made.
        conclude(made_ ? StoppedKept : Stopped);
        return;
    }
    if (!made->error.empty()) {
        Progress->setValue(0);
        conclude(NotMade.arg(sentence(made->error)));
        return;
    }
    Progress->setValue(kProgressSteps);
    // From here the new challenge replaces the old; its solution is not saved yet, so
    // holdsUnsavedSolution is true again.
    made_ = std::move(made);
    solutionSaved_ = false;
    madeWheels_ = makingWheels_;
    // The file text is made once and kept; Save As and Copy use madeFile_ rather than writing the
    // challenge again.
    madeFile_ = challengeFileText();
    ChallengeFile->setPlainText(madeFile_);
    const ChallengeVerdict &verdict = made_->verdict;
    QStringList said;
    // Certified stands alone; otherwise the reason, then any help, then any offered hint, each as
    // its own sentence.
    if (verdict.certified) {
        said << Certified;
    } else {
        said << NotCertified.arg(sentence(verdict.reason));
        if (!verdict.help.empty())
            said << sentence(verdict.help);
        if (verdict.offeredHint)
            said << Offered.arg(QString::fromStdString(*verdict.offeredHint));
    }
    const std::string_view band = difficultyName(verdict.difficulty);
    const QString name = QString::fromUtf8(band.data(), qsizetype(band.size()));
    // The maker's account of it may open with the band's name: said once.
    QString why = sentence(verdict.difficultyText);
    // Say the band is named Hard and the text is "Hard: few hints": sentence gives "Hard: few
    // hints.", the prefix is cut to "few hints.", its first letter raised, and the line reads
    // "Difficulty: Hard. Few hints.".
    if (why.startsWith(name + u':'))
        why = why.mid(name.size() + 1).trimmed();
    if (!why.isEmpty())
        why[0] = why[0].toUpper();
    said << Difficulty.arg(name, why);
    conclude(said.join(u' '));
    (verdict.offeredHint ? AddHint : SaveAs)->setFocus(Qt::OtherFocusReason);
}

// Every end of a make passes here, cancelled, failed, refused or finished: it shows the verdict,
// ends the busy state and emits concluded.
void ChallengeMakePage::conclude(const QString &verdict) {
    MakeVerdict->setText(verdict);
    // Heard as it stands when it changes.
    QAccessibleEvent changed(MakeVerdict, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
    setBusy(false);
    emit concluded();
}

QString ChallengeMakePage::challengeFileText() const {
    try {
        // A challenge writeChallenge rejects with invalid_argument shows the message in place of
        // the file text, and that message is then what Save As and Copy hand on.
        return QString::fromStdString(writeChallenge(made_->challenge));
    } catch (const std::invalid_argument &fault) {
        return QString::fromUtf8(fault.what());
    }
}

// At most eight characters of the challenge's check field; substr takes fewer when it is shorter.
QString ChallengeMakePage::fileStem() const {
    // The salt's first digits: the file's name tells nothing of the message.
    return QStringLiteral("challenge-%1").arg(QString::fromStdString(made_->challenge.check.substr(0, 8)));
}

void ChallengeMakePage::AddHint_Action() {
    // Does nothing without an offered hint or while a make runs, the same cases in which setBusy
    // leaves the button disabled.
    if (!made_ || !made_->verdict.offeredHint || job_->isRunning())
        return;
    const QString hint = QString::fromStdString(*made_->verdict.offeredHint);
    const QString hints = Hints->text().trimmed();
    Hints->setText(hints.isEmpty() ? hint : hints + u' ' + hint);
    // The hint was appended after a blank, which the split in Make_Action treats as a separator,
    // and the make starts at once with the longer list.
    Make_Action();
}

// Which writer is used and which noun the error names follow secret; an empty path means the
// chooser was dismissed, and nothing is said.
bool ChallengeMakePage::saveText(const QString &title, const QString &suggested, const QByteArray &text,
                                 bool secret) {
    const QString path = fileChooser::fileToSave(title, suggested);
    if (path.isEmpty())
        return false;
    QString error;
    if (secret ? writeOwnerOnly(path, text, error) : writeWhole(path, text, error))
        return true;
    // A failed write is shown with the file's name only, not its folder, and the error the writer
    // reported.
    platform().messageBox(NotSaved.arg(secret ? QStringLiteral("The solution") : QStringLiteral("The challenge"),
                                       QFileInfo(path).fileName(), error));
    return false;
}

// The bytes saved are the UTF-8 of madeFile_, the same text the page shows.
void ChallengeMakePage::SaveAs_Action() {
    if (made_)
        saveText(SaveTitle, fileStem() + QStringLiteral(".txt"), madeFile_.toUtf8(), false);
}

void ChallengeMakePage::SaveSolution_Action() {
    if (!made_)
        return;
    // The solution comes from the made challenge, not from the page's fields, so edits since the
    // make do not change it.
    const std::string solution = solutionText(*made_);
    // solutionSaved_ turns true only when the write succeeded; a dismissed chooser or a failed
    // write leaves the solution counted unsaved.
    if (saveText(SaveSolutionTitle, fileStem() + QStringLiteral("-solution.txt"),
                 QByteArray(solution.data(), qsizetype(solution.size())), true))
        solutionSaved_ = true;
}

void ChallengeMakePage::Print_Action() {
    if (!made_)
        return;
    // A null printer means none was chosen, and the page says nothing.
    std::unique_ptr<QPrinter> printer = platform().choosePrinter();
    if (!printer)
        return;
    // The sheet's strips come from madeWheels_, the set the challenge was made with, even if
    // another set is in use now.
    if (!drawChallengeSheet(*printer, made_->challenge, madeWheels_))
        platform().messageBox(NotPrinted);
}

// Copies the kept file text, the same text Save As writes.
void ChallengeMakePage::Copy_Action() {
    if (made_)
        QApplication::clipboard()->setText(madeFile_);
}

} // namespace torvane
