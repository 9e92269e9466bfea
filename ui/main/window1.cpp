#include "ui/main/window1.h"

#include "ui/main/window1controls.h"

#include "platform/platform.h"
#include "prefs/prefmodule.h"
#include "ui/info/printcommands.h"
#include "ui/main/machine.h"
#include "ui/main/notefield.h"
#include "ui/main/rowlinedelegate.h"
#include "ui/main/updownarrows.h"
#include "ui/menus/menubar1.h"
#include "ui/menus/menudispatch.h"
#include "ui/shared/defaultbutton.h"
#include "ui/shared/readablecolour.h"
#include "ui/shared/singlewindow.h"
#include "ui/shared/textselection.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace torvane {

using namespace window1controls;
using C = Window1::Control;

namespace {

SingleWindow<Window1> openWindow;

// The title while the wheels are not the standard ones: the program, then the set.
const QString WheelSetTitle = QStringLiteral("%1 — wheel set %2");

} // namespace

Window1::Window1(CypherEngine &engine, QWidget *parent) : QMainWindow(parent), engine_(engine) {
    setObjectName(QStringLiteral("Window1"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A new window shows its controls as created: the engine's panel starts
    // over with them.
    engine_.panel() = Panel{};
    engine_.panel().Listbox1Rows = wheelNumberTexts(engine_.count());
    shown_ = engine_.panel();
    Layout();
    CreateControls();
    AddMenuHandlers();
    Listbox1_Open();
    EditField1_Open();
    addShortcuts();
    engine_.setView(this);
}

Window1::~Window1() {
    // A window closed earlier may go after its successor has been built and
    // become the engine's view: that one stays.
    if (engine_.view() == this)
        engine_.setView(nullptr);
}

Window1 *Window1::existing() {
    return openWindow.existing();
}

Window1 *Window1::instance() {
    return openWindow.bringUp([] {
        auto *window = new Window1(machine());
        window->Event_Open(); // placed and filled before it first shows
        return window;
    });
}

void Window1::Layout() {
    setMenuBar(new MenuBar1);
    setWindowTitle(Title);
    // A document window that can be moved and closed, not resized, zoomed or
    // minimised.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("content"));
    content_->setFixedSize(ContentSize);
    setCentralWidget(content_);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void Window1::showWheelSet(const QString &caption) {
    setWindowTitle(caption.isEmpty() ? Title : WheelSetTitle.arg(Title, caption));
}

void Window1::CreateControls() {
    createControl(rowOf(C::Rectangle25));
    createControl(rowOf(C::UpDownArrows25));
    for (std::size_t row = static_cast<std::size_t>(C::Listbox1); row < Controls.size(); ++row)
        createControl(Controls[row]);
    createColumns();
    placeControls();
    colourCaptions();
    setTabOrder();
}

void Window1::createColumns() {
    // Creation order is stacking order: the cells go between the arrows'
    // frame and the arrows, each above its left neighbour's border; the
    // number fields after the arrows, before the list.
    const int wheels = engine_.count();
    for (int n = 1; n <= wheels; ++n) {
        createColumn(n);
        rectangles_.back()->stackUnder(UpDownArrows25());
    }
    for (int n = 1; n <= wheels; ++n) {
        createNumberField(n);
        setC_.back()->stackUnder(Listbox1());
    }
    QListWidget *list = Listbox1();
    {
        // The rows' texts come from the panel; here only their number.
        const QSignalBlocker blocker(list);
        list->clear();
        for (const std::string &row : shown_.Listbox1Rows)
            list->addItem(qt(row));
    }
    Listbox1_Open();
    describeListRows();
}

void Window1::placeControls() {
    const int wheels = count();
    for (const ControlRow &row : Controls) {
        QWidget *widget = controls_[static_cast<std::size_t>(row.id)];
        widget->setObjectName(nameOf(row, wheels));
        widget->setGeometry(placed(row, wheels));
        widget->setAccessibleDescription(descriptionOf(row, wheels));
    }
    content_->setFixedSize(contentSize(wheels));
    static_cast<NoteField *>(MyNote())->setLimit(wheels);
    static_cast<MenuBar1 *>(menuBar())->showWheels(wheels);
}

void Window1::rebuildForWheels() {
    const int wheels = engine_.count();
    const int before = count();
    QWidget *focused = QApplication::focusWidget();
    bool focusGoes = false;
    std::erase_if(tabStops_, [this](const auto &stop) {
        return std::find(setC_.begin(), setC_.end(), stop.second) != setC_.end();
    });
    for (QWidget *column : rectangles_) {
        focusGoes = focusGoes || column == focused;
        delete column; // and its letter
    }
    for (QWidget *field : setC_) {
        focusGoes = focusGoes || field == focused;
        delete field;
    }
    rectangles_.clear();
    letters_.clear();
    setC_.clear();

    // The message field holds no more letters than there are wheels: a
    // longer message keeps its first letters, as a paste into the field
    // would.
    Panel &panel = engine_.panel();
    if (panel.MyNote.size() > static_cast<std::size_t>(wheels)) {
        panel.MyNote.resize(static_cast<std::size_t>(wheels));
        engine_.DisplayCylinderLetters();
    }
    // The new columns show nothing yet: the push that follows fills them all.
    for (int n = 1; n <= MostWheels; ++n) {
        shown_.SetC(n).clear();
        shown_.StaticText(n).clear();
    }
    shown_.Listbox1Rows.assign(static_cast<std::size_t>(wheels), std::string());
    createColumns();
    for (int n = 1; n <= wheels; ++n) {
        Rectangle(n)->show();
        SetC(n)->show();
    }
    placeControls();
    // The instructions name the new length where they named the old one,
    // and keep the user's place in them.
    QTextDocument *instructions = EditField1()->document();
    if (QTextCursor words = instructions->find(messageLengthWords(before)); !words.isNull()) {
        instructions->setUndoRedoEnabled(false); // not an edit of the user's to undo
        words.insertText(messageLengthWords(wheels));
        instructions->setUndoRedoEnabled(true);
    }
    setTabOrder();
    // The window takes its new size at once, not at the next turn of the
    // event loop, so that it can be kept on the screen.
    layout()->activate();
    keepOnScreen();
    if (focusGoes)
        focusMyNote();
}

void Window1::keepOnScreen() {
    QScreen *screen = this->screen();
    if (!screen || !isVisible())
        return;
    const QRect available = screen->availableGeometry();
    const QRect frame = frameGeometry();
    QPoint to = frame.topLeft();
    to.setX(std::max(available.left(), std::min(to.x(), available.right() + 1 - frame.width())));
    to.setY(std::max(available.top(), std::min(to.y(), available.bottom() + 1 - frame.height())));
    if (to != frame.topLeft())
        move(to);
}

void Window1::createColumn(int n) {
    QFrame *cell = newRectangle(content_, White);
    cell->setObjectName(QStringLiteral("Rectangle%1").arg(n));
    cell->setGeometry(cellGeometry(n));
    cell->setAccessibleName(QStringLiteral("Letter cell, position %1").arg(n));
    cell->setAccessibleDescription(QStringLiteral("The border of the letter shown at position %1").arg(n));
    rectangles_.push_back(cell);

    auto *letter = new QLabel(cell);
    letter->setObjectName(QStringLiteral("StaticText%1").arg(n));
    letter->setGeometry(0, 0, CellSize, CellSize);
    letter->setAlignment(Qt::AlignCenter);
    letter->setTextInteractionFlags(Qt::NoTextInteraction);
    setColour(letter, QPalette::WindowText, Black);
    letter->setAccessibleName(cellName(n, {}));
    letter->setAccessibleDescription(letterDescription({}));
    letters_.push_back(letter);
}

void Window1::createNumberField(int n) {
    auto *field = new QLineEdit(content_);
    field->setObjectName(QStringLiteral("SetC%1").arg(n));
    field->setGeometry(numberGeometry(n));
    field->setReadOnly(true);
    setFieldColours(field, White);
    field->setAccessibleName(QStringLiteral("Wheel number, position %1").arg(n));
    field->setAccessibleDescription(QStringLiteral("The number of the wheel at spindle position %1").arg(n));
    setC_.push_back(field);
    tabStops_.emplace_back(NumberTabIndex, field);
}

QWidget *Window1::createControl(const ControlRow &row) {
    // The table's rows stand in the order of Window1::Control.
    Q_ASSERT(&rowOf(row.id) == &row);
    // Its name, place and description come with the wheels (placeControls()).
    QWidget *widget = newWidget(content_, row, shown_.Listbox1Rows);
    controls_[static_cast<std::size_t>(row.id)] = widget;
    if (*row.accessibleName)
        widget->setAccessibleName(QString::fromUtf8(row.accessibleName));
    if (row.flags & Bold) {
        QFont font = widget->font();
        font.setBold(true);
        widget->setFont(font);
    }
    if (row.flags & Disabled)
        widget->setEnabled(false);
    if (row.flags & Hidden)
        widget->setVisible(false);
    if (widget->focusPolicy() != Qt::NoFocus)
        tabStops_.emplace_back(row.tabIndex, widget);
    wire(row, widget);
    return widget;
}

void Window1::wire(const ControlRow &row, QWidget *widget) {
    switch (row.kind) {
    case Kind::UpDownArrows: {
        auto *arrows = static_cast<UpDownArrows *>(widget);
        connect(arrows, &UpDownArrows::down, this,
                [this] { runOperation(&CypherEngine::UpDownArrows25_Down); });
        connect(arrows, &UpDownArrows::up, this, [this] { runOperation(&CypherEngine::UpDownArrows25_Up); });
        break;
    }
    case Kind::ListBox: {
        auto *list = static_cast<QListWidget *>(widget);
        connect(list->model(), &QAbstractItemModel::rowsMoved, this, &Window1::listChanged);
        connect(list, &QListWidget::itemSelectionChanged, this, &Window1::listChanged);
        break;
    }
    case Kind::PushButton: {
        auto *button = static_cast<QPushButton *>(widget);
        if (row.operation)
            connect(button, &QPushButton::clicked, this,
                    [this, operation = row.operation] { runOperation(operation); });
        else if (row.action)
            connect(button, &QPushButton::clicked, this, row.action);
        break;
    }
    case Kind::MessageField:
        connect(static_cast<QLineEdit *>(widget), &QLineEdit::textChanged, this, &Window1::noteEdited);
        break;
    case Kind::Rectangle:
    case Kind::TextField:
    case Kind::TextArea:
    case Kind::Label:
        break;
    }
}

void Window1::colourCaptions() {
    // The captions stand on the window's own background, which a dark
    // desktop theme darkens: they keep their colour where it reads there,
    // and otherwise take one that does.
    const QColor background = content_->palette().color(QPalette::Window);
    const QColor themeText = content_->palette().color(QPalette::WindowText);
    for (const ControlRow &row : Controls) {
        if (row.flags & Caption)
            setColour(controls_[static_cast<std::size_t>(row.id)], QPalette::WindowText,
                      readableOn(row.colour, background, themeText));
    }
}

void Window1::changeEvent(QEvent *event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && content_)
        colourCaptions();
}

void Window1::describeListRows() {
    QListWidget *list = Listbox1();
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem *item = list->item(row);
        item->setData(Qt::AccessibleTextRole,
                      QStringLiteral("Wheel %1 at position %2").arg(item->text()).arg(row + 1));
    }
}

void Window1::addShortcuts() {
    // Window-wide, so that the arrows can be pressed from the keyboard
    // without ever taking the focus themselves; no field uses these keys.
    const auto add = [this](const QKeySequence &keys, auto action) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    add(UpDownArrows::stepUpKeys(), [this] { UpDownArrows25()->stepUp(); });
    add(UpDownArrows::stepDownKeys(), [this] { UpDownArrows25()->stepDown(); });
    add(QKeySequence(Qt::ALT | Qt::Key_Up), [this] { moveListRow(-1); });
    add(QKeySequence(Qt::ALT | Qt::Key_Down), [this] { moveListRow(+1); });
    add(QKeySequence(Qt::ALT | Qt::Key_PageUp), [this] { chooseListRow(-1); });
    add(QKeySequence(Qt::ALT | Qt::Key_PageDown), [this] { chooseListRow(+1); });
}

void Window1::chooseListRow(int offset) {
    QListWidget *list = Listbox1();
    if (!list->isEnabled())
        return;
    // Choosing a row in the list hands the focus to MyNote; from there these
    // keys choose the next one without going back to the list each time.
    const int from = list->currentRow();
    const int to = from < 0 ? 0 : std::clamp(from + offset, 0, list->count() - 1);
    if (to != from || !list->item(to)->isSelected())
        list->setCurrentRow(to); // a selection change, as a click on the row
}

void Window1::moveListRow(int offset) {
    QListWidget *list = Listbox1();
    if (!list->isEnabled())
        return;
    const int from = list->currentRow();
    const int to = from + offset;
    if (from < 0 || to < 0 || to >= list->count())
        return;
    // The same model move a drag makes, so the list reports it the same way
    // (rowsMoved, then the order applied and the focus to MyNote). The row
    // stays current, so the next Alt+Up or Alt+Down moves the same wheel on,
    // from wherever the focus went.
    list->model()->moveRow(QModelIndex(), from, QModelIndex(), offset > 0 ? to + 1 : to);
}

void Window1::setTabOrder() {
    std::stable_sort(tabStops_.begin(), tabStops_.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (std::size_t i = 1; i < tabStops_.size(); ++i)
        QWidget::setTabOrder(tabStops_[i - 1].second, tabStops_[i].second);
}

QFrame *Window1::Rectangle(int n) const {
    if (n == count() + 1)
        return Rectangle25();
    return rectangles_.at(static_cast<std::size_t>(n - 1));
}
QLabel *Window1::StaticText(int n) const {
    if (n > count() && n <= count() + static_cast<int>(Captions.size()))
        return control<QLabel>(Captions[static_cast<std::size_t>(n - count() - 1)]);
    return letters_.at(static_cast<std::size_t>(n - 1));
}
QLineEdit *Window1::SetC(int n) const {
    return setC_.at(static_cast<std::size_t>(n - 1));
}
QFrame *Window1::Rectangle25() const {
    return control<QFrame>(C::Rectangle25);
}
UpDownArrows *Window1::UpDownArrows25() const {
    return control<UpDownArrows>(C::UpDownArrows25);
}
QListWidget *Window1::Listbox1() const {
    return control<QListWidget>(C::Listbox1);
}
QPushButton *Window1::UseOrder() const {
    return control<QPushButton>(C::UseOrder);
}
QLineEdit *Window1::CylinderSequence() const {
    return control<QLineEdit>(C::CylinderSequence);
}
QLineEdit *Window1::CylinderLetters() const {
    return control<QLineEdit>(C::CylinderLetters);
}
QPushButton *Window1::Scramble() const {
    return control<QPushButton>(C::Scramble);
}
QPushButton *Window1::Sort() const {
    return control<QPushButton>(C::Sort);
}
QLineEdit *Window1::MyNote() const {
    return control<QLineEdit>(C::MyNote);
}
QTextEdit *Window1::EditField1() const {
    return control<QTextEdit>(C::EditField1);
}
QPushButton *Window1::PushButton1() const {
    return control<QPushButton>(C::PushButton1);
}
QLabel *Window1::Match() const {
    return control<QLabel>(C::Match);
}
QPushButton *Window1::Solve() const {
    return control<QPushButton>(C::Solve);
}

void Window1::AddMenuHandlers() {
    MenuDispatch::registerWindowHandler(this, QStringLiteral("KeyPrintKey"),
                                        [this] { return _KeyPrintKey_Action(); });
}

bool Window1::_KeyPrintKey_Action() {
    PrintKeySheet(engine_.module());
    return true;
}

void Window1::Listbox1_Open() {
    QListWidget *list = Listbox1();
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setTextAlignment(Qt::AlignCenter);
}

void Window1::EditField1_Open() {
    QTextEdit *area = EditField1();
    const QString text = instructions(count());
    area->setPlainText(text);
    const int receiverHeading = static_cast<int>(text.indexOf(ReceiverHeadingText));
    QTextCursor cursor(area->document());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (auto [start, length] : {std::pair{SenderHeading, SenderHeadingLength},
                                 std::pair{receiverHeading, static_cast<int>(ReceiverHeadingText.size())}}) {
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(bold);
    }
    cursor.setPosition(receiverHeading);
    area->setTextCursor(cursor);
    // The headings are part of the text as created, not an edit to undo.
    area->document()->clearUndoRedoStacks();
}

void Window1::PushButton1_Action() {
    showSelectionMessage(EditField1());
}

void Window1::Event_Open() {
    move(prefModule::Window1Left, prefModule::Window1Top);
    // The application creates R before the window; a window built on its own
    // (a test, a benchmark) gets one here rather than failing.
    if (!engine_.module().R)
        engine_.module().R = std::make_unique<RandomGenerator>();
    engine_.Initialize();
    runOperation(&CypherEngine::ScrambleCylinders);
    focusMyNote();
}

void Window1::Event_Moved() {
    prefModule::Window1Top = y();
    prefModule::Window1Left = x();
}

void Window1::Event_Close() {
    prefModule::savePrefs();
    emit quitRequested();
}

void Window1::moveEvent(QMoveEvent *event) {
    QMainWindow::moveEvent(event);
    Event_Moved();
}

void Window1::closeEvent(QCloseEvent *event) {
    event->accept();
    if (closed_)
        return;
    closed_ = true;
    // From now on the accessor builds a new main window rather than reopen
    // this one, though it only hides once the quit that follows is done.
    openWindow.closed(this);
    Event_Close();
}

void Window1::keyPressEvent(QKeyEvent *event) {
    // Return pushes Solve, as it would a dialog's default button, and only
    // while Solve is enabled.
    if (pushDefaultButton(event, Solve())) {
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void Window1::noteEdited(const QString &text) {
    // A letter refused by a full field comes back as the same text: no change.
    if (pushing_ || text.toStdString() == shown_.MyNote)
        return;
    shown_.MyNote = text.toStdString();
    engine_.panel().MyNote = shown_.MyNote;
    runOperation(&CypherEngine::MyNote_TextChange);
}

bool Window1::setWheelOrder(const std::vector<std::string> &rows) {
    QListWidget *list = Listbox1();
    if (!list->isEnabled() || static_cast<int>(rows.size()) != list->count())
        return false;
    {
        // The texts change in place, as a drag leaves them; the list then
        // reports the new order once, as after a drag.
        const QSignalBlocker blocker(list);
        for (int row = 0; row < list->count(); ++row)
            list->item(row)->setText(qt(rows[static_cast<std::size_t>(row)]));
    }
    listChanged();
    return true;
}

void Window1::runOperation(const std::function<void(CypherEngine &)> &operation) {
    operation(engine_);
    pushPanel();
}

void Window1::listChanged() {
    if (pushing_)
        return;
    QListWidget *list = Listbox1();
    std::vector<std::string> rows;
    for (int row = 0; row < list->count(); ++row)
        rows.push_back(list->item(row)->text().toStdString());
    shown_.Listbox1Rows = rows;
    engine_.panel().Listbox1Rows = std::move(rows);
    describeListRows();
    runOperation(&CypherEngine::Listbox1_Change);
}

QRegion Window1::pushPanel() {
    const Panel &panel = engine_.panel();
    QRegion changed;
    pushing_ = true;
    if (engine_.count() != count()) {
        rebuildForWheels();
        changed += content_->rect();
    }
    auto mark = [&](QWidget *widget) {
        changed += QRect(widget->mapTo(content_, QPoint(0, 0)), widget->size());
    };
    auto text = [&](QLineEdit *field, std::string &shown, const std::string &wanted) {
        if (shown == wanted)
            return;
        shown = wanted;
        const QSignalBlocker blocker(field);
        field->setText(qt(wanted));
        mark(field);
    };
    auto enabled = [&](QWidget *widget, bool &shown, bool wanted) {
        if (shown == wanted)
            return;
        shown = wanted;
        widget->setEnabled(wanted);
        mark(widget);
    };
    for (int n = 1; n <= count(); ++n) {
        if (shown_.SetC(n) != panel.SetC(n))
            StaticText(n)->setAccessibleName(cellName(n, panel.SetC(n)));
        text(SetC(n), shown_.SetC(n), panel.SetC(n));
        if (shown_.StaticText(n) != panel.StaticText(n)) {
            shown_.StaticText(n) = panel.StaticText(n);
            StaticText(n)->setText(qt(panel.StaticText(n)));
            // Only a letter that changed is described again: a Solve turns
            // each wheel up to 25 times.
            StaticText(n)->setAccessibleDescription(letterDescription(panel.StaticText(n)));
            mark(StaticText(n));
        }
    }
    QListWidget *list = Listbox1();
    if (shown_.Listbox1Rows != panel.Listbox1Rows) {
        shown_.Listbox1Rows = panel.Listbox1Rows;
        // Only the texts change: the list keeps a row for each wheel throughout.
        for (int row = 0; row < list->count(); ++row) {
            const auto index = static_cast<std::size_t>(row);
            list->item(row)->setText(index < panel.Listbox1Rows.size() ? qt(panel.Listbox1Rows[index])
                                                                       : QString());
        }
        describeListRows();
        mark(list);
    }
    enabled(list, shown_.Listbox1Enabled, panel.Listbox1Enabled);
    const bool orderChanged = shown_.CylinderSequence != panel.CylinderSequence;
    text(CylinderSequence(), shown_.CylinderSequence, panel.CylinderSequence);
    text(CylinderLetters(), shown_.CylinderLetters, panel.CylinderLetters);
    text(MyNote(), shown_.MyNote, panel.MyNote);
    if (shown_.MatchVisible != panel.MatchVisible) {
        shown_.MatchVisible = panel.MatchVisible;
        Match()->setVisible(panel.MatchVisible);
        mark(Match());
    }
    enabled(Solve(), shown_.SolveEnabled, panel.SolveEnabled);
    enabled(Scramble(), shown_.ScrambleEnabled, panel.ScrambleEnabled);
    pushing_ = false;
    if (orderChanged)
        emit wheelOrderChanged(CylinderSequence()->text());
    emit panelPushed();
    return changed;
}

void Window1::showNow() {
    // Only what this step changed is painted, and at once, so every turn of a
    // wheel reaches the screen without redrawing the whole window each time.
    const QRegion changed = pushPanel();
    if (!changed.isEmpty() && isVisible())
        content_->repaint(changed);
}

void Window1::wait(double seconds) {
    showNow();
    platform().wait(seconds);
}

void Window1::focusMyNote() {
    MyNote()->setFocus(Qt::OtherFocusReason);
}

} // namespace torvane
