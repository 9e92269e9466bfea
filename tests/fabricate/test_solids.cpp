#include "engine/wheelset.h"
#include "fabricate/solids.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <numbers>
#include <numeric>
#include <set>

using namespace torvane;

namespace {

const SolidOptions M94Disc{38, 4.8, 6.3, 0.2, 3.5, 0.6, false};
const char *const M94Fingerprint = "3344 0109 95ef 5431";

// A binary STL read back: corners welded where their coordinates are equal,
// as a slicer does.
struct Stl {
    QByteArray header;
    std::vector<std::array<float, 3>> corners;
    std::vector<std::array<int, 3>> triangles;

    static Stl read(const QString &path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray data = file.readAll();
        Stl stl;
        if (data.size() < 84)
            return stl;
        stl.header = data.left(80);
        const quint32 count = qFromLittleEndian<quint32>(data.constData() + 80);
        if (data.size() != 84 + 50 * qint64(count))
            return stl;
        std::map<std::array<float, 3>, int> index;
        for (quint32 t = 0; t < count; ++t) {
            const char *at = data.constData() + 84 + 50 * t + 12;
            std::array<int, 3> triangle{};
            for (int k = 0; k < 3; ++k) {
                std::array<float, 3> p{};
                for (int c = 0; c < 3; ++c) {
                    const quint32 bits = qFromLittleEndian<quint32>(at + 12 * k + 4 * c);
                    std::memcpy(&p[c], &bits, 4);
                }
                const auto [where, added] = index.emplace(p, int(stl.corners.size()));
                if (added)
                    stl.corners.push_back(p);
                triangle[k] = where->second;
            }
            stl.triangles.push_back(triangle);
        }
        return stl;
    }

    // An ASCII STL, as OpenSCAD writes it.
    static Stl readAscii(const QString &path) {
        QFile file(path);
        Stl stl;
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return stl;
        std::map<std::array<float, 3>, int> index;
        std::array<int, 3> triangle{};
        int filled = 0;
        while (!file.atEnd()) {
            const QList<QByteArray> words = file.readLine().simplified().split(' ');
            if (words.size() != 4 || words[0] != "vertex")
                continue;
            const std::array<float, 3> p{words[1].toFloat(), words[2].toFloat(), words[3].toFloat()};
            const auto [where, added] = index.emplace(p, int(stl.corners.size()));
            if (added)
                stl.corners.push_back(p);
            triangle[filled++] = where->second;
            if (filled == 3) {
                stl.triangles.push_back(triangle);
                filled = 0;
            }
        }
        return stl;
    }

    // Every edge used once in each direction by the triangles beside it:
    // closed, and every face turned the same way.
    bool watertight() const {
        std::map<std::pair<int, int>, int> directed;
        for (const auto &t : triangles) {
            for (int i = 0; i < 3; ++i)
                ++directed[{t[i], t[(i + 1) % 3]}];
        }
        for (const auto &[edge, uses] : directed) {
            const auto back = directed.find({edge.second, edge.first});
            if (uses != 1 || back == directed.end() || back->second != 1)
                return false;
        }
        return !triangles.empty();
    }

    double volume() const {
        double six = 0;
        for (const auto &t : triangles) {
            const auto &a = corners[t[0]], &b = corners[t[1]], &c = corners[t[2]];
            six += double(a[0]) * (double(b[1]) * c[2] - double(b[2]) * c[1]) -
                   double(a[1]) * (double(b[0]) * c[2] - double(b[2]) * c[0]) +
                   double(a[2]) * (double(b[0]) * c[1] - double(b[1]) * c[0]);
        }
        return six / 6;
    }

    std::array<double, 6> box(const std::vector<int> &which = {}) const {
        std::array<double, 6> b{1e9, 1e9, 1e9, -1e9, -1e9, -1e9};
        auto take = [&](const std::array<float, 3> &p) {
            for (int c = 0; c < 3; ++c) {
                b[c] = std::min(b[c], double(p[c]));
                b[c + 3] = std::max(b[c + 3], double(p[c]));
            }
        };
        if (which.empty()) {
            for (const auto &p : corners)
                take(p);
        } else {
            for (int t : which) {
                for (int k : triangles[t])
                    take(corners[k]);
            }
        }
        return b;
    }

