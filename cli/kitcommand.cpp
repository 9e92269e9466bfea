/*
 * Turns build-kit's options into kit parameters and a file. readKitArguments checks each value as
 * it is read and checks the combinations once every option is in. It fills the diameter and letter
 * height the builder left out from the defaults of the chosen medium. buildKitCommand then checks
 * the STL folder, starts a windowless Qt application for its fonts, and hands the wheel set, its
 * name, the parameters, the format and the target to buildKit, whose outcome becomes the exit
 * status.
 */
#include "kitcommand.h"

#include "optionreader.h"
#include "usageerror.h"
#include "wheelcommands.h"

#include "fabricate/kitbuilder.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <optional>

namespace torvane {

using cli::usage;

namespace {

// These are the exit statuses set here; bad input goes through usage() instead, which the header
// gives as status 2.
constexpr int kWritten = 0;
constexpr int kFailure = 1;

// pageGiven and sheetGiven record that the option was given, since the parameters always hold some
// page and sheet; solidOnly records that an option only a solid kit uses was given.
struct KitArguments {
    std::optional<std::string> set, wheels;
    std::optional<KitFormat> format;
    std::string target;
    KitParameters parameters;
    bool pageGiven = false, sheetGiven = false, solidOnly = false;
};

// Millimetres as people write them here: digits and a fraction after a
// point, so that "1,5", "2mm" or an exponent is refused rather than misread.
double millimetresIn(const std::string &option, const std::string &text) {
    const std::size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    auto digits = [](const std::string &part) {
        return part.find_first_not_of("0123456789") == std::string::npos;
    };
    // Example: "4.8" splits into whole "4" and fraction "8" and passes. "4." and ".5" are refused
    // for an empty part, and "1,5" for its comma. Six digits on each side keep the value below a
    // million.
    if (whole.empty() || whole.size() > 6 || fraction.size() > 6 || !digits(whole) || !digits(fraction) ||
        (point != std::string::npos && fraction.empty()))
        usage(option + " must be a number of millimetres, such as 38 or 4.8, not \"" + text + "\"");
    return std::stod(text);
}

KitArguments readKitArguments(const std::vector<std::string> &args) {
    KitArguments parsed;
    KitParameters &p = parsed.parameters;
    // These are held aside because their defaults depend on the medium, which is known only once
    // the output option has been read, and options may come in any order.
    std::optional<double> diameter, letterHeight;
    std::vector<std::string> words;
    cli::readOptions(args, words, [&](const cli::GivenOption &option) {
        const std::string &name = option.name;
        const auto &value = option.value;
        // A flag such as --raised=yes is refused; returning true lets each option set its field in
        // one expression.
        auto flag = [&]() {
            if (option.inlineValue)
                usage(name + " takes no value");
            return true;
        };
        // A second output option is refused, so only one format and target are kept; an empty file
        // name, as in --pdf=, is refused too.
        auto output = [&](KitFormat format) {
            if (parsed.format)
                usage("give one of --pdf, --svg, --stl and --scad");
            parsed.format = format;
            parsed.target = value();
            if (parsed.target.empty())
                usage(name + " needs a file name");
        };
        // A repeated value option keeps its last value; only the output options refuse a repeat.
        if (name == "--set")
            parsed.set = value();
        else if (name == "--wheels")
            parsed.wheels = value();
        else if (name == "--pdf")
            output(KitFormat::Pdf);
        else if (name == "--svg")
            output(KitFormat::Svg);
        else if (name == "--stl")
            output(KitFormat::Stl);
        else if (name == "--scad")
            output(KitFormat::Scad);
        else if (name == "--diameter")
            diameter = millimetresIn(name, value());
        else if (name == "--thickness")
            p.thickness = millimetresIn(name, value()), parsed.solidOnly = true;
        else if (name == "--rod")
            p.rod = millimetresIn(name, value());
        else if (name == "--clearance")
            p.clearance = millimetresIn(name, value());
        else if (name == "--letter-height")
            letterHeight = millimetresIn(name, value());
        else if (name == "--depth")
            p.depth = millimetresIn(name, value()), parsed.solidOnly = true;
        else if (name == "--raised")
            p.raised = flag(), parsed.solidOnly = true;
        else if (name == "--notch")
            p.notch = flag();
        else if (name == "--plate")
            p.plate = flag();
        else if (name == "--page") {
            const std::string page = value();
            if (page != "a4" && page != "letter")
                usage("--page must be a4 or letter, not \"" + page + "\"");
            p.page = page == "a4" ? KitPage::A4 : KitPage::Letter;
            parsed.pageGiven = true;
        } else if (name == "--sheet") {
            const std::string sheet = value();
            // Example: "400x300" splits at index 3 into 400 and 300. "400x" leaves an empty height
            // and "400x300x2" a height of "300x2", and millimetresIn refuses both.
            const std::size_t times = sheet.find_first_of("xX");
            if (times == std::string::npos)
                usage("--sheet must be WIDTHxHEIGHT in millimetres, such as 400x300, not \"" + sheet + "\"");
            p.sheetWidth = millimetresIn(name, sheet.substr(0, times));
            p.sheetHeight = millimetresIn(name, sheet.substr(times + 1));
            parsed.sheetGiven = true;
        } else
            usage("unknown option " + name);
    });
    if (!words.empty())
        usage("build-kit takes no arguments, only options; see build-kit --help");
    if (!parsed.format)
        usage("--pdf FILE, --svg FILE, --stl DIR or --scad FILE is required");
    // Combinations are checked only here, after every option, because the format they depend on
    // may be given last.
    const KitFormat format = *parsed.format;
    const KitMedium medium = mediumOf(format);
    // What the builder did not give comes from the defaults of what is made.
    const KitParameters defaults = KitParameters::defaults(medium);
    p.diameter = diameter.value_or(defaults.diameter);
    p.letterHeight = letterHeight.value_or(defaults.letterHeight);
    if (parsed.pageGiven && format != KitFormat::Pdf)
        usage("--page goes with --pdf");
    if (parsed.sheetGiven && format != KitFormat::Svg)
        usage("--sheet goes with --svg");
    if (p.plate && format != KitFormat::Stl)
        usage("--plate goes with --stl");
    if (parsed.solidOnly && medium != KitMedium::Solid)
        usage("--thickness, --depth and --raised go with --stl or --scad");
    if (p.notch && medium == KitMedium::Solid)
        usage("--notch goes with --pdf or --svg");
    return parsed;
}

// Qt's own diagnostics (a missing runtime folder, a font substituted) are no
// part of this command's output: it reports its own outcome.
void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

int buildKitCommand(const std::vector<std::string> &args) {
    const KitArguments parsed = readKitArguments(args);
    const WheelSet set = cli::chosenWheelSet(parsed.set, parsed.wheels);
    const QString target = QString::fromLocal8Bit(parsed.target.c_str());
    // This is checked before the Qt application exists, so a missing folder is reported as bad
    // input and nothing is built.
    if (*parsed.format == KitFormat::Stl && !QFileInfo(target).isDir())
        usage("--stl " + parsed.target + ": no such folder");

    // The letters' outlines and the PDF need Qt's fonts, which need an
    // application; no window is shown, so no display is needed either.
    qInstallMessageHandler(quiet);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // These are static because Qt needs argc and argv to stay valid while the application lives;
    // name is a writable array because argv is char **.
    static int argc = 1;
    static char name[] = "torvane-cli";
    static char *argv[] = {name, nullptr};
    const QGuiApplication application(argc, argv);

    // Only the file name of --wheels, without its folder, goes to kitSetName; with no --wheels it
    // gets an empty name.
    const QString fileName =
        parsed.wheels ? QFileInfo(QString::fromLocal8Bit(parsed.wheels->c_str())).fileName() : QString();
    const KitOutcome outcome =
        buildKit(set, kitSetName(set, fileName), parsed.parameters, *parsed.format, target);
    // Refused means the dimensions cannot be built well and is reported as bad input; Failed falls
    // through to print the reason and return 1.
    switch (outcome.status) {
    case KitOutcome::Written:
        return kWritten;
    case KitOutcome::Refused:
        usage(outcome.reason.toStdString());
    case KitOutcome::Failed:
        break;
    }
    std::fprintf(stderr, "torvane-cli: %s\n", outcome.reason.toLocal8Bit().constData());
    return kFailure;
}

} // namespace torvane
