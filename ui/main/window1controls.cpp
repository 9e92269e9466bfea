/*
 * Holds the table of the main window's controls outside the wheel columns, and the helpers that
 * fit each row to a given number of wheels and build its widget. Each ControlRow carries a
 * control's kind, its geometry for TableWheels wheels, a number, text, colour, flags, an
 * accessible name and description, and optionally an engine or window action. placed(),
 * contentSize(), nameOf() and descriptionOf() turn a row laid out for TableWheels wheels into one
 * for `count` wheels: rows that follow the cells shift by NumberSpacing for each wheel, Widens and
 * Lengthens rows grow, and the list grows with the wheels up to ListFullRowsMost rows. newWidget()
 * then makes the Qt widget for a row, taking the list's rows, and the message field's letter
 * limit, from the rows it is given.
 */
#include "ui/main/window1controls.h"

#include "engine/cypherengine.h"
#include "ui/main/notefield.h"
#include "ui/main/rowlinedelegate.h"
#include "ui/main/updownarrows.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>

#include <algorithm>

namespace torvane::window1controls {

namespace {

// The one %1 is filled by instructions() with messageLengthWords(), so the stated maximum follows
// the count passed in.
const QString Instructions = QStringLiteral(
    "Sender:\n"
    "  Enter \"Clear Text\" message in Yellow field %1\n"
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

// %1 takes the count as it is, so a count of 20 reads "(20 chars maximum)".
const QString MessageLength = QStringLiteral("(%1 chars maximum)");

using C = Window1::Control;

} // namespace

// The first two rows come before and after the letter cells, the rest after
// the number fields. One control to a row, as the rows are read.
// clang-format off

const std::array<ControlRow, Window1::ControlCount> Controls{{
    {C::Rectangle25, "Rectangle25", Kind::Rectangle, {605, 53, 29, 35}, 0, "", ArrowsBlue, FollowsCells,
     "Arrows frame (blue)", "The blue frame around the up and down arrows"},
    {C::UpDownArrows25, "UpDownArrows25", Kind::UpDownArrows, {613, 59, 13, 23}, 25, "", {}, FollowsCells,
     "Row up and down arrows (blue)",
     "Turns all wheels together to the next or the previous row; Ctrl+Up and Ctrl+Down do the same"},
    {C::Listbox1, "Listbox1", Kind::ListBox, {37, 136, 33, 386}, 51, "", White, Disabled, "Wheel order",
     "The wheel numbers on the spindle from left to right; Alt+Page Up and Alt+Page Down choose a "
     "wheel, Alt+Up and Alt+Down move the chosen wheel"},
    {C::UseOrder, "UseOrder", Kind::PushButton, {671, 58, 97, 20}, 52, "Use Order", {}, Bold | Unseen, "",
     "Applies the wheel order of the list", &CypherEngine::UseOrder_Action},
    {C::CylinderSequence, "CylinderSequence", Kind::TextField, {110, 101, 516, 22}, 53, "", SequenceGreen,
     ReadOnly | Centred | Widens, "Wheel sequence (green field)",
     "The wheel order as wheel numbers joined by dashes, to copy for the receiver"},
    {C::StaticText25, "StaticText25", Kind::Label, {241, 124, 294, 20}, 54, "Wheel Sequence", Black,
     Bold | Centred | Caption | Widens, "", "Caption of the green wheel sequence field"},
    {C::CylinderLetters, "CylinderLetters", Kind::TextField, {241, 163, 294, 22}, 55, "", DisplayRed,
     ReadOnly | Centred | Widens, "Wheel display row (red field)",
     "The letters of the row shown on the wheels, the encrypted text to copy"},
    {C::StaticText26, "StaticText26", Kind::Label, {241, 187, 294, 20}, 56, "Wheels Display", Black,
     Bold | Centred | Caption | Widens, "", "Caption of the red wheel display row field"},
    {C::Scramble, "Scramble", Kind::PushButton, {16, 101, 80, 20}, 57, "Scramble", {}, Bold | Disabled, "",
     "Puts the wheels in a new random order", &CypherEngine::Scramble_Action},
    {C::Sort, "Sort", Kind::PushButton, {671, 0, 97, 20}, 58, "Sort", {}, Bold | Unseen, "",
     "Puts the wheels in the order 1 to %1", &CypherEngine::Sort_Action},
    {C::StaticText27, "StaticText27", Kind::Label, {241, 243, 294, 20}, 59, "Enter Message Here", Black,
     Bold | Centred | Caption | Widens, "", "Caption of the yellow message field"},
    {C::MyNote, "MyNote", Kind::MessageField, {241, 219, 294, 22}, 60, "", MessageYellow,
     Centred | Widens, "Message (yellow field)",
     "The message to set on the wheels: up to %1 letters A to Z; Return solves"},
    {C::EditField1, "EditField1", Kind::TextArea, {110, 291, 516, 244}, 62, "", White, Widens | Lengthens,
     "Steps to use Torvane", "Instructions for the sender and the receiver"},
    {C::StaticText28, "StaticText28", Kind::Label, {110, 270, 516, 20}, 63, "Steps to use Torvane", Black,
     Bold | Caption | Widens, "", "Heading of the instructions"},
    {C::PushButton1, "PushButton1", Kind::PushButton, {695, 512, 10, 10}, 64, "", {}, Unseen,
     "Instructions selection", "Shows where the selection of the instructions starts", nullptr,
     &Window1::PushButton1_Action},
    {C::Match, "Match", Kind::Label, {141, 219, 56, 20}, 65, "Match", MatchRed,
     Bold | Centred | Hidden | Caption, "", "Shown while the wheel display row spells the message"},
    {C::Solve, "Solve", Kind::PushButton, {117, 163, 97, 20}, 66, "Solve", {}, Bold | Disabled | Default, "",
     "Turns every wheel until the display row spells the message; Return pushes it",
     &CypherEngine::Solve_Action},
}};
// clang-format on

const ControlRow &rowOf(Window1::Control control) {
    // Indexing by the enum value works only because the table lists one row per Control in the
    // enum's order, so row i has id i.
    return Controls[static_cast<std::size_t>(control)];
}

namespace {

// How much further right the row of cells ends with `count` wheels than
// with the table's (less with fewer).
int cellsShift(int count) {
    // Signed: with two wheels more than TableWheels it is 2 * NumberSpacing to the right, and with
    // fewer it is negative, moving cell-following controls left.
    return NumberSpacing * (count - TableWheels);
}

// How much wider the content area is with `count` wheels: it never narrows,
// as the fields below the cells need the table's width.
int widening(int count) {
    // Clamped at zero, so a smaller set keeps the table's width while its cells still move left by
    // cellsShift.
    return std::max(0, cellsShift(count));
}

// Scales the table's list height by count / TableWheels and rounds to the nearest pixel by adding
// half the divisor before the integer division. With count equal to TableWheels the result is the
// table height, 386, since the added half is less than the divisor. Capping count at
// ListFullRowsMost stops the list growing past that many rows.
int listHeight(int count) {
    const int table = rowOf(Window1::Control::Listbox1).geometry.height();
    return (table * std::min(count, ListFullRowsMost) + TableWheels / 2) / TableWheels;
}

// How much longer the wheel list is with `count` wheels than with the table's.
int lengthening(int count) {
    // Zero for smaller sets, so Lengthens rows never get shorter than in the table.
    return std::max(0, listHeight(count) - listHeight(TableWheels));
}

} // namespace

// n counts from 1. Up to TableWheels the left edge comes from CellLeft; past it the cells carry on
// from the last entry, one NumberSpacing further for each wheel, so n = TableWheels + 1 sits
// NumberSpacing right of the last table cell.
QRect cellGeometry(int n) {
    const int left = n <= TableWheels ? CellLeft[static_cast<std::size_t>(n - 1)]
                                      : CellLeft.back() + NumberSpacing * (n - TableWheels);
    return {left, CellTop, CellSize, CellSize};
}

// Position 1 is NumberField moved by NumberLeft; each later field moves one NumberSpacing further
// right.
QRect numberGeometry(int n) {
    return NumberField.translated(NumberLeft + NumberSpacing * (n - 1), 0);
}

// The list's height is computed from count, not taken from the table. FollowsCells rows move with
// the cells by the signed shift, while Unseen rows move only by the clamped widening, so they keep
// to the right edge and never move left.
QRect placed(const ControlRow &row, int count) {
    QRect place = row.geometry;
    if (row.kind == Kind::ListBox)
        place.setHeight(listHeight(count));
    if (row.flags & FollowsCells)
        place.translate(cellsShift(count), 0);
    if (row.flags & Unseen)
        place.translate(widening(count), 0);
    if (row.flags & Widens)
        place.setWidth(place.width() + widening(count));
    if (row.flags & Lengthens)
        place.setHeight(place.height() + lengthening(count));
    return place;
}

// Grows by the same clamped amounts the rows use, so widened and lengthened controls still fit.
QSize contentSize(int count) {
    return ContentSize + QSize(widening(count), lengthening(count));
}

// Only the arrows' frame and the rows listed in Captions are renumbered: with 20 wheels the frame
// is Rectangle21 and the first caption StaticText21, each further caption one higher by its place
// in Captions. Every other row, UpDownArrows25 among them, keeps its table name.
QString nameOf(const ControlRow &row, int count) {
    if (row.id == Window1::Control::Rectangle25)
        return QStringLiteral("Rectangle%1").arg(count + 1);
    const auto caption = std::find(Captions.begin(), Captions.end(), row.id);
    if (caption != Captions.end())
        return QStringLiteral("StaticText%1").arg(count + 1 + static_cast<int>(caption - Captions.begin()));
    return QString::fromLatin1(row.name);
}

// Only descriptions with a %1, such as Sort's "1 to %1" or the message field's letter limit, get
// the count; QString::arg on text without a placeholder would print a warning.
QString descriptionOf(const ControlRow &row, int count) {
    const QString description = QString::fromUtf8(row.description);
    return description.contains(QStringLiteral("%1")) ? description.arg(count) : description;
}

QString messageLengthWords(int count) {
    return MessageLength.arg(count);
}

QString instructions(int count) {
    return Instructions.arg(messageLengthWords(count));
}

namespace {

QString positionName(int n) {
    return QStringLiteral("Position %1").arg(n);
}

} // namespace

// An empty wheel gives only the position, as for a cell with no wheel to name.
QString cellName(int n, const std::string &wheel) {
    return wheel.empty() ? positionName(n)
                         : QStringLiteral("Position %1, wheel %2").arg(n).arg(QString::fromStdString(wheel));
}

// An empty letter is read out as "No letter" rather than as an empty name.
QString letterDescription(const std::string &letter) {
    return letter.empty() ? QStringLiteral("No letter")
                          : QStringLiteral("Letter ") + QString::fromStdString(letter);
}

QString qt(const std::string &text) {
    return QString::fromStdString(text);
}

// Copies the widget's palette and changes one role, so the widget keeps its other roles.
void setColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

// Text is always black, whatever the background, so it reads on the coloured fields.
void setFieldColours(QWidget *field, const QColor &background) {
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, Black);
    field->setPalette(palette);
}

// Without setAutoFillBackground the Window colour set here would not be painted inside the box.
QFrame *newRectangle(QWidget *parent, const QColor &fill) {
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

namespace {

Qt::Alignment alignmentOf(const ControlRow &row) {
    return (row.flags & Centred) ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter);
}

// Scroll bars are off because the window sizes the list to its rows. InternalMove with MoveAction
// lets a drag move a row within the list rather than copy it. Each string in `rows` becomes one
// row, in the order given.
QListWidget *newList(QWidget *parent, const ControlRow &row, const std::vector<std::string> &rows) {
    auto *list = new QListWidget(parent);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setDragDropMode(QAbstractItemView::InternalMove);
    list->setDefaultDropAction(Qt::MoveAction);
    setFieldColours(list, row.colour);
    // The rows fill the list inside its border.
    list->setItemDelegate(new RowLineDelegate(list));
    for (const std::string &text : rows)
        list->addItem(qt(text));
    return list;
}

// Only the message field is a NoteField, built with the letter limit `letters`; other text fields
// are plain QLineEdits made read-only or not by the ReadOnly flag.
QLineEdit *newField(QWidget *parent, const ControlRow &row, int letters) {
    auto *field = row.kind == Kind::MessageField ? new NoteField(letters, parent) : new QLineEdit(parent);
    field->setAlignment(alignmentOf(row));
    field->setReadOnly(row.flags & ReadOnly);
    setFieldColours(field, row.colour);
    return field;
}

// With setTabChangesFocus, Tab moves the focus on instead of typing a tab into the instructions.
QTextEdit *newTextArea(QWidget *parent, const ControlRow &row) {
    auto *area = new QTextEdit(parent);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setTabChangesFocus(true);
    QPalette palette = area->palette();
    palette.setColor(QPalette::Base, row.colour);
    palette.setColor(QPalette::Text, Black);
    // The selection shows only while the instructions have the focus.
    palette.setColor(QPalette::Inactive, QPalette::Highlight, row.colour);
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Black);
    area->setPalette(palette);
    return area;
}

} // namespace