    // The triangles in groups that share edges, among those `keep` accepts.
    template <typename Keep> std::vector<std::vector<int>> pieces(Keep keep) const {
        std::vector<int> parent(triangles.size());
        std::iota(parent.begin(), parent.end(), 0);
        auto root = [&](int i) {
            while (parent[i] != i)
                i = parent[i] = parent[parent[i]];
            return i;
        };
        std::map<std::pair<int, int>, int> firstUser;
        for (int t = 0; t < int(triangles.size()); ++t) {
            if (!keep(t))
                continue;
            for (int i = 0; i < 3; ++i) {
                const int a = triangles[t][i], b = triangles[t][(i + 1) % 3];
                const auto [where, added] = firstUser.emplace(std::pair{std::min(a, b), std::max(a, b)}, t);
                if (!added)
                    parent[root(t)] = root(where->second);
            }
        }
        std::map<int, std::vector<int>> groups;
        for (int t = 0; t < int(triangles.size()); ++t) {
            if (keep(t))
                groups[root(t)].push_back(t);
        }
        std::vector<std::vector<int>> out;
        for (auto &[r, members] : groups)
            out.push_back(std::move(members));
        return out;
    }

    double radius(int corner) const {
        return std::hypot(double(corners[corner][0]), double(corners[corner][1]));
    }

    // The floors of the letters' pockets (or the faces of raised letters):
    // the pieces whose corners all stand at `r` from the axis, in order of
    // angle round the disc.
    struct Letter {
        double angle, area;
        // Where its ink lies within its box: along the rim (toward the
        // letters after it) and along the axis, each from -1/2 to 1/2.
        double alongRim, alongAxis;
        bool operator<(const Letter &other) const { return angle < other.angle; }
    };
    std::vector<Letter> lettersAt(double r) const {
        const auto floors = pieces([&](int t) {
            for (int k : triangles[t]) {
                if (std::abs(radius(k) - r) > 1e-3)
                    return false;
            }
            return true;
        });
        auto angleOf = [](double x, double y) {
            const double angle = std::atan2(y, x);
            return angle < 0 ? angle + 2 * std::numbers::pi : angle;
        };
        std::vector<Letter> letters;
        for (const auto &floor : floors) {
            double area = 0, x = 0, y = 0, z = 0;
            double low[2] = {1e9, 1e9}, high[2] = {-1e9, -1e9};
            for (int t : floor) {
                const auto &a = corners[triangles[t][0]], &b = corners[triangles[t][1]],
                           &c = corners[triangles[t][2]];
                const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
                const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
                const double part = std::hypot(u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                                               u[0] * v[1] - u[1] * v[0]) /
                                    2;
                area += part;
                x += part * (a[0] + b[0] + c[0]);
                y += part * (a[1] + b[1] + c[1]);
                z += part * (a[2] + b[2] + c[2]);
                for (const auto *p : {&a, &b, &c}) {
                    const double where[2] = {angleOf((*p)[0], (*p)[1]), (*p)[2]};
                    for (int i = 0; i < 2; ++i) {
                        low[i] = std::min(low[i], where[i]);
                        high[i] = std::max(high[i], where[i]);
                    }
                }
            }
            const double angle = angleOf(x, y);
            z /= 3 * area;
            letters.push_back({angle, area, (angle - (low[0] + high[0]) / 2) / (high[0] - low[0]),
                               (z - (low[1] + high[1]) / 2) / (high[1] - low[1])});
        }
        std::sort(letters.begin(), letters.end());
        return letters;
    }
};

double plainDiscVolume(const SolidOptions &o) {
    const double hole = (o.rod + o.clearance) / 2;
    return std::numbers::pi * (o.diameter * o.diameter / 4 - hole * hole) * o.thickness;
}

} // namespace

class TestSolids : public QObject {
    Q_OBJECT

  private slots:
    void discsAreClosedSolidsOfTheSizeAsked_data();
    void discsAreClosedSolidsOfTheSizeAsked();
    void lettersStandRoundTheRimInTheWheelsOrder();
    void plateLaysEveryDiscFlatApart_data();
    void plateLaysEveryDiscFlatApart();
    void failedWriteLeavesNothing();
    void scadModelCarriesTheDimensionsAndEveryAlphabet();
    void scadModelRendersOneDisc();
};

void TestSolids::discsAreClosedSolidsOfTheSizeAsked_data() {
    QTest::addColumn<bool>("m94");
    QTest::addColumn<double>("diameter");
    QTest::addColumn<double>("thickness");
    QTest::addColumn<double>("depth");
    QTest::addColumn<bool>("raised");
    QTest::newRow("M-94 engraved") << true << 38.0 << 4.8 << 0.6 << false;
    QTest::newRow("M-94 raised") << true << 38.0 << 4.8 << 0.6 << true;
    QTest::newRow("standard, small and deep") << false << 36.0 << 4.0 << 2.0 << false;
    QTest::newRow("standard, large raised") << false << 60.0 << 6.0 << 1.0 << true;
    // Letters larger than the rim and the edge hold are made smaller to fit.
    QTest::newRow("standard, letters too large") << false << 20.0 << 2.0 << 1.0 << false;
}

