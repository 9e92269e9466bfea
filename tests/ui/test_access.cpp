#include "tests/support/runningprogram.h"
#include "tests/support/sandbox.h"
#include "ui/app.h"
#include "ui/main/machine.h"
#include "ui/main/notevalidator.h"
#include "ui/main/updownarrows.h"
#include "ui/main/window1.h"
#include "ui/menus/menudispatch.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMultiMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

using namespace torvane;
using test::focusName;
using test::listRows;

namespace {

QString spoken(QObject *object, QAccessible::Text what) {
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(what) : QString();
}

// The letter a caption underlines ("Decip&her": H), or 0 for none. A mark
// under a letter with a tail below the line (the p of "Deci&pher") runs into
// it and reads as under the next letter: such a caption gives '?'.
QChar underlined(const QString &caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (caption[i + 1] != u'&')
                return QStringLiteral("gjpqy").contains(caption[i + 1]) ? QChar(u'?')
                                                                        : caption[i + 1].toUpper();
            ++i;
        }
    }
    return {};
}

// What an underlined key of a window is meant to reach: a button it
// presses, a field a caption hands the keyboard to, or a page of tabs.
struct KeyOwner {
    QWidget *widget = nullptr;
    int tab = -1; // for a tab bar: the tab
};

// The underlined keys a window shows as it stands, letter by letter.
QMultiMap<QChar, KeyOwner> underlinedKeys(QWidget *window) {
    QMultiMap<QChar, KeyOwner> keys;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(window) || !widget->isEnabled())
            continue;
        if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            if (const QChar key = underlined(button->text()); !key.isNull())
                keys.insert(key, {button});
        } else if (auto *label = qobject_cast<QLabel *>(widget); label && label->buddy()) {
            if (const QChar key = underlined(label->text()); !key.isNull())
                keys.insert(key, {label->buddy()});
        } else if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
            for (int tab = 0; tab < tabs->count(); ++tab) {
                if (const QChar key = underlined(tabs->tabText(tab)); !key.isNull())
                    keys.insert(key, {tabs, tab});
            }
        }
    }
    return keys;
}

// The fields a user types into, where an underlined key is most often
// pressed from.
QList<QWidget *> typingFields(QWidget *window) {
    QList<QWidget *> fields;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(window) || !widget->isEnabled())
            continue;
        if (auto *line = qobject_cast<QLineEdit *>(widget);
            line && !line->isReadOnly() && !qobject_cast<QAbstractSpinBox *>(widget->parent()))
            fields << line;
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget); plain && !plain->isReadOnly())
            fields << plain;
    }
    return fields;
}

QString textOf(QWidget *field) {
    if (auto *line = qobject_cast<QLineEdit *>(field))
        return line->text();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        return plain->toPlainText();
    return {};
}

bool onlyNoteLetters(const QString &text) {
    for (QChar c : text) {
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
            return false;
    }
    return true;
}

} // namespace

// What the main window offers beyond the mouse and the eye: names a screen
// reader speaks, keys for the arrows and for reordering the wheels, and a
// message field that holds its shape whatever is pasted into it.
class TestAccess : public QObject, private test::RunningProgram {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void spokenNames_data();
    void spokenNames();
    void everyControlIsNamed();
    void namesFollowTheWheels();
    void arrowsActionsForScreenReaders();
    void stepKeysFromEveryField_data();
    void stepKeysFromEveryField();
    void reorderKeysLikeADrag();
    void chooseKeysLikeAClick();
    void reorderKeysNeedAnEnabledList();
    void hostilePaste_data();
    void hostilePaste();
    void underlinedKeysDoWhatTheyShow_data();
    void underlinedKeysDoWhatTheyShow();
    void menuKeysAreOneEachAndSeen();

  private:
    QLineEdit *note() const { return control<QLineEdit>(QStringLiteral("MyNote")); }
    QString letters() const { return control<QLineEdit>(QStringLiteral("CylinderLetters"))->text(); }
};

