#pragma once

#include "engine/wheelset.h"

#include <filesystem>
#include <string>

namespace torvane {

// A builder's dimensions for discs to print in 3D, in millimetres; checked by
// the caller. The disc is `diameter` across and `thickness` thick, with a
// centre hole of rod + clearance. Its letters sit on the edge, each
// `letterHeight` tall along the rim and standing across the disc's
// thickness, so that a row reads across the stack when the discs are
// threaded on the rod with their numbered faces toward its right-hand end.
// The letters are cut `depth` into the edge, or with `raised` stand `depth`
// proud of it, which makes a raised disc diameter + 2 * depth across over
// its letters. The wheel's number is cut `depth` into the upper face.
struct SolidOptions {
    double diameter, thickness, rod, clearance, letterHeight, depth;
    bool raised;
};

// Writes wheel-N.stl for every wheel of the set into dir (made if missing),
// or with `plate` one plate.stl holding all the discs flat side by side. Each
// file is binary STL whose header names the set and its fingerprint. Returns
// "" on success, else the reason, with nothing of this call left written.
// The letters' outlines come from the system's fonts, so a QGuiApplication
// must exist.
std::string writeStlFiles(const WheelSet &set, const std::string &setName, const std::string &fingerprint,
                          const SolidOptions &options, const std::filesystem::path &dir, bool plate);

// An OpenSCAD model of the same discs: the dimensions as variables at the
// top, the set's alphabets as data, and a module for one disc built from
// OpenSCAD's own text(), rotate_extrude() and difference(), so a builder can
// change any of it. It makes the plate, or one disc when `wheel` is set
// (openscad -D wheel=3 -o wheel-3.stl FILE).
std::string scadSource(const WheelSet &set, const std::string &setName, const std::string &fingerprint,
                       const SolidOptions &options);

} // namespace torvane
