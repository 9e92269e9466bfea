/*
 * Builds the main window from the Controls and Spoken tables plus WheelCount letter cells and
 * number fields, and keeps it in step with the machine's panel. Input (typing in MyNote,
 * reordering or choosing in the list, the Solve, Scramble, Sort and Use Order buttons, and the
 * arrows) writes into machine().panel() and calls a machine step through run, which then calls
 * pushPanel. pushPanel compares the panel with shown_, the copy of what the widgets show, and
 * writes only the differences, with pushing_ set so that its own changes are not taken as input.
 * openWindow holds at most one Window1; instance builds it and runs Event_Open before it first
 * shows, and closing it saves the preferences and asks the application to quit.
 */
#include "ui/window1.h"

#include "platform/platform.h"
#include "prefs/prefmodule.h"
#include "print/keysheet.h"
#include "ui/app.h"
#include "ui/machine.h"
#include "ui/menubar1.h"
#include "ui/menudispatch.h"
#include "ui/notefield.h"
#include "ui/rowlinedelegate.h"
#include "ui/singlewindow.h"
#include "ui/updownarrows.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>

namespace torvane {

namespace {

const QString Title = QStringLiteral("Torvane");
// The fixed size of the central widget, inside which every control is placed at absolute
// coordinates; controls flagged Unseen, such as UseOrder at x 671, lie beyond its right edge of
// 646.
constexpr QSize ContentSize(646, 555);

const QColor White(0xFF, 0xFF, 0xFF);
const QColor Black(0x00, 0x00, 0x00);
const QColor ArrowsBlue(0x87, 0xF8, 0xFF);
const QColor SequenceGreen(0xA5, 0xFF, 0xA8);
const QColor DisplayRed(0xFF, 0x9C, 0x84);
const QColor MessageYellow(0xFE, 0xFF, 0x79);
const QColor MatchRed(0xFF, 0x12, 0x0C);

// The left edge of each letter cell; the cells are placed by hand and overlap
// by a pixel or two so that their borders meet.
constexpr std::array<int, 24> CellLeft{22,  45,  69,  93,  117, 141, 165, 189, 212, 236, 260, 283,
                                       307, 331, 354, 378, 401, 425, 449, 473, 496, 520, 544, 568};
constexpr int CellTop = 58;
// Each cell is 25 pixels square while the lefts step by 23 or 24, so cell 1 spans x 22 to 46 and
// cell 2, starting at 45, shares two of its pixels.
constexpr int CellSize = 25;
constexpr int NumberLeft = 19;
constexpr int NumberSpacing = 24;
// Number field n is NumberField moved right by NumberLeft + NumberSpacing * (n - 1): field 1 sits
// at x 19, field 24 at 19 + 24 * 23 = 571, each 22 wide at y 21.
constexpr QRect NumberField(0, 21, 22, 25);

const QString Instructions = QStringLiteral(
    "Sender:\n"
    "  Enter \"Clear Text\" message in Yellow field (24 chars maximum)\n"
    "  Scramble (or drag reorder) wheels in table on left\n"
    "  Click on \"Solve\" button\n"
    "  Use Blue up/down arrows control to select any other row.\n"
    "  Copy and paste Green Wheel Sequence into email message to Receiver\n"
    "  Copy and paste Red Wheel Display (\"Encrypted Text\" message) into a separate email to Receiver\n"
    "\n"
    "Receiver:\n"
    "  Paste \"Encrypted Text\" message into Yellow field\n"
    "  Drag reorder Wheels in list to match Wheel Sequence\n"
    "  Click on \"Solve\" button\n"
    "  Use Blue up/down arrows control to find \"Clear Text\" message row in Red field");
// Character offsets and lengths into Instructions of the two headings that EditField1_Open makes
// bold; "Sender:" is 7 characters and "Receiver:" 9, and the receiver offset must follow any
// change to the text before it.
constexpr int SenderHeading = 0;
constexpr int SenderHeadingLength = 7;
constexpr int ReceiverHeading = 376;
constexpr int ReceiverHeadingLength = 9;

// The two parts of the message PushButton1_Action shows around the numbers.
const QString SelectionStart = QStringLiteral("Start: ");
const QString SelectionLength = QStringLiteral(" Length: ");

// Chooses which widget class createControl builds for a row.
enum class Kind { Rectangle, Label, TextField, TextArea, PushButton, ListBox, UpDownArrows };
// Bits combined with | in the flags of each ControlRow; an unscoped enum, so the values mix freely
// as unsigned.
enum Flag : unsigned {
    None = 0,
    Bold = 1,
    Centred = 2,
    ReadOnly = 4,
    Disabled = 8,
    Hidden = 16,
    Unseen = 32, // lies outside the content area: pushed by code only, never focused
};

// One control of the window: name picks the member createControl stores it in, and tabIndex is
// only a sort key for setTabOrder, so the numbers need not be consecutive.
struct ControlRow {
    const char *name;
    Kind kind;
    QRect geometry;
    int tabIndex;
    const char *text;
    QColor colour; // fill or background; the text colour for a label
    unsigned flags;
};

// Every control but the wheel columns, in creation order. The first two rows
// come before and after the letter cells, the rest after the number fields.
const std::array<ControlRow, 17> Controls{{
    {"Rectangle25", Kind::Rectangle, {605, 53, 29, 35}, 0, "", ArrowsBlue, None},
    {"UpDownArrows25", Kind::UpDownArrows, {613, 59, 13, 23}, 25, "", {}, None},
    {"Listbox1", Kind::ListBox, {37, 136, 33, 386}, 51, "", White, Disabled},
    {"UseOrder", Kind::PushButton, {671, 58, 97, 20}, 52, "Use Order", {}, Bold | Unseen},
    {"CylinderSequence", Kind::TextField, {110, 101, 516, 22}, 53, "", SequenceGreen, ReadOnly | Centred},
    {"StaticText25", Kind::Label, {241, 124, 294, 20}, 54, "Wheel Sequence", Black, Bold | Centred},
    {"CylinderLetters", Kind::TextField, {241, 163, 294, 22}, 55, "", DisplayRed, ReadOnly | Centred},
    {"StaticText26", Kind::Label, {241, 187, 294, 20}, 56, "Wheels Display", Black, Bold | Centred},
    {"Scramble", Kind::PushButton, {16, 101, 80, 20}, 57, "Scramble", {}, Bold | Disabled},
    {"Sort", Kind::PushButton, {671, 0, 97, 20}, 58, "Sort", {}, Bold | Unseen},
    {"StaticText27", Kind::Label, {241, 243, 294, 20}, 59, "Enter Message Here", Black, Bold | Centred},
    {"MyNote", Kind::TextField, {241, 219, 294, 22}, 60, "", MessageYellow, Centred},
    {"EditField1", Kind::TextArea, {110, 291, 516, 244}, 62, "", White, None},
    {"StaticText28", Kind::Label, {110, 270, 516, 20}, 63, "Steps to use Torvane", Black, Bold},
    {"PushButton1", Kind::PushButton, {695, 512, 10, 10}, 64, "", {}, Unseen},
    {"Match", Kind::Label, {141, 219, 56, 20}, 65, "Match", MatchRed, Bold | Centred | Hidden},
    {"Solve", Kind::PushButton, {117, 163, 97, 20}, 66, "Solve", {}, Bold | Disabled},
}};

// What a screen reader speaks for each control of the table above: a name
// where the control shows none (or only a colour), and a description of what
// it is for. The visible texts stay as they are.
struct SpokenRow {
    // Must equal the name in Controls at the same index; createControl asserts it.
    const char *name;
    const char *accessibleName; // empty: the visible caption is the name
    const char *description;
};

// Indexed exactly as Controls: row i describes the control built from Controls[i], so the two
// tables must keep the same order.
const std::array<SpokenRow, 17> Spoken{{
    {"Rectangle25", "Arrows frame (blue)", "The blue frame around the up and down arrows"},
    {"UpDownArrows25", "Row up and down arrows (blue)",
     "Turns all wheels together to the next or the previous row; Ctrl+Up and Ctrl+Down do the same"},
    {"Listbox1", "Wheel order",
     "The wheel numbers on the spindle from left to right; Alt+Page Up and Alt+Page Down choose a "
     "wheel, Alt+Up and Alt+Down move the chosen wheel"},
    {"UseOrder", "", "Applies the wheel order of the list"},
    {"CylinderSequence", "Wheel sequence (green field)",
     "The wheel order as wheel numbers joined by dashes, to copy for the receiver"},
    {"StaticText25", "", "Caption of the green wheel sequence field"},
    {"CylinderLetters", "Wheel display row (red field)",
     "The letters of the row shown on the wheels, the encrypted text to copy"},
    {"StaticText26", "", "Caption of the red wheel display row field"},
    {"Scramble", "", "Puts the wheels in a new random order"},
    {"Sort", "", "Puts the wheels in the order 1 to 24"},
    {"StaticText27", "", "Caption of the yellow message field"},
    {"MyNote", "Message (yellow field)",
     "The message to set on the wheels: up to 24 letters A to Z; Return solves"},
    {"EditField1", "Steps to use Torvane", "Instructions for the sender and the receiver"},
    {"StaticText28", "", "Heading of the instructions"},
    {"PushButton1", "Instructions selection", "Shows where the selection of the instructions starts"},
    {"Match", "", "Shown while the wheel display row spells the message"},
    {"Solve", "", "Turns every wheel until the display row spells the message; Return pushes it"},
}};

// "Position 5" for n 5.
QString positionName(int n) {
    return QStringLiteral("Position %1").arg(n);
}

// "Position 3, wheel 17": where a letter cell stands and which wheel shows there.
QString cellName(int n, const std::string &wheel) {
    // Before any wheel number is known the name is only the position, as "Position 3".
    return wheel.empty() ? positionName(n)
                         : QStringLiteral("Position %1, wheel %2").arg(n).arg(QString::fromStdString(wheel));
}

// "Letter Q" for a shown letter, "No letter" for an empty cell.
QString letterDescription(const std::string &letter) {
    return letter.empty() ? QStringLiteral("No letter")
                          : QStringLiteral("Letter ") + QString::fromStdString(letter);
}

// The initial list rows, "1" to the WheelCount, one wheel number per row in ascending order.
std::vector<std::string> numberRows() {
    std::vector<std::string> rows;
    for (int n = 1; n <= WheelCount; ++n)
        rows.push_back(std::to_string(n));
    return rows;
}

QString qt(const std::string &text) {
    return QString::fromStdString(text);
}

// The palette is copied, one role changed and set back, so every other role keeps its colour.
void setColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

// A text field or area: black text on the given background.
void setFieldColours(QWidget *field, const QColor &background) {
    // Text is set to black explicitly so the field reads the same on every coloured background,
    // whatever the style's default.
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, Black);
    field->setPalette(palette);
}

// A filled rectangle with a one-pixel black border.
QFrame *newRectangle(QWidget *parent, const QColor &fill) {
    // Without setAutoFillBackground the Window colour would not be painted and the fill would not
    // show.
    auto *frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setLineWidth(1);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, fill);
    palette.setColor(QPalette::WindowText, Black);
    frame->setPalette(palette);
    frame->setAutoFillBackground(true);
    return frame;
}

