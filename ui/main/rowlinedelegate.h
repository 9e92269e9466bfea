#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

namespace torvane {

// Draws a thin line under every row of the wheel list and shares the list's
// inside height out between its rows, so the rows fill the list without a
// scroll bar and without an empty stretch under the last one, whatever
// frame the style draws. Where the height does not divide evenly, some rows
// are a pixel taller than the others, spread down the list.
class RowLineDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    explicit RowLineDelegate(QAbstractItemView *list);
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

  private:
    QAbstractItemView *list_;
};

} // namespace torvane
