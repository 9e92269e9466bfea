#include "ui/main/rowlinedelegate.h"

#include <QAbstractItemView>
#include <QPainter>

#include <algorithm>

namespace torvane {

RowLineDelegate::RowLineDelegate(QAbstractItemView *list) : QStyledItemDelegate(list), list_(list) {}

void RowLineDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const {
    QStyledItemDelegate::paint(painter, option, index);
    // Filled, not stroked: the line covers the row's last pixel exactly at
    // any device pixel ratio.
    const QRect &row = option.rect;
    painter->fillRect(row.left(), row.bottom(), row.width(), 1, option.palette.color(QPalette::Mid));
}

QSize RowLineDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const {
    // The inside of the frame as the style in use draws it, not as it was
    // when the list was made.
    const int inside = list_->contentsRect().height();
    const int rows = std::max(1, index.model()->rowCount(index.parent()));
    const int row = index.row();
    return {QStyledItemDelegate::sizeHint(option, index).width(),
            (row + 1) * inside / rows - row * inside / rows};
}

} // namespace torvane
