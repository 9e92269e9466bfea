#include "engine/cypherengine.h"
#include "engine/wheels.h"
#include "engine/wheelset.h"
#include "tests/support/runningprogram.h"
#include "tests/support/sandbox.h"
#include "ui/app.h"
#include "ui/main/machine.h"
#include "ui/main/notevalidator.h"
#include "ui/main/updownarrows.h"
#include "ui/main/window1.h"
#include "ui/menus/menudispatch.h"

#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QtTest>

#include <random>

using namespace torvane;
using test::focusName;
using test::listRows;

namespace {

// Counts the paint events each watched widget receives.
class PaintCounter : public QObject {
  public:
    QHash<QObject *, int> paints;
    void watch(QWidget *widget) {
        widget->installEventFilter(this);
        paints[widget] = 0;
    }
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            ++paints[watched];
        return false;
    }
};

// The edits a user can try on a field, by key and through the Edit menu.
enum class Edit { Type, Backspace, Delete, PasteKey, CutKey, PasteMenu, CutMenu, ClearMenu };
// (No undo: these fields are only ever filled whole by the program, which
// leaves them no edit to undo, so an undo could not show a fault.)

// A set of `count` wheels for the window to take: the M-94 for its 25,
// otherwise alphabets shuffled by a seeded source.
WheelSet setOf(int count) {
    if (count == WheelSet::m94().count())
        return WheelSet::m94();
    std::mt19937_64 random(static_cast<std::uint64_t>(count));
    std::vector<std::string> letters;
    for (int n = 0; n < count; ++n) {
        std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        std::shuffle(alphabet.begin(), alphabet.end(), random);
        letters.push_back(alphabet);
    }
    const std::vector<std::string_view> alphabets(letters.begin(), letters.end());
    return WheelSet(alphabets);
}

// Every widget of the content area as a line: its name, class, place and
// what a screen reader hears, in creation order; not what the letters say,
// as they show the wheels of a random order.
QStringList controlsShown(QWidget *content) {
    QStringList shown;
    for (QWidget *widget : content->findChildren<QWidget *>()) {
        const QString name = widget->objectName();
        if (name.isEmpty() || !widget->isVisibleTo(content))
            continue;
        const QRect place(widget->mapTo(content, QPoint(0, 0)), widget->size());
        const bool letter = name.startsWith(u"StaticText") && widget->parentWidget() != content;
        shown << QStringLiteral("%1 %2 %3,%4 %5x%6 %7 | %8")
                     .arg(name, QString::fromLatin1(widget->metaObject()->className()))
                     .arg(place.x())
                     .arg(place.y())
                     .arg(place.width())
                     .arg(place.height())
                     .arg(letter ? QString() : widget->accessibleName(),
                          letter ? QString() : widget->accessibleDescription());
    }
    return shown;
}

} // namespace

Q_DECLARE_METATYPE(Edit)

class TestWindow1 : public QObject, private test::RunningProgram {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void controls_data();
    void controls();
    void creationOrder();
    void initialState();
    void typingSolveAndLock();
    void keypadEnterSolves();
    void windowAroundAnEngineOfItsOwn();
    void solveOnTheRowPastedBack();
    void stepKeysShowTheCylindersRows_data();
    void stepKeysShowTheCylindersRows();
    void readOnlyFieldsTakeNoEdit_data();
    void readOnlyFieldsTakeNoEdit();
    void dropIsFilteredLikeAPaste();
    void oldWindowGoingLeavesTheNewOneInCharge();
    void pasteKeepsOnlyLetters_data();
    void pasteKeepsOnlyLetters();
    void tabOrder();
    void arrowsStepWithoutTakingFocus();
    void rowMovedLikeADrag();
    void rowSelectedOrDisabled();
    void solveShowsEveryTurnCheaply();
    void rowStepPacing();
    void colouredFields();
    void setSizes_data();
    void everyWheelWorks_data() { setSizes_data(); }
    void everyWheelWorks();
    void layoutFitsTheWheels_data() { setSizes_data(); }
    void layoutFitsTheWheels();
    void anotherSetSizeRebuilds();
    void m94ShowsTheRecordedRow();
    void builtForASetAsRebuiltForIt();

  private:
    QRect placed(QWidget *widget) const {
        return {widget->mapTo(window->content(), QPoint(0, 0)), widget->size()};
    }
};

void TestWindow1::init() {
    QVERIFY(startProgram());
}

void TestWindow1::cleanup() {
    // The machine outlives the window: the next test starts on the standard set.
    machine().setWheelSet(WheelSet::standard());
    TORVANE_STOP_PROGRAM();
}

void TestWindow1::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("geometry");
    const int cellLeft[] = {22,  45,  69,  93,  117, 141, 165, 189, 212, 236, 260, 283,
                            307, 331, 354, 378, 401, 425, 449, 473, 496, 520, 544, 568};
    for (int n = 1; n <= 24; ++n) {
        const QRect cell(cellLeft[n - 1], 58, 25, 25);
        QTest::addRow("Rectangle%d", n) << QStringLiteral("Rectangle%1").arg(n) << "QFrame" << cell;
        QTest::addRow("StaticText%d", n) << QStringLiteral("StaticText%1").arg(n) << "QLabel" << cell;
        QTest::addRow("SetC%d", n) << QStringLiteral("SetC%1").arg(n) << "QLineEdit"
                                   << QRect(19 + 24 * (n - 1), 21, 22, 25);
    }
    const struct {
        const char *name, *kind;
        QRect geometry;
    } others[] = {
        {"Rectangle25", "QFrame", {605, 53, 29, 35}},
        {"UpDownArrows25", "torvane::UpDownArrows", {613, 59, 13, 23}},
        {"Listbox1", "QListWidget", {37, 136, 33, 386}},
        {"UseOrder", "QPushButton", {671, 58, 97, 20}},
        {"CylinderSequence", "QLineEdit", {110, 101, 516, 22}},
        {"StaticText25", "QLabel", {241, 124, 294, 20}},
        {"CylinderLetters", "QLineEdit", {241, 163, 294, 22}},
        {"StaticText26", "QLabel", {241, 187, 294, 20}},
        {"Scramble", "QPushButton", {16, 101, 80, 20}},
        {"Sort", "QPushButton", {671, 0, 97, 20}},
        {"StaticText27", "QLabel", {241, 243, 294, 20}},
        {"MyNote", "torvane::NoteField", {241, 219, 294, 22}},
        {"EditField1", "QTextEdit", {110, 291, 516, 244}},
        {"StaticText28", "QLabel", {110, 270, 516, 20}},
        {"PushButton1", "QPushButton", {695, 512, 10, 10}},
        {"Match", "QLabel", {141, 219, 56, 20}},
        {"Solve", "QPushButton", {117, 163, 97, 20}},
    };
    for (const auto &other : others)
        QTest::newRow(other.name) << QString::fromLatin1(other.name) << other.kind << other.geometry;
}

