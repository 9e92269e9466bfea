/*
 * Builds the main window's menu bar from MenuBuilder: File, Edit, Tools, Check for Update and
 * Help, left to right in the order the constructor calls the builders, since each appends its menu
 * at the bar's end. Choosing any item dispatches its name; only the Tools menu's single item is
 * given tips here.
 */
#include "ui/menubar1.h"

#include "ui/menubuilder.h"

#include <QAction>
#include <QMenu>

namespace torvane {

namespace {
using K = MenuItemSpec::Kind;
} // namespace

MenuBar1::MenuBar1(QWidget *parent) : QMenuBar(parent) {
    setObjectName(QStringLiteral("MenuBar1"));
    Untitled0();
    Untitled1();
    ToolsMenu();
    Untitled2();
    Untitled3();
}

void MenuBar1::Untitled0() {
    MenuBuilder::addFileMenu(this);
}

void MenuBar1::Untitled1() {
    MenuBuilder::addEditMenu(this, "UntitledMenu1", "UntitledMenu0");
}

void MenuBar1::ToolsMenu() {
    // The ApplicationMenu kind is absent, so the Tools title keeps no special role.
    QMenu *tools = MenuBuilder::addMenu(this, {"ToolsMenu", "&Tools", "", K::Plain},
                                        {{"ToolsLongMessage", "Long Message...", "Cmd+Shift+L", K::Plain}});
    tools->setAccessibleName(QStringLiteral("Tools"));
    // The spec's name becomes the action's objectName and the menu is its parent, so findChild
    // reaches it.
    QAction *longMessage = tools->findChild<QAction *>(QStringLiteral("ToolsLongMessage"));
    longMessage->setStatusTip(
        QStringLiteral("Encipher or decipher a message of any length in blocks of 24 letters"));
    // One sentence serves as status tip, tooltip and What's This text.
    longMessage->setToolTip(longMessage->statusTip());
    longMessage->setWhatsThis(longMessage->statusTip());
}

void MenuBar1::Untitled2() {
    MenuBuilder::addMenu(this, {"CheckforUpdateMenu", "Check for Update", "", K::ApplicationMenu},
                         {{"CheckforUpdateCheckNow", "Check Now", "", K::Plain},
                          {"CheckforUpdateAbout", "About...", "", K::ApplicationMenu}});
}

void MenuBar1::Untitled3() {
    MenuBuilder::addMenu(this, {"HelpMenu", "Help ", "", K::Plain},
                         {{"HelpShowHelp", "Show Help", "", K::Plain},
                          {"HelpAboutBox", "About Box...", "", K::ApplicationMenu}});
}

} // namespace torvane
