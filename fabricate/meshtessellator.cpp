#include "fabricate/meshtessellator.h"

#include <GL/glu.h>

#include <memory>
#include <utility>

namespace torvane {

namespace {

struct Run {
    std::vector<std::array<int, 3>> triangles;
    const int *first = nullptr;
    std::array<int, 3> pending{};
    int filled = 0;
    bool failed = false;
};

void GLAPIENTRY onVertex(void *vertex, void *data) {
    auto *run = static_cast<Run *>(data);
    // The place of the point in the input, not its corner: the seam of a
    // strip wrapped round a cylinder gives one corner two places.
    run->pending[run->filled++] = static_cast<int>(static_cast<const int *>(vertex) - run->first);
    if (run->filled == 3) {
        run->triangles.push_back(run->pending);
        run->filled = 0;
    }
}

// Asked for, it makes GLU hand out separate triangles only (no fans, no strips).
void GLAPIENTRY onEdgeFlag(GLboolean, void *) {}

// GLU merges points that coincide and splits edges that cross. A merge of
// points that stand for one corner is harmless; anything else would make a
// corner the rest of the solid does not share.
void GLAPIENTRY onCombine(GLdouble[3], void *vertices[4], GLfloat weights[4], void **out, void *data) {
    auto *run = static_cast<Run *>(data);
    const int *first = static_cast<const int *>(vertices[0]);
    for (int i = 1; i < 4; ++i) {
        if (vertices[i] && weights[i] > 0 && *static_cast<const int *>(vertices[i]) != *first)
            run->failed = true;
    }
    *out = vertices[0];
}

void GLAPIENTRY onError(GLenum, void *data) {
    static_cast<Run *>(data)->failed = true;
}

} // namespace

std::vector<std::array<int, 3>> MeshTessellator::fillOddRegions(const std::vector<Contour> &contours) {
    std::unique_ptr<GLUtesselator, void (*)(GLUtesselator *)> tess(gluNewTess(), gluDeleteTess);
    if (!tess)
        return {};
    gluTessProperty(tess.get(), GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    gluTessNormal(tess.get(), 0, 0, 1);
    using Callback = void(GLAPIENTRY *)();
    gluTessCallback(tess.get(), GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(onVertex));
    gluTessCallback(tess.get(), GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<Callback>(onEdgeFlag));
    gluTessCallback(tess.get(), GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(onCombine));
    gluTessCallback(tess.get(), GLU_TESS_ERROR_DATA, reinterpret_cast<Callback>(onError));

    // GLU keeps pointers to the coordinates and the corner numbers until the
    // polygon ends, so both stay put here.
    std::vector<std::array<GLdouble, 3>> coordinates;
    std::vector<int> vertices;
    std::size_t total = 0;
    for (const Contour &contour : contours)
        total += contour.size();
    coordinates.reserve(total);
    vertices.reserve(total);

    Run run;
    run.first = vertices.data();
    gluTessBeginPolygon(tess.get(), &run);
    for (const Contour &contour : contours) {
        gluTessBeginContour(tess.get());
        for (const Point &p : contour) {
            coordinates.push_back({p.x, p.y, 0});
            vertices.push_back(p.vertex);
            gluTessVertex(tess.get(), coordinates.back().data(), &vertices.back());
        }
        gluTessEndContour(tess.get());
    }
    gluTessEndPolygon(tess.get());
    if (run.failed || run.filled != 0)
        return {};

    // GLU turns all its triangles one way; which way is settled by the area
    // they cover together, so slivers with no area of their own follow.
    double twiceArea = 0;
    for (const auto &t : run.triangles) {
        const auto &a = coordinates[t[0]], &b = coordinates[t[1]], &c = coordinates[t[2]];
        twiceArea += (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
    }
    for (auto &t : run.triangles) {
        if (twiceArea < 0)
            std::swap(t[1], t[2]);
        for (int &place : t)
            place = vertices[place];
    }
    return run.triangles;
}

} // namespace torvane
