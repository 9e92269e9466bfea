#include "ui/tools/longmessagewindow.h"

#include "analysis/cylinder.h"
#include "analysis/textdecoding.h"
#include "platform/platform.h"
#include "ui/shared/closekey.h"
#include "ui/shared/filechooser.h"
#include "ui/shared/singlewindow.h"
#include "ui/shared/wheelsetcaption.h"
#include "ui/tools/longmessagedecipherpage.h"
#include "ui/tools/longmessageencipherpage.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

namespace torvane {

namespace {

SingleWindow<LongMessageWindow> openWindow;

const QString Title = QStringLiteral("Long Message");
const QString OpenCaption = QStringLiteral("Open...");
const QString SaveCaption = QStringLiteral("Save As...");
const QString QuitQuestion =
    QStringLiteral("The Long Message window still holds your texts. Discard them and quit?");
const QString Opened = QStringLiteral("Opened %1.");
const QString OpenedAsWindows1252 =
    QStringLiteral("Opened %1. It is not UTF-8 text: it was read as Windows-1252 (Latin-1).");
const QString Saved = QStringLiteral("Saved as %1.");
const QString NothingToSave = QStringLiteral("Nothing to save: the text is empty.");
const QString CannotOpen = QStringLiteral("%1 cannot be opened: %2.");
const QString TooLarge = QStringLiteral("%1 is larger than 16 MiB, the most this window opens.");
const QString NotText = QStringLiteral("%1 is not a text file: it holds NUL characters.");
const QString CannotSave = QStringLiteral("%1 cannot be saved: %2.");
const QString NoOrder = QStringLiteral("No wheel order: open the main window to choose one.");
const QString NoLetters = QStringLiteral("No letters to encipher.");
const QString Working = QStringLiteral("Working...");
const QString Cancelled = QStringLiteral("Cancelled.");
const QString OrderChanged =
    QStringLiteral("The wheel order has changed: encipher or decipher again to use the new one.");
const QString WheelSetShown = QStringLiteral("Wheel set: %1");

bool hasLetter(const QString &text) {
    for (QChar c : text) {
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
            return true;
    }
    return false;
}

// The most a file may hold to be opened: far beyond any message typed by
// hand, and still quick to show.
constexpr qint64 kFileLimit = 16 * 1024 * 1024;

// The text of a file, or why it is refused (an empty text in `reason` when
// it was read). A file that is not UTF-8 is read as Windows-1252, and
// `windows1252` says so.
QString readTextFile(const QString &path, QString &reason, bool &windows1252) {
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
    if (bytes.contains('\0')) {
        reason = NotText.arg(shown);
        return {};
    }
    const DecodedText text = decodeText(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    windows1252 = text.windows1252;
    reason.clear();
    return QString::fromStdString(text.utf8);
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
    installCloseKey(this);
    updateButtons();
    encipherPage_->input()->setFocus(Qt::OtherFocusReason);
    // As large as its contents ask, within the screen's room for windows,
    // their frames and title bars included; the layout's minimum (three
    // blocks to a line, a few rows of a block) holds whatever the font.
    QSize size = sizeHint().expandedTo(minimumSizeHint());
    if (const QScreen *place = screen())
        size = size.boundedTo(place->availableSize() - frameAllowance()).expandedTo(minimumSizeHint());
    resize(size);
}

QSize LongMessageWindow::frameAllowance() const {
    // The desktop's frame is known only once the window is shown: allow a
    // title bar and a border of a few pixels all round.
    const int border = 2 * style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
    return {border, border + style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this)};
}

void LongMessageWindow::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    // A frame larger than allowed for, or a place the desktop chose that
    // runs off the screen: the whole window, frame and all, is brought into
    // the screen's room for windows.
    const QScreen *place = screen();
    if (!place)
        return;
    const QRect room = place->availableGeometry();
    const QRect frame = frameGeometry();
    const QSize decoration = frame.size() - size();
    const QSize fits = size().boundedTo(room.size() - decoration).expandedTo(minimumSize());
    if (fits != size())
        resize(fits);
    QPoint corner = frame.topLeft();
    corner.setX(std::clamp(corner.x(), room.left(),
                           std::max(room.left(), room.right() + 1 - frameGeometry().width())));
    corner.setY(std::clamp(corner.y(), room.top(),
                           std::max(room.top(), room.bottom() + 1 - frameGeometry().height())));
    if (corner != frame.topLeft())
        move(corner);
}

LongMessageWindow *LongMessageWindow::existing() {
    return openWindow.existing();
}

LongMessageWindow *LongMessageWindow::kept() {
    return openWindow.kept();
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
    // Wide enough for the whole sequence in its widest form: the text,
    // the two pixels QLineEdit keeps on either side of it and a cursor, the
    // field's text margins (some styles set them as they polish it), and
    // whatever frame and padding the style puts around its contents.
    WheelOrderField->ensurePolished();
    const QFontMetrics metrics(WheelOrderField->font());
    QStyleOptionFrame frame;
    frame.initFrom(WheelOrderField);
    frame.rect = QRect(0, 0, 1000, WheelOrderField->sizeHint().height());
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, WheelOrderField);
    const int padding = frame.rect.width() -
                        style()->subElementRect(QStyle::SE_LineEditContents, &frame, WheelOrderField).width();
    const QMargins margins = WheelOrderField->textMargins();
    orderFieldRoom_ = 4 + metrics.averageCharWidth() + padding + margins.left() + margins.right();
    fitOrderField(WheelSet::standard().count());
    auto *orderCaption = caption(QStringLiteral("Wheel &order:"), WheelOrderField, this);
    orderCaption->setObjectName(QStringLiteral("WheelOrderCaption"));

