#pragma once

#include "analysis/cylinder.h"
#include "engine/cypherengine.h"

#include <optional>
#include <string_view>

namespace torvane {

// The cylinder the engine's wheels form now: the wheel set it carries, the
// order the green field shows and each wheel's rotation. Nothing before an
// order has been applied.
std::optional<Cylinder> cylinderOf(const CypherEngine &engine);

// The up presses (0..25) from the display row to the row that spells
// `letters` (either case); nothing when no row does.
std::optional<int> rowSpelling(const Cylinder &cylinder, std::string_view letters);

// "T H E M ...": a row spelled out letter by letter, for screen readers.
std::string spelledOut(std::string_view letters);

} // namespace torvane
