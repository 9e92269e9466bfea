/*
 * Builds the Tools Guide: a rich-text page generated from a fixed table of menu items, their
 * shortcuts and descriptions, followed by the receiver's keyboard path. guideText turns the table
 * into HTML. The constructor puts that HTML in a read-only browser whose size comes from its font.
 * instance and existing share one holder. No delete-on-close attribute is set, and a bare Escape
 * closes the window.
 */
#include "ui/info/guide.h"

#include "ui/shared/closekey.h"
#include "ui/shared/singlewindow.h"

#include <QKeyEvent>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace torvane {

namespace {

SingleWindow<Guide> openGuide;

const QString Title = QStringLiteral("Tools Guide");

// One table row. keys may be empty, as it is for Language, which leaves its cell blank.
struct Item {
    const char *name;
    const char *keys;
    const char *does;
};

// The Tools menu top to bottom, as the menu offers it.
const Item Items[] = {
    {"Set Wheel Order...", "Ctrl+Shift+O",
     "Sets the wheel order from a wheel sequence typed or pasted in any common form, or from a key "
     "word, as dragging the wheel list would. A faulty sequence is refused with the reason."},
    {"Cylinder", "Ctrl+Shift+L",
     "Shows all 26 rows at once with their scores and languages; choosing a row turns the wheels to it."},
    {"Find Clear Text", "Ctrl+F",
     "Once a cipher text is solved: turns the wheels to the row that reads best and names it, its "
     "language and whether it is sure."},
    {"Sender Check", "Ctrl+Shift+K",
     "After Solve and stepping to the row to send: whether the receiver's Find Clear Text will surely "
     "land on the message; New Fill mends it when it will not."},
    {"Wheel Set...", "Ctrl+Shift+E",
     "The wheel set in use, its name and fingerprint: the standard set of 24 wheels, the M-94's 25 discs, "
     "or a set of 5 to 36 wheels made at random or from a passphrase, or opened from a file; saves and "
     "prints sets."},
    {"Break...", "Ctrl+Shift+B",
     "Finds the wheel order of a cipher text without its key, and reads the clear text."},
    {"Challenge...", "Ctrl+Shift+H",
     "Makes a clear text into a puzzle, certified by breaking it as the solver would to have one answer; "
     "saves, prints and copies it. Checks an answer to a challenge, from its file or its check code, "
     "without telling the message."},
    {"Language", "",
     "The languages rows are read in: any of them, found by itself, or one alone. Remembered for the "
     "next start."},
    {"Print Key Sheet...", "Ctrl+Shift+P", "Prints the wheel alphabets of the set in use on one page."},
    {"Long Message...", "Ctrl+Shift+M", "Enciphers or deciphers a message of any length, block by block."},
};

const QString Heading = QStringLiteral("The Tools menu");
const QString ReceiverHeading = QStringLiteral("Reading a message with the keyboard alone");
const QString ReceiverPath =
    QStringLiteral("Paste the cipher text into the yellow message field (Ctrl+V). Set the wheel order "
                   "(Ctrl+Shift+O), paste the wheel sequence and press Return. Press Return to solve, "
                   "then Find Clear Text (Ctrl+F).");
const QString Closing = QStringLiteral("Escape or Ctrl+W closes this guide; F1 opens it again.");

} // namespace

QString Guide::guideText() {
    // A three-column table with one row per Items entry, in array order. Cells are top-aligned, so
    // a long description does not push the name and keys down to the middle of the row.
    QString html = QStringLiteral("<h3>%1</h3><table cellspacing=\"0\" cellpadding=\"4\">").arg(Heading);
    for (const Item &item : Items) {
        // Each field is HTML-escaped, so characters such as ampersands or angle brackets show
        // literally.
        html += QStringLiteral("<tr><td valign=\"top\"><b>%1</b></td><td valign=\"top\">%2</td>"
                               "<td valign=\"top\">%3</td></tr>")
                    .arg(QString::fromUtf8(item.name).toHtmlEscaped(),
                         QString::fromUtf8(item.keys).toHtmlEscaped(),
                         QString::fromUtf8(item.does).toHtmlEscaped());
    }
    // After the table come a second heading, the receiver's path and the line about closing keys.
    html += QStringLiteral("</table><h3>%1</h3><p>%2</p><p>%3</p>")
                .arg(ReceiverHeading, ReceiverPath.toHtmlEscaped(), Closing);
    return html;
}

Guide::Guide(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Guide"));
    setWindowTitle(Title);
    Text = new QTextBrowser(this);
    Text->setObjectName(QStringLiteral("GuideText"));
    // Links are not followed, so clicking one leaves the page as it is.
    Text->setOpenLinks(false);
    Text->setAccessibleName(Title);
    Text->setAccessibleDescription(
        QStringLiteral("What each item of the Tools menu does, its keys, and the receiver's keyboard path"));
    Text->setHtml(guideText());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Text);
    installCloseKey(this);
    // Wide enough for the table's three columns, tall enough for most of it.
    const QFontMetrics metrics(Text->font());
    // Sized from the browser's font: 90 average characters wide and 34 lines tall. With a 7-pixel
    // average width and 16-pixel line spacing, that is 630 x 544.
    resize(metrics.averageCharWidth() * 90, metrics.lineSpacing() * 34);
}

// The factory runs only when there is no guide yet; later calls bring the same one forward.
Guide *Guide::instance() {
    return openGuide.bringUp([] { return new Guide; });
}

Guide *Guide::existing() {
    return openGuide.existing();
}

void Guide::keyPressEvent(QKeyEvent *event) {
    // Only an unmodified Escape closes the guide; with any modifier the key goes to the base
    // handler. The widget is not deleted on close, so it keeps its scroll position.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace torvane
