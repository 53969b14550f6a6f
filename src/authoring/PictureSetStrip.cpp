/*
 * Paints each strip entry's picture from a set item's state and puts it, with a caption and a
 * tooltip, on a QListWidget entry. The strip is one non-wrapping row, left to right, with uniform
 * cells sized from the reader's thumbnail side. showItem either rewrites an existing entry or
 * appends one, and stores the item's id on the entry under Qt::UserRole.
 */
#include "authoring/PictureSetStrip.h"

#include "authoring/PictureSetReader.h"
#include "core/Fonts.h"

#include <QPainter>
#include <QPen>

namespace tivane {

QImage stripPicture(const PictureSetItem &item, int side)
{
    // The canvas is filled grey, so a thumbnail smaller than side leaves grey margins around it.
    QImage canvas(side, side, QImage::Format_RGB32);
    canvas.fill(QColor(0xC0, 0xC0, 0xC0));
    QPainter painter(&canvas);
    switch (item.state) {
    case SetItemState::Loading:
        painter.setPen(QColor(0x80, 0x80, 0x80));
        painter.drawText(canvas.rect(), Qt::AlignCenter, QStringLiteral("…"));
        break;
    case SetItemState::Unreadable:
        painter.setPen(QPen(QColor(0xB7, 0, 0), 4));
        // The cross runs from a quarter to three quarters of the side: with side 96 the lines go
        // from (24, 24) to (72, 72) and from (72, 24) to (24, 72).
        painter.drawLine(side / 4, side / 4, side * 3 / 4, side * 3 / 4);
        painter.drawLine(side * 3 / 4, side / 4, side / 4, side * 3 / 4);
        break;
    case SetItemState::Ready: {
        // As in the framing dialog: the picture in negative, the zone in its true colours.
        const QImage &thumbnail = item.thumbnail;
        const QPoint at((side - thumbnail.width()) / 2, (side - thumbnail.height()) / 2);
        // The inversion is done on a converted copy, so the thumbnail itself stays in true colours
        // and supplies the zone drawn over the negative.
        QImage negative = thumbnail.convertToFormat(QImage::Format_RGB32);
        negative.invertPixels();
        painter.drawImage(at, negative);
        // An unknown picture size would make the scale divide by zero, so the zone is then left
        // out.
        if (!item.pictureSize.isEmpty()) {
            const QRect zone = item.zoneIn(item.pictureSize);
            // The scale is taken from widths alone. Example: a 4000 x 3000 picture with a 96 x 72
            // thumbnail gives 0.024, so the centred zone (500, 0, 3000, 3000) maps to (12, 0, 72,
            // 72).
            const double scale = double(thumbnail.width()) / item.pictureSize.width();
            // toAlignedRect rounds outward, and intersecting with the thumbnail keeps the source
            // rect inside the image.
            const QRect shown = QRectF(zone.x() * scale, zone.y() * scale, zone.width() * scale, zone.height() * scale)
                                    .toAlignedRect()
                                    .intersected(thumbnail.rect());
            painter.drawImage(at + shown.topLeft(), thumbnail, shown);
        }
        break;
    }
    }
    return canvas;
}

PictureSetStrip::PictureSetStrip(QWidget *parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("LImages"));
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(false);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setIconSize(QSize(PictureSetReader::ThumbnailSide, PictureSetReader::ThumbnailSide));
    // Each cell adds 12 pixels of width and 22 of height around the icon, leaving room for the
    // caption.
    setGridSize(QSize(PictureSetReader::ThumbnailSide + 12, PictureSetReader::ThumbnailSide + 22));
    setTextElideMode(Qt::ElideRight);
    setWordWrap(false);
    setUniformItemSizes(true);
    setFont(formFont(11));
}

void PictureSetStrip::showItem(int index, const PictureSetItem &item)
{
    // index may be at most count(). When it equals count(), a new entry is appended.
    QListWidgetItem *entry = index < count() ? this->item(index) : new QListWidgetItem(this);
    const QPixmap picture = QPixmap::fromImage(stripPicture(item, PictureSetReader::ThumbnailSide));
    QIcon icon(picture);
    // The chosen entry is marked by its caption; its picture stays as it is.
    icon.addPixmap(picture, QIcon::Selected);
    entry->setIcon(icon);
    entry->setText(item.state == SetItemState::Unreadable ? QStringLiteral("Illisible") : item.name);
    entry->setToolTip(item.state == SetItemState::Unreadable ? item.reason : item.displayName());
    // The id goes with the entry, so an entry can be matched to its item even after earlier items
    // were removed.
    entry->setData(Qt::UserRole, item.id);
}

} // namespace tivane
