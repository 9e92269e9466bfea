/*
 * Shows the wheel set in use (its name, fingerprint and wheels) in a tool window, and offers ways
 * to pick, save, print or build another. Every change goes through choose(). It may first offer to
 * save a random set that was never saved, then emits wheelSetChosen with a taken flag, and only a
 * set that was taken is stored in set_ and shown by showSet. set_ and the name and fingerprint
 * fields that showSet fills are the state the actions share: Save As, Print Strips and Build Kit
 * all work from them. The passphrase and kit dialogs are children of the window, and findChild
 * finds an open one again so that a second click raises it instead of opening another.
 */
#include "ui/tools/wheelsetwindow.h"

#include "engine/wheelsetreader.h"
#include "keys/fingerprint.h"
#include "keys/wheelsetmaker.h"
#include "platform/platform.h"
#include "prefs/wheelsetstore.h"
#include "print/wheelstrips.h"
#include "ui/shared/filechooser.h"
#include "ui/shared/singlewindow.h"
#include "ui/tools/buildkitdialog.h"
#include "ui/tools/passphrasedialog.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

#include <exception>

namespace torvane {

namespace {

// Holds the one wheel-set window for instance() and existing().
SingleWindow<WheelSetWindow> openWindow;

const QString Title = QStringLiteral("Wheel Set");
const QString OpenTitle = QStringLiteral("Open Wheel Set");
const QString SaveTitle = QStringLiteral("Save Wheel Set As");
const QString NotRead = QStringLiteral("%1 was not read as a wheel set: %2. The wheel set is unchanged.");
const QString NotSaved = QStringLiteral("The wheel set could not be saved to %1: %2.");
const QString NotPrinted = QStringLiteral("The strips could not be printed: the printer did not start.");
const QString NoRandom = QStringLiteral("No random wheel set could be made: %1.");
const QString NoNewSet = QStringLiteral("No wheel set was made: %1.");
const QString WheelsText =
    QStringLiteral("The %1 wheels, one to a line: the wheel's number and its 26 letters in order");
const QString NewRandomText = QStringLiteral("Makes %1 wheels at random from the system's random source");
const QString PrintStripsText = QStringLiteral("Prints the wheel set as %1 strips to cut out");
// The most lines the wheels' text shows at once; a larger set scrolls, so
// that the window fits a small screen.
constexpr int ShownWheels = 24;
// Asked by choose() before a random, never-saved set is replaced; the three answers are handled
// there.
const QString SaveFirstQuestion = QStringLiteral(
    "The wheel set in use was made at random and has not been saved: once replaced, it cannot be "
    "made again, and messages made with it cannot be read. Save it first?");
const QString SaveFirstCaption = QStringLiteral("Save As...");
// Written above the wheels in a saved file; the reader skips comment lines.
const QString SavedHeading = QStringLiteral("# Torvane wheel set, fingerprint %1\n");

// The fingerprint shown in the window, put in the saved file's heading and used for the suggested
// file name.
QString fingerprintOf(const WheelSet &set) {
    return QString::fromStdString(wheelSetFingerprint(set));
}

// The wheels one to a line, the numbers right-aligned so the letters line up
// in columns as on the cylinder.
QString wheelLines(const WheelSet &set) {
    // Wheels are numbered from 1, and each line takes exactly LettersPerWheel characters from the
    // wheel. Wheel 3 gives " 3  " and its letters; wheel 12 gives "12  " and its letters.
    QStringList lines;
    for (int n = 1; n <= set.count(); ++n)
        lines << QStringLiteral("%1  %2").arg(n, 2).arg(QLatin1String(set.wheel(n).data(), LettersPerWheel));
    return lines.join(u'\n');
}

} // namespace

// Besides naming the set, this text is what existsNowhereElse checks for, so the name field
// doubles as the record of an unsaved random set.
const QString WheelSetWindow::RandomName = QStringLiteral("made at random");
const QString WheelSetWindow::PassphraseName = QStringLiteral("made from a passphrase");

WheelSetWindow::WheelSetWindow() : ToolWindow(QStringLiteral("WheelSetWindow"), Title) {
    setAccessibleName(Title);
    setAccessibleDescription(QStringLiteral("The wheel set the machine carries, and the ways to another"));
    // The system's fixed-pitch font keeps the fingerprint's digits and the wheels' letters in even
    // columns.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("WheelSetName"));
    name_->setReadOnly(true);
    name_->setAccessibleName(QStringLiteral("Wheel set name"));
    name_->setAccessibleDescription(
        QStringLiteral("Where the wheel set came from: standard, a file's name, or how it was made"));
    fingerprint_ = new QLineEdit(this);
    fingerprint_->setObjectName(QStringLiteral("Fingerprint"));
    fingerprint_->setReadOnly(true);
    fingerprint_->setFont(fixed);
    fingerprint_->setAccessibleName(QStringLiteral("Fingerprint"));
    fingerprint_->setAccessibleDescription(
        QStringLiteral("Sixteen hex digits naming the wheel set: read them to the other side to make sure "
                       "you both hold the same wheels"));
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("&Name:"), name_);
    fields->addRow(QStringLiteral("&Fingerprint:"), fingerprint_);

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("WheelSetText"));
    text_->setReadOnly(true);
    // Read line by line with the keyboard, as a screen reader does.
    text_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    // Tab moves focus on instead of being typed, so keyboard users can leave the read-only text.
    text_->setTabChangesFocus(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(fixed);
    text_->setAccessibleName(QStringLiteral("Wheels"));
    // showWheels sizes the text to its widest possible line, so no horizontal scrolling is needed.
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // How many wheels a new set gets. Any number can be typed, so that one a
    // set cannot have is refused with the reason rather than quietly changed.
    newSetWheels_ = new QSpinBox(this);
    newSetWheels_->setObjectName(QStringLiteral("NewSetWheels"));
    newSetWheels_->setRange(1, 99);
    // A new set starts with as many wheels as the standard set.
    newSetWheels_->setValue(WheelSet::standard().count());
    newSetWheels_->setAccessibleName(QStringLiteral("Wheels for a new set"));
    newSetWheels_->setAccessibleDescription(
        QStringLiteral(
            "How many wheels New Random and From Passphrase make: %1 to %2, the standard set has %3")
            .arg(FewestWheels)
            .arg(MostWheels)
            .arg(WheelSet::standard().count()));
    auto *wheelsCaption = new QLabel(QStringLiteral("&Wheels:"), this);
    wheelsCaption->setBuddy(newSetWheels_);

    // Its description is set once the spin box is connected below, and then follows every change
    // of the count.
    auto *newRandom = addButton("NewRandom", QStringLiteral("New &Random"), QString());
    newRandom_ = newRandom;
    connect(newSetWheels_, &QSpinBox::valueChanged, this,
            [this](int count) { newRandom_->setAccessibleDescription(NewRandomText.arg(count)); });
    newRandom_->setAccessibleDescription(NewRandomText.arg(newSetWheels_->value()));
    auto *fromPassphrase = addButton(
        "FromPassphrase", QStringLiteral("From &Passphrase..."),
        QStringLiteral("Makes the wheels from a passphrase, the same on any machine for the same phrase"));
    auto *openSet =
        addButton("OpenSet", QStringLiteral("&Open..."),
                  QStringLiteral("Reads a wheel set from a file, as torvane-cli wheels writes it"));
    auto *saveSetAs = addButton("SaveSetAs", QStringLiteral("&Save As..."),
                                QStringLiteral("Writes the wheel set to a file"));
    useStandard_ =
        addButton("UseStandard", QStringLiteral("Use S&tandard"),
                  QStringLiteral("Goes back to the standard wheel set every copy of the program has"));
    useM94_ = addButton("UseM94", QStringLiteral("Use &M-94"),
                        QStringLiteral("Uses the 25 discs of the U.S. Army's M-94, which every copy of the "
                                       "program has"));
    auto *printStrips = addButton("PrintStrips", QStringLiteral("Print Str&ips..."), QString());
    printStrips_ = printStrips;
    auto *buildKit =
        addButton("BuildKit", QStringLiteral("Build &Kit..."),
                  QStringLiteral("Writes the wheel set's discs as files to make the machine from: "
                                 "paper, a laser sheet or 3D solids"));
    auto *close = addButton("closeWheelSet", QStringLiteral("Close"), QStringLiteral("Closes this window"));
    connect(newRandom, &QPushButton::clicked, this, &WheelSetWindow::NewRandom_Action);
    connect(fromPassphrase, &QPushButton::clicked, this, &WheelSetWindow::FromPassphrase_Action);
    connect(openSet, &QPushButton::clicked, this, &WheelSetWindow::OpenSet_Action);
    connect(saveSetAs, &QPushButton::clicked, this, &WheelSetWindow::SaveSetAs_Action);
    connect(useStandard_, &QPushButton::clicked, this, &WheelSetWindow::UseStandard_Action);
    connect(useM94_, &QPushButton::clicked, this, &WheelSetWindow::UseM94_Action);
    connect(printStrips, &QPushButton::clicked, this, &WheelSetWindow::PrintStrips_Action);
    connect(buildKit, &QPushButton::clicked, this, &WheelSetWindow::BuildKit_Action);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto *buttons = new QVBoxLayout;
    auto *count = new QHBoxLayout;
    count->addWidget(wheelsCaption);
    count->addWidget(newSetWheels_);
    buttons->addLayout(count);
    for (QPushButton *button : {newRandom, fromPassphrase, openSet})
        buttons->addWidget(button);
    buttons->addSpacing(12);
    for (QPushButton *button : {useStandard_, useM94_})
        buttons->addWidget(button);
    buttons->addSpacing(12);
    for (QPushButton *button : {saveSetAs, printStrips, buildKit})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(close);

    auto *body = new QHBoxLayout;
    body->addWidget(text_);
    body->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(body);
    // The window's size follows its layout's size hint, so it changes when showWheels gives the
    // text a new fixed size.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Starts by showing the standard set without emitting wheelSetChosen; showSet is also a public
    // slot, so the set in use can be shown from outside.
    showSet(WheelSet::standard(), wheelSetStore::StandardName);
    text_->setFocus(Qt::OtherFocusReason);
}

