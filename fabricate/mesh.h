#pragma once

#include <array>
#include <string>
#include <vector>

class QIODevice;

namespace torvane {

// A solid's surface as triangles over shared corners. Corners are numbered:
// two triangles meet along an edge only where they name the same two corners,
// so whether the surface is closed is a matter of counting, never of comparing
// coordinates.
class Mesh {
  public:
    struct Point {
        double x, y, z;
    };
    using Triangle = std::array<int, 3>;

    int addVertex(double x, double y, double z);
    // The corners in the order that makes the triangle face its outside by
    // the right-hand rule.
    void addTriangle(int a, int b, int c) { triangles_.push_back({a, b, c}); }
    // Another mesh beside this one, moved by (dx, dy), its corners its own.
    void append(const Mesh &other, double dx, double dy);

    const std::vector<Point> &vertices() const { return vertices_; }
    const std::vector<Triangle> &triangles() const { return triangles_; }

    // Whether every edge is shared by exactly two triangles that run along it
    // in opposite directions: a closed surface, all its faces turned the same
    // way.
    bool isClosed() const;

    // The triangles as binary STL, the header text cut to its 80 bytes.
    // False when the device would not take all of it.
    bool writeStl(QIODevice &out, const std::string &header) const;

  private:
    std::vector<Point> vertices_;
    std::vector<Triangle> triangles_;
};

} // namespace torvane
