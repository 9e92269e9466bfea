#pragma once

#include "engine/engineview.h"
#include "engine/panel.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <string>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;

namespace torvane {

class CypherEngine;
class UpDownArrows;
struct ControlRow;

// The working window: a wheel column for each wheel of the set in use, the
// wheel order list, the coloured sequence, display and message fields, the
// buttons and the instructions. It shows the machine's panel and turns what
// the user does into engine calls.
//
// With N wheels the families run by number without a gap: the letter cells
// Rectangle1..N, each with its letter StaticText1..N, the number fields
// SetC1..N; then the arrows' frame is Rectangle(N+1) and the captions are
// StaticText(N+1)..StaticText(N+4) (Rectangle25 and StaticText25..28 with the
// standard 24). UpDownArrows25 keeps its name whatever N is. When the machine
// takes a set of another size, the window builds its columns and list again
// for it at the next push of the panel.
class Window1 : public QMainWindow, public EngineView {
    Q_OBJECT
  public:
    // The open main window; builds, opens and shows one when none is open.
    // It shows the program's one engine (machine()).
    static Window1 *instance();
    static Window1 *existing();

    // A window showing `engine`, which must outlive it. Not shown, not
    // placed, not filled: Event_Open() does that.
    explicit Window1(CypherEngine &engine, QWidget *parent = nullptr);
    ~Window1() override;

    // The controls other than the wheel columns, in creation order.
    enum class Control {
        Rectangle25,
        UpDownArrows25,
        Listbox1,
        UseOrder,
        CylinderSequence,
        StaticText25,
        CylinderLetters,
        StaticText26,
        Scramble,
        Sort,
        StaticText27,
        MyNote,
        EditField1,
        StaticText28,
        PushButton1,
        Match,
        Solve,
    };
    static constexpr int ControlCount = static_cast<int>(Control::Solve) + 1;

    // The number of wheel columns the window shows: the machine's wheels.
    int count() const { return static_cast<int>(letters_.size()); }

    // The controls, by their names. Families run 1..count(): Rectangle on to
    // count() + 1, StaticText on to count() + 4. The accessors named 25 give
    // the arrows' frame and arrows whatever their number.
    QFrame *Rectangle(int n) const;
    QLabel *StaticText(int n) const;
    QLineEdit *SetC(int n) const;
    QFrame *Rectangle25() const;
    UpDownArrows *UpDownArrows25() const;
    QListWidget *Listbox1() const;
    QPushButton *UseOrder() const;
    QLineEdit *CylinderSequence() const;
    QLineEdit *CylinderLetters() const;
    QPushButton *Scramble() const;
    QPushButton *Sort() const;
    QLineEdit *MyNote() const;
    QTextEdit *EditField1() const;
    QPushButton *PushButton1() const;
    QLabel *Match() const;
    QPushButton *Solve() const;

    CypherEngine &engine() const { return engine_; }

    // Names the wheel set in use in the title: `caption` as
    // wheelSetCaption() gives it, or nothing for the standard set, when the
    // title is the program's name alone.
    void showWheelSet(const QString &caption);

    // The area below the menu bar that holds the controls.
    QWidget *content() const { return content_; }

    // EngineView: what the engine asks to reach the screen.
    void showNow() override;
    void wait(double seconds) override;
    void focusMyNote() override;

    void Event_Open();
    void Listbox1_Open();
    void EditField1_Open();
    void PushButton1_Action();
    bool _KeyPrintKey_Action();

    // Puts the wheel list rows in the given order (a wheel number for each
    // row) exactly as dragging them there would: the order is applied with
    // new rotations and the focus goes to MyNote. Like a drag, only while the
    // list is enabled; false when the order was not taken.
    bool setWheelOrder(const std::vector<std::string> &rows);
    // Runs an engine operation (one of its members, or any step over the
    // engine), then shows the panel as it left it: what every control and
    // every other window's command goes through.
    void runOperation(const std::function<void(CypherEngine &)> &operation);

  signals:
    // The wheel sequence field shows another wheel order ("5-1-2-...-24").
    void wheelOrderChanged(const QString &sequence);
    // The widgets have just been brought in line with the panel: after each
    // operation and each turn the engine shows. Nothing listens unless a
    // window following the wheels is open.
    void panelPushed();
    // The window closed, its position saved: the program is to end.
    void quitRequested();

  protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void Layout();
    void CreateControls();
    void AddMenuHandlers();
    void Event_Close();
    void Event_Moved();

    QWidget *createControl(const ControlRow &row);
    void wire(const ControlRow &row, QWidget *widget);
    // Captions and Match in colours that read on the window's background.
    void colourCaptions();
    template <typename Widget> Widget *control(Control which) const {
        return static_cast<Widget *>(controls_[static_cast<std::size_t>(which)]);
    }
    void createColumn(int n);
    void createNumberField(int n);
    // Builds the columns and fills the list for the machine's number of wheels.
    void createColumns();
    // Places, names and describes every table control for count() wheels,
    // and sizes the content area around them.
    void placeControls();
    // Builds the window again for a machine that now carries a set of
    // another size: nothing of the old number of wheels stays on show.
    void rebuildForWheels();
    // Moves the window back onto its screen after it grew past an edge.
    void keepOnScreen();
    void setTabOrder();
    // Keys for what otherwise needs the mouse: the arrows and list drags.
    void addShortcuts();
    // Moves the list's current row by one place, as dragging it would.
    void moveListRow(int offset);
    // Makes the row next to the current one the chosen row, as clicking it would.
    void chooseListRow(int offset);
    // What a screen reader says for each row of the list.
    void describeListRows();
    // Brings the widgets in line with the panel; returns where they changed,
    // in content coordinates.
    QRegion pushPanel();
    void noteEdited(const QString &text);
    void listChanged();

    CypherEngine &engine_;
    QWidget *content_ = nullptr;
    std::vector<QFrame *> rectangles_;
    std::vector<QLabel *> letters_;
    std::vector<QLineEdit *> setC_;
    std::array<QWidget *, ControlCount> controls_{};

    std::vector<std::pair<int, QWidget *>> tabStops_;
    Panel shown_;          // the panel as the widgets show it
    bool pushing_ = false; // widget notifications during a push are the engine's own
    bool closed_ = false;
};

} // namespace torvane
