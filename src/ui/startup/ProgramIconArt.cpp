// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/startup/ProgramIconArt.h"

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace pictrove {

namespace {

// On a 16-unit grid, back to front; the frames overlap down and to the right.
struct Frame {
    // These are grid coordinates. programIconImage scales them by size/16, and the SVG uses them
    // directly through its 0 0 16 16 viewBox.
    QRectF rect;
    QColor fill;
};

constexpr int kFrameCount = 3;
constexpr qreal kCornerRadius = 1;
constexpr qreal kOutlineWidth = 0.8;

Frame frame(int i)
{
    // Each frame moves 2 units right and down and lightens by 20 per channel. Frame 0 sits at
    // (1,2) in (38,92,150), and frame 2 sits at (5,6) in (78,132,190), reaching x 15 and y 14,
    // inside the grid.
    return {QRectF(1 + i * 2, 2 + i * 2, 10, 8), QColor(38 + i * 20, 92 + i * 20, 150 + i * 20)};
}

}  // namespace

QImage programIconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are uninitialised, so the fill keeps the area outside the frames
    // transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // At size 48 a unit is 3 px, so frame 1 becomes a 30x24 rectangle at (9,12) with 3 px corners
    // and a 2.4 px outline.
    const qreal unit = size / 16.0;
    // At least one pixel wide: at 16 px a thinner outline vanishes into the fill.
    painter.setPen(QPen(Qt::white, qMax<qreal>(1, unit * kOutlineWidth)));
    // The frames are drawn back to front, so each later frame covers part of the one before it.
    for (int i = 0; i < kFrameCount; ++i) {
        const Frame f = frame(i);
        painter.setBrush(f.fill);
        const QRectF &r = f.rect;
        painter.drawRoundedRect(QRectF(r.x() * unit, r.y() * unit, r.width() * unit, r.height() * unit),
                                kCornerRadius * unit, kCornerRadius * unit);
    }
    return image;
}

QByteArray programIconSvg()
{
    QByteArray svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 16 16\">\n";
    for (int i = 0; i < kFrameCount; ++i) {
        const Frame f = frame(i);
        // fill.name() gives the #rrggbb form, which SVG's fill attribute accepts.
        svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" fill=\"%6\" "
                              "stroke=\"#ffffff\" stroke-width=\"%7\"/>\n")
                   .arg(f.rect.x())
                   .arg(f.rect.y())
                   .arg(f.rect.width())
                   .arg(f.rect.height())
                   .arg(kCornerRadius)
                   .arg(f.fill.name())
                   .arg(kOutlineWidth)
                   .toUtf8();
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace pictrove
