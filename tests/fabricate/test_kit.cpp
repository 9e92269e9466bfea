/*
 * Exercises the kit builder without the window. buildKit writes an SVG laser sheet or PDF pages,
 * which are read back and measured; kitRefusal's messages are compared word for word; and
 * kitSetName is checked for built-in and own sets. readSvg parses SVG output into one SvgSheet
 * holding an SvgDisc per wheel number, while PDF output comes through PdfText as positioned words.
 * angleOf, offPlace and middleOf turn letter positions into angles round a disc's centre, so each
 * letter can be checked against its place, 360/26 degrees apart. init gives each test function a
 * fresh temporary folder.
 */
#include "engine/wheelset.h"
#include "keys/fingerprint.h"
#include "fabricate/kitbuilder.h"
#include "fabricate/kitparameters.h"
#include "tests/print/pdftext.h"
#include "tests/support/sandbox.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

using namespace torvane;
using torvane::test::PdfText;
using torvane::test::PdfWord;

namespace {

// 72 points to the inch over 25.4 mm to the inch gives about 2.835 points per millimetre.
constexpr double PointsPerMillimetre = 72 / 25.4;
// 26 letters spread evenly round a disc sit about 13.85 degrees apart, so letter 13 is 180 degrees
// from letter 0.
constexpr double LetterStep = 360.0 / 26;

// A set of `count` wheels of one's own: the standard alphabets shuffled by a
// seeded source, so that letters drawn from the wrong wheel show.
WheelSet ownSet(int count) {
    // The fixed seed makes the same sets on every run. n wraps round the standard alphabets with
    // %, so a count above their number reuses them, each shuffled anew by the continuing source.
    std::mt19937 random(20261214);
    std::vector<std::string> alphabets;
    for (int n = 0; n < count; ++n) {
        std::string alphabet(wheelAlphabets()[std::size_t(n) % wheelAlphabets().size()]);
        std::shuffle(alphabet.begin(), alphabet.end(), random);
        alphabets.push_back(alphabet);
    }
    const std::vector<std::string_view> views(alphabets.begin(), alphabets.end());
    return WheelSet(views);
}

// Degrees clockwise from the top of a point seen from a disc's centre, y downwards.
double angleOf(QPointF point) {
    // atan2(x, -y) puts 0 at the top and grows clockwise when y points down: (0, -10) gives 0 and
    // (10, 0) gives 90.
    const double degrees = std::atan2(point.x(), -point.y()) * 180 / M_PI;
    // atan2 gives -180 to 180; negatives are lifted into 0 to 360, so (-10, 0) gives 270.
    return degrees < 0 ? degrees + 360 : degrees;
}

// How far `angle` is from letter `index`'s place, either way round.
double offPlace(double angle, int index) {
    // abs and then fmod keep the gap within 0 to 360, and min takes the shorter way round. For
    // example, angle 359 against index 0 gives 359, then 1.
    const double off = std::fmod(std::abs(angle - index * LetterStep), 360.0);
    return std::min(off, 360 - off);
}

// The middle of an SVG path's points (its ends and control points).
QPointF middleOf(const QString &data) {
    // Every number in the data is taken, whatever command letter stands before it, and read as x,
    // y pairs; a lone last value is dropped.
    static const QRegularExpression number(QStringLiteral("-?[0-9.]+"));
    QList<double> values;
    for (const QRegularExpressionMatch &match : number.globalMatch(data))
        values << match.captured().toDouble();
    QRectF box;
    for (qsizetype i = 0; i + 1 < values.size(); i += 2)
        box |= QRectF(values[i], values[i + 1], 1e-9, 1e-9);
    return box.center();
}

// One wheel's disc as read from the sheet. nearest starts high and farthest at zero, so the first
// letter sets both. cutRadii keeps circles in the order they appear, and holeIsPath marks a path
// met in the cut layer.
struct SvgDisc {
    QPointF centre;
    QString letters;              // in the order they stand, clockwise from the top
    QList<double> letterOffPlace; // each letter's distance from its place, in degrees
    double nearest = 1e9, farthest = 0;
    QMap<QString, QString> texts; // class -> title
    QList<double> cutRadii;
    bool holeIsPath = false;
};

// error is non-empty when the SVG broke off or held an unexpected group or letter title. discs are
// keyed by the number in each group's id.
struct SvgSheet {
    QString title, error;
    QSizeF size;
    QMap<QString, QString> layerColour; // layer id -> fill or stroke
    QMap<int, SvgDisc> discs;           // by wheel number
    QString caption;
};

// Only the form translate(x y) with a space is matched. Without a match the captures are empty and
// read as 0, giving (0, 0).
QPointF translation(const QString &transform) {
    static const QRegularExpression pattern(QStringLiteral("translate\\(([-0-9.]+) ([-0-9.]+)\\)"));
    const QRegularExpressionMatch match = pattern.match(transform);
    return {match.captured(1).toDouble(), match.captured(2).toDouble()};
}

// Walks the elements once, keeping the current layer, the wheel, and the last path's class and
// data as state. A title is read as the sheet's title before any layer; otherwise it names the
// path just before it. Letters gathered in a wheel group are sorted by angle when the group ends,
// so letter i can be checked against place i.
SvgSheet readSvg(const QByteArray &svg) {
    SvgSheet sheet;
    QXmlStreamReader xml(svg);
    QString layer;
    int wheel = 0;
    QString pathClass, pathData;
    QList<std::pair<double, QChar>> letters;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QXmlStreamAttributes a = xml.attributes();
            const QString name = xml.name().toString();
            if (name == QLatin1String("svg")) {
                // The sheet's width and height carry an mm unit, which is stripped before the
                // number is read.
                sheet.size = {
                    a.value(QStringLiteral("width")).toString().remove(QStringLiteral("mm")).toDouble(),
                    a.value(QStringLiteral("height")).toString().remove(QStringLiteral("mm")).toDouble()};
            } else if (name == QLatin1String("title") && layer.isEmpty()) {
                sheet.title = xml.readElementText();
            } else if (name == QLatin1String("g") && a.hasAttribute(QStringLiteral("inkscape:groupmode"))) {
                layer = a.value(QStringLiteral("id")).toString();
                // The cut layer's colour is taken from its stroke, and every other layer's from
                // its fill.
                sheet.layerColour[layer] =
                    a.value(layer == QLatin1String("cut") ? QStringLiteral("stroke") : QStringLiteral("fill"))
                        .toString();
            } else if (name == QLatin1String("g")) {
                static const QRegularExpression id(QStringLiteral("^wheel-([0-9]+)(-cut)?$"));
                const QRegularExpressionMatch match = id.match(a.value(QStringLiteral("id")));
                // A disc's group is named by its wheel, with -cut in the layer to cut.
                if (!match.hasMatch() || match.captured(2).isEmpty() != (layer == QLatin1String("engrave"))) {
                    sheet.error = QStringLiteral("a group named ") + a.value(QStringLiteral("id")).toString();
                    return sheet;
                }
                wheel = match.captured(1).toInt();
                // Both a wheel's cut group and its engrave group set the centre; the one read last
                // stands.
                sheet.discs[wheel].centre = translation(a.value(QStringLiteral("transform")).toString());
                letters.clear();
            } else if (name == QLatin1String("circle")) {
                // A circle met outside a wheel group lands under wheel 0, which adds a disc and
                // throws off the test's disc count.
                sheet.discs[wheel].cutRadii << a.value(QStringLiteral("r")).toDouble();
            } else if (name == QLatin1String("path") && layer == QLatin1String("cut")) {
                sheet.discs[wheel].holeIsPath = true;
            } else if (name == QLatin1String("path")) {
                // Kept until the path's title is read, since the title says what the path draws.
                pathClass = a.value(QStringLiteral("class")).toString();
                pathData = a.value(QStringLiteral("d")).toString();
            } else if (name == QLatin1String("title")) {
                const QString title = xml.readElementText();
                if (pathClass == QLatin1String("caption")) {
                    sheet.caption = title;
                } else if (pathClass == QLatin1String("letter")) {
                    const QPointF middle = middleOf(pathData);
                    SvgDisc &disc = sheet.discs[wheel];
                    // Letter paths are drawn about the group's origin, which its translate puts at
                    // the disc's centre, so the distance from (0, 0) is the letter's radius.
                    const double radius = std::hypot(middle.x(), middle.y());
                    disc.nearest = std::min(disc.nearest, radius);
                    disc.farthest = std::max(disc.farthest, radius);
                    letters.append({angleOf(middle), title.at(0)});
                    if (title.size() != 1)
                        sheet.error = QStringLiteral("a letter titled ") + title;
                } else {
                    sheet.discs[wheel].texts[pathClass] = title;
                }
                // Cleared so a later title is not taken for this path.
                pathClass.clear();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("g") && wheel != 0 &&
                   !letters.isEmpty()) {
            // Pairs sort by angle, so the letters come clockwise from the top; index i is then
            // compared with place i * LetterStep.
            std::sort(letters.begin(), letters.end());
            SvgDisc &disc = sheet.discs[wheel];
            for (qsizetype i = 0; i < letters.size(); ++i) {
                disc.letters += letters[i].second;
                disc.letterOffPlace << offPlace(letters[i].first, int(i));
            }
            letters.clear();
            // Reset so that later elements are not counted to this wheel.
            wheel = 0;
        } else if (xml.isEndElement() && xml.name() == QLatin1String("g")) {
            wheel = 0;
        }
    }
    // A parse error replaces any earlier error.
    if (xml.hasError())
        sheet.error = xml.errorString();
    return sheet;
}

