#pragma once

#include <QStyledItemDelegate>

namespace torvane {

// Draws a thin line under every row of the wheel list and gives all rows one
// fixed height, so the 24 rows fill the list without a scroll bar.
class RowLineDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    RowLineDelegate(int rowHeight, QObject *parent) : QStyledItemDelegate(parent), rowHeight_(rowHeight) {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

  private:
    int rowHeight_;
};

} // namespace torvane
