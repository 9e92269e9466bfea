#pragma once

#include "ui/app.h"

#include <QPointer>
#include <QWidget>

#include <vector>

namespace torvane {

// The windows that are made once and only hidden when closed, so that what
// they hold is there again when they are reopened. App deletes them when it
// goes, which stops any work they still run.
inline std::vector<QPointer<QWidget>> &keptWindows() {
    static std::vector<QPointer<QWidget>> windows;
    return windows;
}

// The one window of a class, as its accessor hands it out. Two kinds:
// - a window deleted on close (Qt::WA_DeleteOnClose) is open from its build
//   until it closes; it hides at once, before its deferred delete, so it
//   counts as gone then and the next request builds a fresh one instead of
//   showing a window on its way out;
// - any other window is made once and kept: closing hides it, and the next
//   request shows the same window with everything it held.
template <typename Window> class SingleWindow {
  public:
    // The window while it shows.
    Window *existing() const { return open_ && open_->isVisible() ? open_.data() : nullptr; }
    // The kept window, shown or hidden, once it has been made.
    Window *kept() const { return open_ && keeps_ ? open_.data() : nullptr; }

    // The window brought to the front, shown again when it is kept and
    // hidden; or, when there is none, a new one from build(), tied to the
    // other windows (App::wire), shown and brought to the front, then handed
    // to opened().
    template <typename Build, typename Opened> Window *bringUp(Build build, Opened opened) {
        const bool fresh = !existing() && !kept();
        if (fresh) {
            open_ = build();
            // Read once, at the build: Qt clears the attribute as it closes
            // such a window, and a window on its way out is no kept one.
            keeps_ = !open_->testAttribute(Qt::WA_DeleteOnClose);
            if (keeps_)
                keptWindows().emplace_back(open_.data());
            App::wire(open_.data());
        }
        Window *window = open_.data();
        window->show();
        window->raise();
        window->activateWindow();
        if (fresh)
            opened(window);
        return window;
    }
    template <typename Build> Window *bringUp(Build build) {
        return bringUp(build, [](Window *) {});
    }

    // For a window that does more in its own close than hide: it counts as
    // gone from this moment on, while its close goes on.
    void closed(const Window *window) {
        if (open_ == window)
            open_.clear();
    }

  private:
    QPointer<Window> open_;
    bool keeps_ = false;
};

} // namespace torvane