void TestWindow1::controls() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QRect, geometry);
    const auto found = window->findChildren<QWidget *>(name);
    QCOMPARE(found.size(), 1);
    QCOMPARE(QString::fromLatin1(found[0]->metaObject()->className()), kind);
    QCOMPARE(placed(found[0]), geometry);
}

void TestWindow1::creationOrder() {
    // Creation order is stacking order: arrows above their frame, each letter
    // above its cell, each cell above its left neighbour's border.
    QStringList expected{QStringLiteral("Rectangle25")};
    for (int n = 1; n <= 24; ++n)
        expected << QStringLiteral("Rectangle%1").arg(n) << QStringLiteral("StaticText%1").arg(n);
    expected << QStringLiteral("UpDownArrows25");
    for (int n = 1; n <= 24; ++n)
        expected << QStringLiteral("SetC%1").arg(n);
    expected << QStringLiteral(
                    "Listbox1,UseOrder,CylinderSequence,StaticText25,CylinderLetters,StaticText26,"
                    "Scramble,Sort,StaticText27,MyNote,EditField1,StaticText28,PushButton1,Match,Solve")
                    .split(u',');
    QStringList created;
    for (QObject *child : window->content()->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget)
            continue;
        created << widget->objectName();
        if (auto *cell = qobject_cast<QFrame *>(widget); cell && widget->objectName() != u"Rectangle25") {
            for (auto *letter : cell->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
                created << letter->objectName();
        }
    }
    QCOMPARE(created, expected);
}

void TestWindow1::initialState() {
    QCOMPARE(window->windowTitle(), QStringLiteral("Torvane"));
    QCOMPARE(window->content()->size(), QSize(646, 555));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    const struct {
        const char *name, *text;
        bool bold;
    } captions[] = {{"UseOrder", "Use Order", true},
                    {"Scramble", "Scramble", true},
                    {"Sort", "Sort", true},
                    {"Solve", "Solve", true},
                    {"PushButton1", "", false},
                    {"StaticText25", "Wheel Sequence", true},
                    {"StaticText26", "Wheels Display", true},
                    {"StaticText27", "Enter Message Here", true},
                    {"StaticText28", "Steps to use Torvane", true},
                    {"Match", "Match", true}};
    for (const auto &caption : captions) {
        QWidget *widget = control(caption.name);
        const QString text = qobject_cast<QLabel *>(widget) ? qobject_cast<QLabel *>(widget)->text()
                                                            : qobject_cast<QPushButton *>(widget)->text();
        QCOMPARE(text, QString::fromLatin1(caption.text));
        QCOMPARE(widget->font().bold(), caption.bold);
    }

    QVERIFY(!control("Listbox1")->isEnabled());
    QVERIFY(!control("Scramble")->isEnabled());
    QVERIFY(!control("Solve")->isEnabled());
    // Solve is the window's default button, drawn as such; no other button is.
    for (const char *name : {"UseOrder", "Scramble", "Sort", "PushButton1", "Solve"})
        QCOMPARE(control<QPushButton>(name)->isDefault(), qstrcmp(name, "Solve") == 0);
    QVERIFY(!control("Match")->isVisible());
    QCOMPARE(focusName(), QStringLiteral("MyNote"));
    QVERIFY(control<QLineEdit>("MyNote")->text().isEmpty());

    // A random order, applied: numbers, sequence and display row agree.
    const QStringList rows = listRows(control<QListWidget>("Listbox1"));
    QStringList sorted = rows;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
    QStringList numbers;
    QString letters;
    for (int n = 1; n <= 24; ++n) {
        numbers << QString::number(n);
        QCOMPARE(window->SetC(n)->text(), rows[n - 1]);
        QVERIFY(window->SetC(n)->isReadOnly());
        QCOMPARE(window->StaticText(n)->text().size(), 1);
        letters += window->StaticText(n)->text();
    }
    QCOMPARE(sorted, numbers);
    QCOMPARE(control<QLineEdit>("CylinderSequence")->text(), rows.join(u'-'));
    QCOMPARE(control<QLineEdit>("CylinderLetters")->text(), letters);
    auto *list = control<QListWidget>("Listbox1");
    QVERIFY(list->viewport()->rect().contains(list->visualItemRect(list->item(23))));
    // The rows fill the list to its border, no empty stretch under the last
    // one, all of one height to a pixel: with the style's frame, and with a
    // wider one as some styles draw (Adwaita's), which leaves an inside
    // height that 24 does not divide.
    for (const int frame : {0, 3}) {
        if (frame > 0) {
            list->setFrameStyle(QFrame::Box | QFrame::Plain);
            list->setLineWidth(frame);
            list->doItemsLayout();
        }
        const QString where = QStringLiteral("frame %1, row ").arg(frame);
        QVERIFY2(list->visualItemRect(list->item(23)).bottom() == list->viewport()->rect().bottom(),
                 qPrintable(where + QStringLiteral("24")));
        for (int row = 0; row < 24; ++row) {
            const int height = list->visualItemRect(list->item(row)).height();
            QVERIFY2(qAbs(height - list->viewport()->height() / 24) <= 1,
                     qPrintable(where + QString::number(row + 1)));
        }
    }
    QCOMPARE(list->item(0)->textAlignment(), int(Qt::AlignCenter));

    // The instructions, with their two bold headings and the insertion point
    // left at the second.
    auto *instructions = control<QTextEdit>("EditField1");
    const QString text = instructions->toPlainText();
    QCOMPARE(text.size(), 596);
    QVERIFY(text.startsWith(
        QStringLiteral("Sender:\n  Enter \"Clear Text\" message in Yellow field (24 chars maximum)\n")));
    QCOMPARE(text.mid(376, 9), QStringLiteral("Receiver:"));
    QVERIFY(text.endsWith(QStringLiteral("control to find \"Clear Text\" message row in Red field")));
    auto boldAt = [&](int position) {
        QTextCursor cursor(instructions->document());
        cursor.setPosition(position + 1);
        return cursor.charFormat().fontWeight() == QFont::Bold;
    };
    QVERIFY(boldAt(0) && boldAt(6) && !boldAt(7) && boldAt(376) && boldAt(384) && !boldAt(385));
    QCOMPARE(instructions->textCursor().position(), 376);
    QVERIFY(!instructions->textCursor().hasSelection());

    control<QPushButton>("PushButton1")->click();
    QCOMPARE(recorder->messages, QStringList{QStringLiteral("Start: 376 Length: 0")});
}

