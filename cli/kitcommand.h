#pragma once

#include <string>
#include <vector>

namespace torvane {

// torvane-cli build-kit: the set's discs as a file to make them from.
//   build-kit [--set NAME | --wheels FILE] (--pdf FILE | --svg FILE | --stl DIR | --scad FILE)
//             [--diameter MM] [--thickness MM] [--rod MM] [--clearance MM] [--letter-height MM]
//             [--depth MM] [--raised] [--notch] [--page a4|letter] [--sheet WxH] [--plate]
// Returns the exit status: 0 written, 2 bad input or dimensions that cannot
// be built well (one line on standard error, nothing written), 1 when the
// file could not be written (nothing left of it).
int buildKitCommand(const std::vector<std::string> &args);

} // namespace torvane