void TestAccess::underlinedKeysDoWhatTheyShow_data() {
    QTest::addColumn<QString>("item"); // the menu command that opens the window
    QTest::addColumn<int>("tab");      // the page shown first, where the window has pages
    QTest::addColumn<QString>("then"); // a button of that window that opens the one to check
    QTest::newRow("long message, encipher") << "ToolsLongMessage" << 0 << "";
    QTest::newRow("long message, decipher") << "ToolsLongMessage" << 1 << "";
    QTest::newRow("break") << "ToolsBreak" << -1 << "";
    QTest::newRow("challenge, make") << "ToolsChallenge" << 0 << "";
    QTest::newRow("challenge, check") << "ToolsChallenge" << 1 << "";
    QTest::newRow("wheel set") << "ToolsWheelSet" << -1 << "";
    QTest::newRow("passphrase") << "ToolsWheelSet" << -1 << "FromPassphrase";
    QTest::newRow("set wheel order") << "ToolsSetWheelOrder" << -1 << "";
}

void TestAccess::underlinedKeysDoWhatTheyShow() {
    QFETCH(QString, item);
    QFETCH(int, tab);
    QFETCH(QString, then);
    QTest::keyClicks(note(), QStringLiteral("x")); // Set Wheel Order asks for a message
    QVERIFY(MenuDispatch::dispatch(item, window));
    QWidget *shown = QApplication::activeWindow();
    QTRY_VERIFY((shown = QApplication::activeWindow()) && shown != window);
    if (!then.isEmpty()) {
        QWidget *first = shown;
        QTest::mouseClick(first->findChild<QPushButton *>(then), Qt::LeftButton);
        QTRY_VERIFY((shown = QApplication::activeWindow()) && shown != first);
    }
    if (tab >= 0)
        shown->findChild<QTabWidget *>()->setCurrentIndex(tab);

    // Each key reaches one thing only.
    const QMultiMap<QChar, KeyOwner> keys = underlinedKeys(shown);
    QVERIFY2(!keys.contains(u'?'),
             qPrintable(shown->objectName() + QStringLiteral(": a key underlined under a "
                                                             "letter with a tail")));
    for (const QChar key : keys.uniqueKeys())
        QVERIFY2(keys.count(key) == 1, qPrintable(shown->objectName() + QStringLiteral(": Alt+") + key +
                                                  QStringLiteral(" is underlined more than once")));
    // And from every field a user types into, each does what it shows: a
    // button is pressed, a caption hands the keyboard to its field, a tab
    // opens its page; nothing is typed.
    QList<QWidget *> fields = typingFields(shown);
    // A window without one: from wherever its keyboard is.
    if (fields.isEmpty())
        fields << (shown->focusWidget() ? shown->focusWidget() : shown);
    for (QWidget *field : fields) {
        for (auto owner = keys.cbegin(); owner != keys.cend(); ++owner) {
            const QString what = shown->objectName() + QStringLiteral(": Alt+") + owner.key() +
                                 QStringLiteral(" in ") + field->objectName();
            field->setFocus(Qt::OtherFocusReason);
            const QString before = textOf(field);
            auto *button = qobject_cast<QAbstractButton *>(owner->widget);
            auto *tabs = qobject_cast<QTabBar *>(owner->widget);
            const int tabBefore = tabs ? tabs->currentIndex() : -1;
            const bool checked = button && button->isChecked();
            QTest::keyClick(field, Qt::Key(owner.key().unicode()), Qt::AltModifier);
            QVERIFY2(textOf(field) == before, qPrintable(what + QStringLiteral(" typed into the field")));
            if (button) {
                // Pressed, not acted on: the button's own work is its window's tests' matter.
                QVERIFY2(button->isDown(),
                         qPrintable(what + QStringLiteral(" did not press ") + button->objectName()));
                const QSignalBlocker quiet(button);
                QTest::qWait(150);
                button->setChecked(checked);
            } else if (tabs) {
                QVERIFY2(tabs->currentIndex() == owner->tab,
                         qPrintable(what + QStringLiteral(" opened no page")));
                tabs->setCurrentIndex(tabBefore);
            } else {
                QWidget *focus = QApplication::focusWidget();
                QVERIFY2(focus == owner->widget || focus == owner->widget->focusProxy() ||
                             owner->widget->isAncestorOf(focus),
                         qPrintable(what + QStringLiteral(" gave the keyboard to ") +
                                    (focus ? focus->objectName() : QStringLiteral("nothing"))));
            }
        }
        // A key the window underlines nowhere types nothing into a text area
        // either: the user meant a command, not a letter.
        if (!qobject_cast<QPlainTextEdit *>(field))
            continue;
        field->setFocus(Qt::OtherFocusReason);
        const QString before = textOf(field);
        for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
            if (!keys.contains(QChar(letter)))
                QTest::keyClick(field, Qt::Key(letter), Qt::AltModifier);
        }
        QVERIFY2(textOf(field) == before,
                 qPrintable(shown->objectName() + QStringLiteral(": ") + field->objectName() +
                            QStringLiteral(" took ") + textOf(field)));
    }
}