// `listRows` serves twice: the list shows its rows, and its size is the message field's letter
// limit. Unseen buttons take no focus, so Tab and clicks leave the focus where it was. nullptr
// comes back only for a kind that no case handles.
QWidget *newWidget(QWidget *parent, const ControlRow &row, const std::vector<std::string> &listRows) {
    const QString text = QString::fromUtf8(row.text);
    switch (row.kind) {
    case Kind::Rectangle:
        return newRectangle(parent, row.colour);
    case Kind::UpDownArrows:
        return new UpDownArrows(parent);
    case Kind::ListBox:
        return newList(parent, row, listRows);
    case Kind::PushButton: {
        auto *button = new QPushButton(text, parent);
        if (row.flags & Unseen)
            button->setFocusPolicy(Qt::NoFocus);
        // Only the row flagged Default, Solve in the table, becomes the button that Return pushes.
        button->setDefault(row.flags & Default);
        return button;
    }
    case Kind::TextField:
    case Kind::MessageField:
        return newField(parent, row, static_cast<int>(listRows.size()));
    case Kind::TextArea:
        return newTextArea(parent, row);
    case Kind::Label: {
        auto *label = new QLabel(text, parent);
        label->setAlignment(alignmentOf(row));
        return label;
    }
    }
    return nullptr;
}

} // namespace torvane::window1controls
