#include "ui/menubar1.h"

#include "ui/menubuilder.h"

namespace torvane {

namespace {
using K = MenuItemSpec::Kind;
} // namespace

MenuBar1::MenuBar1(QWidget *parent) : QMenuBar(parent) {
    setObjectName(QStringLiteral("MenuBar1"));
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
}

void MenuBar1::Untitled0() {
    MenuBuilder::addMenu(
        this, {"FileMenu", "&File", "", K::Plain},
        {{"FilePrintHelp", "Print Help", "Cmd+P", K::Plain}, {"FileQuit", "&Quit", "Cmd+Q", K::Quit}});
}

void MenuBar1::Untitled1() {
    MenuBuilder::addMenu(this, {"EditMenu", "&Edit", "", K::Plain},
                         {{"EditUndo", "&Undo", "Cmd+Z", K::Plain},
                          {"UntitledMenu1", "-", "", K::Plain},
                          {"EditCut", "Cu&t", "Cmd+X", K::Plain},
                          {"EditCopy", "&Copy", "Cmd+C", K::Plain},
                          {"EditPaste", "&Paste", "Cmd+V", K::Plain},
                          {"EditClear", "&Delete", "", K::Plain},
                          {"UntitledMenu0", "-", "", K::Plain},
                          {"EditSelectAll", "Select &All", "Cmd+A", K::Plain}});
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
