/*
 * Maps position numbers to the SetC and StaticText slots, throwing std::out_of_range outside
 * 1..MostWheels. The bound is the largest set rather than the wheels in use, so slots past N stay
 * reachable.
 */
#include "engine/panel.h"

#include <stdexcept>

namespace torvane {

std::size_t Panel::index(int n) {
    if (n < 1 || n > MostWheels)
        throw std::out_of_range("position number outside 1.." + std::to_string(MostWheels));
    return static_cast<std::size_t>(n - 1);
}

std::string &Panel::SetC(int n) {
    return setC_[index(n)];
}
const std::string &Panel::SetC(int n) const {
    return setC_[index(n)];
}
std::string &Panel::StaticText(int n) {
    return staticText_[index(n)];
}
const std::string &Panel::StaticText(int n) const {
    return staticText_[index(n)];
}

} // namespace torvane