    WheelSetInUse = new QLabel(this);
    WheelSetInUse->setObjectName(QStringLiteral("WheelSetInUse"));
    WheelSetInUse->setTextInteractionFlags(Qt::TextSelectableByMouse);
    WheelSetInUse->setAccessibleDescription(QStringLiteral(
        "The wheel set every block is enciphered and deciphered with, its name and fingerprint"));

    Modes = new QTabWidget(this);
    Modes->setObjectName(QStringLiteral("Modes"));
    Modes->setAccessibleName(QStringLiteral("Encipher or decipher"));
    encipherPage_ = new LongMessageEncipherPage;
    connect(encipherPage_, &LongMessagePage::said, this, &LongMessageWindow::say);
    connect(encipherPage_, &LongMessageEncipherPage::encipherRequested, this,
            &LongMessageWindow::Encipher_Action);
    connect(encipherPage_->input(), &QPlainTextEdit::textChanged, this, &LongMessageWindow::checkCipher);
    Modes->addTab(encipherPage_, QStringLiteral("&Encipher"));
    decipherPage_ = new LongMessageDecipherPage;
    connect(decipherPage_, &LongMessagePage::said, this, &LongMessageWindow::say);
    connect(decipherPage_, &LongMessageDecipherPage::decipherRequested, this,
            &LongMessageWindow::Decipher_Action);
    Modes->addTab(decipherPage_, QStringLiteral("&Decipher"));
    // F3 anywhere in the window, as the Decipher page's Next Unsure Block.
    addAction(decipherPage_->nextUnsureKey());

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

