/*
 * Turns a wheel set and its dimensions into a kit. buildKit first asks kitRefusal about the medium
 * the format implies, so a refused kit touches nothing. It then takes the set's fingerprint and
 * hands off to the PDF, SVG, STL or OpenSCAD writer. PDF, SVG and OpenSCAD output goes through
 * writeWhole, which commits its QSaveFile only after the writer succeeds, so the target is either
 * replaced whole or left as it was. STL files are written by writeStlFiles, which reports a
 * message, or empty on success.
 */
#include "fabricate/kitbuilder.h"

#include "keys/fingerprint.h"
#include "fabricate/kitpdf.h"
#include "fabricate/kitsvg.h"

#include <QFile>
#include <QSaveFile>

#include <functional>

#include "fabricate/solids.h"

namespace torvane {

namespace {

const QString StandardName = QStringLiteral("Standard");
const QString M94Name = QStringLiteral("M-94");

KitOutcome failed(const QString &reason) {
    return {KitOutcome::Failed, reason};
}

// QSaveFile writes to a temporary file, and only commit() puts it in place of `target`.
KitOutcome writeWhole(const QString &target, const std::function<bool(QIODevice &)> &write) {
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return failed(QStringLiteral("%1 could not be written: %2").arg(target, file.errorString()));
    if (!write(file)) {
        // Cancelling makes sure a failed writer's partial output is discarded rather than
        // committed.
        file.cancelWriting();
        return failed(QStringLiteral("%1 could not be written").arg(target));
    }
    if (!file.commit())
        return failed(QStringLiteral("%1 could not be written: %2").arg(target, file.errorString()));
    // A default KitOutcome is Written with no reason.
    return {};
}

SolidOptions solidOptions(const KitParameters &p) {
    return {p.diameter, p.thickness, p.rod, p.clearance, p.letterHeight, p.depth, p.raised};
}

} // namespace

KitMedium mediumOf(KitFormat format) {
    // Stl and Scad fall through to Solid, as does any value outside the enum.
    switch (format) {
    case KitFormat::Pdf:
        return KitMedium::Paper;
    case KitFormat::Svg:
        return KitMedium::Laser;
    case KitFormat::Stl:
    case KitFormat::Scad:
        break;
    }
    return KitMedium::Solid;
}

QString kitSetName(const WheelSet &set, const QString &name) {
    // Matches the built-in sets by equality of their wheels, so a copy loaded from a file still
    // gets the fixed name.
    if (set == WheelSet::standard())
        return StandardName;
    if (set == WheelSet::m94())
        return M94Name;
    return name;
}

KitOutcome buildKit(const WheelSet &set, const QString &setName, const KitParameters &parameters,
                    KitFormat format, const QString &target) {
    // Checked before any file is opened, so a refusal leaves `target` untouched.
    const std::string refusal = kitRefusal(parameters, mediumOf(format), set.count());
    if (!refusal.empty())
        return {KitOutcome::Refused, QString::fromStdString(refusal)};
    // The std::string form feeds the solid writers, and the QString form feeds the PDF and SVG
    // writers.
    const std::string fingerprint = wheelSetFingerprint(set);
    const QString print = QString::fromStdString(fingerprint);
    switch (format) {
    case KitFormat::Pdf:
        return writeWhole(
            target, [&](QIODevice &file) { return writeKitPdf(file, set, setName, print, parameters); });
    case KitFormat::Svg:
        return writeWhole(target, [&](QIODevice &file) {
            const QByteArray svg = kitSvg(set, setName, print, parameters);
            // kitSvg returns an empty array when the font cannot be read, and that counts as a
            // failure, as does a short write.
            return !svg.isEmpty() && file.write(svg) == svg.size();
        });
    case KitFormat::Stl: {
        // The folder path goes through QFile::encodeName, the local file-name encoding, because
        // writeStlFiles takes a std::string.
        const std::string failure =
            writeStlFiles(set, setName.toStdString(), fingerprint, solidOptions(parameters),
                          QFile::encodeName(target).toStdString(), parameters.plate);
        return failure.empty() ? KitOutcome{} : failed(QString::fromStdString(failure));
    }
    case KitFormat::Scad:
        return writeWhole(target, [&](QIODevice &file) {
            const std::string source =
                scadSource(set, setName.toStdString(), fingerprint, solidOptions(parameters));
            return !source.empty() &&
                   file.write(source.data(), qint64(source.size())) == qint64(source.size());
        });
    }
    // Reached only for a value outside the enum.
    return failed(QStringLiteral("unknown kind of kit"));
}

} // namespace torvane
