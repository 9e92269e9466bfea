/*
 * Routes menu commands by item name: a command goes first to a handler registered for the window
 * in front, then to an application-wide handler, and last to built-in behaviour for Quit and the
 * Edit commands on the focused text widget. A handler returning false passes the command on to the
 * next stage. Window handlers are dropped when their window is destroyed.
 */
#include "ui/menus/menudispatch.h"

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace torvane::MenuDispatch {

namespace {

// Window handlers are keyed by top-level window, then by item name; application handlers by item
// name only.
struct Registry {
    QHash<QObject *, QHash<QString, Handler>> windows;
    QHash<QString, Handler> application;
    std::function<void()> quitRequest;
};

// Built on first use and shared by every call.
Registry &registry() {
    static Registry instance;
    return instance;
}

// QLineEdit, QTextEdit and QPlainTextEdit share these member names, so one template serves all
// three; an item name it does not know gives false.
template <typename TextWidget> bool editText(TextWidget *edit, const QString &itemName) {
    // A read-only field can be copied from, never changed: QLineEdit's cut(),
    // paste() and undo() would change it all the same.
    const bool editable = !edit->isReadOnly();
    if (itemName == QLatin1String("EditUndo")) {
        if (editable)
            edit->undo();
    } else if (itemName == QLatin1String("EditCut")) {
        if (editable)
            edit->cut();
    } else if (itemName == QLatin1String("EditCopy")) {
        edit->copy();
    } else if (itemName == QLatin1String("EditPaste")) {
        if (editable)
            edit->paste();
    } else if (itemName == QLatin1String("EditSelectAll")) {
        edit->selectAll();
    } else if (itemName == QLatin1String("EditClear")) {
        // QLineEdit deletes with del(); the text edits remove only the selected text through their
        // cursor.
        if constexpr (std::is_same_v<TextWidget, QLineEdit>) {
            if (editable)
                edit->del();
        } else {
            if (editable)
                edit->textCursor().removeSelectedText();
        }
    } else {
        return false;
    }
    return true;
}

bool standardBehaviour(const QString &itemName) {
    // A registered quit request takes over from quitting directly, so the program can ask before
    // closing.
    if (itemName == QLatin1String("FileQuit")) {
        if (registry().quitRequest)
            registry().quitRequest();
        else
            QApplication::quit();
        return true;
    }
    QWidget *focused = QApplication::focusWidget();
    if (auto *line = qobject_cast<QLineEdit *>(focused))
        return editText(line, itemName);
    if (auto *text = qobject_cast<QTextEdit *>(focused))
        return editText(text, itemName);
    if (auto *plain = qobject_cast<QPlainTextEdit *>(focused))
        return editText(plain, itemName);
    // With no text widget focused, an Edit command counts as not handled.
    return false;
}

} // namespace

void registerWindowHandler(QWidget *window, const QString &itemName, Handler handler) {
    auto &windows = registry().windows;
    // The destroyed connection is made once per window, on its first handler; a second handler
    // under the same name replaces the first.
    if (!windows.contains(window))
        QObject::connect(window, &QObject::destroyed, [window] { registry().windows.remove(window); });
    windows[window].insert(itemName, std::move(handler));
}

void registerAppHandler(const QString &itemName, Handler handler) {
    registry().application.insert(itemName, std::move(handler));
}

void setQuitRequest(std::function<void()> request) {
    registry().quitRequest = std::move(request);
}

bool dispatch(const QString &itemName, QWidget *frontWindow) {
    auto &r = registry();
    // A closed window is hidden at once but deleted only later: until then
    // it is still registered, yet no longer there to take a command.
    if (frontWindow && frontWindow->window()->isVisible()) {
        // Keying by window() lets any widget inside the window stand for it.
        auto window = r.windows.constFind(frontWindow->window());
        if (window != r.windows.constEnd()) {
            auto handler = window->constFind(itemName);
            if (handler != window->constEnd()) {
                // Copied first: closing the window can destroy it and remove its hash entry while
                // the handler still runs.
                Handler run = *handler; // the handler may close its window
                if (run())
                    return true;
            }
        }
    }
    auto app = r.application.constFind(itemName);
    if (app != r.application.constEnd()) {
        Handler run = *app;
        if (run())
            return true;
    }
    return standardBehaviour(itemName);
}

// Only application handlers and the quit request go; window handlers stay until their windows are
// destroyed.
void resetApplicationHandlers() {
    registry().application.clear();
    registry().quitRequest = nullptr;
}

} // namespace torvane::MenuDispatch
