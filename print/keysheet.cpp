#include "print/keysheet.h"

#include "engine/module1.h"
#include "engine/wheels.h"
#include "keys/fingerprint.h"
#include "print/pointpainter.h"

#include <QFontMetricsF>
#include <QPrinter>

#include <algorithm>

namespace torvane {

namespace {

const QString Heading = QStringLiteral("Cylinder # Letters");
const QString SheetFont = QStringLiteral("Helvetica");
constexpr qreal SheetFontSize = 12;
constexpr int Margin = 10;        // heading, and the wheel numbers' column
constexpr int RowPitch = 30;      // wheel n's baseline is at RowPitch * n, up to 24 wheels
constexpr int LettersIndent = 30; // from a wheel number to its first letter
constexpr int LetterPitch = 20;
// A set other than the standard one is named by its fingerprint and its name
// below the wheels, so that the sheet says which set it shows.
const QString FingerprintCaption = QStringLiteral("Wheel set fingerprint %1");
const QString NameCaption = QStringLiteral("Wheel set name %1");
constexpr int LowestWheel = 720; // no wheel's baseline lower than this
constexpr int FingerprintGap = RowPitch;
constexpr int NameGap = 16;

// The distance between two wheels' baselines for a set of `count` wheels.
int rowPitch(int count) {
    return std::min(RowPitch, LowestWheel / count);
}

// Letter i of wheel n. The machine's copy of the alphabets is filled when the
// main window opens; before that the wheels it carries (which it copies)
// stand in, so a sheet never comes out with empty rows.
QString wheelLetter(const Module1 &module, int n, int i) {
    const std::string &letter = module.C(n)[static_cast<std::size_t>(i)];
    if (!letter.empty())
        return QString::fromStdString(letter);
    return QString(QLatin1Char(module.Wheels.wheel(n)[static_cast<std::size_t>(i)]));
}

} // namespace

bool drawKeySheet(QPrinter &printer, Module1 &module, const QString &setName) {
    PointPainter page(printer);
    if (!page.isActive())
        return false;
    page.setFont(SheetFont, SheetFontSize, false);

    module.X = Margin;
    module.Y = Margin;
    page.drawText(module.X, module.Y, Heading);

    // The standard set's sheet keeps its letters' left edges on the column;
    // any other set's letters are centred in their cells.
    const bool standard = module.Wheels == WheelSet::standard();
    const int count = module.Wheels.count();
    const int pitch = rowPitch(count);
    module.X = Margin;
    module.Y = pitch;
    for (int n = 1; n <= count; ++n) {
        if (n > 1) {
            module.X = Margin;
            module.Y += pitch;
        }
        page.drawText(module.X, module.Y, QString::number(n));
        module.X += LettersIndent;
        for (int i = 0; i < LettersPerWheel; ++i) {
            if (i > 0)
                module.X += LetterPitch;
            if (standard)
                page.drawText(module.X, module.Y, wheelLetter(module, n, i));
            else
                page.drawCentred(module.X, LetterPitch, module.Y, wheelLetter(module, n, i));
        }
    }
    // Beside the defined texts, so X and Y stay where the last of them left them.
    if (!standard) {
        const int fingerprintY = pitch * count + FingerprintGap;
        page.drawText(Margin, fingerprintY,
                      FingerprintCaption.arg(QString::fromStdString(wheelSetFingerprint(module.Wheels))));
        if (!setName.isEmpty()) {
            const qreal room = printer.pageLayout().paintRectPoints().width() - 2 * Margin;
            const QFontMetricsF metrics(page.font(), &printer);
            page.drawText(Margin, fingerprintY + NameGap,
                          metrics.elidedText(NameCaption.arg(setName), Qt::ElideMiddle, page.toDevice(room)));
        }
    }
    page.end();
    return true;
}

} // namespace torvane
