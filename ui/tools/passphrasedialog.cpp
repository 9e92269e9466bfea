/*
 * Makes a wheel set from a passphrase typed twice, without blocking the window while the wheels
 * are made. accept() checks that both fields match and that the phrase is long enough, then hands
 * its UTF-8 bytes and the wheel count to PassphraseWork::start and clears the fields. A timer then
 * calls checkWork every 50 ms. When the work is done, checkWork either emits setMade and closes
 * the dialog, or shows the maker's reason and lets the user type again. While the work runs,
 * setWorking disables everything but Cancel. The error label's colour is worked out again whenever
 * the palette changes.
 */
#include "ui/tools/passphrasedialog.h"

#include "keys/wheelsetmaker.h"
#include "ui/shared/defaultbutton.h"
#include "ui/shared/readablecolour.h"
#include "ui/tools/passphrasework.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace torvane {

namespace {

const QString Title = QStringLiteral("Wheel Set from a Passphrase");
const QString Explanation = QStringLiteral(
    "The same passphrase makes the same wheels on any machine, so two people who share it need not send "
    "the wheels. Use at least %1 characters; a few unrelated words are easy to remember and hard to guess.");
// Said when the set is not of the standard size: the other side must ask
// for as many wheels, or the same phrase makes another set.
const QString CountNote = QStringLiteral(" It makes %1 wheels: whoever shares the passphrase makes %1 too.");
const QString PassphraseCaption = QStringLiteral("&Passphrase:");
const QString AgainCaption = QStringLiteral("&Again:");
const QString MakeCaption = QStringLiteral("Make Set");
const QString CancelCaption = QStringLiteral("Cancel");
const QString Working = QStringLiteral("Making the wheels from the passphrase: this takes a few seconds.");
const QString Differ = QStringLiteral("The two passphrases differ: type the same one twice.");
const QColor ErrorRed(0xC0, 0x00, 0x00);
// How often the window looks whether the wheels are made: often enough that
// the result shows without a noticeable pause.
constexpr int PollMilliseconds = 50;

// Turns a maker's reason into a sentence by capitalising its first character and adding a full
// stop; "too short" becomes "Too short.", and an empty reason becomes ".".
QString sentence(const std::string &reason) {
    QString text = QString::fromStdString(reason);
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text + u'.';
}

QLineEdit *hiddenField(QWidget *parent, const char *name, const QString &accessibleName,
                       const QString &description) {
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setEchoMode(QLineEdit::Password);
    // No completion, prediction or remembering by input methods.
    field->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                               Qt::ImhNoAutoUppercase);
    field->setAccessibleName(accessibleName);
    field->setAccessibleDescription(description);
    // Thirty widths of 'M' in the field's font, so the field keeps a usable width whatever the
    // font.
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 30);
    return field;
}

} // namespace