// Holds the one open Window1 for instance and existing; closeEvent tells it when that window
// closes.
SingleWindow<Window1> openWindow;

} // namespace

// Every machine step is followed by pushPanel, so whatever the step changed in the panel reaches
// the widgets.
template <typename Operation> void Window1::run(Operation operation) {
    operation();
    pushPanel();
}

Window1::Window1(QWidget *parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Window1"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A new window shows its controls as created: the machine's panel starts
    // over with them.
    machine().panel() = Panel{};
    // Set before shown_ is copied, so the list built from shown_ in createControl starts with the
    // rows 1 to WheelCount.
    machine().panel().Listbox1Rows = numberRows();
    // From here shown_ equals the panel, so pushPanel later writes only what a machine step
    // changes.
    shown_ = machine().panel();
    // Layout must come first: it creates content_, the parent of every control.
    Layout();
    CreateControls();
    AddMenuHandlers();
    Listbox1_Open();
    EditField1_Open();
    addShortcuts();
    // Registered only after every control exists and the list and instructions are prepared.
    machine().setView(this);
}

Window1::~Window1() {
    // A window closed earlier may go after its successor has been built.
    if (!openWindow.existing() || openWindow.existing() == this)
        machine().setView(nullptr);
}

Window1 *Window1::existing() {
    return openWindow.existing();
}

