/*
 * Holds the program's one CypherEngine, built on first call, kept until exit.
 */
#include "ui/main/machine.h"

namespace torvane {

CypherEngine &machine() {
    static CypherEngine engine;
    return engine;
}

} // namespace torvane