// Every wheel's file: watertight, turned outward, the size asked, and lighter
// than a plain disc when engraved or heavier when raised; the header names
// the set and its fingerprint.
void TestSolids::discsAreClosedSolidsOfTheSizeAsked() {
    QFETCH(bool, m94);
    QFETCH(double, diameter);
    QFETCH(double, thickness);
    QFETCH(double, depth);
    QFETCH(bool, raised);
    const SolidOptions options{diameter, thickness, 6.3, 0.2, 3.5, depth, raised};
    const WheelSet &set = m94 ? WheelSet::m94() : WheelSet::standard();
    const std::string name = m94 ? "M-94" : "Standard";
    QTemporaryDir dir;
    const auto folder = std::filesystem::path(dir.path().toStdString()) / "discs";
    QCOMPARE(writeStlFiles(set, name, M94Fingerprint, options, folder, false), std::string());

    std::set<std::string> written;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        written.insert(entry.path().filename().string());
    QCOMPARE(int(written.size()), set.count());
    // Reading every wheel takes long; the first, a middle one and the last
    // cover the numbers of one and two digits.
    for (int n : {1, set.count() / 2, set.count()}) {
        const std::string file = "wheel-" + std::to_string(n) + ".stl";
        QVERIFY2(written.count(file), file.c_str());
        const Stl stl = Stl::read(QString::fromStdString((folder / file).string()));
        QVERIFY2(stl.watertight(), file.c_str());
        QVERIFY(!stl.header.startsWith("solid"));
        QVERIFY(stl.header.contains(M94Fingerprint));
        QVERIFY(stl.header.contains(("wheel " + std::to_string(n) + " ").c_str()));
        QVERIFY(stl.header.contains(name.c_str()));

        // Engraved, the disc is the diameter asked across; raised, its
        // letters stand the depth proud of that.
        const auto box = stl.box();
        for (int c = 0; c < 2; ++c) {
            QVERIFY2(std::abs(box[c] + diameter / 2) < (raised ? depth + 1e-4 : 0.02),
                     qPrintable(QString::number(box[c])));
            QVERIFY2(std::abs(box[c + 3] - diameter / 2) < (raised ? depth + 1e-4 : 0.02),
                     qPrintable(QString::number(box[c + 3])));
        }
        double reach = 0;
        for (int k = 0; k < int(stl.corners.size()); ++k)
            reach = std::max(reach, stl.radius(k));
        QVERIFY2(std::abs(reach - diameter / 2 - (raised ? depth : 0)) < 1e-4,
                 qPrintable(QString::number(reach)));
        QCOMPARE(box[2], 0.0);
        QVERIFY(std::abs(box[5] - thickness) < 1e-5);

        // The number is cut into the upper face: a floor for each digit.
        const auto digits = stl.pieces([&](int t) {
            for (int k : stl.triangles[t]) {
                if (std::abs(stl.corners[k][2] - (thickness - depth)) > 1e-4)
                    return false;
            }
            return true;
        });
        QCOMPARE(int(digits.size()), n < 10 ? 1 : 2);

        const double volume = stl.volume(), plain = plainDiscVolume(options);
        QVERIFY2(volume > 0.9 * plain, qPrintable(QString::number(volume)));
        if (raised)
            QVERIFY2(volume > plain, qPrintable(QString::number(volume - plain)));
        else
            QVERIFY2(volume < plain - 20, qPrintable(QString::number(volume - plain)));
    }
}

