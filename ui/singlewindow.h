#pragma once

#include <QPointer>

namespace torvane {

// The one open window of a class, as its accessor hands it out. A closed
// window counts as gone at once, before its deferred delete, so the next
// request builds a fresh one instead of showing a window on its way out.
template <typename Window> class SingleWindow {
  public:
    Window *existing() const { return open_.data(); }

    // The open window brought to the front; or, when none is open, a new one
    // from build(), shown and brought to the front, then handed to opened().
    template <typename Build, typename Opened> Window *bringUp(Build build, Opened opened) {
        const bool fresh = !open_;
        if (fresh)
            open_ = build();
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

    // From the window's close: it is no longer the open one.
    void closed(const Window *window) {
        if (open_ == window)
            open_.clear();
    }

  private:
    QPointer<Window> open_;
};

} // namespace torvane
