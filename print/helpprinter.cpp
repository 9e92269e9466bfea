// PLACEHOLDER: replaced by the help printing work.
#include "print/helpprinter.h"

namespace torvane {

void PrintHelpText() {}

} // namespace torvane
