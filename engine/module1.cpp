/*
 * Gives numbered access, 1..N, to the letter arrays C and P and the row pointers. N is the current
 * Wheels.count(), so although the arrays hold MostWheels entries, a number past the set's size
 * throws std::out_of_range instead of reaching a spare slot.
 */
#include "engine/module1.h"

#include <stdexcept>

namespace torvane {

std::size_t Module1::index(int n) const {
    if (n < 1 || n > Wheels.count())
        throw std::out_of_range("wheel or position number outside 1.." + std::to_string(Wheels.count()));
    return static_cast<std::size_t>(n - 1);
}

LetterArray &Module1::C(int n) {
    return c_[index(n)];
}
const LetterArray &Module1::C(int n) const {
    return c_[index(n)];
}
LetterArray &Module1::P(int n) {
    return p_[index(n)];
}
const LetterArray &Module1::P(int n) const {
    return p_[index(n)];
}
std::int32_t &Module1::PPointer(int n) {
    return pPointer_[index(n)];
}
std::int32_t Module1::PPointer(int n) const {
    return pPointer_[index(n)];
}

} // namespace torvane
