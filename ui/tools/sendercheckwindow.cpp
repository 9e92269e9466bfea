/*
 * Tells the sender whether the row they will send leads the receiver back to their message, and
 * offers New Fill when it would not. refresh() reads the engine's panel, finds the message row
 * from MyNote on the current cylinder, turns its distance into up presses and asks checkSend for
 * the verdict. NewFill_Action() asks findSureFill for a row that keeps the typed letters and emits
 * refillRequested. The outcome line it sets outlives later checks only while its key still matches
 * the wheels. scheduleRefresh() merges bursts of engine changes into one check, and while the
 * window is hidden it leaves a stale flag for showEvent() to act on.
 */
#include "ui/tools/sendercheckwindow.h"

#include "analysis/breakability.h"
#include "analysis/sendercheck.h"
#include "engine/cypherengine.h"
#include "ui/main/machinecylinder.h"
#include "ui/shared/singlewindow.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace torvane {

namespace {

// existing() and instance() both go through this holder, so they see the same window.
SingleWindow<SenderCheckWindow> openWindow;

const QString Title = QStringLiteral("Sender Check");
const QString NewFillCaption = QStringLiteral("New Fill");
const QString CloseCaption = QStringLiteral("Close");
// Caps how many fills one New Fill draws before it reports that none is sure.
constexpr int FillTries = 200;
// The fixed width of all three labels; reserveTextHeights() measures every height at this width.
constexpr int TextWidth = 420;

const QString NotSolved =
    QStringLiteral("Type your message, press Solve and step with the blue arrows to the row you will send: "
                   "this check then says whether the receiver's Find Clear Text will find your message.");
const QString NotStepped = QStringLiteral(
    "The wheels show your message row itself. Step with the blue arrows to the row you will send.");
// QString::arg with two strings fills %1 with the margin and %2 with the language.
const QString Sure =
    QStringLiteral("The receiver's Find Clear Text will land on your message row, sure, "
                   "reading it as %2 (ahead of the next row by %1 bits). Send the row in the "
                   "red field.");
const QString NotSure =
    QStringLiteral("The receiver's Find Clear Text would pick your message row, as %2, but "
                   "not surely: another row reads almost as well (ahead by only %1 bits).");
const QString NotReadable = QStringLiteral("Your message row does not read as %1 to the receiver's Find "
                                           "Clear Text, which would say the wheel order is probably wrong.");
const QString OtherRow = QStringLiteral("The receiver's Find Clear Text would land on another row, not on "
                                        "your message.");
const QString TryNewFill =
    QStringLiteral(" New Fill keeps the letters you typed and draws other fill letters.");
const QString FullMessage =
    QStringLiteral(" Your message fills all %1 letters, so there is no fill to change: "
                   "reword it.");
const QString Refilled = QStringLiteral("New fill letters drawn and solved again at the same row distance: "
                                        "send the new row in the red field.");
// %1 is the count of typed letters, which are kept while a fill is searched for.
const QString NoSureFill =
    QStringLiteral("No fill letters make a message of %1 letters sure: add a few words "
                   "and solve again.");

// One decimal place: 3.46 becomes "3.5".
QString bits(double value) {
    return QString::number(value, 'f', 1);
}

} // namespace