WheelSetWindow *WheelSetWindow::existing() {
    return openWindow.existing();
}

WheelSetWindow *WheelSetWindow::instance() {
    return openWindow.bringUp([] { return new WheelSetWindow; });
}

// Auto-default is off so that Return in the window does not press whichever button has focus.
QPushButton *WheelSetWindow::addButton(const char *name, const QString &caption, const QString &description) {
    auto *button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    button->setAccessibleDescription(description);
    button->setAutoDefault(false);
    return button;
}

QString WheelSetWindow::name() const {
    return name_->text();
}

PassphraseDialog *WheelSetWindow::passphraseDialog() const {
    // A finished dialog may linger hidden as a child, so only a visible one counts as open.
    auto *dialog = findChild<PassphraseDialog *>();
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

void WheelSetWindow::showSet(const WheelSet &set, const QString &given) {
    // set_ changes whatever name results, and every action after this works from it.
    set_ = set;
    // A set the program carries goes by its own name, whatever file it came from.
    const QString builtIn = wheelSetStore::builtInName(set);
    // An empty built-in name means the program carries no such set, and the caller's name stands;
    // otherwise a file that holds, say, the M-94 discs is still shown by the M-94's name.
    const QString name = builtIn.isEmpty() ? given : builtIn;
    name_->setText(name);
    name_->setCursorPosition(0);
    const QString fingerprint = fingerprintOf(set);
    fingerprint_->setText(fingerprint);
    showWheels();
    // Said once more as a whole, so that a screen reader announces the new set.
    setAccessibleDescription(QStringLiteral("Wheel set %1, fingerprint %2").arg(name, fingerprint));
    // The button for the set already in use is disabled, so it cannot be chosen again.
    useStandard_->setEnabled(!(set == WheelSet::standard()));
    useM94_->setEnabled(!(set == WheelSet::m94()));
    printStrips_->setAccessibleDescription(PrintStripsText.arg(set.count()));
}

void WheelSetWindow::showWheels() {
    text_->setPlainText(wheelLines(set_));
    text_->setAccessibleDescription(WheelsText.arg(set_.count()));
    // The standard count fits without scrolling only while it is at most 24 wheels; the 25 discs
    // of the M-94 already get a scroll bar that is always on.
    const bool scrolls = set_.count() > ShownWheels;
    text_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const QFontMetrics metrics(text_->font());
    // The widest line is built from MostWheels and a row of wide 'M's, so the text keeps the same
    // width whatever set is shown. Height is always 24 lines plus frame, margins and 4 pixels.
    const QString widest = QStringLiteral("%1  %2").arg(MostWheels).arg(QString(LettersPerWheel, u'M'));
    text_->setFixedSize(metrics.horizontalAdvance(widest) + 24 +
                            (scrolls ? text_->verticalScrollBar()->sizeHint().width() : 0),
                        metrics.lineSpacing() * ShownWheels + 2 * text_->frameWidth() +
                            2 * int(text_->document()->documentMargin()) + 4);
}

std::optional<int> WheelSetWindow::newSetCount() {
    const int count = newSetWheels_->value();
    // An empty refusal means the count is one a set can have. Otherwise the user is told why, and
    // the spin box gets focus with its value selected for retyping.
    if (const std::string refusal = wheelCountError(count); !refusal.empty()) {
        platform().messageBox(NoNewSet.arg(QString::fromStdString(refusal)));
        newSetWheels_->setFocus(Qt::OtherFocusReason);
        newSetWheels_->selectAll();
        return std::nullopt;
    }
    return count;
}

// This goes by the name field, so once saveSet renames the set after its file it no longer counts.
bool WheelSetWindow::existsNowhereElse() const {
    // A passphrase makes its set again, and the standard set is in every
    // copy of the program; a random set lives only here until it is saved.
    return name_->text() == RandomName && !(set_ == WheelSet::standard());
}

void WheelSetWindow::choose(const WheelSet &set, const QString &name) {
    // Choosing the set already in use asks nothing, even when it exists nowhere else.
    if (!(set == set_) && existsNowhereElse()) {
        switch (platform().askToSave(Title, SaveFirstQuestion, SaveFirstCaption)) {
        case Platform::SaveChoice::Cancel:
            return;
        case Platform::SaveChoice::Save:
            // saveSet itself calls choose again with the same set under the file's name. That
            // inner call asks nothing, since the set is unchanged, and may rename the set in use
            // before this call goes on to emit the new one.
            if (!saveSet())
                return; // not saved: the set stays in use
            break;
        case Platform::SaveChoice::Discard:
            break;
        }
    }
    // taken stays false unless a receiver sets it during the emit; when it is false, set_ and the
    // display are left as they were.
    bool taken = false;
    emit wheelSetChosen(set, name, &taken);
    if (taken)
        showSet(set, name);
}

void WheelSetWindow::NewRandom_Action() {
    const std::optional<int> count = newSetCount();
    if (!count)
        return;
    // An exception from making the set, or from anything choose runs, is reported, and the set in
    // use stays.
    try {
        choose(randomWheelSet(*count), RandomName);
    } catch (const std::exception &failure) {
        platform().messageBox(NoRandom.arg(QString::fromUtf8(failure.what())));
    }
}

void WheelSetWindow::FromPassphrase_Action() {
    // The open dialog keeps the wheel count it was made with; a new count takes effect only in a
    // dialog opened after it is gone.
    if (PassphraseDialog *open = passphraseDialog()) {
        open->raise();
        open->activateWindow();
        return;
    }
    const std::optional<int> count = newSetCount();
    if (!count)
        return;
    // The dialog is this window's child, which is how passphraseDialog finds it; each set it
    // reports through setMade goes through choose under PassphraseName.
    auto *dialog = new PassphraseDialog(this, *count);
    connect(dialog, &PassphraseDialog::setMade, this,
            [this](const WheelSet &set) { choose(set, PassphraseName); });
    dialog->open();
}

void WheelSetWindow::OpenSet_Action() {
    const QString path = fileChooser::fileToOpen(OpenTitle);
    if (path.isEmpty())
        return;
    // encodeName gives the path in the file system's local encoding for the std::string reader.
    const WheelSetReading reading = readWheelSetFile(QFile::encodeName(path).toStdString());
    // Only the file name, without its directory, becomes the set's name and appears in the error
    // text.
    const QString fileName = QFileInfo(path).fileName();
    if (!reading.set) {
        platform().messageBox(NotRead.arg(fileName, QString::fromStdString(reading.error)));
        return;
    }
    choose(*reading.set, fileName);
}

void WheelSetWindow::SaveSetAs_Action() {
    saveSet();
}

bool WheelSetWindow::saveSet() {
    // Spaces are taken out of the fingerprint and its first eight characters make the name, e.g.
    // digits starting 1a2b3c4d suggest wheels-1a2b3c4d.txt.
    const QString suggested = QStringLiteral("wheels-%1.txt").arg(fingerprint_->text().remove(u' ').left(8));
    const QString path = fileChooser::fileToSave(SaveTitle, suggested);
    if (path.isEmpty())
        return false;
    // Written aside and renamed into place: a failed save leaves any file of
    // that name as it was.
    QSaveFile file(path);
    // The owner-only permissions are set only when the file opened; if it did not, the check below
    // reports the failure.
    const bool opened = file.open(QIODevice::WriteOnly);
    // A set of one's own is a key: for its owner's eyes only, like the one
    // the program remembers.
    if (opened)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The file holds the heading line followed by the set's canonical text, written as given.
    const std::string canonical = set_.canonicalText();
    const QByteArray text = SavedHeading.arg(fingerprint_->text()).toUtf8() +
                            QByteArray(canonical.data(), qsizetype(canonical.size()));
    // The checks run in order: when opening failed nothing is written, and the file is committed
    // only after a full write. The error text comes from QSaveFile.
    if (!opened || file.write(text) != text.size() || !file.commit()) {
        platform().messageBox(NotSaved.arg(QFileInfo(path).fileName(), file.errorString()));
        return false;
    }
    // A random set saved exists in that file from now on, and goes by its
    // name, as if opened from it.
    if (existsNowhereElse())
        choose(set_, QFileInfo(path).fileName());
    // Reaching here means the file was written, even if the receiver refused the renamed set.
    return true;
}

void WheelSetWindow::UseStandard_Action() {
    choose(WheelSet::standard(), wheelSetStore::StandardName);
}

void WheelSetWindow::UseM94_Action() {
    choose(WheelSet::m94(), wheelSetStore::M94Name);
}

void WheelSetWindow::PrintStrips_Action() {
    // When no printer comes back, nothing is printed and no message is shown.
    std::unique_ptr<QPrinter> printer = platform().choosePrinter();
    if (!printer)
        return;
    WheelStripsContent content;
    // One alphabet for each wheel, in wheel order from 1, next to the fingerprint and name shown
    // in the window.
    for (int n = 1; n <= set_.count(); ++n)
        content.alphabets.emplace_back(set_.wheel(n));
    content.fingerprint = fingerprint_->text();
    content.setName = name_->text();
    // Only a false return from drawWheelStrips is reported, and then as the printer having failed
    // to start.
    if (!drawWheelStrips(*printer, content))
        platform().messageBox(NotPrinted);
}

// As with From Passphrase, an open kit dialog is raised instead of opening a second one. A new one
// gets set_ and the name kitSetName makes from it and the shown name.
void WheelSetWindow::BuildKit_Action() {
    if (auto *open = findChild<BuildKitDialog *>(); open && open->isVisible()) {
        open->raise();
        open->activateWindow();
        return;
    }
    (new BuildKitDialog(this, set_, kitSetName(set_, name_->text())))->open();
}

} // namespace torvane
