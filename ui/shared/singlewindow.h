#pragma once

#include "ui/app.h"

#include <QPointer>

namespace torvane {

// The one open window of a class, as its accessor hands it out. A window is
// open from its build until it closes; a closed window hides at once, before
// its deferred delete, so it counts as gone then and the next request builds
// a fresh one instead of showing a window on its way out.
template <typename Window> class SingleWindow {
  public:
    Window *existing() const { return open_ && open_->isVisible() ? open_.data() : nullptr; }

    // The open window brought to the front; or, when none is open, a new one
    // from build(), tied to the other windows (App::wire), shown and brought
    // to the front, then handed to opened().
    template <typename Build, typename Opened> Window *bringUp(Build build, Opened opened) {
        const bool fresh = !existing();
        if (fresh) {
            open_ = build();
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
};

} // namespace torvane
