// Feeds arbitrary bytes to the wheel set reader as if they were a wheel set
// file, and checks that it either refuses them with a reason or reads a set
// whose canonical text reads back as the same set.
#include "engine/wheelsetreader.h"

#include <cstdint>
#include <cstdlib>

using namespace torvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const WheelSetReading reading = readWheelSet(text);
    if (reading.set.has_value() == !reading.error.empty())
        std::abort();
    if (!reading.set)
        return 0;
    // A message is one line; a set is read only from text within the limit.
    if (reading.error.find('\n') != std::string::npos || size > WheelSetMaxBytes)
        std::abort();
    const std::string canonical = reading.set->canonicalText();
    const WheelSetReading back = readWheelSet(canonical);
    if (!back.set || !(*back.set == *reading.set) || back.set->canonicalText() != canonical)
        std::abort();
    return 0;
}