void TestWindow1::typingSolveAndLock() {
    auto *note = control<QLineEdit>("MyNote");
    auto *solve = control<QPushButton>("Solve");
    auto *scramble = control<QPushButton>("Scramble");
    auto *list = control<QListWidget>("Listbox1");
    auto *letters = control<QLineEdit>("CylinderLetters");

    // Return does nothing while Solve is disabled.
    const QString rowBefore = letters->text();
    QTest::keyClick(note, Qt::Key_Return);
    QCOMPARE(letters->text(), rowBefore);

    QTest::keyClicks(note, QStringLiteral("he llo1,!"));
    QCOMPARE(note->text(), QStringLiteral("hello"));
    QVERIFY(solve->isEnabled() && scramble->isEnabled() && list->isEnabled());

    QTest::keyClick(note, Qt::Key_Return);
    QCOMPARE(note->text().size(), 24);
    QVERIFY(note->text().startsWith(QStringLiteral("HELLO")));
    QCOMPARE(letters->text(), note->text());
    QVERIFY(control("Match")->isVisible());
    QVERIFY(!solve->isEnabled() && !scramble->isEnabled() && !list->isEnabled());

    // The field is full: a typed letter is refused and nothing unlocks.
    const QString solved = note->text();
    QTest::keyClick(note, Qt::Key_Q);
    QCOMPARE(note->text(), solved);
    QVERIFY(!solve->isEnabled());
    QTest::keyClick(note, Qt::Key_Return);
    QCOMPARE(letters->text(), solved);

    // Any edit that leaves text unlocks; clearing the field locks again.
    QTest::keyClick(note, Qt::Key_Backspace);
    QCOMPARE(note->text(), solved.left(23));
    QVERIFY(solve->isEnabled() && scramble->isEnabled() && list->isEnabled());
    QTest::keyClick(note, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(note, Qt::Key_Delete);
    QVERIFY(note->text().isEmpty());
    QVERIFY(!solve->isEnabled() && !scramble->isEnabled() && !list->isEnabled());

    // Scramble through a real click applies a new order.
    QTest::keyClicks(note, QStringLiteral("abc"));
    const QString sequence = control<QLineEdit>("CylinderSequence")->text();
    for (int attempt = 0; attempt < 5 && control<QLineEdit>("CylinderSequence")->text() == sequence;
         ++attempt)
        QTest::mouseClick(scramble, Qt::LeftButton);
    QVERIFY(control<QLineEdit>("CylinderSequence")->text() != sequence);
    QCOMPARE(control<QLineEdit>("CylinderSequence")->text(), listRows(list).join(u'-'));
}

void TestWindow1::keypadEnterSolves() {
    auto *note = control<QLineEdit>("MyNote");
    QTest::keyClicks(note, QStringLiteral("abc"));
    QTest::keyClick(note, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(note->text().size(), 24);
    QVERIFY(note->text().startsWith(QStringLiteral("ABC")));
    QCOMPARE(control<QLineEdit>("CylinderLetters")->text(), note->text());
    QVERIFY(control("Match")->isVisible());
}

void TestWindow1::windowAroundAnEngineOfItsOwn() {
    // A second window built around an engine of its own shows and drives
    // that engine alone; the program's window and engine are left as they were.
    const std::string programsRow = machine().panel().CylinderLetters;
    const QString programsSequence = control<QLineEdit>("CylinderSequence")->text();
    CypherEngine engine(CypherEngine::Seeds{7, 8});
    {
        Window1 own(engine);
        own.Event_Open();
        own.show();
        QVERIFY(QTest::qWaitForWindowExposed(&own));
        QCOMPARE(engine.view(), static_cast<EngineView *>(&own));
        QCOMPARE(own.CylinderSequence()->text(), QString::fromStdString(engine.panel().CylinderSequence));
        QTest::keyClicks(own.MyNote(), QStringLiteral("abc"));
        QTest::keyClick(own.MyNote(), Qt::Key_Return);
        QVERIFY(own.CylinderLetters()->text().startsWith(QStringLiteral("ABC")));
        QCOMPARE(own.CylinderLetters()->text(), QString::fromStdString(engine.panel().CylinderLetters));
        QVERIFY(own.Match()->isVisible());
        QCOMPARE(machine().panel().CylinderLetters, programsRow);
        QCOMPARE(control<QLineEdit>("CylinderSequence")->text(), programsSequence);
        QVERIFY(machine().view() != static_cast<EngineView *>(&own));
    }
    QCOMPARE(engine.view(), nullptr);
}

void TestWindow1::solveOnTheRowPastedBack() {
    // The receiver's check: the red row copied into the yellow field is
    // already the message, so Solve turns nothing and must still show Match.
    auto *letters = control<QLineEdit>("CylinderLetters");
    auto *note = control<QLineEdit>("MyNote");
    const QString row = letters->text();
    letters->setFocus();
    QTest::keyClick(letters, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(letters, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), row);
    note->setFocus();
    QTest::keyClick(note, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(note->text(), row);
    QVERIFY(!control("Match")->isVisible());
    QTest::keyClick(note, Qt::Key_Return);
    QCOMPARE(letters->text(), row);
    QCOMPARE(note->text(), row);
    QVERIFY(control("Match")->isVisible());
    QVERIFY(!control("Solve")->isEnabled());
}

void TestWindow1::stepKeysShowTheCylindersRows_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("rows"); // how many rows to step up, then back down
    QTest::newRow("short message, next row") << "meetatnoon" << 1;
    QTest::newRow("short message, 7 rows") << "meetatnoon" << 7;
    QTest::newRow("full message, 3 rows") << "meetmeatthebridgeatnoonx" << 3;
    QTest::newRow("full message, 25 rows") << "meetmeatthebridgeatnoonx" << 25;
}

void TestWindow1::stepKeysShowTheCylindersRows() {
    QFETCH(QString, typed);
    QFETCH(int, rows);
    auto *note = control<QLineEdit>("MyNote");
    auto *letters = control<QLineEdit>("CylinderLetters");
    QTest::keyClicks(note, typed);
    QTest::keyClick(note, Qt::Key_Return);
    // Solve sets the message in capitals, a short one with its fill.
    const QString message = typed.toUpper() + note->text().mid(typed.size());
    QCOMPARE(note->text(), message);
    QCOMPARE(letters->text(), message);

    // Row k of the cylinder, read off the wheel alphabets: each wheel on the
    // spindle, in the list's order, shows the letter k places on from its
    // message letter.
    const QStringList order = listRows(control<QListWidget>("Listbox1"));
    QString expected;
    for (int n = 1; n <= 24; ++n) {
        const std::string_view wheel = wheelAlphabets()[static_cast<std::size_t>(order[n - 1].toInt() - 1)];
        const std::size_t at = wheel.find(message[n - 1].toLatin1());
        QVERIFY(at != std::string_view::npos);
        expected += QLatin1Char(wheel[(at + static_cast<std::size_t>(rows)) % 26]);
    }
    for (int press = 0; press < rows; ++press)
        QTest::keyClick(note, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(letters->text(), expected);
    QVERIFY(!control("Match")->isVisible());
    for (int press = 0; press < rows; ++press)
        QTest::keyClick(note, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(letters->text(), message);
    QCOMPARE(note->text(), message);
    QVERIFY(control("Match")->isVisible());
}

void TestWindow1::readOnlyFieldsTakeNoEdit_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<Edit>("edit");
    const struct {
        const char *name;
        Edit edit;
    } edits[] = {
        {"typing", Edit::Type},      {"Backspace", Edit::Backspace},   {"Delete", Edit::Delete},
        {"Ctrl+V", Edit::PasteKey},  {"Ctrl+X", Edit::CutKey},         {"Edit Paste", Edit::PasteMenu},
        {"Edit Cut", Edit::CutMenu}, {"Edit Delete", Edit::ClearMenu},
    };
    for (const char *field : {"CylinderSequence", "CylinderLetters", "SetC7"}) {
        for (const auto &edit : edits)
            QTest::addRow("%s, %s", field, edit.name) << QString::fromLatin1(field) << edit.edit;
    }
}

void TestWindow1::readOnlyFieldsTakeNoEdit() {
    QFETCH(QString, field);
    QFETCH(Edit, edit);
    auto *edited = control<QLineEdit>(field);
    const QString before = edited->text();
    const Panel panel = machine().panel();
    QApplication::clipboard()->setText(QStringLiteral("7-1-2 QZX"));
    edited->setFocus();
    QCOMPARE(focusName(), field);
    // Everything selected, so that deleting and cutting have something to take.
    QTest::keyClick(edited, Qt::Key_A, Qt::ControlModifier);
    switch (edit) {
    case Edit::Type:
        QTest::keyClicks(edited, QStringLiteral("9-q"));
        break;
    case Edit::Backspace:
        QTest::keyClick(edited, Qt::Key_Backspace);
        break;
    case Edit::Delete:
        QTest::keyClick(edited, Qt::Key_Delete);
        break;
    case Edit::PasteKey:
        QTest::keyClick(edited, Qt::Key_V, Qt::ControlModifier);
        break;
    case Edit::CutKey:
        QTest::keyClick(edited, Qt::Key_X, Qt::ControlModifier);
        break;
    case Edit::PasteMenu:
        QVERIFY(MenuDispatch::dispatch(QStringLiteral("EditPaste"), window));
        break;
    case Edit::CutMenu:
        QVERIFY(MenuDispatch::dispatch(QStringLiteral("EditCut"), window));
        break;
    case Edit::ClearMenu:
        QVERIFY(MenuDispatch::dispatch(QStringLiteral("EditClear"), window));
        break;
    }
    QCoreApplication::processEvents();
    QCOMPARE(edited->text(), before);
    QCOMPARE(machine().panel().CylinderSequence, panel.CylinderSequence);
    QCOMPARE(machine().panel().CylinderLetters, panel.CylinderLetters);
    QCOMPARE(machine().panel().SetC(7), panel.SetC(7));
    QCOMPARE(control<QLineEdit>("MyNote")->text(), QString());
}

void TestWindow1::dropIsFilteredLikeAPaste() {
    auto *note = control<QLineEdit>("MyNote");
    QTest::keyClicks(note, QStringLiteral("Key"));
    // Dropped right of the text, so at its end. The application passes a drop
    // on only while a real drag is under way, so the field is handed it directly.
    const auto drop = [note](const QString &text) {
        QMimeData data;
        data.setText(text);
        QDropEvent event(QPointF(note->width() - 3, note->height() / 2.0), Qt::CopyAction, &data,
                         Qt::LeftButton, Qt::NoModifier);
        static_cast<QObject *>(note)->event(&event);
        QVERIFY(event.isAccepted());
    };
    drop(QStringLiteral("  12 ab\r\ncd\u00E9 "));
    QCOMPARE(note->text(), QStringLiteral("Keyabcd"));
    QCOMPARE(QString::fromStdString(machine().panel().MyNote), note->text());
    QVERIFY(control("Solve")->isEnabled());
    // One step that Undo takes back.
    QTest::keyClick(note, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(note->text(), QStringLiteral("Key"));
    // A long drop is cut at its end.
    drop(QStringLiteral("abcdefghij klmnopqrst uvwxyz"));
    QCOMPARE(note->text(), QStringLiteral("Keyabcdefghijklmnopqrstu"));
    QCOMPARE(QString::fromStdString(machine().panel().MyNote), note->text());
}

void TestWindow1::oldWindowGoingLeavesTheNewOneInCharge() {
    // A main window closed earlier may be deleted only after its successor
    // was built; the successor must stay the window the machine reports to.
    QPointer<Window1> first = window;
    first->close();
    window = Window1::instance();
    QVERIFY(window && window != first);
    QVERIFY(first);
    delete first.data();
    QVERIFY(QTest::qWaitForWindowActive(window));

    auto *note = window->MyNote();
    auto *letters = window->CylinderLetters();
    QTest::keyClicks(note, QStringLiteral("wheel"));
    // A chosen row hands the focus back to the message field, as the machine asks.
    auto *list = window->Listbox1();
    window->EditField1()->setFocus();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(3)).center());
    QCOMPARE(list->currentRow(), 3);
    QCOMPARE(focusName(), QStringLiteral("MyNote"));

    QTest::keyClick(note, Qt::Key_Return);
    const QString message = note->text();
    QCOMPARE(letters->text(), message);
    QVERIFY(window->Match()->isVisible());
    recorder->waits.clear();
    QTest::keyClick(note, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(recorder->waits.size(), 24); // the step was paced through the new window
    QVERIFY(letters->text() != message);
    QVERIFY(!window->Match()->isVisible());
}

void TestWindow1::pasteKeepsOnlyLetters_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("text");
    QTest::newRow("cipher text from a mail") << "  QWERTY uiop\r\n"
                                             << "QWERTYuiop";
    QTest::newRow("numbers and accents") << QStringLiteral("12 caf\u00E9 34 \u0416ok") << "cafok";
    QTest::newRow("too long") << "ABCDEFGHIJ KLMNOPQRST UVWXYZ\n"
                              << "ABCDEFGHIJKLMNOPQRSTUVWX";
}

void TestWindow1::pasteKeepsOnlyLetters() {
    QFETCH(QString, clipboard);
    QFETCH(QString, text);
    auto *note = control<QLineEdit>("MyNote");
    QApplication::clipboard()->setText(clipboard);
    QTest::keyClick(note, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(note->text(), text);
    QVERIFY(control("Solve")->isEnabled());
    // The filtered paste is one step that Undo takes back.
    QTest::keyClick(note, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(note->text(), QString());
    QVERIFY(!control("Solve")->isEnabled());
}

void TestWindow1::tabOrder() {
    QStringList expected;
    for (int n = 1; n <= 24; ++n)
        expected << QStringLiteral("SetC%1").arg(n);
    // The list, Scramble and Solve are disabled at start and skipped.
    expected << QStringLiteral("CylinderSequence") << QStringLiteral("CylinderLetters")
             << QStringLiteral("MyNote") << QStringLiteral("EditField1") << QStringLiteral("SetC1");
    window->SetC(1)->setFocus();
    QStringList visited{focusName()};
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << focusName();
    }
    QCOMPARE(visited, expected);

    // Once unlocked, the list and the two buttons join in tab-index order.
    QTest::keyClicks(control("MyNote"), QStringLiteral("a"));
    window->SetC(24)->setFocus();
    visited = QStringList{focusName()};
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << focusName();
    }
    QCOMPARE(visited, QStringLiteral(
                          "SetC24,Listbox1,CylinderSequence,CylinderLetters,Scramble,MyNote,EditField1,Solve")
                          .split(u','));
}

void TestWindow1::arrowsStepWithoutTakingFocus() {
    auto *arrows = control<UpDownArrows>("UpDownArrows25");
    auto *note = control<QLineEdit>("MyNote");
    auto *letters = control<QLineEdit>("CylinderLetters");
    QCOMPARE(arrows->focusPolicy(), Qt::NoFocus);
    QTest::keyClicks(note, QStringLiteral("wheel"));
    QTest::keyClick(note, Qt::Key_Return);
    const QString message = note->text();
    QVERIFY(control("Match")->isVisible());

    const QPoint up(arrows->width() / 2, 4);
    const QPoint down(arrows->width() / 2, arrows->height() - 4);
    QTest::mouseClick(arrows, Qt::LeftButton, {}, up);
    QCOMPARE(recorder->waits.size(), 24);
    QCOMPARE(focusName(), QStringLiteral("MyNote"));
    QVERIFY(letters->text() != message);
    QVERIFY(!control("Match")->isVisible());
    QTest::mouseClick(arrows, Qt::LeftButton, {}, down);
    QCOMPARE(letters->text(), message);
    QVERIFY(control("Match")->isVisible());

    // 26 steps one way come back to the message row, and only the 26th does.
    for (int step = 1; step <= 26; ++step) {
        QTest::mouseClick(arrows, Qt::LeftButton, {}, down);
        QCOMPARE(control("Match")->isVisible(), step == 26);
    }
    QCOMPARE(note->text(), message);
    QVERIFY(!control("Solve")->isEnabled());
}

void TestWindow1::rowMovedLikeADrag() {
    auto *list = control<QListWidget>("Listbox1");
    QTest::keyClicks(control("MyNote"), QStringLiteral("a"));
    control("EditField1")->setFocus();
    const QStringList before = listRows(list);

    // What a mouse drag of the top row to the bottom does to the model.
    QVERIFY(list->model()->moveRow(QModelIndex(), 0, QModelIndex(), 24));
    const QStringList after = before.mid(1) + before.mid(0, 1);
    QCOMPARE(listRows(list), after);
    for (int n = 1; n <= 24; ++n)
        QCOMPARE(window->SetC(n)->text(), after[n - 1]);
    QCOMPARE(control<QLineEdit>("CylinderSequence")->text(), after.join(u'-'));
    QCOMPARE(machine().panel().Listbox1Rows.front(), after.front().toStdString());
    // The wheels carry their own letters in their new places.
    for (int n = 1; n <= 24; ++n) {
        const std::string wheel(wheelAlphabets()[static_cast<std::size_t>(after[n - 1].toInt() - 1)]);
        QVERIFY(wheel.find(window->StaticText(n)->text().toStdString()) != std::string::npos);
        QCOMPARE(machine().module().P(n)[0], std::string(1, wheel[0]));
    }
    QCOMPARE(focusName(), QStringLiteral("MyNote"));
}

void TestWindow1::rowSelectedOrDisabled() {
    auto *list = control<QListWidget>("Listbox1");
    const QStringList rows = listRows(list);
    const QPoint third = list->visualItemRect(list->item(2)).center();

    // Disabled: a click neither selects nor changes anything.
    const QString letters = control<QLineEdit>("CylinderLetters")->text();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third);
    QVERIFY(list->selectedItems().isEmpty());
    QCOMPARE(control<QLineEdit>("CylinderLetters")->text(), letters);

    // Enabled: a selection applies the same order again and hands the focus back.
    QTest::keyClicks(control("MyNote"), QStringLiteral("a"));
    int drawn = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        list->clearSelection();
        control("EditField1")->setFocus();
        const QString shown = control<QLineEdit>("CylinderLetters")->text();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third);
        QCOMPARE(list->selectedItems().size(), 1);
        QCOMPARE(focusName(), QStringLiteral("MyNote"));
        drawn += control<QLineEdit>("CylinderLetters")->text() != shown;
    }
    QCOMPARE(listRows(list), rows);
    QVERIFY2(drawn > 0, "a selection draws new rotations");
}

