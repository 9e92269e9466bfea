/*
 * Prints a challenge as a sheet of instructions. For a wheel set not built into the program,
 * strips of its wheels follow. drawChallengeSheet first checks that the challenge agrees with the
 * set, then lays the text down the page through Flow. Flow keeps a vertical position in points and
 * starts a new page when the next piece would not fit. The sections come in a fixed order: title
 * and task, the wheel set, the cipher blocks with their rows, probable words, the certification
 * verdict and how to check an answer. Sizes are in points, turned into device units by
 * PointPainter.
 */
#include "print/challengesheet.h"

#include "analysis/challengefile.h"
#include "engine/wheels.h"
#include "engine/wheelset.h"
#include "keys/fingerprint.h"
#include "print/pointpainter.h"
#include "print/wheelstrips.h"

#include <QPrinter>
#include <QStringList>

#include <algorithm>

namespace torvane {

namespace {

const QString TextFont = QStringLiteral("Helvetica");
const QString LetterFont = QStringLiteral("Courier");
constexpr qreal TitleSize = 18;
constexpr qreal HeadingSize = 12;
constexpr qreal BodySize = 10.5;
constexpr qreal CipherSize = 12;
constexpr qreal CodeSize = 10.5;
constexpr qreal ParagraphGap = 6;
constexpr qreal SectionGap = 14;
constexpr qreal CipherPitch = 19; // between two blocks' baselines: room to write the answer under
// Points kept at the left of each line for its "Block n" label, before the letters start.
constexpr qreal BlockLabelWidth = 58;

const QString Title = QStringLiteral("A wheel cypher challenge");
// %1 appears twice. One arg() call with the wheel count fills both, since arg replaces every copy
// of the lowest-numbered marker.
const QString Task = QStringLiteral(
    "Find the message. It was enciphered on the wheel set named below, its %1 wheels threaded on the "
    "spindle in an order you are not told, and sent a block of %1 letters at a time, each block read "
    "off %2. The message may end before its last block does: the letters after it are fill.");
const QString RowOfItsOwn = QStringLiteral("at a row of its own");
const QString RowGiven = QStringLiteral("at the row given beside it");
const QString WheelSetHeading = QStringLiteral("The wheel set");
const QString WheelSetLine = QStringLiteral("%1, %2 wheels, fingerprint %3");
const QString BuiltInSet =
    QStringLiteral("Every copy of Torvane carries this set (Tools > Wheel Set...), and prints its strips.");
const QString OwnSet = QStringLiteral(
    "Its wheels are printed as strips on the pages after this one: cut them out to solve it by hand. "
    "Compare the fingerprint before you start.");
const QString CipherHeading = QStringLiteral("The cipher text, %1 of %2 letters");
const QString BlockLabel = QStringLiteral("Block %1");
const QString RowLabel = QStringLiteral("row %1");
const QString RowsExplained = QStringLiteral(
    "A block's row: on the strips its cipher text stands that many lines below its clear text (every "
    "wheel that many letters further on).");
const QString HintsHeading = QStringLiteral("Probable words");
const QString NoHints = QStringLiteral("None: the cipher text is all you are given.");
const QString HintsExplained =
    QStringLiteral("Words that stand in the message. A word with a place stands there: its first letter "
                   "is that letter of that block, both counted from 1.");
const QString HintAnywhere = QStringLiteral("%1, somewhere in the message");
const QString HintAt = QStringLiteral("%1, block %2 from letter %3");
const QString CertifiedText = QStringLiteral(
    "Certified: Torvane broke this cipher text several times over from exactly what this sheet gives, "
    "and every time to the same one answer.");
const QString NotCertifiedText = QStringLiteral("Not certified: it may have no answer that can be found, or more "
                                                "than one.");
const QString NotCertifiedBecause = QStringLiteral("Not certified: %1");
const QString CheckHeading = QStringLiteral("Checking an answer");
const QString CheckCodeCaption = QStringLiteral("Check code:");
const QString CheckExplained = QStringLiteral(
    "The check code tells whether an answer is the message without telling the message. Give the "
    "message's letters (case, blanks and punctuation do not matter), without the fill:");
const QString CheckCommand = QStringLiteral("torvane-cli challenge check --code CODE YOUR ANSWER");
const QString CheckInWindow = QStringLiteral(
    "or, in Torvane, Tools > Challenge... > Check: paste the code, type the answer and press Return. The "
    "answer is right or not right; nothing else is told.");

QString plural(int count, const char *one, const char *many) {
    // A count of 1 gives "1 block"; 0 and 3 give "0 blocks" and "3 blocks".
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

// "WORD" or "WORD@BLOCK:PLACE" as a sentence; anything else as it was written.
QString hintText(const std::string &hint) {
    // "ATTACK" becomes "ATTACK, somewhere in the message" and "ATTACK@3:7" becomes "ATTACK, block
    // 3 from letter 7". "ATTACK@3" and "ATTACK@x:y" stay as written.
    const QString given = QString::fromStdString(hint);
    const qsizetype at = given.indexOf(u'@');
    if (at < 0)
        return HintAnywhere.arg(given);
    const QStringList place = given.mid(at + 1).split(u':');
    bool blockRead = false;
    bool letterRead = false;
    if (place.size() == 2) {
        const int block = place[0].toInt(&blockRead);
        const int letter = place[1].toInt(&letterRead);
        if (blockRead && letterRead)
            return HintAt.arg(given.left(at)).arg(block).arg(letter);
    }
    return given;
}

// A block's letters in groups of five.
QString inGroups(std::string_view letters) {
    QStringList groups;
    // Twenty-six letters give five groups of five and one of a single letter. Each letter is taken
    // as one Latin-1 byte.
    for (std::size_t at = 0; at < letters.size(); at += 5)
        groups << QString::fromLatin1(letters.substr(at, 5).data(), qsizetype(std::min<std::size_t>(5, letters.size() - at)));
    return groups.join(u' ');
}

// Lines and paragraphs down the printable area, on to a new page when the
// next one would not fit.
class Flow {
  public:
    // The printable area's size in points is read once at construction and used on every page
    // after.
    explicit Flow(PointPainter &page)
        : page_(page), width_(page.printer().pageLayout().paintRectPoints().width()),
          height_(page.printer().pageLayout().paintRectPoints().height()) {}

    qreal width() const { return width_; }

    // Text wrapped to the width, its top at the current line.
    void paragraph(const QString &text, const QString &family, qreal points, bool bold, qreal spaceAfter) {
        page_.setFont(family, points, bold);
        // The box spans the whole printable area and is measured at the top, then shifted down by
        // y_ when drawn. Dividing by toDevice(1) turns the measured device height back into
        // points.
        const QRectF box(page_.toDevice(0, 0), QSizeF(page_.toDevice(width_), page_.toDevice(height_)));
        const int flags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
        const qreal needed = page_.painter().boundingRect(box, flags, text).height() / page_.toDevice(1);
        // Room is found before drawing, so a paragraph moves whole to the next page rather than
        // being split.
        room(needed);
        page_.painter().drawText(box.translated(0, page_.toDevice(y_)), flags, text);
        y_ += needed + spaceAfter;
    }

    // Room for a line `pitch` high; returns its baseline.
    qreal line(qreal pitch, qreal points) {
        room(pitch);
        // The baseline is taken to lie the font's point size below the line's top.
        const qreal baseline = y_ + points;
        y_ += pitch;
        return baseline;
    }

    void space(qreal points) { y_ += points; }

  private:
    void room(qreal needed) {
        // The y_ > 0 test keeps anything taller than a page from leaving a blank page before it;
        // it is placed at the top anyway.
        if (y_ > 0 && y_ + needed > height_) {
            page_.newPage();
            y_ = 0;
        }
    }

    PointPainter &page_;
    qreal width_;
    qreal height_;
    qreal y_ = 0;
};

bool wellFormed(const Challenge &challenge, const WheelSet &wheels) {
    // Rows are either absent or one per block, and the fingerprint must match the set. For
    // example, 25 wheels and 4 blocks need exactly 100 cipher letters.
    return challenge.blocks > 0 && challenge.blockLetters == wheels.count() &&
           challenge.cipher.size() == std::size_t(challenge.blocks) * std::size_t(challenge.blockLetters) &&
           (challenge.rows.empty() || challenge.rows.size() == std::size_t(challenge.blocks)) &&
           challenge.fingerprint == wheelSetFingerprint(wheels);
}

void drawCipher(PointPainter &page, Flow &flow, const Challenge &challenge) {
    const std::size_t block = std::size_t(challenge.blockLetters);
    const bool rows = !challenge.rows.empty();
    page.setFont(LetterFont, CipherSize, true);
    // The row column goes 18 points past the first block's width in bold Courier. Courier is
    // fixed-pitch and every block is the same length, so it clears each block. The font is set
    // first so the measurement uses it.
    const qreal rowLeft = BlockLabelWidth + page.textWidth(inGroups(challenge.cipher.substr(0, block))) + 18;
    for (int b = 0; b < challenge.blocks; ++b) {
        // Each block takes a line CipherPitch high, its baseline CipherSize below the line's top.
        const qreal baseline = flow.line(CipherPitch, CipherSize);
        page.setFont(TextFont, BodySize, false);
        page.drawText(0, baseline, BlockLabel.arg(b + 1));
        // Bold: Courier's thin strokes read poorly on paper.
        page.setFont(LetterFont, CipherSize, true);
        page.drawText(BlockLabelWidth, baseline,
                      inGroups(std::string_view(challenge.cipher).substr(std::size_t(b) * block, block)));
        if (rows) {
            page.setFont(TextFont, BodySize, false);
            page.drawText(rowLeft, baseline, RowLabel.arg(challenge.rows[std::size_t(b)]));
        }
    }
    flow.space(ParagraphGap);
    if (rows)
        flow.paragraph(RowsExplained, TextFont, BodySize, false, 0);
}

} // namespace

bool drawChallengeSheet(QPrinter &printer, const Challenge &challenge, const WheelSet &wheels) {
    // A challenge that disagrees with the set makes the function return false before the printer
    // is touched.
    if (!wellFormed(challenge, wheels))
        return false;
    PointPainter page(printer);
    // False when painting cannot start on the printer, before anything is drawn.
    if (!page.isActive())
        return false;
    page.setColor(Qt::black);
    Flow flow(page);
    // Built-in status is decided by comparing values, so a copy of a built-in set gets no strips.
    const bool builtIn = wheels == WheelSet::standard() || wheels == WheelSet::m94();
    const QString setName = QString::fromStdString(challenge.wheels);
    const QString fingerprint = QString::fromStdString(challenge.fingerprint);

    flow.paragraph(Title, TextFont, TitleSize, true, SectionGap);
    // The wheel count fills both %1 markers in Task. The second argument says whether rows are
    // given.
    flow.paragraph(Task.arg(wheels.count()).arg(challenge.rows.empty() ? RowOfItsOwn : RowGiven), TextFont,
                   BodySize, false, SectionGap);

    flow.paragraph(WheelSetHeading, TextFont, HeadingSize, true, ParagraphGap);
    // The name and fingerprint are printed as the challenge gives them; wellFormed has already
    // matched the fingerprint to these wheels.
    flow.paragraph(WheelSetLine.arg(setName).arg(wheels.count()).arg(fingerprint), TextFont, BodySize, true,
                   ParagraphGap);
    flow.paragraph(builtIn ? BuiltInSet : OwnSet, TextFont, BodySize, false, SectionGap);

    flow.paragraph(CipherHeading.arg(plural(challenge.blocks, "block", "blocks")).arg(challenge.blockLetters),
                   TextFont, HeadingSize, true, ParagraphGap);
    drawCipher(page, flow, challenge);
    flow.space(SectionGap);

    flow.paragraph(HintsHeading, TextFont, HeadingSize, true, ParagraphGap);
    if (challenge.hints.empty()) {
        flow.paragraph(NoHints, TextFont, BodySize, false, SectionGap);
    } else {
        QStringList hints;
        for (const std::string &hint : challenge.hints)
            hints << hintText(hint);
        // All hints go into one bold paragraph, separated by semicolons, in the challenge's order.
        flow.paragraph(hints.join(QStringLiteral("; ")), TextFont, BodySize, true, ParagraphGap);
        flow.paragraph(HintsExplained, TextFont, BodySize, false, SectionGap);
    }

    // Certified comes first. Otherwise the challenge's own reason is shown when it has one, and
    // the general text when it has none.
    const QString verdict = challenge.certified                       ? CertifiedText
                            : challenge.notCertifiedBecause.empty() ? NotCertifiedText
                                                                    : NotCertifiedBecause.arg(QString::fromStdString(
                                                                          challenge.notCertifiedBecause));
    flow.paragraph(verdict, TextFont, BodySize, true, SectionGap);

    flow.paragraph(CheckHeading, TextFont, HeadingSize, true, ParagraphGap);
    flow.paragraph(CheckCodeCaption, TextFont, BodySize, false, 2);
    flow.paragraph(QString::fromStdString(challenge.check), LetterFont, CodeSize, true, ParagraphGap);
    flow.paragraph(CheckExplained, TextFont, BodySize, false, ParagraphGap);
    flow.paragraph(CheckCommand, LetterFont, CodeSize, false, ParagraphGap);
    flow.paragraph(CheckInWindow, TextFont, BodySize, false, 0);

    if (!builtIn) {
        WheelStripsContent strips;
        // Wheels are numbered from 1, so the strips run in the set's own order.
        for (int n = 1; n <= wheels.count(); ++n)
            strips.alphabets.emplace_back(wheels.wheel(n));
        strips.fingerprint = fingerprint;
        strips.setName = setName;
        appendWheelStrips(page, strips);
    }
    // Ends painting, which finishes the print job, and reports success.
    page.end();
    return true;
}

} // namespace torvane
