/*
 * Builds the main window's menu bar, with a Tools menu from the ToolsItems table plus a Language
 * submenu of exclusive choices slipped in just above Long Message. The constructor must run
 * ToolsMenu before showWheels, which finds two Tools actions by objectName and rewrites their tips
 * with a wheel count; showWheels may be called again later with another count. Every table item
 * dispatches its name when chosen, through MenuBuilder.
 */
#include "ui/menus/menubar1.h"

#include "ui/menus/menubuilder.h"

#include "analysis/language.h"
#include "engine/wheelset.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace torvane {

namespace {
using K = MenuItemSpec::Kind;

// The Tools menu, top to bottom: a new tool is a new row before Long Message,
// which stays last.
const MenuItemSpec ToolsItems[] = {
    {"ToolsSetWheelOrder", "Set &Wheel Order...", "Ctrl+Shift+O", K::Plain,
     "Sets the wheel order from a typed or pasted wheel sequence, as dragging the list would"},
    {"ToolsCylinder", "&Cylinder", "Ctrl+Shift+L", K::Plain,
     "Shows all 26 rows of the wheels with their scores and languages; choosing a row turns the wheels to "
     "it"},
    {"ToolsFindClearText", "&Find Clear Text", "Ctrl+F", K::Plain,
     "Turns the wheels to the row that reads best, and names its language"},
    {"ToolsSenderCheck", "&Sender Check", "Ctrl+Shift+K", K::Plain,
     "Checks that the receiver's Find Clear Text will surely land on your message row"},
    {"ToolsWheelSet", "Wh&eel Set...", "Ctrl+Shift+E", K::Plain,
     "Shows the wheel set in use and makes, opens, saves or prints another"},
    {"ToolsBreak", "&Break...", "Ctrl+Shift+B", K::Plain,
     "Finds the wheel order of a cipher text without its key, and reads the clear text"},
    {"ToolsChallenge", "C&hallenge...", "Ctrl+Shift+H", K::Plain,
     "Makes a clear text into a puzzle proven to have one answer, and checks answers to one"},
    {"ToolsPrintKeySheet", "&Print Key Sheet...", "Ctrl+Shift+P", K::Plain},
    {"ToolsLongMessage", "&Long Message...", "Ctrl+Shift+M", K::Plain},
};

// The tips that name the number of wheels (showWheels()).
const struct {
    // The objectName of a Tools action built from ToolsItems.
    const char *item;
    // Its tip text; %1 takes the number of wheels.
    const char *tip;
} WheelTips[] = {
    {"ToolsPrintKeySheet", "Prints the key sheet: the %1 wheel alphabets on one page"},
    {"ToolsLongMessage", "Encipher or decipher a message of any length in blocks of %1 letters"},
};
} // namespace

MenuBar1::MenuBar1(QWidget *parent) : QMenuBar(parent) {
    setObjectName(QStringLiteral("MenuBar1"));
    Untitled0();
    Untitled1();
    ToolsMenu();
    Untitled2();
    Untitled3();
    // Until told otherwise the tips name the standard set's count.
    showWheels(WheelSet::standard().count());
}

// Each WheelTips row is filled with `count` and set as status tip, tooltip and What's This alike,
// so all three stay in step; with count 30 the Long Message tip reads "in blocks of 30 letters".
void MenuBar1::showWheels(int count) {
    for (const auto &[item, tip] : WheelTips) {
        const QString text = QString::fromUtf8(tip).arg(count);
        QAction *action = findChild<QAction *>(QString::fromUtf8(item));
        action->setStatusTip(text);
        action->setToolTip(text);
        action->setWhatsThis(text);
    }
}

void MenuBar1::Untitled0() {
    MenuBuilder::addFileMenu(this);
}

void MenuBar1::Untitled1() {
    MenuBuilder::addEditMenu(this, "UntitledMenu1", "UntitledMenu0");
}

