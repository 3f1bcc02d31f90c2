/*
 * Paints item view cells through an image cache. The paint method completes the option from the
 * model, turns it into a text key and copies the stored image when the key is known; otherwise it
 * paints the cell into a new image, draws that and stores it. As the key is made from the current
 * contents, a changed text gives another key, and nothing has to be cleared when the model
 * changes.
 */
#include "CachedItemDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <memory>

namespace {

// Everything the painting of a cell depends on, as one text.
QString cellKey(const QStyleOptionViewItem& option, qreal pixelRatio) {
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    return QStringLiteral("%1|%2x%3@%4|%5|%6|%7|%8|%9")
        .arg(option.text)
        .arg(option.rect.width())
        .arg(option.rect.height())
        .arg(pixelRatio)
        .arg(static_cast<int>(option.state))
        .arg(option.palette.cacheKey())
        .arg(option.font.key())
        .arg(QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                 .arg(static_cast<int>(option.features))
                 .arg(static_cast<int>(option.displayAlignment))
                 .arg(static_cast<int>(option.textElideMode))
                 .arg(static_cast<int>(option.viewItemPosition))
                 .arg(option.showDecorationSelected)
                 .arg(option.icon.cacheKey())
                 .arg(reinterpret_cast<quintptr>(style)))
        .arg(option.backgroundBrush.style() == Qt::NoBrush
                 ? QString()
                 : option.backgroundBrush.color().name(QColor::HexArgb));
}

} // namespace

CachedItemDelegate::CachedItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void CachedItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const qreal pixelRatio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // Cells with an icon are painted directly, and so are those without area, for which there
    // would be nothing to store.
    if (cell.rect.isEmpty() || !cell.icon.isNull()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    if (option.widget) {
        // Room for every visible cell of the view as it is now, and some over.
        const QSize area = option.widget->size() * pixelRatio;
        // The cost is counted in bytes: 4 for each pixel, times one and a half. A view of 400 by
        // 300 device pixels gives 720000.
        FCells.setMaxCost(qsizetype(area.width()) * area.height() * 4 * 3 / 2);
    }
    const QString key = cellKey(cell, pixelRatio);
    if (const QImage* kept = FCells.object(key)) {
        painter->drawImage(option.rect.topLeft(), *kept);
        return;
    }
    // Painted as the view paints it: on its base colour, the row's panel, then the item.
    ++FFreshCells;
    auto image = std::make_unique<QImage>(option.rect.size() * pixelRatio,
                                          QImage::Format_ARGB32_Premultiplied);
    // From here on coordinates are device-independent: at a ratio of 2 a cell of 100 by 20 has 200
    // by 40 pixels but is still painted as 100 by 20.
    image->setDevicePixelRatio(pixelRatio);
    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (option.state & QStyle::State_Active) ? QPalette::Normal
                                                                               : QPalette::Inactive;
    image->fill(option.palette.color(group, QPalette::Base));
    {
        QPainter imagePainter(image.get());
        imagePainter.setFont(painter->font());
        imagePainter.setRenderHints(painter->renderHints());
        // Starts from the view's option, not from the completed cell, because the base class fills
        // in the model's data itself.
        QStyleOptionViewItem local = option;
        local.rect = QRect(QPoint(0, 0), option.rect.size());
        const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_PanelItemViewRow, &local, &imagePainter, option.widget);
        QStyledItemDelegate::paint(&imagePainter, local, index);
    }
    painter->drawImage(option.rect.topLeft(), *image);
    const qsizetype bytes = image->sizeInBytes();
    // The cache takes ownership and deletes an image at once if it exceeds the limit, so drawing
    // and measuring come first.
    FCells.insert(key, image.release(), bytes);
}
