/*
 * Holds a triangle surface as numbered corners plus index triples, and writes it out as binary
 * STL. append() merges another mesh by shifting its corner numbers. isClosed() checks closure
 * purely from those numbers by counting directed edges. writeStl() computes each facet's normal
 * from its corner order and streams the triangles in fixed-size blocks.
 */
#include "fabricate/mesh.h"

#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace torvane {

namespace {

// Binary STL is an 80-byte header and a 32-bit triangle count, then 50 bytes per triangle: twelve
// little-endian floats (normal and three corners) plus a 2-byte attribute field.
constexpr int StlHeaderBytes = 80;
constexpr int StlTriangleBytes = 50;

// STL stores IEEE single floats, so the value is narrowed and its bits written little-endian.
void putFloat(char *at, double value) {
    const float f = static_cast<float>(value);
    quint32 bits;
    std::memcpy(&bits, &f, sizeof bits);
    qToLittleEndian(bits, at);
}

} // namespace

int Mesh::addVertex(double x, double y, double z) {
    vertices_.push_back({x, y, z});
    return static_cast<int>(vertices_.size()) - 1;
}

void Mesh::append(const Mesh &other, double dx, double dy) {
    // The other mesh's corner numbers are shifted past ours; with 10 corners here, its triangle
    // {0, 1, 2} becomes {10, 11, 12}. z is never moved.
    const int base = static_cast<int>(vertices_.size());
    for (const Point &p : other.vertices_)
        vertices_.push_back({p.x + dx, p.y + dy, p.z});
    for (const Triangle &t : other.triangles_)
        triangles_.push_back({t[0] + base, t[1] + base, t[2] + base});
}

bool Mesh::isClosed() const {
    // Each directed edge a->b counts +1 under the key (min, max) with the
    // direction in the sign; a closed, consistently turned surface has every
    // edge once each way.
    struct Use {
        int forward = 0, backward = 0;
    };
    std::unordered_map<unsigned long long, Use> edges;
    edges.reserve(triangles_.size() * 2);
    for (const Triangle &t : triangles_) {
        for (int i = 0; i < 3; ++i) {
            const int a = t[i], b = t[(i + 1) % 3];
            // A triangle naming one corner twice has a zero-length edge, so the surface cannot
            // count as closed.
            if (a == b)
                return false;
            const auto lo = static_cast<unsigned long long>(std::min(a, b));
            const auto hi = static_cast<unsigned long long>(std::max(a, b));
            // The smaller index fills the high 32 bits, so edges 3->5 and 5->3 share one key and
            // count as forward and backward.
            Use &use = edges[(lo << 32) | hi];
            (a < b ? use.forward : use.backward) += 1;
        }
    }
    // An empty mesh is not closed. Two faces running along an edge in the same direction give a
    // count of 2, which fails.
    return !triangles_.empty() && std::all_of(edges.begin(), edges.end(), [](const auto &entry) {
        return entry.second.forward == 1 && entry.second.backward == 1;
    });
}

bool Mesh::writeStl(QIODevice &out, const std::string &header) const {
    char head[StlHeaderBytes + 4] = {};
    // A shorter header stays zero-padded from the initialiser.
    std::memcpy(head, header.data(), std::min<std::size_t>(header.size(), StlHeaderBytes));
    qToLittleEndian(static_cast<quint32>(triangles_.size()), head + StlHeaderBytes);
    if (out.write(head, sizeof head) != static_cast<qint64>(sizeof head))
        return false;

    // Written in blocks so a large plate does not become one huge buffer.
    constexpr std::size_t PerBlock = 4096;
    std::vector<char> block(PerBlock * StlTriangleBytes);
    std::size_t filled = 0;
    for (const Triangle &t : triangles_) {
        const Point &a = vertices_[t[0]], &b = vertices_[t[1]], &c = vertices_[t[2]];
        const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
        const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
        // (b-a)×(c-a) follows the right-hand rule that addTriangle's corner order promises.
        double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
        // A zero-area triangle keeps a zero normal instead of dividing by zero.
        if (length > 0) {
            nx /= length;
            ny /= length;
            nz /= length;
        }
        char *at = block.data() + filled * StlTriangleBytes;
        const double values[12] = {nx, ny, nz, a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z};
        for (int i = 0; i < 12; ++i)
            putFloat(at + 4 * i, values[i]);
        at[48] = at[49] = 0;
        if (++filled == PerBlock) {
            if (out.write(block.data(), static_cast<qint64>(block.size())) !=
                static_cast<qint64>(block.size()))
                return false;
            filled = 0;
        }
    }
    // This writes the last, partly filled block; with no triangles it writes nothing and succeeds.
    const auto rest = static_cast<qint64>(filled * StlTriangleBytes);
    return out.write(block.data(), rest) == rest;
}

} // namespace torvane
