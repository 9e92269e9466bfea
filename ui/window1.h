#pragma once

#include "engine/engineview.h"
#include "engine/panel.h"

#include <QMainWindow>

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;

namespace torvane {

class UpDownArrows;

// The working window: the 24 wheel columns, the wheel order list, the coloured
// sequence, display and message fields, the buttons and the instructions. It
// shows the machine's panel and turns what the user does into engine calls.
class Window1 : public QMainWindow, public EngineView {
    Q_OBJECT
  public:
    // The open main window; builds, opens and shows one when none is open.
    static Window1 *instance();
    static Window1 *existing();
    ~Window1() override;

    // The controls, by their names. Families run 1..24 (StaticText to 28).
    QFrame *Rectangle(int n) const;
    QLabel *StaticText(int n) const;
    QLineEdit *SetC(int n) const;
    QFrame *Rectangle25() const { return rectangle25_; }
    UpDownArrows *UpDownArrows25() const { return upDownArrows25_; }
    QListWidget *Listbox1() const { return listbox1_; }
    QPushButton *UseOrder() const { return useOrder_; }
    QLineEdit *CylinderSequence() const { return cylinderSequence_; }
    QLineEdit *CylinderLetters() const { return cylinderLetters_; }
    QPushButton *Scramble() const { return scramble_; }
    QPushButton *Sort() const { return sort_; }
    QLineEdit *MyNote() const { return myNote_; }
    QTextEdit *EditField1() const { return editField1_; }
    QPushButton *PushButton1() const { return pushButton1_; }
    QLabel *Match() const { return match_; }
    QPushButton *Solve() const { return solve_; }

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

  protected:
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    explicit Window1(QWidget *parent = nullptr);
    void Layout();
    void CreateControls();
    void AddMenuHandlers();
    void Event_Close();
    void Event_Moved();

    QWidget *createControl(int row);
    void createColumn(int n);
    void createNumberField(int n);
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
    template <typename Operation> void run(Operation operation);

    QWidget *content_ = nullptr;
    std::array<QFrame *, 24> rectangles_{};
    std::array<QLabel *, 28> labels_{};
    std::array<QLineEdit *, 24> setC_{};
    QFrame *rectangle25_ = nullptr;
    UpDownArrows *upDownArrows25_ = nullptr;
    QListWidget *listbox1_ = nullptr;
    QPushButton *useOrder_ = nullptr;
    QLineEdit *cylinderSequence_ = nullptr;
    QLineEdit *cylinderLetters_ = nullptr;
    QPushButton *scramble_ = nullptr;
    QPushButton *sort_ = nullptr;
    QLineEdit *myNote_ = nullptr;
    QTextEdit *editField1_ = nullptr;
    QPushButton *pushButton1_ = nullptr;
    QLabel *match_ = nullptr;
    QPushButton *solve_ = nullptr;

    std::vector<std::pair<int, QWidget *>> tabStops_;
    Panel shown_;          // the panel as the widgets show it
    bool pushing_ = false; // widget notifications during a push are the engine's own
    bool closed_ = false;
};

} // namespace torvane