void TestWindow1::solveShowsEveryTurnCheaply() {
    // Every wheel one letter past its target: 25 turns each, 600 in all.
    QString message;
    for (int n = 1; n <= 24; ++n) {
        const int pointer = machine().module().PPointer(n);
        message +=
            QString::fromStdString(machine().module().P(n)[static_cast<std::size_t>((pointer + 25) % 26)]);
    }
    control<QLineEdit>("MyNote")->setText(message);
    QCoreApplication::processEvents();

    PaintCounter counter;
    for (int n = 1; n <= 24; ++n)
        counter.watch(window->StaticText(n));
    // Controls a Solve leaves alone, which a repaint of the window repaints.
    const QList<QWidget *> untouched{control("StaticText25"), control("StaticText28"), window->SetC(1)};
    for (QWidget *widget : untouched)
        counter.watch(widget);

    QTest::mouseClick(control("Solve"), Qt::LeftButton);
    QCOMPARE(control<QLineEdit>("CylinderLetters")->text(), message);
    // Each turn reached the screen while Solve ran ...
    for (int n = 1; n <= 24; ++n)
        QVERIFY2(counter.paints[window->StaticText(n)] >= 25, qPrintable(QString::number(n)));
    // ... without repainting the rest of the window each time.
    for (QWidget *widget : untouched)
        QVERIFY2(counter.paints[widget] <= 2, qPrintable(widget->objectName()));
}