Window1 *Window1::instance() {
    // Event_Open runs inside the factory, so the window is moved and filled before bringUp shows
    // it.
    return openWindow.bringUp([] {
        auto *window = new Window1;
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
    // With a fixed size constraint the main window takes its size from the fixed content plus the
    // menu bar, and the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void Window1::CreateControls() {
    // Creation order is also stacking order among siblings: Rectangle25 is made first and
    // UpDownArrows25 after the cells, so the arrows are drawn over their blue frame.
    createControl(0);
    for (int n = 1; n <= WheelCount; ++n)
        createColumn(n);
    createControl(1);
    for (int n = 1; n <= WheelCount; ++n)
        createNumberField(n);
    // Rows from 2 on are the controls after the number fields, Listbox1 to Solve.
    for (int row = 2; row < static_cast<int>(Controls.size()); ++row)
        createControl(row);
    // Called last, once every focusable control has added its tab stop.
    setTabOrder();
}

// Builds letter cell n (1-based): a white bordered frame with a label filling it that shows the
// letter.
void Window1::createColumn(int n) {
    QFrame *cell = newRectangle(content_, White);
    cell->setObjectName(QStringLiteral("Rectangle%1").arg(n));
    // For n 3 the cell is 25 by 25 at x 69, y 58.
    cell->setGeometry(CellLeft[static_cast<std::size_t>(n - 1)], CellTop, CellSize, CellSize);
    cell->setAccessibleName(QStringLiteral("Letter cell, position %1").arg(n));
    cell->setAccessibleDescription(QStringLiteral("The border of the letter shown at position %1").arg(n));
    rectangles_[static_cast<std::size_t>(n - 1)] = cell;

    auto *letter = new QLabel(cell);
    letter->setObjectName(QStringLiteral("StaticText%1").arg(n));
    letter->setGeometry(0, 0, CellSize, CellSize);
    letter->setAlignment(Qt::AlignCenter);
    letter->setTextInteractionFlags(Qt::NoTextInteraction);
    setColour(letter, QPalette::WindowText, Black);
    // The cell starts with no wheel number; pushPanel names the wheel once one is shown at this
    // position.
    letter->setAccessibleName(cellName(n, {}));
    letter->setAccessibleDescription(letterDescription({}));
    // labels_ holds StaticText1 to StaticText24 here; the caption labels StaticText25 and up are
    // stored by createControl at their own numbers.
    labels_[static_cast<std::size_t>(n - 1)] = letter;
}

void Window1::createNumberField(int n) {
    auto *field = new QLineEdit(content_);
    field->setObjectName(QStringLiteral("SetC%1").arg(n));
    field->setGeometry(NumberField.translated(NumberLeft + NumberSpacing * (n - 1), 0));
    field->setReadOnly(true);
    setFieldColours(field, White);
    field->setAccessibleName(QStringLiteral("Wheel number, position %1").arg(n));
    field->setAccessibleDescription(QStringLiteral("The number of the wheel at spindle position %1").arg(n));
    setC_[static_cast<std::size_t>(n - 1)] = field;
    // Tab index 25 + n puts the number fields at 26 to 49, between the arrows (25) and Listbox1
    // (51).
    tabStops_.emplace_back(25 + n, field);
}

// Builds the control of Controls[index], stores it in its member, applies the Spoken row of the
// same index and the flags, and records a tab stop when it can take the focus.
QWidget *Window1::createControl(int index) {
    const ControlRow &entry = Controls[static_cast<std::size_t>(index)];
    const QString name = QString::fromLatin1(entry.name);
    const QString text = QString::fromUtf8(entry.text);
    const Qt::Alignment alignment =
        (entry.flags & Centred) ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter);
    QWidget *widget = nullptr;
    switch (entry.kind) {
    case Kind::Rectangle: {
        // Rectangle25 is the only Rectangle row in the table.
        rectangle25_ = newRectangle(content_, entry.colour);
        widget = rectangle25_;
        break;
    }
    case Kind::UpDownArrows: {
        auto *arrows = new UpDownArrows(content_);
        // Each arrow press runs one machine step and then pushes the panel to the widgets.
        connect(arrows, &UpDownArrows::down, this, [this] { run([] { machine().UpDownArrows25_Down(); }); });
        connect(arrows, &UpDownArrows::up, this, [this] { run([] { machine().UpDownArrows25_Up(); }); });
        upDownArrows25_ = arrows;
        widget = arrows;
        break;
    }
    case Kind::ListBox: {
        auto *list = new QListWidget(content_);
        // No scroll bars: the row height below makes every row fit inside the list.
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        // Dragging moves a row within the list; the model's rowsMoved reports the new order to
        // listChanged.
        list->setDragDropMode(QAbstractItemView::InternalMove);
        list->setDefaultDropAction(Qt::MoveAction);
        list->setUniformItemSizes(true);
        // 24 rows of equal height fill the list inside its border.
        list->setItemDelegate(
            new RowLineDelegate((entry.geometry.height() - 2 * list->frameWidth()) / WheelCount, list));
        for (const std::string &row : shown_.Listbox1Rows)
            list->addItem(qt(row));
        listbox1_ = list;
        describeListRows();
        // A dragged row and a changed selection both go to listChanged, which reads the whole
        // order back.
        connect(list->model(), &QAbstractItemModel::rowsMoved, this, &Window1::listChanged);
        connect(list, &QListWidget::itemSelectionChanged, this, &Window1::listChanged);
        widget = list;
        break;
    }
    case Kind::PushButton: {
        auto *button = new QPushButton(text, content_);
        // An Unseen button lies outside the content, so it gets no focus and no tab stop.
        if (entry.flags & Unseen)
            button->setFocusPolicy(Qt::NoFocus);
        widget = button;
        if (name == QLatin1String("UseOrder")) {
            useOrder_ = button;
            connect(button, &QPushButton::clicked, this,
                    [this] { run([] { machine().UseOrder_Action(); }); });
        } else if (name == QLatin1String("Scramble")) {
            scramble_ = button;
            connect(button, &QPushButton::clicked, this,
                    [this] { run([] { machine().Scramble_Action(); }); });
        } else if (name == QLatin1String("Sort")) {
            sort_ = button;
            connect(button, &QPushButton::clicked, this, [this] { run([] { machine().Sort_Action(); }); });
        } else if (name == QLatin1String("PushButton1")) {
            pushButton1_ = button;
            connect(button, &QPushButton::clicked, this, &Window1::PushButton1_Action);
        } else {
            // The only push button left in the table is Solve.
            solve_ = button;
            // The window's default button: Return pushes it (keyPressEvent).
            button->setDefault(true);
            connect(button, &QPushButton::clicked, this, [this] { run([] { machine().Solve_Action(); }); });
        }
        break;
    }
    case Kind::TextField: {
        // MyNote is a NoteField; the other two text fields are plain line edits.
        auto *field = name == QLatin1String("MyNote") ? new NoteField(content_) : new QLineEdit(content_);
        field->setAlignment(alignment);
        field->setReadOnly(entry.flags & ReadOnly);
        setFieldColours(field, entry.colour);
        widget = field;
        if (name == QLatin1String("CylinderSequence")) {
            cylinderSequence_ = field;
        } else if (name == QLatin1String("CylinderLetters")) {
            cylinderLetters_ = field;
        } else {
            // MyNote is the only text field left in the table.
            myNote_ = field;
            // Changes made by pushPanel are blocked and also guarded by pushing_, so only typing
            // reaches noteEdited.
            connect(field, &QLineEdit::textChanged, this, &Window1::noteEdited);
        }
        break;
    }
    case Kind::TextArea: {
        auto *area = new QTextEdit(content_);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Tab moves on to the next control instead of inserting a tab character into the
        // instructions.
        area->setTabChangesFocus(true);
        setFieldColours(area, entry.colour);
        QPalette palette = area->palette();
        // The selection shows only while the instructions have the focus.
        palette.setColor(QPalette::Inactive, QPalette::Highlight, entry.colour);
        palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Black);
        area->setPalette(palette);
        area->setPlainText(Instructions);
        editField1_ = area;
        widget = area;
        break;
    }
    case Kind::Label: {
        auto *label = new QLabel(text, content_);
        label->setAlignment(alignment);
        setColour(label, QPalette::WindowText, entry.colour);
        if (name == QLatin1String("Match"))
            match_ = label;
        else
            labels_[static_cast<std::size_t>(name.mid(QStringLiteral("StaticText").size()).toInt() - 1)] =
                label;
        widget = label;
        break;
    }
    }
    widget->setObjectName(name);
    widget->setGeometry(entry.geometry);
    const SpokenRow &spoken = Spoken[static_cast<std::size_t>(index)];
    // Catches the two tables drifting apart in debug builds.
    Q_ASSERT(name == QLatin1String(spoken.name));
    // An empty accessible name leaves the name Qt takes from the visible text.
    if (*spoken.accessibleName)
        widget->setAccessibleName(QString::fromUtf8(spoken.accessibleName));
    widget->setAccessibleDescription(QString::fromUtf8(spoken.description));
    if (entry.flags & Bold) {
        QFont font = widget->font();
        font.setBold(true);
        widget->setFont(font);
    }
    // Only the initial state: pushPanel later enables or disables Listbox1, Solve and Scramble
    // from the panel.
    if (entry.flags & Disabled)
        widget->setEnabled(false);
    if (entry.flags & Hidden)
        widget->setVisible(false);
    // Labels, frames, the arrows and Unseen buttons have no focus and are left out of the tab
    // order.
    if (widget->focusPolicy() != Qt::NoFocus)
        tabStops_.emplace_back(entry.tabIndex, widget);
    return widget;
}