SenderCheckWindow::SenderCheckWindow(const CypherEngine &engine)
    : ToolWindow(QStringLiteral("SenderCheckWindow"), Title), engine_(engine) {
    verdict_ = new QLabel(this);
    verdict_->setObjectName(QStringLiteral("senderCheckVerdict"));
    verdict_->setWordWrap(true);
    verdict_->setAccessibleDescription(
        QStringLiteral("Whether the receiver's Find Clear Text will surely land on the message row"));
    outcome_ = new QLabel(this);
    outcome_->setObjectName(QStringLiteral("senderCheckOutcome"));
    outcome_->setWordWrap(true);
    outcome_->setAccessibleDescription(QStringLiteral("What the last New Fill did"));
    // Stays hidden until a New Fill has something to say.
    outcome_->setVisible(false);
    // Said of the one block the main window sends: the sender may be tempted
    // to think a short message safe, or a long one lost.
    breakability_ = new QLabel(this);
    breakability_->setObjectName(QStringLiteral("senderCheckBreakability"));
    breakability_->setWordWrap(true);
    breakability_->setAccessibleDescription(
        QStringLiteral("How often a message like this one was broken without its key"));

    newFill_ = new QPushButton(NewFillCaption, this);
    newFill_->setObjectName(QStringLiteral("newFill"));
    newFill_->setAccessibleDescription(QStringLiteral(
        "Keeps the letters you typed, draws new fill letters until the receiver's Find Clear Text is sure, "
        "solves again and steps back to the same row distance"));
    connect(newFill_, &QPushButton::clicked, this, &SenderCheckWindow::NewFill_Action);
    close_ = new QPushButton(CloseCaption, this);
    close_->setObjectName(QStringLiteral("closeSenderCheck"));
    close_->setAccessibleDescription(QStringLiteral("Closes this window"));
    connect(close_, &QPushButton::clicked, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(newFill_);
    buttons->addWidget(close_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(verdict_);
    layout->addWidget(outcome_);
    layout->addWidget(breakability_);
    layout->addLayout(buttons);
    // The widths are fixed so that the heights measured at TextWidth are the heights these labels
    // really get.
    verdict_->setFixedWidth(TextWidth);
    outcome_->setFixedWidth(TextWidth);
    breakability_->setFixedWidth(TextWidth);
    // Hidden, the New Fill line keeps its room all the same.
    QSizePolicy keepRoom = outcome_->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    outcome_->setSizePolicy(keepRoom);
    reserveTextHeights();
    // The window takes the layout's size and cannot be resized; with the heights reserved, the
    // window keeps its size whatever the labels say.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    refresh();
    // The keyboard starts on what there is to do.
    (newFill_->isEnabled() ? newFill_ : close_)->setFocus(Qt::OtherFocusReason);
}

SenderCheckWindow *SenderCheckWindow::existing() {
    return openWindow.existing();
}

SenderCheckWindow *SenderCheckWindow::instance(const CypherEngine &engine) {
    return openWindow.bringUp([&engine] { return new SenderCheckWindow(engine); });
}

// Collapses many engine turns into at most one check per pass of the event loop.
void SenderCheckWindow::scheduleRefresh() {
    // Closed, the window checks again when it shows, not at every turn.
    if (!isVisible()) {
        stale_ = true;
        return;
    }
    // Solve and the arrows show every turn; one check after them is enough.
    if (refreshPending_)
        return;
    refreshPending_ = true;
    // A zero timer runs after the events already queued, so one refresh comes after Solve and the
    // arrows are done.
    QTimer::singleShot(0, this, [this] {
        refreshPending_ = false;
        refresh();
    });
}

// Builds every form a verdict can take from its widest arguments: each doubt alone, with the New
// Fill hint, and with the full-message note.
void SenderCheckWindow::reserveTextHeights() {
    // Margins in bits as wide as they come.
    const QString wide = QStringLiteral("99.9");
    // and the longest language names.
    const QString language = QStringLiteral("Italian");
    const QString languages = QString::fromStdString(languagesText({}));
    QStringList verdicts{NotSolved, NotStepped, Sure.arg(wide, language)};
    for (const QString &doubt : {NotSure.arg(wide, language), NotReadable.arg(languages), OtherRow}) {
        verdicts << doubt << doubt + TryNewFill << doubt + FullMessage.arg(MostWheels);
    }
    const auto tallest = [](QLabel *label, const QStringList &texts) {
        int height = 0;
        for (const QString &text : texts) {
            label->setText(text);
            height = qMax(height, label->heightForWidth(TextWidth));
        }
        label->clear();
        label->setFixedHeight(height);
    };
    tallest(verdict_, verdicts);
    // typed_ is kept only when it is shorter than the wheel count, so MostWheels - 1 covers the
    // longest count NoSureFill can name for any count up to MostWheels.
    tallest(outcome_, {Refilled, NoSureFill.arg(MostWheels - 1)});
}

// A message longer than the wheels is cut: with 5 wheels, typed letters HELLOWORLD give HELLO.
std::string SenderCheckWindow::typedLetters() const {
    std::string typed = lettersOf(engine_.typedMessage());
    if (typed.size() > static_cast<std::size_t>(engine_.count()))
        typed.resize(static_cast<std::size_t>(engine_.count()));
    return typed;
}

// A Refilled outcome holds while the wheel order, MyNote and the letters stay as they are. A
// NoSureFill outcome holds while the order and the typed letters stay, whatever is solved. None
// has an empty key.
std::string SenderCheckWindow::outcomeKey(FillOutcome outcome) const {
    const Panel &panel = engine_.panel();
    switch (outcome) {
    case FillOutcome::Refilled:
        return panel.CylinderSequence + '/' + panel.MyNote + '/' + panel.CylinderLetters;
    case FillOutcome::NoSureFill:
        return panel.CylinderSequence + '/' + typedLetters();
    case FillOutcome::None:
        break;
    }
    return {};
}

// Records the key as the wheels stand now; refresh() clears the outcome once the key differs.
void SenderCheckWindow::sayOutcome(FillOutcome outcome, const QString &text) {
    shownOutcome_ = outcome;
    outcomeKey_ = outcomeKey(outcome);
    outcome_->setText(text);
    outcome_->setVisible(outcome != FillOutcome::None);
}

// std::exchange clears the flag and reports whether a check was missed while hidden.
void SenderCheckWindow::showEvent(QShowEvent *event) {
    ToolWindow::showEvent(event);
    if (std::exchange(stale_, false))
        refresh();
}

// typed_ and presses_ are cleared first, so New Fill works only from what this check approves.
void SenderCheckWindow::refresh() {
    stale_ = false;
    breakability_->setText(QString::fromStdString(breakabilitySentence(1, engine_.count())));
    typed_.clear();
    presses_ = 0;
    // What the last New Fill said goes once it no longer holds.
    if (shownOutcome_ != FillOutcome::None && outcomeKey(shownOutcome_) != outcomeKey_)
        sayOutcome(FillOutcome::None, QString());
    const Panel &panel = engine_.panel();
    const std::optional<Cylinder> cylinder = cylinderOf(engine_);
    // Solved and not edited since: Solve is disabled and MyNote holds the
    // letters Solve set on the message row, one for each wheel.
    const std::optional<int> messageRow =
        cylinder && !panel.SolveEnabled ? rowSpelling(*cylinder, panel.MyNote) : std::nullopt;
    // Not solved, or edited since Solve: no row spells MyNote.
    if (!messageRow) {
        verdict_->setText(NotSolved);
        newFill_->setEnabled(false);
        return;
    }
    if (*messageRow == 0) {
        verdict_->setText(NotStepped);
        newFill_->setEnabled(false);
        return;
    }
    // The message is messageRow up presses from the row sent, so the row sent
    // is RowCount - messageRow up presses from the message.
    const int presses = RowCount - *messageRow;
    // Checks the row reached by those presses as the receiver reading in languages_ would.
    const SendCheck check =
        checkSend(cylinder->order(), panel.MyNote, presses, engine_.wheelSet(), languages_);
    const QString language = QString::fromStdString(std::string(languageName(check.ranking.language())));
    // Sure needs both a sure lead and a readable row; a sure lead on an unreadable row still
    // counts as a doubt.
    if (check.sure && check.ranking.readable) {
        verdict_->setText(Sure.arg(bits(check.ranking.margin), language));
        newFill_->setEnabled(false);
        return;
    }
    // Another row wins: OtherRow. This row wins but reads in none of the chosen languages:
    // NotReadable. It wins readably by a small margin: NotSure.
    QString text = !check.picked ? OtherRow
                   : !check.ranking.readable
                       ? NotReadable.arg(QString::fromStdString(languagesText(languages_)))
                       : NotSure.arg(bits(check.ranking.margin), language);
    // New Fill needs the letters typed before Solve, still at the start of
    // the row, and room after them; and it cannot help letters it has found
    // no sure fill for under this order (the New Fill line says so).
    const std::string typed = typedLetters();
    // For example, typed ATTACK against a MyNote beginning ATTACKQZ counts as known. If the typed
    // message was edited after Solve, or is empty, no hint is added and New Fill stays off.
    const bool typedKnown = lettersOf(panel.MyNote).starts_with(typed) && !typed.empty();
    const bool noFillHelps = shownOutcome_ == FillOutcome::NoSureFill;
    // Room left and no earlier failure: offer New Fill and keep what it needs. No room left: say
    // the message fills every wheel. After a NoSureFill for these letters, add nothing, since the
    // outcome line already says so.
    if (typedKnown && typed.size() < static_cast<std::size_t>(engine_.count()) && !noFillHelps) {
        text += TryNewFill;
        typed_ = typed;
        presses_ = presses;
    } else if (typedKnown && !noFillHelps) {
        text += FullMessage.arg(engine_.count());
    }
    verdict_->setText(text);
    // Enabled only when the branch above kept typed_.
    newFill_->setEnabled(!typed_.empty());
}

void SenderCheckWindow::setLanguages(LanguageChoice languages) {
    // The same languages again would give the same verdict, so no check is scheduled.
    if (languages == languages_)
        return;
    languages_ = languages;
    scheduleRefresh();
}

void SenderCheckWindow::NewFill_Action() {
    // Checks again first, so the search works from the wheels as they are now and not from an
    // older check.
    refresh();
    const std::optional<Cylinder> cylinder = cylinderOf(engine_);
    if (typed_.empty() || !cylinder)
        return;
    const FillSearch search =
        findSureFill(cylinder->order(), typed_, fillSource_, FillTries, true, engine_.wheelSet(), languages_);
    if (!search.sure) {
        // The wheels stay as they are: the best of the fills tried is no
        // better for being new.
        sayOutcome(FillOutcome::NoSureFill, NoSureFill.arg(typed_.size()));
        // Checking again drops the New Fill hint and disables the button, since noFillHelps now
        // holds.
        refresh();
        return;
    }
    // sayOutcome comes after the emit; if the receiver solves at once, the stored key then
    // describes the wheels the refill left.
    emit refillRequested(QString::fromStdString(search.row), presses_);
    sayOutcome(FillOutcome::Refilled, Refilled);
    refresh();
}

} // namespace torvane