void TestWindow1::rowStepPacing() {
    recorder->realWaits = true;
    PaintCounter counter;
    for (int n = 1; n <= 24; ++n)
        counter.watch(window->StaticText(n));
    auto *arrows = control<UpDownArrows>("UpDownArrows25");
    QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(arrows->width() / 2, 4));
    QCOMPARE(recorder->waits, QList<double>(24, 0.01));
    // Each wheel's change was on the screen before its wait.
    for (int n = 1; n <= 24; ++n)
        QVERIFY(counter.paints[window->StaticText(n)] >= 1);
}

void TestWindow1::colouredFields() {
    const QImage image = window->content()->grab().toImage();
    const struct {
        const char *what;
        QPoint at;
        QColor colour;
    } samples[] = {
        {"yellow message field", {241 + 10, 219 + 11}, QColor(0xFE, 0xFF, 0x79)},
        {"green wheel sequence", {110 + 6, 101 + 11}, QColor(0xA5, 0xFF, 0xA8)},
        {"red wheels display", {241 + 6, 163 + 11}, QColor(0xFF, 0x9C, 0x84)},
        {"blue frame behind the arrows", {605 + 3, 53 + 17}, QColor(0x87, 0xF8, 0xFF)},
        {"white letter cell", {22 + 3, 58 + 3}, QColor(0xFF, 0xFF, 0xFF)},
        {"black cell border", {22, 58 + 12}, QColor(0, 0, 0)},
        {"white instructions", {626 - 6, 535 - 6}, QColor(0xFF, 0xFF, 0xFF)},
    };
    for (const auto &sample : samples)
        QVERIFY2(QColor(image.pixel(sample.at)) == sample.colour, sample.what);
}