// Each letter is a pocket of its own (a face of its own when raised), 26 of
// them round the rim; their areas, read by angle, follow the wheel's
// alphabet, so two wheels show the same letter's pocket where their
// alphabets put it.
void TestSolids::lettersStandRoundTheRimInTheWheelsOrder() {
    for (bool raised : {false, true}) {
        SolidOptions options = M94Disc;
        options.raised = raised;
        QTemporaryDir dir;
        const auto folder = std::filesystem::path(dir.path().toStdString());
        QCOMPARE(writeStlFiles(WheelSet::m94(), "M-94", M94Fingerprint, options, folder, false),
                 std::string());
        std::map<char, double> areaOf;
        for (int n : {1, 2, 17}) {
            const Stl stl = Stl::read(
                QString::fromStdString((folder / ("wheel-" + std::to_string(n) + ".stl")).string()));
            const auto letters = stl.lettersAt(options.diameter / 2 + (raised ? 1 : -1) * options.depth);
            QCOMPARE(int(letters.size()), 26);
            const std::string_view alphabet = WheelSet::m94().wheel(n);
            for (int k = 0; k < 26; ++k) {
                // Evenly round the disc, in the alphabet's order.
                const double step = 2 * std::numbers::pi / 26;
                QVERIFY2(std::abs(letters[k].angle - (k + 0.5) * step) < step / 3,
                         qPrintable(QString::number(k)));
                const auto [known, added] = areaOf.emplace(alphabet[k], letters[k].area);
                QVERIFY2(added || std::abs(known->second - letters[k].area) < 0.01,
                         qPrintable(QStringLiteral("wheel %1 letter %2").arg(n).arg(alphabet[k])));
            }
        }
        // And they are the letters' own shapes: a W covers far more than an I.
        QVERIFY(areaOf['W'] > 1.5 * areaOf['I']);

        // Upright, not mirrored, for a reader who has the rod running to the
        // right, toward the numbered faces: an L's ink lies to the left (down
        // the axis) and at its foot (toward the next letter), an F's to the
        // left and at its top.
        const std::string_view first = WheelSet::m94().wheel(1);
        const Stl stl = Stl::read(QString::fromStdString((folder / "wheel-1.stl").string()));
        const auto letters = stl.lettersAt(options.diameter / 2 + (raised ? 1 : -1) * options.depth);
        const auto &l = letters[first.find('L')], &f = letters[first.find('F')];
        QVERIFY2(l.alongAxis < -0.05 && l.alongRim > 0.05,
                 qPrintable(QStringLiteral("%1 %2").arg(l.alongAxis).arg(l.alongRim)));
        QVERIFY2(f.alongAxis < -0.05 && f.alongRim < -0.05,
                 qPrintable(QStringLiteral("%1 %2").arg(f.alongAxis).arg(f.alongRim)));
    }
}

void TestSolids::plateLaysEveryDiscFlatApart_data() {
    QTest::addColumn<int>("wheels");
    QTest::addColumn<bool>("raised");
    QTest::newRow("M-94") << 25 << false;
    QTest::newRow("36 wheels") << 36 << false;
    QTest::newRow("5 wheels, raised") << 5 << true;
}

