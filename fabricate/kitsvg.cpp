/*
 * Writes the laser kit as an SVG whose viewBox matches the sheet in millimetres, so one user unit
 * is one millimetre. The file has two Inkscape layers. The cut layer holds red hairline circles
 * for each rim and hole, or the notched hole as a path. The engrave layer holds black-filled
 * outlines of the letters, the middle lines and a caption under the last row. Each disc is a group
 * translated to its grid centre, so DiscArtwork's paths stay in disc coordinates. layer() and
 * disc() open groups that the caller must close.
 */
#include "fabricate/kitsvg.h"

#include "fabricate/discartwork.h"
#include "fabricate/letterfont.h"

#include <QXmlStreamWriter>

namespace torvane {

namespace {

const QString CutColour = QStringLiteral("#ff0000");
const QString CutWidth = QStringLiteral("0.1");
const QString EngraveColour = QStringLiteral("#000000");
const QString Caption = QStringLiteral("Torvane wheel set %1, fingerprint %2");

// Three decimals with trailing zeros trimmed: 12.500 becomes "12.5". A tiny negative such as
// −0.0004 goes through "-0.000" to "-0", and is written as "0".
QString number(double value) {
    QString text = QString::number(value, 'f', 3);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// The group is left open so the caller can add attributes before any child; QXmlStreamWriter
// accepts attributes only before content.
void layer(QXmlStreamWriter &xml, const QString &id, const QString &label) {
    xml.writeStartElement(QStringLiteral("g"));
    xml.writeAttribute(QStringLiteral("id"), id);
    xml.writeAttribute(QStringLiteral("inkscape:groupmode"), QStringLiteral("layer"));
    xml.writeAttribute(QStringLiteral("inkscape:label"), label);
}

void disc(QXmlStreamWriter &xml, const QString &id, QPointF centre) {
    xml.writeStartElement(QStringLiteral("g"));
    xml.writeAttribute(QStringLiteral("id"), id);
    xml.writeAttribute(QStringLiteral("transform"),
                       QStringLiteral("translate(%1 %2)").arg(number(centre.x()), number(centre.y())));
}

void titledPath(QXmlStreamWriter &xml, const QPainterPath &path, const QString &kind, const QString &title) {
    xml.writeStartElement(QStringLiteral("path"));
    xml.writeAttribute(QStringLiteral("class"), kind);
    // The odd-even rule is kept so the counters of letters such as O stay empty, since SVG fills
    // non-zero by default.
    if (path.fillRule() == Qt::OddEvenFill)
        xml.writeAttribute(QStringLiteral("fill-rule"), QStringLiteral("evenodd"));
    xml.writeAttribute(QStringLiteral("d"), svgPathData(path));
    xml.writeTextElement(QStringLiteral("title"), title);
    xml.writeEndElement();
}

void circle(QXmlStreamWriter &xml, double radius) {
    // The element is left open for the attributes that follow, and closes itself at the next
    // element.
    xml.writeEmptyElement(QStringLiteral("circle"));
    xml.writeAttribute(QStringLiteral("cx"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("cy"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("r"), number(radius));
}

} // namespace

// A curve is followed by two data elements that carry no command letter, so their points continue
// the C command's three-point list.
QString svgPathData(const QPainterPath &path) {
    QString data;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QString point = number(e.x) + u' ' + number(e.y);
        if (e.isMoveTo())
            data += u'M' + point;
        else if (e.isLineTo())
            data += u'L' + point;
        else if (e.isCurveTo())
            data += u'C' + point;
        else
            data += u' ' + point;
    }
    // A single Z is added at the end.
    return data + u'Z';
}

QByteArray kitSvg(const WheelSet &set, const QString &setName, const QString &fingerprint,
                  const KitParameters &parameters) {
    const LetterFont font(parameters.letterHeight);
    // An empty result is how a failure is reported; buildKit treats it as not written.
    if (!font.loaded())
        return {};
    const DiscArtwork artwork(parameters);
    // kitRefusal has made sure this grid holds every disc, so `columns` is positive for the
    // divisions below.
    const DiscGrid grid = sheetGrid(parameters);
    const double step = parameters.diameter + DiscGrid::DiscGap;
    const QString caption = Caption.arg(setName, fingerprint);

    QByteArray svg;
    QXmlStreamWriter xml(&svg);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("svg"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    xml.writeNamespace(QStringLiteral("http://www.inkscape.org/namespaces/inkscape"),
                       QStringLiteral("inkscape"));
    const QString width = number(parameters.sheetWidth), height = number(parameters.sheetHeight);
    xml.writeAttribute(QStringLiteral("width"), width + QStringLiteral("mm"));
    xml.writeAttribute(QStringLiteral("height"), height + QStringLiteral("mm"));
    // The viewBox uses the same numbers as the millimetre size, which makes one unit one
    // millimetre.
    xml.writeAttribute(QStringLiteral("viewBox"), QStringLiteral("0 0 %1 %2").arg(width, height));
    xml.writeTextElement(QStringLiteral("title"), caption);
    xml.writeTextElement(
        QStringLiteral("desc"),
        QStringLiteral("%1 discs %2 mm across, letters %3 mm high, centre holes %4 mm. Cut the red hairlines "
                       "(layer \"cut\"), engrave the black fills (layer \"engrave\").")
            .arg(set.count())
            .arg(QString::fromStdString(millimetres(parameters.diameter)),
                 QString::fromStdString(millimetres(parameters.letterHeight)),
                 QString::fromStdString(millimetres(parameters.holeDiameter()))));

    // Wheel 1 is at the top left. With 38 mm discs and 9 columns, wheel 10 starts row 2 at (24,
    // 65).
    auto centreOf = [&](int wheel) {
        const int place = wheel - 1;
        return QPointF(SheetMargin + parameters.diameter / 2 + (place % grid.columns) * step,
                       SheetMargin + parameters.diameter / 2 + (place / grid.columns) * step);
    };

    layer(xml, QStringLiteral("cut"), QStringLiteral("Cut"));
    // Fill and stroke are set on the layer so that every shape inside inherits them.
    xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
    xml.writeAttribute(QStringLiteral("stroke"), CutColour);
    xml.writeAttribute(QStringLiteral("stroke-width"), CutWidth);
    // Built once and reused, since it is in disc coordinates.
    const QPainterPath hole = artwork.hole();
    for (int wheel = 1; wheel <= set.count(); ++wheel) {
        disc(xml, QStringLiteral("wheel-%1-cut").arg(wheel), centreOf(wheel));
        circle(xml, parameters.diameter / 2);
        if (parameters.notch) {
            xml.writeEmptyElement(QStringLiteral("path"));
            xml.writeAttribute(QStringLiteral("d"), svgPathData(hole));
        } else {
            circle(xml, parameters.holeDiameter() / 2);
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();

    layer(xml, QStringLiteral("engrave"), QStringLiteral("Engrave"));
    xml.writeAttribute(QStringLiteral("fill"), EngraveColour);
    xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("none"));
    for (int wheel = 1; wheel <= set.count(); ++wheel) {
        disc(xml, QStringLiteral("wheel-%1").arg(wheel), centreOf(wheel));
        const std::string_view letters = set.wheel(wheel);
        for (int index = 0; index < int(letters.size()); ++index) {
            const char letter = letters[std::size_t(index)];
            // Each letter's outline is moved by letterPlace onto its place on the disc.
            titledPath(xml, artwork.letterPlace(index).map(font.outline(letter)), QStringLiteral("letter"),
                       QString(QChar(letter)));
        }
        const std::vector<DiscText> middle = artwork.middle(wheel, setName, fingerprint);
        // The kinds follow middle()'s order: number, name, fingerprint.
        const QString kinds[] = {QStringLiteral("number"), QStringLiteral("name"),
                                 QStringLiteral("fingerprint")};
        for (std::size_t i = 0; i < middle.size(); ++i)
            titledPath(xml, middle[i].outline(), kinds[i], middle[i].text);
        xml.writeEndElement();
    }
    // Only the rows actually used count. For 26 wheels in 9 columns of 38 mm discs: 3 rows, 120 mm
    // high, so the caption's baseline sits at 5 + 120 + 5.6 = 130.6 mm.
    const int rowsUsed = (set.count() + grid.columns - 1) / grid.columns;
    const double rowsHeight = rowsUsed * step - DiscGrid::DiscGap;
    const DiscText captionLine{caption,
                               {parameters.sheetWidth / 2, SheetMargin + rowsHeight + SheetCaption * 0.7},
                               SheetCaption * 0.45,
                               parameters.sheetWidth - 2 * SheetMargin};
    titledPath(xml, captionLine.outline(), QStringLiteral("caption"), caption);
    // Closes the engrave layer; the next call closes the svg element.
    xml.writeEndElement();

    xml.writeEndElement();
    xml.writeEndDocument();
    return svg;
}

} // namespace torvane