void TestWindow1::setSizes_data() {
    QTest::addColumn<int>("wheels");
    QTest::newRow("5 wheels") << 5;
    QTest::newRow("M-94, 25 wheels") << 25;
    QTest::newRow("36 wheels") << 36;
}

void TestWindow1::everyWheelWorks() {
    QFETCH(int, wheels);
    const WheelSet set = setOf(wheels);
    QVERIFY(App::changeWheelSet(set, QStringLiteral("own")));
    QCOMPARE(window->count(), wheels);
    auto *note = window->MyNote();
    auto *letters = window->CylinderLetters();
    auto *list = window->Listbox1();
    auto *sequence = window->CylinderSequence();
    note->setFocus();

    // The field takes a letter for each wheel and refuses the next.
    QTest::keyClicks(note, QStringLiteral("meetmeattheoldmillatnoonxxxxxxxxxxxxxxxxxxxx"));
    QCOMPARE(note->text().size(), wheels);
    QTest::keyClick(note, Qt::Key_Backspace);
    QTest::keyClick(note, Qt::Key_Q);
    QVERIFY(note->text().endsWith(u'q'));

    // Solve: every wheel turned to its letter, and Match.
    QTest::keyClick(note, Qt::Key_Return);
    const QString message = note->text();
    QCOMPARE(message.size(), wheels);
    QCOMPARE(letters->text(), message);
    QVERIFY(window->Match()->isVisible());
    QStringList order = listRows(list);
    QCOMPARE(order.size(), wheels);
    QCOMPARE(sequence->text(), order.join(u'-'));

    // Stepped up: each wheel shows the letter 3 on from its message letter;
    // every wheel turned once per press; back down, the message and Match.
    const int rows = 3;
    QString expected;
    for (int n = 1; n <= wheels; ++n) {
        QCOMPARE(window->SetC(n)->text(), order[n - 1]);
        const std::string_view wheel = set.wheel(order[n - 1].toInt());
        const std::size_t at = wheel.find(message[n - 1].toLatin1());
        QVERIFY(at != std::string_view::npos);
        expected += QLatin1Char(wheel[(at + rows) % 26]);
    }
    recorder->waits.clear();
    for (int press = 0; press < rows; ++press)
        QTest::keyClick(note, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(recorder->waits.size(), rows * wheels);
    QCOMPARE(letters->text(), expected);
    for (int n = 1; n <= wheels; ++n)
        QCOMPARE(window->StaticText(n)->text(), expected.mid(n - 1, 1));
    QVERIFY(!window->Match()->isVisible());
    auto *arrows = window->UpDownArrows25();
    for (int press = 0; press < rows; ++press)
        QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(arrows->width() / 2, arrows->height() - 4));
    QCOMPARE(letters->text(), message);
    QVERIFY(window->Match()->isVisible());

    // An edit unlocks the list: the last wheel moved up a place by keys, the
    // first dragged to the bottom; the columns and the sequence follow.
    QTest::keyClick(note, Qt::Key_Backspace);
    QVERIFY(list->isEnabled());
    for (int press = 0; press < wheels; ++press)
        QTest::keyClick(note, Qt::Key_PageDown, Qt::AltModifier);
    QCOMPARE(list->currentRow(), wheels - 1);
    QTest::keyClick(note, Qt::Key_Up, Qt::AltModifier);
    order.swapItemsAt(wheels - 2, wheels - 1);
    QCOMPARE(listRows(list), order);
    QVERIFY(list->model()->moveRow(QModelIndex(), 0, QModelIndex(), wheels));
    order = order.mid(1) + order.mid(0, 1);
    QCOMPARE(listRows(list), order);
    QCOMPARE(sequence->text(), order.join(u'-'));
    for (int n = 1; n <= wheels; ++n) {
        QCOMPARE(window->SetC(n)->text(), order[n - 1]);
        QCOMPARE(QString::fromStdString(machine().module().P(n)[0]),
                 QString(QLatin1Char(set.wheel(order[n - 1].toInt())[0])));
        QCOMPARE(letters->text().mid(n - 1, 1), window->StaticText(n)->text());
    }
    QCOMPARE(focusName(), QStringLiteral("MyNote"));

    // Scramble: a new order of the same wheels.
    for (int attempt = 0; attempt < 5 && sequence->text() == order.join(u'-'); ++attempt)
        QTest::mouseClick(window->Scramble(), Qt::LeftButton);
    QVERIFY(sequence->text() != order.join(u'-'));
    QStringList scrambled = listRows(list);
    QCOMPARE(sequence->text(), scrambled.join(u'-'));
    std::sort(scrambled.begin(), scrambled.end());
    std::sort(order.begin(), order.end());
    QCOMPARE(scrambled, order);

    // A screen reader hears each cell by its place and wheel.
    for (int n = 1; n <= wheels; ++n) {
        QCOMPARE(window->StaticText(n)->accessibleName(),
                 QStringLiteral("Position %1, wheel %2").arg(n).arg(window->SetC(n)->text()));
        QCOMPARE(window->StaticText(n)->accessibleDescription(),
                 QStringLiteral("Letter ") + window->StaticText(n)->text());
    }
}

