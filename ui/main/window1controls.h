#pragma once

#include "ui/main/window1.h"

#include <QColor>
#include <QPalette>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <string>
#include <vector>

class QFrame;
class QWidget;

namespace torvane {

// The main window's controls as data: their places, colours and flags, one
// table row per control, and how a row becomes a widget. Window1 builds from
// it and wires what the rows say.
namespace window1controls {

inline const QString Title = QStringLiteral("Torvane");
inline constexpr QSize ContentSize(646, 555);

inline const QColor White(0xFF, 0xFF, 0xFF);
inline const QColor Black(0x00, 0x00, 0x00);
inline const QColor ArrowsBlue(0x87, 0xF8, 0xFF);
inline const QColor SequenceGreen(0xA5, 0xFF, 0xA8);
inline const QColor DisplayRed(0xFF, 0x9C, 0x84);
inline const QColor MessageYellow(0xFE, 0xFF, 0x79);
inline const QColor MatchRed(0xFF, 0x12, 0x0C);

// The left edge of each letter cell; the cells are placed by hand and overlap
// by a pixel or two so that their borders meet. The table places the
// standard set's 24; with more wheels the cells go on at the number fields'
// pitch (cellGeometry()).
inline constexpr std::array<int, 24> CellLeft{22,  45,  69,  93,  117, 141, 165, 189, 212, 236, 260, 283,
                                              307, 331, 354, 378, 401, 425, 449, 473, 496, 520, 544, 568};
// The number of wheels the table below places its controls for. With another
// number the controls that go with the wheels move or grow (placed()); with
// this one every control stands exactly where the table puts it.
inline constexpr int TableWheels = static_cast<int>(CellLeft.size());
inline constexpr int CellTop = 58;
inline constexpr int CellSize = 25;
inline constexpr int NumberLeft = 19;
inline constexpr int NumberSpacing = 24;
inline constexpr QRect NumberField(0, 21, 22, 25);
// The number fields take their places in the tab order one after the other,
// after the arrows' and before the wheel list's, however many there are.
inline constexpr int NumberTabIndex = 26;
// The wheel list keeps the height of its rows for up to this many wheels;
// with more, its rows share that height, so that the window still fits a
// screen 768 pixels high.
inline constexpr int ListFullRowsMost = 30;
inline constexpr int SenderHeading = 0;
inline constexpr int SenderHeadingLength = 7;
inline const QString ReceiverHeadingText = QStringLiteral("Receiver:");

enum class Kind { Rectangle, Label, TextField, MessageField, TextArea, PushButton, ListBox, UpDownArrows };
enum Flag : unsigned {
    None = 0,
    Bold = 1,
    Centred = 2,
    ReadOnly = 4,
    Disabled = 8,
    Hidden = 16,
    Unseen = 32,   // lies outside the content area: pushed by code only, never focused
    Caption = 64,  // text on the window's own background, which the desktop's theme chooses
    Default = 128, // the window's default button, drawn as such; Return pushes it (keyPressEvent)
    // How a control follows the number of wheels (placed()). Unseen controls
    // move right as far as the content area grows, to stay outside it.
    FollowsCells = 256, // stands just right of the cells: moves as their end moves, either way
    Widens = 512,       // holds a whole row, or lines up with one: grows right as the cells do
    Lengthens = 1024,   // reaches down beside the wheel list: grows down as the list does
};

} // namespace window1controls

// Everything a control of the table needs: what it is, where, what it says,
// its colours and flags, what a screen reader speaks for it (a name where the
// control shows none or only a colour, and what it is for), and for a button
// what pushing it runs.
struct ControlRow {
    Window1::Control id;
    const char *name;
    window1controls::Kind kind;
    QRect geometry;
    int tabIndex;
    const char *text;
    QColor colour; // fill or background; the text colour for a label
    unsigned flags;
    const char *accessibleName; // empty: the visible caption is the name
    const char *description;
    void (CypherEngine::*operation)() = nullptr; // a button's engine operation
    void (Window1::*action)() = nullptr;         // or the window's own
};

namespace window1controls {

// Every control but the wheel columns, in creation order, which is also the
// stacking order.
extern const std::array<ControlRow, Window1::ControlCount> Controls;

// The table's row of a control.
const ControlRow &rowOf(Window1::Control control);

// The captions of the StaticText family are rows of the table; they follow
// the letter cells in number (25..28 with the table's 24 wheels).
inline constexpr std::array<Window1::Control, 4> Captions{
    Window1::Control::StaticText25, Window1::Control::StaticText26, Window1::Control::StaticText27,
    Window1::Control::StaticText28};

// Where things stand with `count` wheels. With TableWheels, exactly where the
// table puts them.
QRect cellGeometry(int n);
QRect numberGeometry(int n);
QRect placed(const ControlRow &row, int count);
QSize contentSize(int count);
// A control's name with `count` wheels: the table's, but a member of a family
// that the cells' numbers run into takes the next numbers after the cells
// (the arrows' frame Rectangle(count + 1), the captions StaticText(count + 1)
// to StaticText(count + 4)).
QString nameOf(const ControlRow &row, int count);
// What a screen reader says a control is for, with `count` wheels.
QString descriptionOf(const ControlRow &row, int count);
// The instructions, for a message of at most `count` letters.
QString instructions(int count);
// Their words for that length: "(24 chars maximum)".
QString messageLengthWords(int count);

// "Position 3, wheel 17": where a letter cell stands and which wheel shows there.
QString cellName(int n, const std::string &wheel);
QString letterDescription(const std::string &letter);
QString qt(const std::string &text);

void setColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour);
// A text field, area or list: black text on the given background, whatever
// the desktop's theme.
void setFieldColours(QWidget *field, const QColor &background);
// A filled rectangle with a one-pixel black border.
QFrame *newRectangle(QWidget *parent, const QColor &fill);
// The widget a row describes, not yet placed or named; a list gets `listRows`,
// the message field takes as many letters as there are of them.
QWidget *newWidget(QWidget *parent, const ControlRow &row, const std::vector<std::string> &listRows);

} // namespace window1controls

} // namespace torvane