// count_ is the number of wheels asked for; the count note is added to the explanation only when
// it differs from the standard set's count.
PassphraseDialog::PassphraseDialog(QWidget *parent, int count) : QDialog(parent), count_(count) {
    setObjectName(QStringLiteral("PassphraseDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Title);
    setWindowModality(Qt::WindowModal);
    setAccessibleName(Title);
    setAccessibleDescription(QStringLiteral("Makes a wheel set from a passphrase typed twice"));

    auto *explanation =
        new QLabel(Explanation.arg(PassphraseMinCharacters) +
                       (count == WheelSet::standard().count() ? QString() : CountNote.arg(count)),
                   this);
    explanation->setObjectName(QStringLiteral("passphraseExplanation"));
    explanation->setWordWrap(true);

    passphrase_ = hiddenField(this, "Passphrase", QStringLiteral("Passphrase"),
                              QStringLiteral("The passphrase, hidden as you type; at least %1 characters")
                                  .arg(PassphraseMinCharacters));
    again_ = hiddenField(this, "PassphraseAgain", QStringLiteral("Passphrase again"),
                         QStringLiteral("The same passphrase once more, so that a typing slip shows; Return "
                                        "makes the set, Escape cancels"));
    auto *fields = new QFormLayout;
    fields->addRow(PassphraseCaption, passphrase_);
    fields->addRow(AgainCaption, again_);

    error_ = new QLabel(this);
    error_->setObjectName(QStringLiteral("passphraseError"));
    error_->setWordWrap(true);
    error_->setAccessibleName(QStringLiteral("Passphrase refused"));
    error_->setAccessibleDescription(QStringLiteral("Why the passphrase makes no wheel set"));
    error_->setVisible(false);
    colourError();

    status_ = new QLabel(Working, this);
    status_->setObjectName(QStringLiteral("passphraseStatus"));
    status_->setWordWrap(true);
    status_->setVisible(false);
    busy_ = new QProgressBar(this);
    busy_->setObjectName(QStringLiteral("passphraseBusy"));
    busy_->setRange(0, 0); // no steps to count: the stretching says nothing until it is done
    busy_->setTextVisible(false);
    busy_->setAccessibleName(QStringLiteral("Making the wheels"));
    busy_->setAccessibleDescription(Working);
    busy_->setVisible(false);

    make_ = new QPushButton(MakeCaption, this);
    make_->setObjectName(QStringLiteral("makeSet"));
    make_->setAccessibleDescription(QStringLiteral("Makes the wheel set from the passphrase"));
    cancel_ = new QPushButton(CancelCaption, this);
    cancel_->setObjectName(QStringLiteral("cancelPassphrase"));
    cancel_->setAccessibleDescription(QStringLiteral(
        "Closes this window and keeps the wheel set as it is, even while the wheels are made"));
    // Neither button takes Return because it has focus; keyPressEvent passes Return to
    // pushDefaultButton with make_ instead.
    for (QPushButton *button : {make_, cancel_})
        button->setAutoDefault(false);
    // accept is overridden, so Make Set only starts the work; the dialog closes only through
    // QDialog::accept in checkWork, or through reject.
    connect(make_, &QPushButton::clicked, this, &PassphraseDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &PassphraseDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(make_);
    buttons->addWidget(cancel_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addLayout(fields);
    layout->addWidget(error_);
    layout->addWidget(status_);
    layout->addWidget(busy_);
    layout->addLayout(buttons);
    // With SetFixedSize the dialog takes its size hint, so fixing the wrapped labels' width makes
    // their height follow the text, and showing or hiding a label resizes the dialog.
    explanation->setFixedWidth(420);
    error_->setFixedWidth(420);
    status_->setFixedWidth(420);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Created stopped; setWorking starts and stops it, so it ticks only while work_ exists.
    poll_ = new QTimer(this);
    poll_->setInterval(PollMilliseconds);
    connect(poll_, &QTimer::timeout, this, &PassphraseDialog::checkWork);
    passphrase_->setFocus(Qt::OtherFocusReason);
}

PassphraseDialog::~PassphraseDialog() = default;

void PassphraseDialog::accept() {
    // While a phrase is being worked on, a further Return or click is ignored rather than starting
    // a second work.
    if (work_)
        return;
    // A mismatch is refused before anything else, so a phrase typed wrongly once is never checked
    // for length or made into a set.
    if (passphrase_->text() != again_->text()) {
        showError(Differ);
        return;
    }
    QByteArray bytes = passphrase_->text().toUtf8();
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    // The length rule counts UTF-8 characters, not bytes, and is checked here so that a short
    // phrase is refused at once instead of after the wait.
    if (utf8Characters({data, std::size_t(bytes.size())}) < PassphraseMinCharacters) {
        // Refused before any stretching, so at once: the reason is the maker's own.
        const WheelSetMaking refused = wheelSetFromPassphrase({data, std::size_t(bytes.size())}, count_);
        // Called only on this refusal path; on the accepted path the bytes go on to
        // PassphraseWork::start.
        wipe(bytes);
        showError(sentence(refused.error));
        return;
    }
    // The phrase leaves the fields as soon as the work has it.
    passphrase_->clear();
    again_->clear();
    // start receives the bytes only after both fields are cleared, so the phrase is no longer in
    // any field while the work runs.
    work_ = PassphraseWork::start(bytes, count_);
    setWorking(true);
}

// Runs on each timer tick. work_ is reset before anything is shown, which lets a later accept
// start again after a failure.
void PassphraseDialog::checkWork() {
    if (!work_ || !work_->done())
        return;
    const WheelSetMaking made = work_->result();
    work_.reset();
    setWorking(false);
    // With no set, the dialog stays open with the reason shown and the fields empty for another
    // attempt.
    if (!made.set) {
        showError(sentence(made.error));
        return;
    }
    // Emitted before QDialog::accept, so receivers get the set while the dialog still exists;
    // WA_DeleteOnClose then deletes it.
    emit setMade(*made.set);
    QDialog::accept();
}

// working true disables the fields and Make Set, shows the status line and the busy bar, hides any
// old error, starts polling and moves focus to Cancel; false undoes each of these and puts focus
// back on the first field.
void PassphraseDialog::setWorking(bool working) {
    passphrase_->setEnabled(!working);
    again_->setEnabled(!working);
    make_->setEnabled(!working);
    status_->setVisible(working);
    busy_->setVisible(working);
    if (working) {
        error_->setVisible(false);
        poll_->start();
        // The keyboard stays where it can still do something.
        cancel_->setFocus(Qt::OtherFocusReason);
    } else {
        poll_->stop();
        passphrase_->setFocus(Qt::OtherFocusReason);
    }
}

// Every refusal goes through here, so both fields are always emptied together and typing always
// resumes in the first one.
void PassphraseDialog::showError(const QString &message) {
    error_->setText(message);
    error_->setVisible(true);
    // The fault is said where the screen reader is: on the field.
    passphrase_->setAccessibleDescription(message);
    // Hidden text cannot be mended by looking at it: both are typed afresh.
    passphrase_->clear();
    again_->clear();
    passphrase_->setFocus(Qt::OtherFocusReason);
}

// Hands ErrorRed to readableOn with the dialog's window and text colours, and sets only the
// label's text colour to the result.
void PassphraseDialog::colourError() {
    QPalette palette = error_->palette();
    palette.setColor(QPalette::WindowText, readableOn(ErrorRed, this->palette().color(QPalette::Window),
                                                      this->palette().color(QPalette::WindowText)));
    error_->setPalette(palette);
}

void PassphraseDialog::keyPressEvent(QKeyEvent *event) {
    // Return is handled here because both buttons have auto-default turned off.
    if (pushDefaultButton(event, make_)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void PassphraseDialog::changeEvent(QEvent *event) {
    QDialog::changeEvent(event);
    // error_ is checked because a palette change may arrive before the constructor has made the
    // label.
    if (event->type() == QEvent::PaletteChange && error_)
        colourError();
}

} // namespace torvane
