/*
 * Widens a label to its widest text line plus its margins, keeping within its parent's width less
 * `margin`, and never narrows it.
 */
#include "ui/shared/labelfit.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace torvane {

void growToFit(QLabel *label, LabelGrowth growth, int margin) {
    const QFontMetrics metrics(label->font());
    int needed = 0;
    for (const QString &line : label->text().split(u'\n'))
        needed = std::max(needed, metrics.horizontalAdvance(line) + 2 * label->margin() + 2);
    QRect place = label->geometry();
    if (needed <= place.width())
        return;
    // A label with no parent treats its own right edge plus margin as the window width, so it
    // cannot grow further to the right.
    const int windowWidth = label->parentWidget() ? label->parentWidget()->width() : place.right() + margin;
    if (growth == LabelGrowth::AboutCentre) {
        const int centre = place.center().x();
        // For example, with centre 100, margin 10, a window 300 wide and 150 needed: half =
        // min(76, 90, 190) = 76, so the label spans 24 to 176.
        const int half = std::min({needed / 2 + 1, centre - margin, windowWidth - margin - centre});
        if (2 * half > place.width()) {
            place.setLeft(centre - half);
            place.setRight(centre + half);
        }
    } else {
        // Taking the max with the current width means a tight window can limit growth but never
        // shrinks the label.
        place.setWidth(std::max(place.width(), std::min(needed, windowWidth - margin - place.left())));
    }
    label->setGeometry(place);
}

} // namespace torvane
