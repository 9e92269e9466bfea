#pragma once

#include "analysis/language.h"

#include "analysis/wheelorder.h"

#include <QObject>

#include <functional>

namespace torvane {

class BreakWindow;
class ChallengeWindow;
class ClearTextWindow;
class AboutBox;
class CylinderWindow;
class Guide;
class Help;
class LongMessageWindow;
class SenderCheckWindow;
class selfTest;
class updateWindow;
class WheelOrderDialog;
class WheelSet;
class WheelSetWindow;
class Window1;

// The application: start-up (preferences, the random source, the main
// window), the application's menu commands, and the one way out.
class App : public QObject {
    Q_OBJECT
  public:
    // `exit` ends the event loop with a code; tests pass their own.
    explicit App(std::function<void(int)> exit = {}, QObject *parent = nullptr);
    ~App() override;

    // The running application, if there is one.
    static App *current();
    // Asks the running application to quit; without one, ends the event loop.
    static void requestQuit();

    void Event_Open();
    void Event_Close();
    // Closes the windows, saves the preferences and ends the event loop, once:
    // a request made while quitting starts nothing.
    void quit();
    bool isQuitting() const { return quitting_; }
    // Asks the windows that may hold work whether it may be thrown away;
    // false when the user chose to keep it. Once agreed, asks no more, so
    // that the quit that follows does not ask twice.
    bool confirmQuit();

    // The windows meet here: each is tied to the others by its signals when
    // its accessor builds it (SingleWindow::bringUp), so none of them reaches
    // for another on its own.
    static void wire(AboutBox *) {} // nothing to say to the others
    static void wire(Guide *) {}
    static void wire(Help *help);
    static void wire(selfTest *versionWindow);
    static void wire(updateWindow *window);
    // The long message window works with the main window's wheel order.
    static void wire(LongMessageWindow *window);
    static void wire(Window1 *main);
    static void wire(WheelOrderDialog *dialog);
    static void wire(CylinderWindow *window);
    static void wire(ClearTextWindow *window);
    static void wire(SenderCheckWindow *window);
    // The wheel set window shows the machine's set and asks for others.
    static void wire(WheelSetWindow *window);
    // The break window works with the machine's wheel set, and hands the
    // order it found to the main window and its text to the long message
    // window.
    static void wire(BreakWindow *window);
    // The challenge window makes challenges with the machine's wheel set.
    static void wire(ChallengeWindow *window);
    // The main window's message field takes the keyboard, when the main
    // window is open.
    static void focusMessageField();
    // The main window itself takes the keyboard, none of its fields.
    static void focusMainWindow();

    bool _CheckforUpdateCheckNow_Action();
    bool _HelpShowHelp_Action();
    bool _FilePrintHelp_Action();
    bool _CheckforUpdateAbout_Action();
    bool _ToolsLongMessage_Action();
    // The Tools menu, over the main window.
    bool _ToolsSetWheelOrder_Action();
    bool _ToolsCylinder_Action();
    bool _ToolsFindClearText_Action();
    bool _ToolsSenderCheck_Action();
    // The same key sheet the About box's corner prints.
    bool _ToolsPrintKeySheet_Action();
    bool _ToolsWheelSet_Action();
    bool _ToolsBreak_Action();
    bool _ToolsChallenge_Action();
    // Sets `order` on the main window's machine, as Set Wheel Order does; a
    // message solved there is kept unless the user agrees to turn the wheels
    // away from it. False when the order was not set.
    static bool useWheelOrder(const WheelOrder &order);

    // Puts another wheel set on the machine, everywhere at once, and
    // remembers it for the next start. When a message is in progress (in the
    // main window or the long message window) the user is asked first; false
    // when the user keeps the old set. The set in use under another name
    // (saved to a file, say) only takes the name: no wheel turns.
    static bool changeWheelSet(const WheelSet &set, const QString &name);
    // The name of the set the machine carries ("standard", a file's name, ...).
    static QString wheelSetName();
    // Whether the long message window holds a text of the user's.
    static bool longMessageInProgress();

    // The languages the tools read rows in (Tools > Language): every one
    // (no value) until the user picks one.
    static LanguageChoice languages();
    static void setLanguages(LanguageChoice languages);

  signals:
    // Tools > Language changed; the tools read rows in these from now on.
    void languagesChanged(torvane::LanguageChoice languages);
    // The machine carries another wheel set now, or its set goes by another
    // name; the windows that work with the wheels away from the machine, and
    // those that name the set, follow it.
    void wheelSetChanged(const torvane::WheelSet &set, const QString &name);

  private:
    // Names the set in use, remembers both for the next start and tells the
    // windows.
    static void rememberWheelSet(const WheelSet &set, const QString &name);

    std::function<void(int)> exit_;
    bool quitting_ = false;
    bool quitConfirmed_ = false;
};

} // namespace torvane
