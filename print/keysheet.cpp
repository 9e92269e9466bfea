// PLACEHOLDER: replaced by the key sheet work.
#include "print/keysheet.h"

namespace torvane {

void PrintKeySheet(Module1 &) {}

} // namespace torvane
