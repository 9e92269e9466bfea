/*
 * Paints the standard item, then a one-pixel line in the Mid colour along the bottom of each row,
 * and gives every row the height rowHeight_.
 */
#include "ui/rowlinedelegate.h"

#include <QPainter>

namespace torvane {

void RowLineDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const {
    QStyledItemDelegate::paint(painter, option, index);
    // Saving and restoring keeps the pen from carrying over into later items.
    painter->save();
    painter->setPen(option.palette.color(QPalette::Mid));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}

QSize RowLineDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const {
    return {QStyledItemDelegate::sizeHint(option, index).width(), rowHeight_};
}

} // namespace torvane
