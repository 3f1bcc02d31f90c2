#pragma once

#include <QCache>
#include <QImage>
#include <QStyledItemDelegate>

// Paints an item view's cells as QStyledItemDelegate does and keeps each painted cell as an
// image, so that a cell painted again (a table view repaints all its rows whenever a row is
// added) is copied rather than laid out and drawn anew. A cell is known again by everything
// its painting depends on: its texts, size, state, palette, font and style. The images kept
// take at most one and a half times the view's own area, enough for every visible cell, and
// the least recently painted go first. Meant for views whose cells stand on the view's base
// colour, as they do without alternating row colours.
class CachedItemDelegate : public QStyledItemDelegate {
public:
    explicit CachedItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // How many cells were painted afresh rather than copied, since the start.
    qint64 freshCells() const { return FFreshCells; }

private:
    mutable QCache<QString, QImage> FCells;
    mutable qint64 FFreshCells = 0;
};