void TestAccess::menuKeysAreOneEachAndSeen() {
    // The menu bar's titles, and the items of each menu, underline one key
    // each, never under a letter with a tail.
    QList<QWidget *> menus{window->menuBar()};
    for (QMenu *menu : window->menuBar()->findChildren<QMenu *>())
        menus << menu;
    for (QWidget *menu : std::as_const(menus)) {
        QMultiMap<QChar, QString> keys;
        for (QAction *item : menu->actions()) {
            if (const QChar key = underlined(item->text()); !key.isNull())
                keys.insert(key, item->text());
        }
        QVERIFY2(!keys.contains(u'?'), qPrintable(menu->objectName() + QStringLiteral(": ") +
                                                  QStringList(keys.values(u'?')).join(u',')));
        for (const QChar key : keys.uniqueKeys())
            QVERIFY2(keys.count(key) == 1, qPrintable(menu->objectName() + QStringLiteral(": ") +
                                                      QStringList(keys.values(key)).join(u',')));
    }
}

void TestAccess::init() {
    QVERIFY(startProgram());
}

void TestAccess::cleanup() {
    TORVANE_STOP_PROGRAM();
}

void TestAccess::spokenNames_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");    // part of the spoken name
    QTest::addColumn<QString>("visible"); // the caption, unchanged; "-" for none to check
    QTest::newRow("message") << "MyNote"
                             << "Message (yellow field)"
                             << "";
    QTest::newRow("sequence") << "CylinderSequence"
                              << "Wheel sequence (green"
                              << "-";
    QTest::newRow("display row") << "CylinderLetters"
                                 << "Wheel display row (red"
                                 << "-";
    QTest::newRow("arrows") << "UpDownArrows25"
                            << "arrows"
                            << "-";
    QTest::newRow("blue frame") << "Rectangle25"
                                << "blue"
                                << "-";
    QTest::newRow("list") << "Listbox1"
                          << "Wheel order"
                          << "-";
    QTest::newRow("scramble") << "Scramble"
                              << "Scramble"
                              << "Scramble";
    QTest::newRow("solve") << "Solve"
                           << "Solve"
                           << "Solve";
    QTest::newRow("match") << "Match"
                           << "Match"
                           << "Match";
    QTest::newRow("instructions") << "EditField1"
                                  << "Steps to use Torvane"
                                  << "-";
    QTest::newRow("number field") << "SetC7"
                                  << "position 7"
                                  << "-";
    QTest::newRow("letter cell border") << "Rectangle7"
                                        << "position 7"
                                        << "-";
    QTest::newRow("caption") << "StaticText25"
                             << "Wheel Sequence"
                             << "Wheel Sequence";
    QTest::newRow("heading") << "StaticText28"
                             << "Steps to use Torvane"
                             << "Steps to use Torvane";
}

void TestAccess::spokenNames() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, visible);
    QWidget *widget = this->control(control);
    const QString spokenName = spoken(widget, QAccessible::Name);
    QVERIFY2(spokenName.contains(name, Qt::CaseInsensitive), qPrintable(spokenName));
    QVERIFY(!spoken(widget, QAccessible::Description).isEmpty());
    if (visible == QLatin1String("-"))
        return;
    if (auto *label = qobject_cast<QLabel *>(widget))
        QCOMPARE(label->text(), visible);
    else if (auto *button = qobject_cast<QPushButton *>(widget))
        QCOMPARE(button->text(), visible);
    else
        QCOMPARE(qobject_cast<QLineEdit *>(widget)->text(), visible);
}