// One file; every disc a closed solid of its own, the size of one disc, none
// overlapping another, all lying on the bed.
void TestSolids::plateLaysEveryDiscFlatApart() {
    QFETCH(int, wheels);
    QFETCH(bool, raised);
    // Sets other than the M-94: the standard set's alphabets, each turned
    // by one letter past the 24th wheel.
    std::vector<std::string> alphabets;
    for (int n = 1; n <= wheels; ++n) {
        std::string letters(WheelSet::standard().wheel((n - 1) % 24 + 1));
        std::rotate(letters.begin(), letters.begin() + (n - 1) / 24, letters.end());
        alphabets.push_back(letters);
    }
    const std::vector<std::string_view> views(alphabets.begin(), alphabets.end());
    const WheelSet set = wheels == 25 ? WheelSet::m94() : WheelSet(views);
    SolidOptions options = M94Disc;
    options.raised = raised;

    QTemporaryDir dir;
    const auto folder = std::filesystem::path(dir.path().toStdString());
    QCOMPARE(writeStlFiles(set, "Plate set", M94Fingerprint, options, folder, true), std::string());
    QCOMPARE(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
    const Stl stl = Stl::read(QString::fromStdString((folder / "plate.stl").string()));
    QVERIFY(stl.watertight());
    QVERIFY(stl.header.contains(M94Fingerprint));
    QVERIFY(stl.header.contains("Plate set"));
    const auto discs = stl.pieces([](int) { return true; });
    QCOMPARE(int(discs.size()), wheels);
    const double across = options.diameter + (raised ? 2 * options.depth : 0);
    std::vector<std::array<double, 6>> boxes;
    for (const auto &disc : discs) {
        const auto box = stl.box(disc);
        QVERIFY(box[3] - box[0] <= across + 1e-4 && box[3] - box[0] > options.diameter - 0.02);
        QVERIFY(std::abs(box[2]) < 1e-6);
        for (const auto &other : boxes)
            QVERIFY(box[3] <= other[0] || other[3] <= box[0] || box[4] <= other[1] || other[4] <= box[1]);
        boxes.push_back(box);
    }
}

// A wheel that cannot be written undoes the others: no file of the kit, no
// temporary file, no folder made for it is left.
void TestSolids::failedWriteLeavesNothing() {
    QTemporaryDir dir;
    const auto folder = std::filesystem::path(dir.path().toStdString()) / "kit";
    std::filesystem::create_directories(folder / "wheel-7.stl");
    const std::string reason = writeStlFiles(WheelSet::m94(), "M-94", M94Fingerprint, M94Disc, folder, false);
    QVERIFY(reason.find("wheel-7.stl") != std::string::npos);
    std::vector<std::string> left;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        left.push_back(entry.path().filename().string());
    QCOMPARE(left, std::vector<std::string>{"wheel-7.stl"});

    const auto blocked = std::filesystem::path(dir.path().toStdString()) / "file";
    QFile(QString::fromStdString(blocked.string())).open(QIODevice::WriteOnly);
    QVERIFY(!writeStlFiles(WheelSet::m94(), "M-94", M94Fingerprint, M94Disc, blocked / "kit", true).empty());
    QVERIFY(!std::filesystem::exists(blocked / "kit"));
}

// What a builder adjusts stands at the top as plain assignments, the set's
// alphabets in order below, and a name with quotes in it stays one string.
void TestSolids::scadModelCarriesTheDimensionsAndEveryAlphabet() {
    const SolidOptions options{42.5, 5, 8, 0.3, 4, 0.8, true};
    const std::string source =
        scadSource(WheelSet::standard(), "Club \"North\" set", "0123 4567 89ab cdef", options);
    for (const char *line :
         {"diameter = 42.5;", "thickness = 5;", "rod = 8;", "clearance = 0.3;", "letter_height = 4;",
          "depth = 0.8;", "raised = true;", "wheel = 0;", "set_name = \"Club \\\"North\\\" set\";",
          "fingerprint = \"0123 4567 89ab cdef\";"})
        QVERIFY2(source.find(std::string("\n") + line) != std::string::npos, line);
    std::size_t last = 0;
    for (int n = 1; n <= WheelSet::standard().count(); ++n) {
        const std::size_t at =
            source.find(std::string("\"").append(WheelSet::standard().wheel(n)).append("\""));
        QVERIFY2(at != std::string::npos && at > last, qPrintable(QString::number(n)));
        last = at;
    }
    for (const char *used : {"text(", "rotate_extrude(", "difference(", "module disc("})
        QVERIFY2(source.find(used) != std::string::npos, used);
}

// OpenSCAD itself makes one disc of the model: closed, the size asked, its
// letters and number cut out of it. Rendering all 26 letters takes OpenSCAD
// about half a minute, so only where it is installed; the suite does not
// install it for this one check.
void TestSolids::scadModelRendersOneDisc() {
    const QString openscad = QStandardPaths::findExecutable(QStringLiteral("openscad"));
    if (openscad.isEmpty())
        QSKIP("openscad is not installed");
    QTemporaryDir dir;
    QFile model(dir.filePath(QStringLiteral("m94.scad")));
    QVERIFY(model.open(QIODevice::WriteOnly));
    model.write(QByteArray::fromStdString(scadSource(WheelSet::m94(), "M-94", M94Fingerprint, M94Disc)));
    model.close();
    QProcess run;
    run.start(openscad, {QStringLiteral("-D"), QStringLiteral("wheel=2"), QStringLiteral("-o"),
                         dir.filePath(QStringLiteral("wheel-2.stl")), model.fileName()});
    QVERIFY(run.waitForFinished(280000));
    QVERIFY2(run.exitCode() == 0, run.readAllStandardError().constData());

    const Stl stl = Stl::readAscii(dir.filePath(QStringLiteral("wheel-2.stl")));
    QVERIFY(stl.watertight());
    const auto box = stl.box();
    for (int c = 0; c < 2; ++c)
        QVERIFY(std::abs(box[c + 3] - box[c] - M94Disc.diameter) < 0.02);
    QVERIFY(std::abs(box[2]) < 1e-4 && std::abs(box[5] - M94Disc.thickness) < 1e-4);
    QVERIFY2(stl.volume() < plainDiscVolume(M94Disc) - 20, qPrintable(QString::number(stl.volume())));
    QVERIFY(stl.volume() > 0.9 * plainDiscVolume(M94Disc));
}

QTEST_MAIN(TestSolids)
#include "test_solids.moc"
