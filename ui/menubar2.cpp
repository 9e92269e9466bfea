/*
 * Builds the help window's menu bar: a File menu of Print Help and Quit, then an Edit menu of text
 * commands, every item spelled out here with separators named EditSeparator1 and EditSeparator2.
 */
#include "ui/menubar2.h"

#include "ui/menubuilder.h"

namespace torvane {

namespace {
using K = MenuItemSpec::Kind;
} // namespace

MenuBar2::MenuBar2(QWidget *parent) : QMenuBar(parent) {
    setObjectName(QStringLiteral("MenuBar2"));
    Untitled0();
    Untitled1();
}

void MenuBar2::Untitled0() {
    // Quit's kind gives it the quit role, which Qt may move to the platform's application menu.
    MenuBuilder::addMenu(
        this, {"FileMenu", "&File", "", K::Plain},
        {{"FilePrintHelp", "Print Help", "Cmd+P", K::Plain}, {"FileQuit", "&Quit", "Cmd+Q", K::Quit}});
}

void MenuBar2::Untitled1() {
    MenuBuilder::addMenu(this, {"EditMenu", "&Edit", "", K::Plain},
                         {{"EditUndo", "&Undo", "Cmd+Z", K::Plain},
                          {"EditSeparator1", "-", "", K::Plain},
                          {"EditCut", "Cu&t", "Cmd+X", K::Plain},
                          {"EditCopy", "&Copy", "Cmd+C", K::Plain},
                          {"EditPaste", "&Paste", "Cmd+V", K::Plain},
                          {"EditClear", "&Delete", "", K::Plain},
                          {"EditSeparator2", "-", "", K::Plain},
                          {"EditSelectAll", "Select &All", "Cmd+A", K::Plain}});
}

} // namespace torvane