void TestAccess::everyControlIsNamed() {
    const auto widgets = window->content()->findChildren<QWidget *>();
    int named = 0;
    for (QWidget *widget : widgets) {
        if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_")))
            continue; // a part of a Qt control (viewport, scroll bar)
        QVERIFY2(!spoken(widget, QAccessible::Name).isEmpty(), qPrintable(widget->objectName()));
        QVERIFY2(!spoken(widget, QAccessible::Description).isEmpty(), qPrintable(widget->objectName()));
        ++named;
    }
    QCOMPARE(named, 24 * 3 + 17);
    // The other windows' controls get theirs too.
    for (const char *item : {"HelpShowHelp", "CheckforUpdateAbout", "CheckforUpdateCheckNow"}) {
        QVERIFY(MenuDispatch::dispatch(QString::fromLatin1(item), window));
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top == window || !top->isVisible())
                continue;
            for (QWidget *widget : top->findChildren<QWidget *>()) {
                const QString where = top->objectName() + u'.' + widget->objectName();
                if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_")) ||
                    !widget->isVisibleTo(top) || widget->parentWidget() == nullptr)
                    continue;
                if (!widget->inherits("QLabel") && !widget->inherits("QAbstractButton") &&
                    !widget->inherits("QTextEdit") && !widget->inherits("QProgressBar"))
                    continue;
                QVERIFY2(!spoken(widget, QAccessible::Name).isEmpty(), qPrintable(where));
                QVERIFY2(!spoken(widget, QAccessible::Description).isEmpty(), qPrintable(where));
                // A text shown is the text heard, not a fixed name in its place.
                if (auto *label = qobject_cast<QLabel *>(widget); label && !label->text().isEmpty())
                    QCOMPARE(spoken(label, QAccessible::Name), label->text());
            }
            top->close();
        }
        QCoreApplication::processEvents();
    }
}

void TestAccess::namesFollowTheWheels() {
    auto *list = control<QListWidget>(QStringLiteral("Listbox1"));
    const auto check = [&](const char *when) {
        for (int n = 1; n <= 24; ++n) {
            const QString where = QStringLiteral("%1, position %2").arg(QLatin1String(when)).arg(n);
            QCOMPARE(spoken(window->StaticText(n), QAccessible::Name),
                     QStringLiteral("Position %1, wheel %2").arg(n).arg(window->SetC(n)->text()));
            QVERIFY2(spoken(window->StaticText(n), QAccessible::Description) ==
                         QStringLiteral("Letter ") + window->StaticText(n)->text(),
                     qPrintable(where));
            QVERIFY2(window->StaticText(n)->text().size() == 1, qPrintable(where));
            QVERIFY2(list->item(n - 1)->data(Qt::AccessibleTextRole).toString() ==
                         QStringLiteral("Wheel %1 at position %2").arg(list->item(n - 1)->text()).arg(n),
                     qPrintable(where));
        }
    };
    check("start");
    QTest::keyClicks(note(), QStringLiteral("spoken"));
    QVERIFY(list->model()->moveRow(QModelIndex(), 0, QModelIndex(), 24));
    check("after a drag");
    QTest::keyClick(note(), Qt::Key_Return);
    check("after Solve");
    QTest::keyClick(note(), Qt::Key_Up, Qt::ControlModifier);
    check("after a step");
}

void TestAccess::arrowsActionsForScreenReaders() {
    auto *arrows = control<UpDownArrows>(QStringLiteral("UpDownArrows25"));
    QAccessibleActionInterface *actions = QAccessible::queryAccessibleInterface(arrows)->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames(), QStringList({QAccessibleActionInterface::increaseAction(),
                                                  QAccessibleActionInterface::decreaseAction()}));
    QVERIFY(!actions->keyBindingsForAction(QAccessibleActionInterface::increaseAction()).isEmpty());
    const QString start = letters();
    QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(arrows->width() / 2, 4));
    const QString oneUp = letters();
    QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(arrows->width() / 2, arrows->height() - 4));
    QCOMPARE(letters(), start);
    actions->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(letters(), oneUp);
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    QCOMPARE(letters(), start);
    QCOMPARE(focusName(), QStringLiteral("MyNote"));
}

