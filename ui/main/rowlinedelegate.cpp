#include "ui/main/rowlinedelegate.h"

#include <QPainter>

namespace torvane {

void RowLineDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const {
    QStyledItemDelegate::paint(painter, option, index);
    // Filled, not stroked: the line covers the row's last pixel exactly at
    // any device pixel ratio.
    const QRect &row = option.rect;
    painter->fillRect(row.left(), row.bottom(), row.width(), 1, option.palette.color(QPalette::Mid));
}

QSize RowLineDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const {
    return {QStyledItemDelegate::sizeHint(option, index).width(), rowHeight_};
}

} // namespace torvane