    // The wheel order has its line to itself: as wide as its longest
    // sequence, it leaves no room beside it for the file buttons in a
    // window of 640 pixels.
    auto *top = new QHBoxLayout;
    top->addWidget(orderCaption);
    top->addWidget(WheelOrderField, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(OpenFile);
    bottom->addWidget(SaveFile);
    bottom->addWidget(Progress, 1);
    bottom->addWidget(Cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(WheelSetInUse);
    layout->addWidget(Modes, 1);
    layout->addLayout(bottom);
    layout->addWidget(Status);
}

void LongMessageWindow::fitOrderField(int wheels) {
    // A wheel sequence as wide as one gets: every two-digit number first.
    QStringList numbers;
    for (int n = 10; n <= wheels; ++n)
        numbers << QString::number(n);
    for (int n = 1; n <= std::min(wheels, 9); ++n)
        numbers << QString::number(n);
    WheelOrderField->setMinimumWidth(
        QFontMetrics(WheelOrderField->font()).horizontalAdvance(numbers.join(u'-')) + orderFieldRoom_);
}

void LongMessageWindow::setWheelSet(const WheelSet &wheels, const QString &name) {
    const bool otherCount = job_->wheelSet()->count() != wheels.count();
    if (!(*job_->wheelSet() == wheels))
        job_->setWheelSet(wheels);
    WheelSetInUse->setText(WheelSetShown.arg(wheelSetCaption(wheels, name)));
    if (otherCount) {
        fitOrderField(wheels.count());
        encipherPage_->setWheelCount(wheels.count());
        decipherPage_->setWheelCount(wheels.count());
        // The sequence last shown, read again as an order of these wheels.
        setWheelOrder(sequence_);
    }
    checkCipher();
}

void LongMessageWindow::setLanguages(LanguageChoice languages) {
    languages_ = languages;
    job_->setLanguages(languages);
    readInChosenLanguages();
}

void LongMessageWindow::readInChosenLanguages() {
    const LongMessageJob::Deciphered *shown = decipherPage_->reading();
    if (!shown || shown->languages == languages_ || job_->isRunning())
        return;
    // The clear text stays until the new reading replaces it, and stays
    // for good if the reading is cancelled.
    decipherPage_->keepChoices();
    const QString cipher = QString::fromStdString(shown->cipherLetters);
    const WheelOrder order = shown->order;
    const std::shared_ptr<const WheelSet> wheels = shown->wheels;
    say(Working);
    job_->decipher(order, cipher, wheels);
    setBusy(true);
}

void LongMessageWindow::checkCipher() {
    if (!encipherPage_->hasCipher())
        return;
    const bool sameMessage =
        lettersOf(encipherPage_->input()->toPlainText().toStdString()) == encipheredLetters_;
    encipherPage_->markCipher(!sameMessage || order_ != encipheredOrder_ || !encipheredWheels_ ||
                              !(*encipheredWheels_ == *job_->wheelSet()));
}

void LongMessageWindow::setWheelOrder(const QString &sequence) {
    sequence_ = sequence;
    const WheelOrderReading reading = parseWheelOrder(sequence.toStdString(), job_->wheelSet()->count());
    const bool changed = order_ != reading.order;
    order_ = reading.order;
    WheelOrderField->setText(order_ ? sequence : QString());
    if (changed && (encipherPage_->hasCipher() || decipherPage_->hasReading()))
        say(OrderChanged);
    else if (order_ && Status->text() == NoOrder)
        say(QString()); // the order it asked for has come
    if (changed)
        checkCipher();
    updateButtons();
}

void LongMessageWindow::updateButtons() {
    const bool busy = job_->isRunning();
    encipherPage_->setStartable(order_ && !busy);
    decipherPage_->setStartable(order_ && !busy);
    Cancel->setEnabled(busy);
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

void LongMessageWindow::Encipher_Action(const QString &text, std::optional<int> presses) {
    if (!order_ || job_->isRunning())
        return;
    if (!hasLetter(text)) {
        say(NoLetters);
        return;
    }
    encipherPage_->clearCipher();
    encipheredLetters_ = lettersOf(text.toStdString());
    encipheredOrder_ = order_;
    encipheredWheels_ = job_->wheelSet();
    say(Working);
    job_->encipher(*order_, text, presses);
    setBusy(true);
}

void LongMessageWindow::showEnciphered(const LongMessageJob::Enciphered &outcome) {
    setBusy(false);
    encipherPage_->showEnciphered(outcome);
    const int blocks = int(outcome.result.presses.size());
    Progress->setRange(0, blocks);
    Progress->setValue(blocks);
    emit finished();
}

void LongMessageWindow::Decipher_Action(const QString &cipher) {
    if (!order_ || job_->isRunning())
        return;
    decipherPage_->clearDecipherment();
    say(Working);
    job_->decipher(*order_, cipher);
    setBusy(true);
}

void LongMessageWindow::showDeciphered(std::shared_ptr<const LongMessageJob::Deciphered> outcome) {
    setBusy(false);
    if (!decipherPage_->showDeciphered(std::move(outcome)))
        resetProgress();
    emit finished();
    // The language was changed while the text was being read.
    readInChosenLanguages();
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
    // The window only hides, its texts kept; the work running stops, as
    // nobody is there to see it end.
    if (event->isAccepted())
        Cancel_Action();
}

bool LongMessageWindow::holdsWork() const {
    return encipherPage_->holdsText() || decipherPage_->holdsText();
}

bool LongMessageWindow::mayQuit() {
    if (!holdsWork())
        return true;
    // Closed, it still holds the texts: shown again, the user sees what the
    // question is about.
    show();
    raise();
    activateWindow();
    return platform().confirmDiscard(Title, QuitQuestion);
}

LongMessagePage *LongMessageWindow::currentPage() const {
    return Modes->currentIndex() == 0 ? static_cast<LongMessagePage *>(encipherPage_) : decipherPage_;
}

void LongMessageWindow::Open_Action() {
    QPlainTextEdit *into = currentPage()->input();
    const QString path = fileChooser::fileToOpen(currentPage()->openTitle());
    if (path.isEmpty())
        return;
    QString reason;
    bool windows1252 = false;
    const QString text = readTextFile(path, reason, windows1252);
    if (!reason.isEmpty()) {
        platform().messageBox(reason);
        return;
    }
    replaceText(into, text);
    into->setFocus(Qt::OtherFocusReason);
    say((windows1252 ? OpenedAsWindows1252 : Opened).arg(QDir::toNativeSeparators(path)));
}

void LongMessageWindow::replaceText(QPlainTextEdit *field, const QString &text) {
    QTextCursor all(field->document());
    all.select(QTextCursor::Document);
    all.insertText(text);
    field->moveCursor(QTextCursor::Start);
}

void LongMessageWindow::decipherText(const QString &cipher) {
    if (job_->isRunning())
        Cancel_Action();
    Modes->setCurrentWidget(decipherPage_);
    replaceText(decipherPage_->input(), cipher);
    Decipher_Action(cipher);
}

void LongMessageWindow::SaveAs_Action() {
    const LongMessagePage::Text &saved = currentPage()->textToSave();
    QPlainTextEdit *from = saved.field;
    if (from->document()->isEmpty()) {
        say(NothingToSave);
        return;
    }
    const QString path = fileChooser::fileToSave(saved.saveTitle, saved.fileName);
    if (path.isEmpty())
        return;
    QString text = from->toPlainText();
    // What the window wrote ends in one line break, as a text file does (a
    // last block that is fill alone shows no letters, and leaves no blank
    // behind); the user's own text is kept exactly as it stands.
    if (from->isReadOnly()) {
        while (text.endsWith(u' ') || text.endsWith(u'\n'))
            text.chop(1);
        text += u'\n';
    }
    const QString failure = writeTextFile(path, text);
    if (!failure.isEmpty()) {
        platform().messageBox(failure);
        return;
    }
    say(Saved.arg(QDir::toNativeSeparators(path)));
}

} // namespace torvane