void TestAccess::stepKeysFromEveryField_data() {
    QTest::addColumn<QString>("focus");
    for (const char *name : {"MyNote", "EditField1", "CylinderLetters", "CylinderSequence", "SetC5",
                             "Listbox1", "Scramble", "Solve"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestAccess::stepKeysFromEveryField() {
    QFETCH(QString, focus);
    auto *arrows = control<UpDownArrows>(QStringLiteral("UpDownArrows25"));
    auto *list = control<QListWidget>(QStringLiteral("Listbox1"));
    QTest::keyClicks(note(), QStringLiteral("a")); // unlocks the list and the buttons
    const QString start = letters();
    QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(arrows->width() / 2, 4));
    const QString oneUp = letters();
    QVERIFY(oneUp != start);
    QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(arrows->width() / 2, arrows->height() - 4));
    QCOMPARE(letters(), start);

    control(focus)->setFocus();
    QCOMPARE(focusName(), focus);
    const QStringList rows = listRows(list);
    const auto selected = list->selectedItems();
    const QString noteText = note()->text();
    recorder->waits.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(letters(), oneUp);
    QCOMPARE(recorder->waits.size(), 24); // paced like a click on the arrow
    QCOMPARE(focusName(), focus);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(letters(), start);
    QCOMPARE(focusName(), focus);
    // Nothing else took the keys.
    QCOMPARE(listRows(list), rows);
    QCOMPARE(list->selectedItems(), selected);
    QCOMPARE(note()->text(), noteText);
}

void TestAccess::reorderKeysLikeADrag() {
    auto *list = control<QListWidget>(QStringLiteral("Listbox1"));
    QTest::keyClicks(note(), QStringLiteral("order"));
    const QStringList before = listRows(list);
    // Tab to the list and pick the third row with the keyboard: choosing a
    // row hands the focus back to the message, as a click does.
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Home);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    list->setFocus(Qt::BacktabFocusReason);
    QCOMPARE(list->currentRow(), 2);

    QSignalSpy moved(list->model(), &QAbstractItemModel::rowsMoved);
    QSignalSpy inserted(list->model(), &QAbstractItemModel::rowsInserted);
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    QStringList after = before;
    after.move(2, 3);
    QCOMPARE(moved.size(), 1);
    QCOMPARE(inserted.size(), 0);
    QCOMPARE(listRows(list), after);
    QCOMPARE(control<QLineEdit>(QStringLiteral("CylinderSequence"))->text(), after.join(u'-'));
    for (int n = 1; n <= 24; ++n)
        QCOMPARE(window->SetC(n)->text(), after[n - 1]);
    QCOMPARE(focusName(), QStringLiteral("MyNote"));
    QCOMPARE(list->currentRow(), 3);

    // From the message field the same wheel goes on moving.
    QTest::keyClick(note(), Qt::Key_Up, Qt::AltModifier);
    QTest::keyClick(note(), Qt::Key_Up, Qt::AltModifier);
    QTest::keyClick(note(), Qt::Key_Up, Qt::AltModifier);
    after.move(3, 0);
    QCOMPARE(listRows(list), after);
    QCOMPARE(note()->text(), QStringLiteral("order"));
    // The top row goes no higher; the bottom row no lower.
    QTest::keyClick(note(), Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(listRows(list), after);
    QCOMPARE(moved.size(), 4);
    list->setCurrentRow(23);
    QTest::keyClick(note(), Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(listRows(list), after);
    QCOMPARE(machine().panel().Listbox1Rows.front(), after.front().toStdString());
}

void TestAccess::chooseKeysLikeAClick() {
    auto *list = control<QListWidget>(QStringLiteral("Listbox1"));
    QTest::keyClicks(note(), QStringLiteral("choose"));
    const QStringList rows = listRows(list);
    QSignalSpy chosen(list, &QListWidget::itemSelectionChanged);
    int drawn = 0;
    // From the message field: each press chooses the next row, applies the
    // order again as a click on it does, and leaves the focus where it was.
    for (int press = 0; press < 4; ++press) {
        const QString shown = letters();
        QTest::keyClick(note(), Qt::Key_PageDown, Qt::AltModifier);
        QCOMPARE(list->selectedItems(), QList<QListWidgetItem *>{list->item(list->currentRow())});
        QCOMPARE(focusName(), QStringLiteral("MyNote"));
        drawn += letters() != shown;
    }
    QVERIFY(list->currentRow() >= 3); // the first press may only choose the current row
    QCOMPARE(chosen.size(), 4);
    QVERIFY2(drawn > 0, "a choice applies the order with new rotations");
    QTest::keyClick(note(), Qt::Key_PageUp, Qt::AltModifier);
    const int row = list->currentRow();
    QTest::keyClick(note(), Qt::Key_Down, Qt::AltModifier);
    QStringList after = rows;
    after.move(row, row + 1);
    QCOMPARE(listRows(list), after);
    QCOMPARE(note()->text(), QStringLiteral("choose"));
    // The first row is as far up as it goes.
    for (int press = 0; press < 30; ++press)
        QTest::keyClick(note(), Qt::Key_PageUp, Qt::AltModifier);
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(listRows(list), after);
}

void TestAccess::reorderKeysNeedAnEnabledList() {
    auto *list = control<QListWidget>(QStringLiteral("Listbox1"));
    const QStringList start = listRows(list);
    list->setCurrentRow(5); // from code: the list is disabled
    QVERIFY(!list->isEnabled());
    QTest::keyClick(note(), Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(note(), Qt::Key_PageDown, Qt::AltModifier);
    QCOMPARE(listRows(list), start);
    QCOMPARE(list->currentRow(), 5);

    // Solved: the list is locked again.
    QTest::keyClicks(note(), QStringLiteral("locked"));
    QTest::keyClick(note(), Qt::Key_Return);
    QVERIFY(!list->isEnabled());
    const QStringList solved = listRows(list);
    const QString row = letters();
    QTest::keyClick(note(), Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(note(), Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(listRows(list), solved);
    QCOMPARE(letters(), row);
}

void TestAccess::hostilePaste_data() {
    // The filter's cases are in test_notefilter; these take the whole way
    // through the field: its length limit, its one-step undo, the engine.
    QTest::addColumn<bool>("editMenu");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("pasted"); // what goes into an empty field

    QString megabyteOfLetters;
    for (int i = 0; i < (1 << 20); ++i)
        megabyteOfLetters.append(QChar(u'a' + i % 26));
    const QString megabyteOfJunk =
        QString(1 << 20, QChar(u'.')) + QStringLiteral("attack at dawn") + QString(1000, QChar(0));
    const struct {
        const char *name;
        QString clipboard;
        QString pasted;
    } cases[] = {
        {"1 MB of letters", megabyteOfLetters, QStringLiteral("abcdefghijklmnopqrstuvwx")},
        {"message after 1 MB of junk", megabyteOfJunk, QStringLiteral("attackatdawn")},
        {"a letter with combining marks goes whole", QStringLiteral("cafe\u0301 a\u0301\u0302\u0303b \u0301"),
         QStringLiteral("cafb")},
        {"nothing usable", QStringLiteral("\U0001F600 12 \u0416\u05D0 \t"), QString()},
    };
    for (const auto &entry : cases) {
        for (bool editMenu : {false, true}) {
            QTest::addRow("%s, %s", entry.name, editMenu ? "Edit menu" : "Ctrl+V")
                << editMenu << entry.clipboard << entry.pasted;
        }
    }
}

void TestAccess::hostilePaste() {
    QFETCH(bool, editMenu);
    QFETCH(QString, clipboard);
    QFETCH(QString, pasted);
    QTest::keyClicks(note(), QStringLiteral("Key"));
    QApplication::clipboard()->setText(clipboard);
    QCOMPARE(QApplication::clipboard()->text().size(), clipboard.size());
    const auto paste = [&] {
        if (editMenu) {
            QVERIFY(MenuDispatch::dispatch(QStringLiteral("EditPaste"), window));
            QCoreApplication::processEvents(); // the filtered paste follows the rejected one
        } else {
            QTest::keyClick(note(), Qt::Key_V, Qt::ControlModifier);
        }
    };
    QSignalSpy edits(note(), &QLineEdit::textChanged);
    paste();
    const QString text = note()->text();
    // A long paste is cut at its end: the field keeps what it held.
    QCOMPARE(text, QStringLiteral("Key") + pasted.left(window->count() - 3));
    QVERIFY(text.size() <= window->count() && onlyNoteLetters(text));
    QCOMPARE(QString::fromStdString(machine().panel().MyNote), text);
    QCOMPARE(note()->cursorPosition(), text.size());
    // One change of the field, none for a paste without letters.
    QCOMPARE(edits.size(), pasted.isEmpty() ? 0 : 1);

    // One step back brings the field and the buttons back as they were.
    if (!pasted.isEmpty()) {
        if (editMenu)
            QVERIFY(MenuDispatch::dispatch(QStringLiteral("EditUndo"), window));
        else
            QTest::keyClick(note(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(note()->text(), QStringLiteral("Key"));
        QCOMPARE(QString::fromStdString(machine().panel().MyNote), QStringLiteral("Key"));
        QVERIFY(control(QStringLiteral("Solve"))->isEnabled());
    }

    // Into an empty field the same paste gives the letters alone, and Solve
    // sets them on the wheels.
    note()->clear();
    paste();
    QCOMPARE(note()->text(), pasted);
    if (!pasted.isEmpty()) {
        QTest::keyClick(note(), Qt::Key_Return);
        QCOMPARE(letters(), note()->text());
        QVERIFY(control(QStringLiteral("Match"))->isVisible());
    } else {
        QVERIFY(!control(QStringLiteral("Solve"))->isEnabled());
    }
}

TORVANE_TEST_MAIN(TestAccess)
#include "test_access.moc"
