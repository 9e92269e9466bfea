#pragma once

#include <array>
#include <vector>

namespace torvane {

// Fills flat regions with triangles through GLU's tessellator. The region is
// everything inside an odd number of the contours given, so a letter's counter
// stays open and a disc's hole stays a hole. Every point given carries the
// number of the mesh corner it stands for, and the triangles come back over
// those numbers: the fill shares its border with whatever else uses the same
// corners.
class MeshTessellator {
  public:
    struct Point {
        double x, y;
        int vertex;
    };
    using Contour = std::vector<Point>;

    // The triangles, each turned counter-clockwise in the plane (x right,
    // y up). Empty when the contours cross each other, which would need
    // corners nobody else knows of.
    static std::vector<std::array<int, 3>> fillOddRegions(const std::vector<Contour> &contours);
};

} // namespace torvane
