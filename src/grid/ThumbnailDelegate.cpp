// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid/ThumbnailDelegate.h"

#include "grid/GridRoles.h"
#include "grid/AlbumGrid.h"
#include "grid/ThumbnailImageList.h"

#include <QPainter>

namespace pictrove {

// The grid is both the delegate's QObject parent and the place where paint asks for the current
// image list.
ThumbnailDelegate::ThumbnailDelegate(AlbumGrid *grid)
    : QStyledItemDelegate(grid)
    , m_grid(grid)
{
}

void ThumbnailDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    // Cells without an image index, such as the album list's rows, are drawn by the standard
    // delegate.
    const QVariant imageValue = index.data(kCellImageRole);
    if (!imageValue.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }

    const QString caption = index.data(Qt::DisplayRole).toString();
    const bool selected = option.state & QStyle::State_Selected;
    const QRect cellRect = option.rect;
    painter->save();
    // The whole cell is drawn here, so its background is filled first: highlight when selected,
    // base otherwise.
    painter->fillRect(cellRect, selected ? option.palette.highlight() : option.palette.base());

    const ThumbnailImageList *images = m_grid->imageList();
    // With no image list, an index of -1 or an index out of range, the image is null and only the
    // caption is drawn.
    const QImage image = images ? images->at(imageValue.toInt()) : QImage();
    if (image.isNull()) {
        painter->setPen(selected ? option.palette.highlightedText().color() : option.palette.text().color());
        painter->drawText(cellRect.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, caption);
        painter->restore();
        return;
    }

    // The image is drawn at its own size, centred in the cell, not scaled to the cell.
    QRect imageRect(QPoint(0, 0), image.size());
    imageRect.moveCenter(cellRect.center());
    painter->drawImage(imageRect, image);

    const int bandHeight = option.fontMetrics.height() + 4;
    // bottom() is top + height - 1, so adding 1 and subtracting the band height puts the band's
    // last row on the image's last row. For example, with top 10 and height 100 the bottom is 109;
    // a 16 px font gives a 20 px band covering rows 90 to 109.
    const QRect band(imageRect.left(), imageRect.bottom() + 1 - bandHeight, imageRect.width(), bandHeight);
    painter->fillRect(band, QColor(0, 0, 0, 150));
    painter->setPen(Qt::white);
    // Eliding to the width minus 6 matches the 3 px inset on each side of the drawText rect below.
    const QString elided = option.fontMetrics.elidedText(caption, Qt::ElideRight, band.width() - 6);
    painter->drawText(band.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft, elided);
    if (selected) {
        QPen frame(option.palette.highlight().color(), 3);
        painter->setPen(frame);
        // The frame goes round the image, not the cell, and is inset so the 3 px pen stays on the
        // image.
        painter->drawRect(imageRect.adjusted(1, 1, -2, -2));
    }
    painter->restore();
}

}  // namespace pictrove
