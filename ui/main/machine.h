#pragma once

#include "engine/cypherengine.h"

namespace torvane {

// The running program's one machine: the wheel cypher state and the panel
// that the main window shows. Lives for the whole run.
CypherEngine &machine();

} // namespace torvane
