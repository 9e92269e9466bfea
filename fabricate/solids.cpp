#include "fabricate/solids.h"

#include "fabricate/mesh.h"
#include "fabricate/meshtessellator.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainterPath>
#include <QPolygonF>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <system_error>
#include <utility>
#include <vector>

namespace torvane {

namespace {

// The letters are cut from a bold sans serif: thick strokes survive a 0.4 mm
// nozzle, and the font ships with every Debian desktop.
const char *const LetterFont = "DejaVu Sans";
// Glyphs are taken this large before they are scaled to millimetres, so Qt
// flattens their curves finely enough for the size they are printed at.
constexpr int GlyphPixels = 64;
// The longest step between corners round the rim and round the hole, and the
// longest edge of a letter's outline on the rim: short enough that the flat
// facets stay within a few hundredths of a millimetre of the true curve.
constexpr double RimStep = 0.4;
constexpr double HoleStep = 0.3;
constexpr double OutlineStep = 0.4;
// Free space kept between a letter and the disc's faces or its neighbours.
constexpr double Margin = 0.25;
// Space between discs on a plate.
constexpr double PlateGap = 5;

using Contour = std::vector<QPointF>;

struct Vec {
    double x, y, z;
};

Vec cross(Vec a, Vec b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec operator-(const Mesh::Point &a, const Mesh::Point &b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// A quad a-b-c-d as two triangles facing `outward`.
void addQuad(Mesh &mesh, int a, int b, int c, int d, Vec outward) {
    const auto &v = mesh.vertices();
    if (dot(cross(v[b] - v[a], v[c] - v[a]), outward) >= 0) {
        mesh.addTriangle(a, b, c);
        mesh.addTriangle(a, c, d);
    } else {
        mesh.addTriangle(a, c, b);
        mesh.addTriangle(a, d, c);
    }
}

// The outline of `text` in millimetres, y up, its capitals `height` tall,
// centred on the origin (across by its ink, up and down by its capitals) and
// shrunk if need be to lie within |x| <= halfWidth, |y| <= halfHeight.
std::vector<Contour> outline(const QString &text, double height, double halfWidth, double halfHeight) {
    QFont font(QString::fromLatin1(LetterFont));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(GlyphPixels);
    font.setBold(true);
    QPainterPath path;
    path.addText(0, 0, font, text);
    // One set of contours that neither cross nor overlap, so the tessellator
    // never has to invent a corner.
    path = path.simplified();
    const double cap = QFontMetricsF(font).capHeight();
    const double middle = path.boundingRect().center().x();

    std::vector<Contour> contours;
    double reachX = 0, reachY = 0;
    for (const QPolygonF &polygon : path.toSubpathPolygons()) {
        Contour contour;
        for (const QPointF &p : polygon) {
            const QPointF q((p.x() - middle) * height / cap, -(p.y() + cap / 2) * height / cap);
            if (contour.empty() || contour.back() != q)
                contour.push_back(q);
            reachX = std::max(reachX, std::abs(q.x()));
            reachY = std::max(reachY, std::abs(q.y()));
        }
        while (contour.size() > 1 && contour.front() == contour.back())
            contour.pop_back();
        if (contour.size() >= 3)
            contours.push_back(std::move(contour));
    }
    const double shrink =
        std::min({1.0, halfWidth / std::max(reachX, 1e-9), halfHeight / std::max(reachY, 1e-9)});
    if (shrink < 1) {
        for (Contour &contour : contours) {
            for (QPointF &p : contour)
                p *= shrink;
        }
    }
    return contours;
}

// The contour with no edge longer than `step`.
Contour refined(const Contour &contour, double step) {
    Contour out;
    for (std::size_t i = 0; i < contour.size(); ++i) {
        const QPointF a = contour[i], b = contour[(i + 1) % contour.size()];
        const int pieces =
            std::max(1, static_cast<int>(std::ceil(std::hypot(b.x() - a.x(), b.y() - a.y()) / step)));
        for (int k = 0; k < pieces; ++k)
            out.push_back(a + (b - a) * (static_cast<double>(k) / pieces));
    }
    return out;
}

// Whether the ink of a letter lies to the left of the contour's edges, as
// they run: told by a point just beside its longest edge, counted against
// every contour of the letter.
bool inkOnLeft(const Contour &contour, const std::vector<Contour> &letter) {
    std::size_t longest = 0;
    double length = -1;
    for (std::size_t i = 0; i < contour.size(); ++i) {
        const QPointF d = contour[(i + 1) % contour.size()] - contour[i];
        if (std::hypot(d.x(), d.y()) > length) {
            length = std::hypot(d.x(), d.y());
            longest = i;
        }
    }
    const QPointF a = contour[longest], b = contour[(longest + 1) % contour.size()];
    const QPointF left(-(b - a).y() / length, (b - a).x() / length);
    const QPointF probe = (a + b) / 2 + left * std::min(1e-3, length / 100);
    bool inside = false;
    for (const Contour &other : letter)
        inside ^= QPolygonF(QList<QPointF>(other.begin(), other.end())).containsPoint(probe, Qt::OddEvenFill);
    return inside;
}

// One disc, its axis the z axis, from z = 0 to its thickness.
class DiscBuilder {
  public:
    explicit DiscBuilder(const SolidOptions &options)
        : o_(options), radius_(options.diameter / 2),
          floor_(radius_ + (options.raised ? 1 : -1) * options.depth),
          circumference_(2 * std::numbers::pi * radius_) {}

    // False when the pieces did not close into one solid.
    bool build(std::string_view letters, int number, Mesh &mesh) {
        mesh_ = Mesh();
        rimCorners_ = std::max(LettersPerWheel, static_cast<int>(std::ceil(circumference_ / RimStep)));
        const int holeCorners =
            std::max(24, static_cast<int>(std::ceil(std::numbers::pi * holeDiameter() / HoleStep)));
        std::vector<int> rimBottom, rimTop, holeBottom, holeTop;
        for (int i = 0; i < rimCorners_; ++i) {
            rimBottom.push_back(onRim(arc(i), 0, radius_));
            rimTop.push_back(onRim(arc(i), o_.thickness, radius_));
        }
        const double holeRadius = holeDiameter() / 2;
        for (int j = 0; j < holeCorners; ++j) {
            const double angle = 2 * std::numbers::pi * j / holeCorners;
            holeBottom.push_back(
                mesh_.addVertex(holeRadius * std::cos(angle), holeRadius * std::sin(angle), 0));
            holeTop.push_back(
                mesh_.addVertex(holeRadius * std::cos(angle), holeRadius * std::sin(angle), o_.thickness));
        }
        for (int j = 0; j < holeCorners; ++j) {
            const int next = (j + 1) % holeCorners;
            const double angle = 2 * std::numbers::pi * (j + 0.5) / holeCorners;
            addQuad(mesh_, holeBottom[j], holeBottom[next], holeTop[next], holeTop[j],
                    {-std::cos(angle), -std::sin(angle), 0});
        }

        // The faces: the bottom plain, the top with the number cut into it.
        MeshTessellator::Contour rimRing, holeRing;
        for (int i = 0; i < rimCorners_; ++i)
            rimRing.push_back(
                {radius_ * std::cos(arc(i) / radius_), radius_ * std::sin(arc(i) / radius_), rimBottom[i]});
        for (int j = 0; j < holeCorners; ++j) {
            const double angle = 2 * std::numbers::pi * j / holeCorners;
            holeRing.push_back({holeRadius * std::cos(angle), holeRadius * std::sin(angle), holeBottom[j]});
        }
        if (!fill({rimRing, holeRing}, true))
            return false;
        for (auto &p : rimRing)
            p.vertex = rimTop[static_cast<std::size_t>(&p - rimRing.data())];
        for (auto &p : holeRing)
            p.vertex = holeTop[static_cast<std::size_t>(&p - holeRing.data())];
        std::vector<MeshTessellator::Contour> top{rimRing, holeRing};
        if (!faceNumber(number, holeRadius, top))
            return false;
        if (!fill(top, false))
            return false;

        if (!rim(letters, rimBottom, rimTop))
            return false;
        mesh = std::move(mesh_);
        return mesh.isClosed();
    }

  private:
    double holeDiameter() const { return o_.rod + o_.clearance; }
    double arc(int i) const { return circumference_ * i / rimCorners_; }

    // The point at arc length u round the rim and height v, at distance r
    // from the axis.
    int onRim(double u, double v, double r) {
        const double angle = u / radius_;
        return mesh_.addVertex(r * std::cos(angle), r * std::sin(angle), v);
    }

    // Fills a flat region; flipped, its triangles face down.
    bool fill(const std::vector<MeshTessellator::Contour> &contours, bool flipped) {
        const auto triangles = MeshTessellator::fillOddRegions(contours);
        if (triangles.empty())
            return false;
        for (const auto &t : triangles) {
            if (flipped)
                mesh_.addTriangle(t[0], t[2], t[1]);
            else
                mesh_.addTriangle(t[0], t[1], t[2]);
        }
        return true;
    }

    // The wheel's number cut into the upper face above the hole, as large as
    // the face between the hole and the letters allows, up to twice the
    // letters' height. Its outline joins `top`; its floor and walls go in.
    bool faceNumber(int number, double holeRadius, std::vector<MeshTessellator::Contour> &top) {
        const double inner = holeRadius + 2 * Margin;
        const double outer = radius_ - o_.depth - 2 * Margin;
        double height = std::min(2 * o_.letterHeight, (outer - inner) / 2);
        std::vector<Contour> glyphs;
        for (int attempt = 0; attempt < 20; ++attempt, height *= 0.9) {
            glyphs = outline(QString::number(number), height, outer, height / 2);
            double reachX = 0, reachY = 0;
            for (const Contour &c : glyphs) {
                for (const QPointF &p : c) {
                    reachX = std::max(reachX, std::abs(p.x()));
                    reachY = std::max(reachY, std::abs(p.y()));
                }
            }
            const double centre = (inner + outer) / 2;
            if (centre - reachY >= inner && std::hypot(reachX, centre + reachY) <= outer) {
                for (Contour &c : glyphs) {
                    for (QPointF &p : c)
                        p.ry() += centre;
                }
                break;
            }
            glyphs.clear();
        }
        if (glyphs.empty())
            return false;

        const double floorZ = o_.thickness - o_.depth;
        std::vector<MeshTessellator::Contour> floors;
        for (const Contour &c : glyphs) {
            const bool inkLeft = inkOnLeft(c, glyphs);
            MeshTessellator::Contour upper, lower;
            for (const QPointF &p : c) {
                upper.push_back({p.x(), p.y(), mesh_.addVertex(p.x(), p.y(), o_.thickness)});
                lower.push_back({p.x(), p.y(), mesh_.addVertex(p.x(), p.y(), floorZ)});
            }
            for (std::size_t i = 0; i < c.size(); ++i) {
                const std::size_t next = (i + 1) % c.size();
                const QPointF along = c[next] - c[i];
                const double side = inkLeft ? 1 : -1;
                // The wall faces the pocket, where the ink is.
                addQuad(mesh_, upper[i].vertex, upper[next].vertex, lower[next].vertex, lower[i].vertex,
                        {-along.y() * side, along.x() * side, 0});
            }
            top.push_back(std::move(upper));
            floors.push_back(std::move(lower));
        }
        return fill(floors, false);
    }

    // The edge: the strip round the rim unrolled (u along the rim, v across
    // the disc) with the letters' outlines in it, filled flat and wrapped
    // round the axis; the letters' floors (or faces, when raised) at their
    // own distance from the axis, and walls between the two.
    bool rim(std::string_view letters, const std::vector<int> &rimBottom, const std::vector<int> &rimTop) {
        const double cell = circumference_ / LettersPerWheel;
        MeshTessellator::Contour strip;
        for (int i = 0; i <= rimCorners_; ++i)
            strip.push_back({arc(i), 0, rimBottom[static_cast<std::size_t>(i % rimCorners_)]});
        for (int i = rimCorners_; i >= 0; --i)
            strip.push_back({arc(i), o_.thickness, rimTop[static_cast<std::size_t>(i % rimCorners_)]});
        std::vector<MeshTessellator::Contour> surface{strip}, floors;

        for (int k = 0; k < static_cast<int>(letters.size()); ++k) {
            // A letter's top points back along the rim, toward the letter
            // before it, so the wheel's letters read in order down a column.
            const double u0 = (k + 0.5) * cell, v0 = o_.thickness / 2;
            const auto glyphs = outline(QString(QChar::fromLatin1(letters[static_cast<std::size_t>(k)])),
                                        o_.letterHeight, o_.thickness / 2 - Margin, cell / 2 - Margin);
            std::vector<Contour> placed;
            for (const Contour &c : glyphs) {
                Contour onStrip;
                for (const QPointF &p : c)
                    onStrip.push_back({u0 - p.y(), v0 + p.x()});
                placed.push_back(refined(onStrip, OutlineStep));
            }
            for (const Contour &c : placed) {
                const bool inkLeft = inkOnLeft(c, placed);
                MeshTessellator::Contour outerRing, innerRing;
                for (const QPointF &p : c) {
                    outerRing.push_back({p.x(), p.y(), onRim(p.x(), p.y(), radius_)});
                    innerRing.push_back({p.x(), p.y(), onRim(p.x(), p.y(), floor_)});
                }
                for (std::size_t i = 0; i < c.size(); ++i) {
                    const std::size_t next = (i + 1) % c.size();
                    const QPointF along = c[next] - c[i];
                    // An engraved wall faces into its pocket, over the ink; a
                    // raised one faces away from the ink.
                    const double side = (inkLeft ? 1 : -1) * (o_.raised ? -1 : 1);
                    const double nu = -along.y() * side, nv = along.x() * side;
                    const double angle = (c[i].x() + c[next].x()) / 2 / radius_;
                    addQuad(mesh_, outerRing[i].vertex, outerRing[next].vertex, innerRing[next].vertex,
                            innerRing[i].vertex, {-std::sin(angle) * nu, std::cos(angle) * nu, nv});
                }
                surface.push_back(std::move(outerRing));
                floors.push_back(std::move(innerRing));
            }
        }
        // Unrolled, counter-clockwise in (u, v) faces away from the axis, as
        // both the rim and the letters' floors must.
        return fill(surface, false) && fill(floors, false);
    }

    SolidOptions o_;
    double radius_, floor_, circumference_;
    int rimCorners_ = 0;
    Mesh mesh_;
};

// The STL header: the fingerprint whole, then as much of the set's name as fits.
std::string stlHeader(const std::string &what, const std::string &setName, const std::string &fingerprint) {
    std::string header = "Torvane " + what + " fingerprint " + fingerprint + " set ";
    for (char c : setName)
        header += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    if (header.size() > 80) {
        std::size_t cut = 80;
        // Never half a UTF-8 character.
        while (cut > 0 && (static_cast<unsigned char>(header[cut]) & 0xC0) == 0x80)
            --cut;
        header.resize(cut);
    }
    return header;
}

// Text for an OpenSCAD string or comment: quotes and backslashes escaped,
// line breaks and other control characters made blanks.
std::string scadText(const std::string &text) {
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
    return out;
}

std::string scadNumber(double value) {
    return QString::number(value, 'g', 10).toStdString();
}

// The height of the font's capitals per unit of text()'s size in OpenSCAD,
// measured on "H" with OpenSCAD 2021.01.
constexpr double ScadCapPerSize = 1.0125;

} // namespace

std::string scadSource(const WheelSet &set, const std::string &setName, const std::string &fingerprint,
                       const SolidOptions &options) {
    std::string s;
    s += "// Torvane wheel set \"" + scadText(setName) + "\", fingerprint " + scadText(fingerprint) + "\n";
    s += "// " + std::to_string(set.count()) +
         " discs to print in 3D. Sizes are in millimetres; change them here.\n"
         "// All discs on a plate:  openscad -o plate.stl THIS_FILE\n"
         "// One disc:              openscad -D wheel=3 -o wheel-3.stl THIS_FILE\n\n";
    s += "diameter = " + scadNumber(options.diameter) +
         ";      // across the disc, raised letters not counted\n";
    s += "thickness = " + scadNumber(options.thickness) + ";\n";
    s += "rod = " + scadNumber(options.rod) + ";            // the rod the discs turn on\n";
    s += "clearance = " + scadNumber(options.clearance) + ";      // added to the rod for the centre hole\n";
    s += "letter_height = " + scadNumber(options.letterHeight) + ";  // capitals, measured along the rim\n";
    s += "depth = " + scadNumber(options.depth) +
         ";          // how deep letters and numbers are cut, or how far raised letters stand out\n";
    s += std::string("raised = ") + (options.raised ? "true" : "false") +
         ";       // letters stand out from the edge\n";
    s += "wheel = 0;            // the disc to make; 0 lays them all out on a plate\n"
         "plate_gap = " +
         scadNumber(PlateGap) +
         ";\n"
         "font = \"" +
         std::string(LetterFont) +
         ":style=Bold\";\n"
         "cap_per_size = " +
         scadNumber(ScadCapPerSize) +
         ";  // capital height per unit of text() size, for this font\n"
         "$fn = 120;\n\n";
    s += "set_name = \"" + scadText(setName) + "\";\n";
    s += "fingerprint = \"" + scadText(fingerprint) + "\";\n";
    s += "// Wheel 1 first; each wheel's letters in the order they stand round its rim.\n";
    s += "alphabets = [\n";
    for (int n = 1; n <= set.count(); ++n)
        s += "    \"" + std::string(set.wheel(n)) + "\"" + (n < set.count() ? "," : "") + " // " +
             std::to_string(n) + "\n";
    s += "];\n\n";
    s += R"(letters_per_wheel = 26;
hole = rod + clearance;
across = diameter + (raised ? 2 * depth : 0);

// Letter k (from 0) of a wheel as a solid from `from` to `to` from the axis,
// standing across the edge so that a row reads along the rod; its top points
// back toward the letter before it, so a wheel reads in order down a column.
module rim_letter(letter, k, from, to) {
    rotate([0, 0, (k + 0.5) * 360 / letters_per_wheel])
        translate([from, 0, thickness / 2])
            rotate([180, -90, 0])
                linear_extrude(height = to - from)
                    translate([0, -letter_height / 2])
                        text(letter, size = letter_height / cap_per_size, font = font,
                             halign = "center", valign = "baseline");
}

// A wheel's letters between two distances from the axis, their ends curved
// with the rim.
module rim_letters(letters, from, to) {
    intersection() {
        rotate_extrude() translate([from, -1]) square([to - from, thickness + 2]);
        for (k = [0 : letters_per_wheel - 1])
            rim_letter(letters[k], k, from - 1, to + 1);
    }
}

// The wheel's number, cut into the upper face above the hole.
module face_number(n) {
    inner = hole / 2 + 0.5;
    outer = diameter / 2 - depth - 0.5;
    height = min(2 * letter_height, (outer - inner) / 2);
    translate([0, (inner + outer) / 2, thickness - depth])
        linear_extrude(height = depth + 1)
            translate([0, -height / 2])
                text(str(n), size = height / cap_per_size, font = font, halign = "center", valign = "baseline");
}

// Wheel n: a disc on the z axis from z = 0 up to its thickness.
module disc(n) {
    letters = alphabets[n - 1];
    difference() {
        union() {
            cylinder(h = thickness, d = diameter);
            if (raised)
                rim_letters(letters, diameter / 2 - 1, diameter / 2 + depth);
        }
        translate([0, 0, -1]) cylinder(h = thickness + 2, d = hole);
        if (!raised)
            rim_letters(letters, diameter / 2 - depth, diameter / 2 + 1);
        face_number(n);
    }
}

if (wheel == 0) {
    columns = ceil(sqrt(len(alphabets)));
    for (i = [0 : len(alphabets) - 1])
        translate([across / 2 + (i % columns) * (across + plate_gap),
                   across / 2 + floor(i / columns) * (across + plate_gap), 0])
            disc(i + 1);
} else {
    disc(wheel);
}
)";
    return s;
}

std::string writeStlFiles(const WheelSet &set, const std::string &setName, const std::string &fingerprint,
                          const SolidOptions &options, const std::filesystem::path &dir, bool plate) {
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return "the letters' outlines need the program's fonts, which are not loaded";

    std::vector<Mesh> discs(static_cast<std::size_t>(set.count()));
    DiscBuilder builder(options);
    for (int n = 1; n <= set.count(); ++n) {
        if (!builder.build(set.wheel(n), n, discs[static_cast<std::size_t>(n - 1)]))
            return "wheel " + std::to_string(n) + " did not make a closed solid";
    }

    struct File {
        std::string name, header;
        Mesh mesh;
    };
    std::vector<File> files;
    if (plate) {
        const double across = options.diameter + (options.raised ? 2 * options.depth : 0);
        const double pitch = across + PlateGap;
        const int columns = static_cast<int>(std::ceil(std::sqrt(set.count())));
        Mesh all;
        for (int i = 0; i < set.count(); ++i)
            all.append(discs[static_cast<std::size_t>(i)], across / 2 + (i % columns) * pitch,
                       across / 2 + (i / columns) * pitch);
        files.push_back({"plate.stl", stlHeader("plate", setName, fingerprint), std::move(all)});
    } else {
        for (int n = 1; n <= set.count(); ++n)
            files.push_back({"wheel-" + std::to_string(n) + ".stl",
                             stlHeader("wheel " + std::to_string(n), setName, fingerprint),
                             std::move(discs[static_cast<std::size_t>(n - 1)])});
    }

    std::error_code error;
    const bool made = !std::filesystem::exists(dir, error);
    if (made && !std::filesystem::create_directories(dir, error))
        return "cannot make the folder " + dir.string() + ": " + error.message();
    auto undo = [&](std::size_t committed) {
        for (std::size_t i = 0; i < committed; ++i)
            std::filesystem::remove(dir / files[i].name, error);
        if (made)
            std::filesystem::remove(dir, error);
    };

    // Every file is written aside first and put in place only when all of
    // them are, so a full disc leaves nothing half written.
    std::vector<std::unique_ptr<QSaveFile>> outs;
    for (const File &file : files) {
        auto out = std::make_unique<QSaveFile>(QString::fromStdString((dir / file.name).string()));
        if (!out->open(QIODevice::WriteOnly) || !file.mesh.writeStl(*out, file.header)) {
            const std::string reason = "cannot write " + file.name + ": " + out->errorString().toStdString();
            outs.clear();
            undo(0);
            return reason;
        }
        outs.push_back(std::move(out));
    }
    for (std::size_t i = 0; i < outs.size(); ++i) {
        if (!outs[i]->commit()) {
            const std::string reason =
                "cannot write " + files[i].name + ": " + outs[i]->errorString().toStdString();
            outs.clear();
            undo(i);
            return reason;
        }
    }
    return "";
}

} // namespace torvane
