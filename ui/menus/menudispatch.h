#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace torvane {

// Menu commands are found by item name: the handler the front window
// registered under that name, else the application's, else the standard
// behaviour (quit, text editing on the focused field), else nothing.
namespace MenuDispatch {

using Handler = std::function<bool()>;

// A window's handler; forgotten when the window is destroyed.
void registerWindowHandler(QWidget *window, const QString &itemName, Handler handler);
void registerAppHandler(const QString &itemName, Handler handler);
// What the quit item does; by default QApplication::quit().
void setQuitRequest(std::function<void()> request);

// Runs the command; true when a handler or a standard behaviour took it.
bool dispatch(const QString &itemName, QWidget *frontWindow);

// For tests: forgets every application handler and the quit request.
void resetApplicationHandlers();

} // namespace MenuDispatch
} // namespace torvane
