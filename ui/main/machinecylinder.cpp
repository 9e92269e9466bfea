/*
 * Builds a Cylinder from the engine's wheel order and rotations, finds the row spelling given
 * letters, and spaces letters for reading aloud.
 */
#include "ui/main/machinecylinder.h"

namespace torvane {

std::optional<Cylinder> cylinderOf(const CypherEngine &engine) {
    const WheelOrderReading reading = parseWheelOrder(engine.panel().CylinderSequence, engine.count());
    if (!reading.order)
        return std::nullopt;
    Rotations rotations(reading.order->size());
    // The module numbers wheels from 1; rotations index from 0.
    for (int n = 1; n <= engine.count(); ++n)
        rotations[static_cast<std::size_t>(n - 1)] = engine.module().PPointer(n);
    return Cylinder(*reading.order, rotations, engine.wheelSet());
}

std::optional<int> rowSpelling(const Cylinder &cylinder, std::string_view letters) {
    const std::string wanted = lettersOf(letters);
    // Nothing unless lettersOf kept every character and there is one letter per wheel.
    if (wanted.size() != letters.size() || wanted.size() != cylinder.order().size())
        return std::nullopt;
    for (int k = 0; k < RowCount; ++k) {
        if (cylinder.row(k) == wanted)
            return k;
    }
    return std::nullopt;
}

std::string spelledOut(std::string_view letters) {
    std::string spelled;
    for (char c : letters) {
        // A space goes between letters only, so "ABC" gives "A B C".
        if (!spelled.empty())
            spelled += ' ';
        spelled += c;
    }
    return spelled;
}

} // namespace torvane
