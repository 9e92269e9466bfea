#pragma once

#include <QString>

#include <initializer_list>
#include <span>

class QMenu;
class QMenuBar;

namespace torvane {

// One menu or menu item as the menu bars define it. The shortcut is written
// as the menus are described ("Cmd+P": the platform's command modifier, Ctrl
// here); a text of "-" is a separator.
struct MenuItemSpec {
    enum class Kind { Plain, Quit, ApplicationMenu };
    const char *name;
    const char *text;
    const char *shortcut;
    Kind kind;
    // What the item does, in a sentence: the status tip, also read out by
    // screen readers. Empty for the menus' older items.
    const char *statusTip = "";
};

namespace MenuBuilder {

// Adds a menu titled by `title` with `items` to `bar`. Every item's
// objectName is its name, and choosing it dispatches that name.
QMenu *addMenu(QMenuBar *bar, const MenuItemSpec &title, std::initializer_list<MenuItemSpec> items);
QMenu *addMenu(QMenuBar *bar, const MenuItemSpec &title, std::span<const MenuItemSpec> items);

// The File and Edit menus both menu bars carry; only the Edit menu's two
// separators are named differently.
void addFileMenu(QMenuBar *bar);
void addEditMenu(QMenuBar *bar, const char *separatorAfterUndo, const char *separatorBeforeSelectAll);

// "Cmd+P" -> Ctrl+P.
QString portableShortcut(const QString &described);

} // namespace MenuBuilder
} // namespace torvane