void MenuBar1::ToolsMenu() {
    // The table passes as a span, so its rows keep their order and Long Message ends up last
    // before the insertions below.
    QMenu *tools = MenuBuilder::addMenu(this, {"ToolsMenu", "&Tools", "", K::Plain}, ToolsItems);
    tools->setAccessibleName(QStringLiteral("Tools"));
    // The languages rows are read in: every one, the best found row by row,
    // or one the user knows the message is in. A setting of the tools, just
    // above Long Message.
    auto *languages = new QMenu(QStringLiteral("Lang&uage"), tools);
    languages->setObjectName(QStringLiteral("ToolsLanguage"));
    languages->menuAction()->setObjectName(QStringLiteral("ToolsLanguageMenu"));
    languages->menuAction()->setStatusTip(QStringLiteral("The languages the tools read rows in"));
    // NoRole keeps Qt from moving the entry out of the Tools menu by its text on any platform.
    languages->menuAction()->setMenuRole(QAction::NoRole);
    languages->setToolTipsVisible(true);
    // A QActionGroup is exclusive by default: checking one language unchecks the one before, so
    // exactly one stays checked.
    auto *group = new QActionGroup(languages);
    // Each language action carries its code twice, in its objectName ("ToolsLanguage_" plus the
    // code) and in its data; unlike MenuBuilder's items it is not tied to dispatch here. Returning
    // the action lets the caller check it.
    auto add = [&](const QString &text, const QString &code, const QString &tip) {
        QAction *action = languages->addAction(text);
        action->setObjectName(QStringLiteral("ToolsLanguage_") + code);
        action->setData(code);
        action->setCheckable(true);
        action->setMenuRole(QAction::NoRole);
        action->setToolTip(tip);
        action->setStatusTip(tip);
        group->addAction(action);
        return action;
    };
    // "auto" is checked at start, so the group never begins with nothing chosen.
    add(QStringLiteral("&Any (Found by Itself)"), QStringLiteral("auto"),
        QStringLiteral("Reads each row in English, German, French, Spanish and Italian and takes the best"))
        ->setChecked(true);
    languages->addSeparator()->setMenuRole(QAction::NoRole);
    for (Language language : AllLanguages) {
        const QString name = QString::fromStdString(std::string(languageName(language)));
        // The leading "&" makes each language name's first letter its mnemonic.
        add(QStringLiteral("&") + name, QString::fromStdString(std::string(languageCode(language))),
            QStringLiteral("Reads rows in %1 only").arg(name));
    }
    QAction *longMessage = tools->findChild<QAction *>(QStringLiteral("ToolsLongMessage"));
    // Both insertions go before Long Message: the submenu first, then a separator, so the order
    // reads Language, separator, Long Message.
    tools->insertMenu(longMessage, languages);
    tools->insertSeparator(longMessage)->setMenuRole(QAction::NoRole);
}

void MenuBar1::Untitled2() {
    MenuBuilder::addMenu(this, {"CheckforUpdateMenu", "Check for Update", "", K::ApplicationMenu},
                         {{"CheckforUpdateCheckNow", "Check Now", "", K::Plain},
                          {"CheckforUpdateAbout", "About...", "", K::ApplicationMenu}});
}

void MenuBar1::Untitled3() {
    // Tools Guide sits between Show Help and the About Box, and is the only item of this menu with
    // a tip.
    QMenu *help = MenuBuilder::addMenu(
        this, {"HelpMenu", "Help ", "", K::Plain},
        {{"HelpShowHelp", "Show Help", "", K::Plain},
         {"HelpToolsGuide", "Tools Guide", "F1", K::Plain,
          "A short guide to what each item of the Tools menu does, and the receiver's keyboard path"},
         {"HelpAboutBox", "About Box...", "", K::ApplicationMenu}});
    // F1 from any of the program's windows, not only this one.
    help->findChild<QAction *>(QStringLiteral("HelpToolsGuide"))->setShortcutContext(Qt::ApplicationShortcut);
}

} // namespace torvane