void TestWindow1::layoutFitsTheWheels() {
    QFETCH(int, wheels);
    QVERIFY(App::changeWheelSet(setOf(wheels), QStringLiteral("own")));
    QCoreApplication::processEvents();
    QWidget *content = window->content();
    const QRect inside = content->rect();
    QCOMPARE(window->size(), window->minimumSize());
    QCOMPARE(window->size(), window->maximumSize());

    // The cells in a row, each overlapping its left neighbour's border by a
    // pixel or two, under its number field; the arrows right of both.
    for (int n = 1; n <= wheels; ++n) {
        const QRect cell = placed(window->Rectangle(n));
        const QRect number = placed(window->SetC(n));
        QCOMPARE(cell.size(), QSize(25, 25));
        QVERIFY2(cell.left() < number.center().x() && number.center().x() < cell.right(),
                 qPrintable(QString::number(n)));
        QVERIFY(number.bottom() < cell.top());
        if (n > 1) {
            const int overlap = placed(window->Rectangle(n - 1)).right() - cell.left() + 1;
            QVERIFY2(overlap >= 1 && overlap <= 2, qPrintable(QString::number(n)));
        }
    }
    const QRect frame = placed(window->Rectangle(wheels + 1));
    QCOMPARE(window->Rectangle(wheels + 1), window->Rectangle25());
    QVERIFY(frame.left() > placed(window->Rectangle(wheels)).right());
    QVERIFY(frame.left() > placed(window->SetC(wheels)).right());
    QVERIFY(frame.contains(placed(window->UpDownArrows25())));

    // Every control on show lies inside the content area; the ones pushed
    // by code only stay outside it.
    for (QWidget *widget : content->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        const bool unseen = widget->focusPolicy() == Qt::NoFocus && qobject_cast<QPushButton *>(widget);
        QVERIFY2(inside.contains(placed(widget)) != unseen, qPrintable(widget->objectName()));
    }

    // The longest row and sequence read whole in their fields.
    const auto fits = [](QLineEdit *field, const QString &text) {
        return field->fontMetrics().horizontalAdvance(text) <= field->width() - 12;
    };
    QStringList numbers;
    for (int n = 1; n <= wheels; ++n)
        numbers << QString::number(n);
    QVERIFY(fits(window->CylinderSequence(), numbers.join(u'-')));
    QVERIFY(fits(window->CylinderLetters(), QString(wheels, u'W')));
    QVERIFY(fits(window->MyNote(), QString(wheels, u'W')));

    // The list shows all its rows, no scroll bar, none shorter than its digits.
    auto *list = window->Listbox1();
    QCOMPARE(list->count(), wheels);
    QCOMPARE(list->visualItemRect(list->item(wheels - 1)).bottom(), list->viewport()->rect().bottom());
    for (int row = 0; row < wheels; ++row) {
        const QRect rect = list->visualItemRect(list->item(row));
        QVERIFY2(rect.height() >= list->fontMetrics().tightBoundingRect(QStringLiteral("36")).height() + 2,
                 qPrintable(QString::number(row)));
        QVERIFY(qAbs(rect.height() - list->viewport()->height() / wheels) <= 1);
    }

    // The largest set fits a screen 1366 by 768, with room for a title bar.
    const QSize whole = window->frameGeometry().size();
    QVERIFY2(whole.width() <= 1366 && whole.height() <= 768 - 60,
             qPrintable(QStringLiteral("%1x%2").arg(whole.width()).arg(whole.height())));
}

