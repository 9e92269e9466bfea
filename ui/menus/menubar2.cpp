#include "ui/menus/menubar2.h"

#include "ui/menus/menubuilder.h"

namespace torvane {

MenuBar2::MenuBar2(QWidget *parent) : QMenuBar(parent) {
    setObjectName(QStringLiteral("MenuBar2"));
    Untitled0();
    Untitled1();
}

void MenuBar2::Untitled0() {
    MenuBuilder::addFileMenu(this);
}

void MenuBar2::Untitled1() {
    MenuBuilder::addEditMenu(this, "EditSeparator1", "EditSeparator2");
}

} // namespace torvane