QByteArray readAll(const QString &path) {
    QFile file(path);
    // An unreadable file gives an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestKit : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void laserSheetCarriesEachWheelsLettersInOrder_data();
    void laserSheetCarriesEachWheelsLettersInOrder();
    void paperDiscsPrintAtTrueSize_data();
    void paperDiscsPrintAtTrueSize();
    void refusalsSayWhatWouldWork_data();
    void refusalsSayWhatWouldWork();
    void theSmallestDiameterNamedIsTheSmallestThatHoldsTheLetters_data();
    void theSmallestDiameterNamedIsTheSmallestThatHoldsTheLetters();
    void nothingIsWrittenOnRefusalOrFailure_data();
    void nothingIsWrittenOnRefusalOrFailure();
    void theBuiltInSetsGoByTheirOwnNames();

  private:
    // Made fresh for each test function by init, where its validity is checked.
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestKit::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

// The last row's name holds XML's special characters, so it must come back unchanged through the
// SVG's title, caption and per-disc texts. The 36-wheel row also uses a larger disc.
void TestKit::laserSheetCarriesEachWheelsLettersInOrder_data() {
    QTest::addColumn<WheelSet>("set");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("diameter");
    QTest::addColumn<bool>("notch");
    QTest::newRow("standard") << WheelSet::standard() << "Standard" << 38.0 << false;
    QTest::newRow("M-94, notched") << WheelSet::m94() << "M-94" << 38.0 << true;
    QTest::newRow("36 of one's own, larger") << ownSet(36) << "club.txt" << 45.0 << false;
    QTest::newRow("5 of one's own") << ownSet(5) << "five <&> \"wheels\"" << 38.0 << false;
}

void TestKit::laserSheetCarriesEachWheelsLettersInOrder() {
    QFETCH(WheelSet, set);
    QFETCH(QString, name);
    QFETCH(double, diameter);
    QFETCH(bool, notch);
    // Only the width is set; the 300 mm height checked below comes from the laser defaults.
    KitParameters parameters = KitParameters::defaults(KitMedium::Laser);
    parameters.diameter = diameter;
    parameters.notch = notch;
    parameters.sheetWidth = 500;
    const QString path = dir_->filePath(QStringLiteral("kit.svg"));
    const KitOutcome outcome = buildKit(set, name, parameters, KitFormat::Svg, path);
    // The reason is compared first, so a refusal shows its text when the test fails.
    QCOMPARE(outcome.reason, QString());
    QCOMPARE(outcome.status, KitOutcome::Written);

    const SvgSheet sheet = readSvg(readAll(path));
    QCOMPARE(sheet.error, QString());
    const QString fingerprint = QString::fromStdString(wheelSetFingerprint(set));
    const QString caption = QStringLiteral("Torvane wheel set %1, fingerprint %2").arg(name, fingerprint);
    QCOMPARE(sheet.title, caption);
    QCOMPARE(sheet.caption, caption);
    QCOMPARE(sheet.size, QSizeF(500, 300));
    QCOMPARE(sheet.layerColour.value(QStringLiteral("cut")), QStringLiteral("#ff0000"));
    QCOMPARE(sheet.layerColour.value(QStringLiteral("engrave")), QStringLiteral("#000000"));
    QCOMPARE(sheet.discs.size(), set.count());
    QList<QRectF> placed;
    for (int n = 1; n <= set.count(); ++n) {
        const SvgDisc &disc = sheet.discs[n];
        QCOMPARE(disc.letters, QString::fromLatin1(set.wheel(n).data(), 26));
        // 2 degrees is well inside half a letter step, which is about 6.9 degrees.
        QVERIFY2(*std::max_element(disc.letterOffPlace.begin(), disc.letterOffPlace.end()) < 2.0,
                 "each letter stands in its place round the rim");
        // Within the rim, and in one ring of the letters' height.
        QVERIFY(disc.farthest < diameter / 2 - KitParameters::RimMargin);
        QVERIFY(disc.nearest > parameters.lettersFoot());
        QCOMPARE(disc.texts.value(QStringLiteral("number")), QString::number(n));
        QCOMPARE(disc.texts.value(QStringLiteral("name")), name);
        QCOMPARE(disc.texts.value(QStringLiteral("fingerprint")), fingerprint);
        // The outline and the hole are cut; the disc lies on the sheet, clear of the others.
        if (notch) {
            // A notched disc cuts only its outline as a circle, with its hole as a path. Otherwise
            // the outline and then the hole are two circles, in that order.
            QCOMPARE(disc.cutRadii, QList<double>{diameter / 2});
            QVERIFY(disc.holeIsPath);
        } else {
            QCOMPARE(disc.cutRadii, (QList<double>{diameter / 2, parameters.holeDiameter() / 2}));
        }
        // Each disc's square must lie on the sheet, and any two centres must be more than a
        // diameter apart, the condition for two equal circles not to overlap.
        const QRectF box(disc.centre - QPointF(diameter / 2, diameter / 2), QSizeF(diameter, diameter));
        QVERIFY(QRectF(QPointF(0, 0), sheet.size).contains(box));
        for (const QRectF &other : placed)
            QVERIFY(std::hypot(box.center().x() - other.center().x(), box.center().y() - other.center().y()) >
                    diameter);
        placed << box;
    }
}

// Page sizes are given in points, A4 595 x 842 and Letter 612 x 792, and each page is checked to
// within 1 point.
void TestKit::paperDiscsPrintAtTrueSize_data() {
    QTest::addColumn<WheelSet>("set");
    QTest::addColumn<int>("page");
    QTest::addColumn<QSizeF>("points");
    QTest::addColumn<int>("pages");
    QTest::newRow("standard, A4") << WheelSet::standard() << int(KitPage::A4) << QSizeF(595, 842) << 2;
    QTest::newRow("M-94, Letter") << WheelSet::m94() << int(KitPage::Letter) << QSizeF(612, 792) << 3;
}

void TestKit::paperDiscsPrintAtTrueSize() {
    QFETCH(WheelSet, set);
    QFETCH(int, page);
    QFETCH(QSizeF, points);
    QFETCH(int, pages);
    KitParameters parameters = KitParameters::defaults(KitMedium::Paper);
    parameters.page = KitPage(page);
    const QString path = dir_->filePath(QStringLiteral("kit.pdf"));
    // An empty file name is passed, so the built-in set goes by its own name.
    const QString name = kitSetName(set, QString());
    QCOMPARE(buildKit(set, name, parameters, KitFormat::Pdf, path).status, KitOutcome::Written);

    const PdfText pdf = PdfText::read(path);
    QCOMPARE(pdf.error, QString());
    QCOMPARE(pdf.pages.size(), pages);
    // The fingerprint's groups are rejoined with single spaces, like the page's words, and each
    // page must carry the fingerprint followed by "- page p of n".
    const QStringList fingerprint = QString::fromStdString(wheelSetFingerprint(set)).split(u' ');
    std::map<int, QPointF> numbers; // each wheel's number, where it stands
    for (int p = 1; p <= pages; ++p) {
        QVERIFY(std::abs(pdf.pages[p - 1].width() - points.width()) < 1);
        QVERIFY(std::abs(pdf.pages[p - 1].height() - points.height()) < 1);
        QStringList words;
        for (const PdfWord &word : pdf.wordsOnPage(p))
            words << word.text;
        const QString text = words.join(u' ');
        QVERIFY2(text.contains(fingerprint.join(u' ') + QStringLiteral(" - page %1 of %2").arg(p).arg(pages)),
                 qPrintable(text.right(200)));
        QVERIFY(text.contains(name));
    }
    // A disc's letters lie round its centre, each in its place and at the
    // radius asked for, measured on the paper.
    const double radius = (parameters.lettersFoot() + parameters.letterHeight / 2) * PointsPerMillimetre;
    const double diameter = parameters.diameter * PointsPerMillimetre;
    QList<PdfWord> letters;
    // Single capital words are taken as letters, in the order PdfText gives them. The checks below
    // then need them grouped 26 to a disc, in wheel order.
    for (const PdfWord &word : pdf.words)
        if (word.text.size() == 1 && word.text.at(0).isUpper())
            letters << word;
    QCOMPARE(letters.size(), set.count() * 26);
    for (int n = 1; n <= set.count(); ++n) {
        const QList<PdfWord> disc = letters.mid((n - 1) * 26, 26);
        // Letter 0 stands at the top, letter 13 at the bottom: the centre lies between.
        const QPointF top((disc[0].xMin + disc[0].xMax) / 2, (disc[0].yMin + disc[0].yMax) / 2);
        const QPointF bottom((disc[13].xMin + disc[13].xMax) / 2, (disc[13].yMin + disc[13].yMax) / 2);
        // Letter 13 sits 13 steps, or 180 degrees, from letter 0, so the midpoint of the two is
        // the disc's centre.
        const QPointF centre = (top + bottom) / 2;
        for (int i = 0; i < 26; ++i) {
            QCOMPARE(disc[i].text, QString(QChar(set.wheel(n)[std::size_t(i)])));
            const QPointF middle((disc[i].xMin + disc[i].xMax) / 2, (disc[i].yMin + disc[i].yMax) / 2);
            // pdftotext boxes a slanting letter roughly: nearer its own place than any other's.
            QVERIFY(offPlace(angleOf(middle - centre), i) < LetterStep / 2);
            // All of a disc's letters must share one page.
            QVERIFY(disc[i].page == disc[0].page);
        }
        // Across the disc from the top letter to the bottom one, upright and
        // upside down, which pdftotext boxes well: the size asked for, to 1 %.
        QVERIFY(std::abs(top.x() - bottom.x()) < 2);
        // radius / 50 is 2 % of the radius, which is 1 % of the full 2 * radius span.
        QVERIFY2(std::abs((bottom.y() - top.y()) - 2 * radius) < radius / 50,
                 qPrintable(QString::number(bottom.y() - top.y())));
        // Half a diameter clear of each edge, so the whole disc lands on the page.
        QVERIFY(centre.x() > diameter / 2 && centre.x() < points.width() - diameter / 2);
        QVERIFY(centre.y() > diameter / 2 && centre.y() < points.height() - diameter / 2);
        numbers[n] = centre;
    }
    // A number word counts for wheel n when its middle is within 1 point of n's centre across and
    // its bottom is above that centre. Each match is erased, so any wheel left never found its
    // number.
    for (const PdfWord &word : pdf.words) {
        bool isNumber = false;
        const int n = word.text.toInt(&isNumber);
        if (isNumber && numbers.count(n) && std::abs((word.xMin + word.xMax) / 2 - numbers[n].x()) < 1 &&
            word.yMax < numbers[n].y())
            numbers.erase(n);
    }
    QVERIFY2(numbers.empty(), "every disc's number stands in its middle, above the hole");
}

// An empty option leaves the defaults, and an empty refusal means the parameters pass. In these
// messages a letter's width is about 1.43 times its height: 3 mm gives 4.28, 4 mm gives 5.71 and
// 2.5 mm gives 3.57.
void TestKit::refusalsSayWhatWouldWork_data() {
    QTest::addColumn<int>("medium");
    QTest::addColumn<QString>("option");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("refusal");
    const int paper = int(KitMedium::Paper), laser = int(KitMedium::Laser), solid = int(KitMedium::Solid);
    QTest::newRow("M-94's defaults") << solid << "" << 0.0 << "";
    QTest::newRow("paper's defaults") << paper << "" << 0.0 << "";
    QTest::newRow("letters at the least height") << laser << "letterHeight" << 2.5 << "";
    QTest::newRow("letters too small")
        << laser << "letterHeight" << 2.4
        << "letters 2.4 mm high are too small to read once made: at least 2.5 mm";
    QTest::newRow("letters too wide for the rim")
        << laser << "letterHeight" << 3.0
        << "letters 3 mm high are wider (4.28 mm) than their share of the rim of a 38 mm disc (3.75 mm): "
           "the smallest diameter for them is 42.5 mm";
    QTest::newRow("disc too small for any letters")
        << paper << "diameter" << 6.0
        << "letters 4 mm high are wider (5.71 mm) than their share of the rim of a 6 mm disc (0 mm): "
           "the smallest diameter for them is 56.3 mm";
    QTest::newRow("solid's letters too long for the rim")
        << solid << "letterHeight" << 4.5
        << "letters 4.5 mm high take more than their share of the rim of a 38 mm disc (4.59 mm): the "
           "smallest "
           "diameter for them is 41.4 mm";
    QTest::newRow("solid too thin for its letters") << solid << "thickness" << 4.0
                                                    << "letters 2.5 mm high are wider (3.57 mm) than a disc "
                                                       "4 mm thick has room for: at least 4.1 mm thick";
    QTest::newRow("solid's hole too large")
        << solid << "rod" << 31.0
        << "a hole of 31.2 mm (a 31 mm rod and 0.2 mm clearance) leaves 2.8 mm of disc inside the letters: "
           "at least 3 mm are needed";
    // The hole is the rod plus 0.2 mm clearance, and each 0.2 mm more on the hole takes 0.1 mm
    // from the ring inside the letters. On laser, rod 26 leaves 2.9 mm and is refused, while 25.8
    // gives a 26 mm hole that leaves 3 mm and passes.
    QTest::newRow("hole too large")
        << laser << "rod" << 26.0
        << "a hole of 26.2 mm (a 26 mm rod and 0.2 mm clearance) leaves 2.9 mm of disc inside the letters: "
           "at least 3 mm are needed";
    QTest::newRow("hole as large as it may be") << laser << "rod" << 25.8 << "";
    // The limit is half the thickness, 4.8 / 2 = 2.4 mm, so 2.4 passes and 2.5 is refused. It
    // applies only to engraving, not to raised letters or to paper.
    QTest::newRow("engraved too deep")
        << solid << "depth" << 2.5
        << "letters cut 2.5 mm deep into a disc 4.8 mm thick: at most half the thickness, 2.4 mm";
    QTest::newRow("engraved half through") << solid << "depth" << 2.4 << "";
    QTest::newRow("raised, not engraved") << solid << "raisedDepth" << 3.0 << "";
    QTest::newRow("paper has no depth") << paper << "depth" << 9.0 << "";
    // A 120 x 300 mm sheet holds 12 discs of 38 mm, half the 24 asked for.
    QTest::newRow("no sheet for 24 discs")
        << laser << "sheetWidth" << 120.0
        << "24 discs of 38 mm do not fit on a sheet of 120 x 300 mm (it holds 12): give a larger sheet or "
           "smaller discs";
    QTest::newRow("no page for the disc")
        << paper << "diameter" << 200.0 << "a disc of 200 mm does not fit on an A4 page: at most 190 mm";
    // Zero and NaN are both refused with the same bounds. Only the clearance may be 0, and it may
    // not go below 0.
    QTest::newRow("no diameter") << laser << "diameter" << 0.0
                                 << "the diameter must be more than 0 mm, and less than 10 m";
    QTest::newRow("not a number") << solid << "thickness" << std::nan("")
                                  << "the thickness must be more than 0 mm, and less than 10 m";
    QTest::newRow("negative clearance")
        << solid << "clearance" << -0.1 << "the clearance must be 0 mm or more, and less than 10 m";
}

void TestKit::refusalsSayWhatWouldWork() {
    QFETCH(int, medium);
    QFETCH(QString, option);
    QFETCH(double, value);
    QFETCH(QString, refusal);
    // fields maps each option's name to the address of its member of p, so one row can set any of
    // them; std::map::at throws for a name not listed. The raisedDepth option sets raised and
    // depth together.
    KitParameters p = KitParameters::defaults(KitMedium(medium));
    const std::map<QString, double *> fields{{QStringLiteral("letterHeight"), &p.letterHeight},
                                             {QStringLiteral("diameter"), &p.diameter},
                                             {QStringLiteral("rod"), &p.rod},
                                             {QStringLiteral("depth"), &p.depth},
                                             {QStringLiteral("thickness"), &p.thickness},
                                             {QStringLiteral("clearance"), &p.clearance},
                                             {QStringLiteral("sheetWidth"), &p.sheetWidth}};
    if (option == QLatin1String("raisedDepth")) {
        p.raised = true;
        p.depth = value;
    } else if (!option.isEmpty()) {
        *fields.at(option) = value;
    }
    // Refusals are judged for 24 discs, the count the sheet row's message names.
    QCOMPARE(QString::fromStdString(kitRefusal(p, KitMedium(medium), 24)), refusal);
}

void TestKit::theSmallestDiameterNamedIsTheSmallestThatHoldsTheLetters_data() {
    QTest::addColumn<int>("medium");
    QTest::addColumn<double>("letterHeight");
    QTest::newRow("laser, 3 mm") << int(KitMedium::Laser) << 3.0;
    QTest::newRow("paper, 5 mm") << int(KitMedium::Paper) << 5.0;
    QTest::newRow("laser, 12 mm") << int(KitMedium::Laser) << 12.0;
    QTest::newRow("solid, 2.8 mm") << int(KitMedium::Solid) << 2.8;
}

// Starts at 20 mm, too small for every row, on a 2000 mm square sheet that never limits the 5
// discs, so the refusal names the rim and a smallest diameter. That diameter must then pass, and
// 0.1 mm less must fail again on the rim, so the rounded figure named may not fall below the true
// least.
void TestKit::theSmallestDiameterNamedIsTheSmallestThatHoldsTheLetters() {
    QFETCH(int, medium);
    QFETCH(double, letterHeight);
    const KitMedium kind = KitMedium(medium);
    KitParameters p = KitParameters::defaults(kind);
    p.letterHeight = letterHeight;
    p.diameter = 20;
    p.sheetWidth = p.sheetHeight = 2000;
    const QString refusal = QString::fromStdString(kitRefusal(p, kind, 5));
    static const QRegularExpression smallest(
        QStringLiteral("the smallest diameter for them is ([0-9.]+) mm$"));
    const QRegularExpressionMatch match = smallest.match(refusal);
    QVERIFY2(match.hasMatch(), qPrintable(refusal));
    p.diameter = match.captured(1).toDouble();
    QCOMPARE(QString::fromStdString(kitRefusal(p, kind, 5)), QString());
    p.diameter -= 0.1;
    QVERIFY(QString::fromStdString(kitRefusal(p, kind, 5)).contains(QStringLiteral("share of the rim")));
}

// Refused rows drop the letters to 2 mm. The other rows keep valid parameters but write into a
// folder that does not exist.
void TestKit::nothingIsWrittenOnRefusalOrFailure_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("refused");
    QTest::newRow("PDF refused") << int(KitFormat::Pdf) << true;
    QTest::newRow("SVG refused") << int(KitFormat::Svg) << true;
    QTest::newRow("OpenSCAD refused") << int(KitFormat::Scad) << true;
    QTest::newRow("PDF into no folder") << int(KitFormat::Pdf) << false;
    QTest::newRow("SVG into no folder") << int(KitFormat::Svg) << false;
}

