#pragma once

#include "analysis/breaker.h"

#include <string_view>

namespace torvane::breaking {

// The search in one language, for the time options allow and at most
// `rounds` rounds (0: as many as the time allows): searches one after the
// other, each round wider than the one before, until one ends sure.
BreakResult breakIn(std::string_view cipher, const BreakOptions &options, Language language, int rounds = 0);

} // namespace torvane::breaking
