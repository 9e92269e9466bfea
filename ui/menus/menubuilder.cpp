/*
 * Turns menu descriptions into Qt menus and actions: each item's name becomes its objectName and,
 * when chosen, is handed to MenuDispatch together with the window in front. Menu bars call addMenu
 * directly or through the shared File and Edit builders.
 */
#include "ui/menus/menubuilder.h"

#include "ui/menus/menudispatch.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace torvane::MenuBuilder {

namespace {

// Only Quit and ApplicationMenu get special roles; Plain and anything else get NoRole, so Qt moves
// no such item by its text.
QAction::MenuRole roleFor(MenuItemSpec::Kind kind) {
    switch (kind) {
    case MenuItemSpec::Kind::Quit:
        return QAction::QuitRole;
    case MenuItemSpec::Kind::ApplicationMenu:
        return QAction::ApplicationSpecificRole;
    case MenuItemSpec::Kind::Plain:
        break;
    }
    return QAction::NoRole;
}

} // namespace

// Every "Cmd+" becomes "Ctrl+": "Cmd+Shift+L" gives "Ctrl+Shift+L"; text without it comes back
// unchanged.
QString portableShortcut(const QString &described) {
    QString shortcut = described;
    shortcut.replace(QLatin1String("Cmd+"), QLatin1String("Ctrl+"));
    return shortcut;
}

QMenu *addMenu(QMenuBar *bar, const MenuItemSpec &title, std::initializer_list<MenuItemSpec> items) {
    // The list lives for the whole call, so a span over it is enough.
    return addMenu(bar, title, std::span<const MenuItemSpec>(items.begin(), items.size()));
}

QMenu *addMenu(QMenuBar *bar, const MenuItemSpec &title, std::span<const MenuItemSpec> items) {
    auto *menu = bar->addMenu(QString::fromUtf8(title.text));
    menu->setObjectName(QString::fromUtf8(title.name));
    // The title's action takes the same name as the menu, so either can be found by it.
    menu->menuAction()->setObjectName(QString::fromUtf8(title.name));
    menu->menuAction()->setMenuRole(roleFor(title.kind));
    for (const auto &item : items) {
        const QString name = QString::fromUtf8(item.name);
        const QString text = QString::fromUtf8(item.text);
        // A "-" text makes a separator instead of a titled action; the separator still takes the
        // item's name.
        QAction *action = text == QLatin1String("-") ? menu->addSeparator() : menu->addAction(text);
        action->setObjectName(name);
        action->setMenuRole(roleFor(item.kind));
        // A null or empty shortcut leaves the action without one.
        if (item.shortcut && *item.shortcut)
            action->setShortcut(QKeySequence(portableShortcut(QString::fromUtf8(item.shortcut))));
        // Separators get no tips and no dispatch.
        if (action->isSeparator())
            continue;
        // A non-empty tip becomes status tip, tooltip and What's This at once.
        if (item.statusTip && *item.statusTip) {
            const QString tip = QString::fromUtf8(item.statusTip);
            action->setStatusTip(tip);
            action->setToolTip(tip);
            action->setWhatsThis(tip);
        }
        // The bar is the connection's context, so the link goes when the bar is destroyed; the
        // name is captured by value and outlives the spec.
        QObject::connect(action, &QAction::triggered, bar, [bar, name] {
            // The command goes to the active window, which may not be this bar's; with none
            // active, the bar's own window takes it.
            QWidget *front = QApplication::activeWindow();
            MenuDispatch::dispatch(name, front ? front : bar->window());
        });
    }
    return menu;
}

void addFileMenu(QMenuBar *bar) {
    using K = MenuItemSpec::Kind;
    addMenu(bar, {"FileMenu", "&File", "", K::Plain},
            {{"FilePrintHelp", "Print Help", "Cmd+P", K::Plain}, {"FileQuit", "&Quit", "Cmd+Q", K::Quit}});
}

// The two separators are the only items whose names each menu bar chooses.
void addEditMenu(QMenuBar *bar, const char *separatorAfterUndo, const char *separatorBeforeSelectAll) {
    using K = MenuItemSpec::Kind;
    addMenu(bar, {"EditMenu", "&Edit", "", K::Plain},
            {{"EditUndo", "&Undo", "Cmd+Z", K::Plain},
             {separatorAfterUndo, "-", "", K::Plain},
             {"EditCut", "Cu&t", "Cmd+X", K::Plain},
             {"EditCopy", "&Copy", "Cmd+C", K::Plain},
             {"EditPaste", "&Paste", "Cmd+V", K::Plain},
             {"EditClear", "&Delete", "", K::Plain},
             {separatorBeforeSelectAll, "-", "", K::Plain},
             {"EditSelectAll", "Select &All", "Cmd+A", K::Plain}});
}

} // namespace torvane::MenuBuilder