void TestKit::nothingIsWrittenOnRefusalOrFailure() {
    QFETCH(int, format);
    QFETCH(bool, refused);
    const KitFormat kind = KitFormat(format);
    KitParameters parameters = KitParameters::defaults(mediumOf(kind));
    if (refused)
        parameters.letterHeight = 2;
    // A file of that name already there stays as it was.
    const QString path =
        refused ? dir_->filePath(QStringLiteral("kit")) : dir_->filePath(QStringLiteral("none/kit"));
    if (refused) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("kept");
    }
    const KitOutcome outcome = buildKit(WheelSet::m94(), QStringLiteral("M-94"), parameters, kind, path);
    QCOMPARE(outcome.status, refused ? KitOutcome::Refused : KitOutcome::Failed);
    QVERIFY(!outcome.reason.isEmpty());
    // Files and folders are both listed, so a created none folder or a left-behind file would
    // show.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             refused ? QStringList{QStringLiteral("kit")} : QStringList());
    if (refused)
        QCOMPARE(readAll(path), QByteArray("kept"));
}

// The built-in sets are named Standard and M-94 whatever file name is given, while an own set
// keeps its file name.
void TestKit::theBuiltInSetsGoByTheirOwnNames() {
    QCOMPARE(kitSetName(WheelSet::standard(), QStringLiteral("standard")), QStringLiteral("Standard"));
    QCOMPARE(kitSetName(WheelSet::m94(), QStringLiteral("m94.txt")), QStringLiteral("M-94"));
    QCOMPARE(kitSetName(ownSet(25), QStringLiteral("club.txt")), QStringLiteral("club.txt"));
}

TORVANE_TEST_MAIN(TestKit)
#include "test_kit.moc"