void TestWindow1::anotherSetSizeRebuilds() {
    const QStringList standard = controlsShown(window->content());
    const QSize standardSize = window->size();
    auto *instructions = window->EditField1();
    const QString standardInstructions = instructions->toPlainText();
    QTextCursor place = instructions->textCursor();
    place.setPosition(200);
    instructions->setTextCursor(place);
    window->move(700, 40);
    QTest::keyClicks(window->MyNote(), QStringLiteral("attackatdawnontheeastridgewithtanks"));
    QCOMPARE(window->MyNote()->text(), QStringLiteral("attackatdawnontheeastrid"));

    // 36 wheels: every family runs to 36 and the captions follow; the whole
    // message stays and the field takes more.
    QVERIFY(App::changeWheelSet(setOf(36), QStringLiteral("own")));
    QCOMPARE(window->count(), 36);
    const auto one = [this](const QString &name) { return window->findChildren<QWidget *>(name).size(); };
    for (int n = 1; n <= 36; ++n) {
        for (const QString &family :
             {QStringLiteral("Rectangle%1"), QStringLiteral("StaticText%1"), QStringLiteral("SetC%1")})
            QVERIFY2(one(family.arg(n)) == 1, qPrintable(family.arg(n)));
    }
    QCOMPARE(one(QStringLiteral("SetC37")), 0);
    QCOMPARE(window->Rectangle(37)->objectName(), QStringLiteral("Rectangle37"));
    QCOMPARE(window->Rectangle(37)->accessibleName(), QStringLiteral("Arrows frame (blue)"));
    const QStringList captions{QStringLiteral("Wheel Sequence"), QStringLiteral("Wheels Display"),
                               QStringLiteral("Enter Message Here"), QStringLiteral("Steps to use Torvane")};
    for (int k = 0; k < 4; ++k) {
        QCOMPARE(window->StaticText(37 + k)->objectName(), QStringLiteral("StaticText%1").arg(37 + k));
        QCOMPARE(window->StaticText(37 + k)->text(), captions[k]);
        QCOMPARE(one(QStringLiteral("StaticText%1").arg(37 + k)), 1);
    }
    QCOMPARE(one(QStringLiteral("StaticText41")), 0);
    QCOMPARE(window->Listbox1()->count(), 36);
    QCOMPARE(window->MyNote()->text(), QStringLiteral("attackatdawnontheeastrid"));
    QTest::keyClicks(window->MyNote(), QStringLiteral("getherewithtanks"));
    QCOMPARE(window->MyNote()->text(), QStringLiteral("attackatdawnontheeastridgetherewitht"));
    QCOMPARE(window->MyNote()->accessibleDescription(),
             QStringLiteral("The message to set on the wheels: up to 36 letters A to Z; Return solves"));
    QCOMPARE(window->Sort()->accessibleDescription(), QStringLiteral("Puts the wheels in the order 1 to 36"));
    // The instructions name 36 where they named 24, and nothing else changed
    // in them, not even where the user was.
    QCOMPARE(instructions->toPlainText(),
             QString(standardInstructions)
                 .replace(QStringLiteral("(24 chars maximum)"), QStringLiteral("(36 chars maximum)")));
    QCOMPARE(instructions->textCursor().position(), 200);
    QVERIFY(!instructions->document()->isUndoAvailable());
    const auto tip = [this](const char *item) {
        return window->menuBar()->findChild<QAction *>(QString::fromLatin1(item))->statusTip();
    };
    QCOMPARE(tip("ToolsPrintKeySheet"),
             QStringLiteral("Prints the key sheet: the 36 wheel alphabets on one page"));
    QCOMPARE(tip("ToolsLongMessage"),
             QStringLiteral("Encipher or decipher a message of any length in blocks of 36 letters"));
    // The window grew past the screen's right edge and came back onto it.
    const QRect screen = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    QVERIFY(frame.left() >= screen.left() && frame.top() >= screen.top());
    QVERIFY(frame.right() <= screen.right() || frame.left() == screen.left());
    QVERIFY(frame.left() < 700);

    // The tab order runs over the new number fields, then on to the list.
    window->SetC(36)->setFocus();
    QTest::keyClick(window->SetC(36), Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("Listbox1"));
    window->SetC(1)->setFocus();
    for (int n = 2; n <= 36; ++n) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("SetC%1").arg(n));
    }

    // 5 wheels: the message keeps its first five letters, nothing of the 36
    // is left, and the field and list hold five.
    QVERIFY(App::changeWheelSet(setOf(5), QStringLiteral("five")));
    QCOMPARE(window->count(), 5);
    QCOMPARE(window->MyNote()->text(), QStringLiteral("attac"));
    QCOMPARE(machine().panel().MyNote, std::string("attac"));
    QVERIFY(window->Solve()->isEnabled());
    QTest::keyClick(window->MyNote(), Qt::Key_K);
    QCOMPARE(window->MyNote()->text(), QStringLiteral("attac"));
    QCOMPARE(one(QStringLiteral("SetC6")), 0);
    QCOMPARE(one(QStringLiteral("Rectangle7")), 0);
    QCOMPARE(one(QStringLiteral("StaticText10")), 0);
    QCOMPARE(window->StaticText(6)->text(), captions[0]);
    QCOMPARE(window->Listbox1()->count(), 5);
    QCOMPARE(window->CylinderLetters()->text().size(), 5);
    QCOMPARE(window->CylinderSequence()->text().count(u'-'), 4);
    QTest::keyClick(window->MyNote(), Qt::Key_Return);
    QCOMPARE(window->CylinderLetters()->text(), QStringLiteral("ATTAC"));
    QVERIFY(window->Match()->isVisible());

    // Back to the standard set: every control where, and as, it was.
    QVERIFY(App::changeWheelSet(WheelSet::standard(), QStringLiteral("standard")));
    QCoreApplication::processEvents();
    QCOMPARE(window->size(), standardSize);
    QCOMPARE(controlsShown(window->content()), standard);
    QCOMPARE(instructions->toPlainText(), standardInstructions);
    QCOMPARE(tip("ToolsPrintKeySheet"),
             QStringLiteral("Prints the key sheet: the 24 wheel alphabets on one page"));
    QCOMPARE(tip("ToolsLongMessage"),
             QStringLiteral("Encipher or decipher a message of any length in blocks of 24 letters"));
}

void TestWindow1::m94ShowsTheRecordedRow() {
    // The M-94 in the order 1 to 25, a message set and stepped up one row:
    // the row every copy of the M-94 shows there.
    QVERIFY(App::changeWheelSet(WheelSet::m94(), QStringLiteral("M-94")));
    window->Sort()->click();
    QCOMPARE(window->CylinderSequence()->text(),
             QStringLiteral("1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16-17-18-"
                            "19-20-21-22-23-24-25"));
    QTest::keyClicks(window->MyNote(), QStringLiteral("MEETMEATTHEOLDMILLATNOONX"));
    QTest::keyClick(window->MyNote(), Qt::Key_Return);
    QCOMPARE(window->CylinderLetters()->text(), QStringLiteral("MEETMEATTHEOLDMILLATNOONX"));
    QTest::keyClick(window->MyNote(), Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(window->CylinderLetters()->text(), QStringLiteral("HHPNZTHDZOJADWAMNGTRKTYZT"));
}

void TestWindow1::builtForASetAsRebuiltForIt() {
    // A window rebuilt for 36 wheels, and one built for them at the next
    // start, when the program remembers the set: the same window.
    QVERIFY(App::changeWheelSet(setOf(36), QStringLiteral("own")));
    const QStringList rebuilt = controlsShown(window->content());
    const QSize rebuiltSize = window->size();
    const QString rebuiltInstructions = window->EditField1()->toPlainText();
    QVERIFY(stopProgram().isEmpty());
    QVERIFY(openProgram());
    QCOMPARE(window->count(), 36);
    QCOMPARE(window->size(), rebuiltSize);
    QCOMPARE(controlsShown(window->content()), rebuilt);
    QCOMPARE(window->EditField1()->toPlainText(), rebuiltInstructions);
    // The next start is on the standard set again.
    QVERIFY(App::changeWheelSet(WheelSet::standard(), QStringLiteral("standard")));
}

TORVANE_TEST_MAIN(TestWindow1)
#include "test_window1.moc"