// Names every row for a screen reader as "Wheel 17 at position 3", so it must run again after any
// change to the order.
void Window1::describeListRows() {
    for (int row = 0; row < listbox1_->count(); ++row) {
        QListWidgetItem *item = listbox1_->item(row);
        item->setData(Qt::AccessibleTextRole,
                      QStringLiteral("Wheel %1 at position %2").arg(item->text()).arg(row + 1));
    }
}

void Window1::addShortcuts() {
    // Window-wide, so that the arrows can be pressed from the keyboard
    // without ever taking the focus themselves; no field uses these keys.
    const auto add = [this](const QKeySequence &keys, auto action) {
        auto *shortcut = new QShortcut(keys, this);
        // Active whenever the window is active, whichever control holds the focus.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    add(UpDownArrows::stepUpKeys(), [this] { upDownArrows25_->stepUp(); });
    add(UpDownArrows::stepDownKeys(), [this] { upDownArrows25_->stepDown(); });
    add(QKeySequence(Qt::ALT | Qt::Key_Up), [this] { moveListRow(-1); });
    add(QKeySequence(Qt::ALT | Qt::Key_Down), [this] { moveListRow(+1); });
    add(QKeySequence(Qt::ALT | Qt::Key_PageUp), [this] { chooseListRow(-1); });
    add(QKeySequence(Qt::ALT | Qt::Key_PageDown), [this] { chooseListRow(+1); });
}

void Window1::chooseListRow(int offset) {
    if (!listbox1_->isEnabled())
        return;
    // Choosing a row in the list hands the focus to MyNote; from there these
    // keys choose the next one without going back to the list each time.
    const int from = listbox1_->currentRow();
    // With no current row the first row is chosen; otherwise the move stops at the ends, so
    // Alt+Page Down on the last row stays there.
    const int to = from < 0 ? 0 : std::clamp(from + offset, 0, listbox1_->count() - 1);
    // The same row is set again only when it is not selected, so a selection change, and with it
    // listChanged, follows; choosing the already selected row does nothing.
    if (to != from || !listbox1_->item(to)->isSelected())
        listbox1_->setCurrentRow(to); // a selection change, as a click on the row
}

void Window1::moveListRow(int offset) {
    if (!listbox1_->isEnabled())
        return;
    const int from = listbox1_->currentRow();
    // moveRow takes the row before which the moved row lands: moving row 3 down passes 5 to end at
    // 4, moving it up passes 2.
    const int to = from + offset;
    // No current row, or a move past either end, leaves the list as it is.
    if (from < 0 || to < 0 || to >= listbox1_->count())
        return;
    // The same model move a drag makes, so the list reports it the same way
    // (rowsMoved, then the order applied and the focus to MyNote). The row
    // stays current, so the next Alt+Up or Alt+Down moves the same wheel on,
    // from wherever the focus went.
    listbox1_->model()->moveRow(QModelIndex(), from, QModelIndex(), offset > 0 ? to + 1 : to);
}

void Window1::setTabOrder() {
    // Stable, so controls with the same tab index keep their creation order; the sorted stops are
    // then chained pair by pair.
    std::stable_sort(tabStops_.begin(), tabStops_.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (std::size_t i = 1; i < tabStops_.size(); ++i)
        QWidget::setTabOrder(tabStops_[i - 1].second, tabStops_[i].second);
}

QFrame *Window1::Rectangle(int n) const {
    // n counts from 1; at() throws std::out_of_range for an n outside the stored cells.
    return rectangles_.at(static_cast<std::size_t>(n - 1));
}
QLabel *Window1::StaticText(int n) const {
    return labels_.at(static_cast<std::size_t>(n - 1));
}
QLineEdit *Window1::SetC(int n) const {
    return setC_.at(static_cast<std::size_t>(n - 1));
}

void Window1::AddMenuHandlers() {
    // Binds the menu command KeyPrintKey to this window for as long as the handler stays
    // registered.
    MenuDispatch::registerWindowHandler(this, QStringLiteral("KeyPrintKey"),
                                        [this] { return _KeyPrintKey_Action(); });
}

bool Window1::_KeyPrintKey_Action() {
    // Prints the key sheet for the machine's module; the handler always reports true.
    PrintKeySheet(machine().module());
    return true;
}

void Window1::Listbox1_Open() {
    // Centres the row texts once; pushPanel later changes only the texts, so the alignment stays.
    for (int row = 0; row < listbox1_->count(); ++row)
        listbox1_->item(row)->setTextAlignment(Qt::AlignCenter);
}

void Window1::EditField1_Open() {
    QTextCursor cursor(editField1_->document());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // Each heading is selected by its offset and length and made bold through a merged format,
    // leaving the rest of its format as it is.
    for (auto [start, length] :
         {std::pair{SenderHeading, SenderHeadingLength}, std::pair{ReceiverHeading, ReceiverHeadingLength}}) {
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(bold);
    }
    // The cursor ends at the start of the receiver heading, with nothing selected.
    cursor.setPosition(ReceiverHeading);
    editField1_->setTextCursor(cursor);
    // The headings are part of the text as created, not an edit to undo.
    editField1_->document()->clearUndoRedoStacks();
}

// Shows the selection of the instructions in characters: selecting "Sender:" gives Start: 0
// Length: 7. The button is Unseen, so only code pushes it.
void Window1::PushButton1_Action() {
    const QTextCursor cursor = editField1_->textCursor();
    const int start = cursor.selectionStart();
    const int length = cursor.selectionEnd() - cursor.selectionStart();
    platform().messageBox(SelectionStart + QString::number(start) + SelectionLength +
                          QString::number(length));
}

void Window1::Event_Open() {
    // Places the window where the preferences last recorded it.
    move(prefModule::Window1Left, prefModule::Window1Top);
    // The application creates R before the window; a window built on its own
    // (a test, a benchmark) gets one here rather than failing.
    if (!machine().module().R)
        machine().module().R = std::make_unique<RandomGenerator>();
    // Both steps in one run, so the panel is pushed once after the wheels are set up and
    // scrambled.
    run([] {
        machine().Initialize();
        machine().ScrambleCylinders();
    });
    // The message field has the focus when the window first shows.
    focusMyNote();
}

// Runs on every move, including the one in Event_Open, so the preferences always hold the latest
// position.
void Window1::Event_Moved() {
    prefModule::Window1Top = y();
    prefModule::Window1Left = x();
}

// Closing the main window saves the preferences and ends the application.
void Window1::Event_Close() {
    prefModule::savePrefs();
    App::requestQuit();
}

void Window1::moveEvent(QMoveEvent *event) {
    QMainWindow::moveEvent(event);
    Event_Moved();
}

void Window1::closeEvent(QCloseEvent *event) {
    event->accept();
    // A repeated close event is accepted but does nothing, so the preferences are saved and
    // quitting is requested only once.
    if (closed_)
        return;
    closed_ = true;
    // From now on the accessor builds a new main window rather than reopen this one.
    openWindow.closed(this);
    Event_Close();
}

void Window1::keyPressEvent(QKeyEvent *event) {
    // Return pushes the default button, as it would in a dialog, and only
    // while Solve is enabled.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        // Return with a disabled Solve is still consumed and never reaches QMainWindow; Return
        // with a modifier passes through below.
        if (solve_->isEnabled())
            solve_->click();
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void Window1::noteEdited(const QString &text) {
    // A letter refused by a full field comes back as the same text: no change.
    if (pushing_ || text.toStdString() == shown_.MyNote)
        return;
    // shown_ takes the typed text before the step, so pushPanel finds MyNote unchanged and does
    // not rewrite the field while the user types, unless the machine changes it.
    shown_.MyNote = text.toStdString();
    machine().panel().MyNote = shown_.MyNote;
    run([] { machine().MyNote_TextChange(); });
}

// Reads the order shown in the list, row by row, into both shown_ and the panel, then lets the
// machine apply it.
void Window1::listChanged() {
    // A row text set by pushPanel is not a reorder by the user.
    if (pushing_)
        return;
    std::vector<std::string> rows;
    for (int row = 0; row < listbox1_->count(); ++row)
        rows.push_back(listbox1_->item(row)->text().toStdString());
    shown_.Listbox1Rows = rows;
    machine().panel().Listbox1Rows = std::move(rows);
    describeListRows();
    run([] { machine().Listbox1_Change(); });
}

// Writes into the widgets only what differs between the panel and shown_, updating shown_ as it
// goes, and returns the changed area in content_ coordinates for showNow.
QRegion Window1::pushPanel() {
    const Panel &panel = machine().panel();
    QRegion changed;
    pushing_ = true;
    auto mark = [&](QWidget *widget) {
        // Letter labels are children of their cells, so each widget is mapped to content_:
        // StaticText3 at (0, 0) in its cell becomes (69, 58).
        changed += QRect(widget->mapTo(content_, QPoint(0, 0)), widget->size());
    };
    auto text = [&](QLineEdit *field, std::string &shown, const std::string &wanted) {
        if (shown == wanted)
            return;
        shown = wanted;
        // Blocks textChanged, so setting MyNote here does not call noteEdited.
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
    for (int n = 1; n <= WheelCount; ++n) {
        // Compared before text() below copies the new wheel number into shown_; after it the
        // change could no longer be seen.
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
    if (shown_.Listbox1Rows != panel.Listbox1Rows) {
        shown_.Listbox1Rows = panel.Listbox1Rows;
        // Only the texts change: the list keeps its 24 rows throughout.
        for (int row = 0; row < listbox1_->count(); ++row) {
            const auto index = static_cast<std::size_t>(row);
            // A row beyond the panel's rows is left blank rather than removed.
            listbox1_->item(row)->setText(index < panel.Listbox1Rows.size() ? qt(panel.Listbox1Rows[index])
                                                                            : QString());
        }
        describeListRows();
        mark(listbox1_);
    }
    enabled(listbox1_, shown_.Listbox1Enabled, panel.Listbox1Enabled);
    text(cylinderSequence_, shown_.CylinderSequence, panel.CylinderSequence);
    text(cylinderLetters_, shown_.CylinderLetters, panel.CylinderLetters);
    text(myNote_, shown_.MyNote, panel.MyNote);
    if (shown_.MatchVisible != panel.MatchVisible) {
        shown_.MatchVisible = panel.MatchVisible;
        match_->setVisible(panel.MatchVisible);
        mark(match_);
    }
    enabled(solve_, shown_.SolveEnabled, panel.SolveEnabled);
    enabled(scramble_, shown_.ScrambleEnabled, panel.ScrambleEnabled);
    // Cleared only after every widget is written, so signals raised in between are ignored.
    pushing_ = false;
    return changed;
}

void Window1::showNow() {
    // Only what this step changed is painted, and at once, so every turn of a
    // wheel reaches the screen without redrawing the whole window each time.
    const QRegion changed = pushPanel();
    // Painting is skipped when nothing changed or the window is not shown.
    if (!changed.isEmpty() && isVisible())
        content_->repaint(changed);
}

void Window1::wait(double seconds) {
    // The step is shown before the pause, so each turn stays on screen for the whole wait.
    showNow();
    platform().wait(seconds);
}

void Window1::focusMyNote() {
    // Used at the end of Event_Open, so typing goes to the message field when the window first
    // shows.
    myNote_->setFocus(Qt::OtherFocusReason);
}

} // namespace torvane
