#pragma once

#include "analysis/language.h"

#include <cstddef>
#include <memory>
#include <mutex>

namespace torvane {

// The one object of type T for a language, made by `make` on first use, once,
// safely from any thread, and kept for the life of the program.
template <typename T> const T &oncePerLanguage(Language language, T *(*make)(Language)) {
    static std::once_flag made[AllLanguages.size()];
    static std::unique_ptr<const T> objects[AllLanguages.size()];
    const auto at = static_cast<std::size_t>(language);
    std::call_once(made[at], [&] { objects[at].reset(make(language)); });
    return *objects[at];
}

} // namespace torvane
