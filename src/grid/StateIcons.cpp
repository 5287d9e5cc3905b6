// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid/StateIcons.h"

#include <QHash>
#include <QPen>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>

namespace pictrove {

namespace {

// Saturated middle tones: they stand out on a light base, a dark base and the
// selection colour alike, which a pale or a dark tone would not.
QColor stateColour(RowState state)
{
    // The same Done and Stopped tones are used for the progress bar's chunk in the row delegate,
    // so the icon and the bar agree.
    switch (state) {
    case RowState::Done:
        return QColor(0x2e, 0x9d, 0x4f);
    case RowState::Transferring:
        return QColor(0x1e, 0x88, 0xe5);
    case RowState::Waiting:
        return QColor(0x8a, 0x8f, 0x98);
    case RowState::Failed:
        return QColor(0xd9, 0x3b, 0x3b);
    case RowState::Stopped:
        return QColor(0xe0, 0x8a, 0x1e);
    case RowState::Incomplete:
        return QColor(0xd4, 0xa0, 0x17);
    case RowState::None:
        break;
    }
    // None gets an invalid QColor; drawnStateIcon never draws None.
    return {};
}

QPixmap drawnPixmap(RowState state, int size)
{
    QPixmap pixmap(size, size);
    // A transparent fill lets the row's background show in the corners outside the disc.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // A light ring keeps the disc apart from a selection of the same hue.
    painter.setPen(QPen(QColor(255, 255, 255, 230), std::max(1.0, s / 16.0)));
    painter.setBrush(stateColour(state));
    painter.drawEllipse(QRectF(0.5, 0.5, s - 1, s - 1));
    // A white mark on the disc.
    QPen mark(Qt::white, s / 8.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(mark);
    painter.setBrush(Qt::NoBrush);
    QPainterPath path;
    // Every mark is given in fractions of the size, so one shape serves 16, 24 and 32 px. The
    // marks are a check for Done, a down arrow for Transferring, clock hands for Waiting, a cross
    // for Failed and an upright stroke with a dot for Incomplete.
    switch (state) {
    case RowState::Done:
        path.moveTo(s * 0.27, s * 0.52);
        path.lineTo(s * 0.44, s * 0.68);
        path.lineTo(s * 0.74, s * 0.34);
        break;
    case RowState::Transferring:
        path.moveTo(s * 0.5, s * 0.25);
        path.lineTo(s * 0.5, s * 0.72);
        path.moveTo(s * 0.3, s * 0.52);
        path.lineTo(s * 0.5, s * 0.72);
        path.lineTo(s * 0.7, s * 0.52);
        break;
    case RowState::Waiting:
        path.moveTo(s * 0.5, s * 0.26);
        path.lineTo(s * 0.5, s * 0.5);
        path.lineTo(s * 0.68, s * 0.62);
        break;
    case RowState::Failed:
        path.moveTo(s * 0.33, s * 0.33);
        path.lineTo(s * 0.67, s * 0.67);
        path.moveTo(s * 0.67, s * 0.33);
        path.lineTo(s * 0.33, s * 0.67);
        break;
    case RowState::Stopped:
        // Stopped fills a square directly instead of using the path, so the path stays empty and
        // drawPath below adds nothing.
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(s * 0.33, s * 0.33, s * 0.34, s * 0.34));
        break;
    case RowState::Incomplete:
        path.moveTo(s * 0.5, s * 0.24);
        path.lineTo(s * 0.5, s * 0.58);
        path.moveTo(s * 0.5, s * 0.75);
        // This segment is only 0.01 of the size long; the pen's round caps draw it as the dot
        // under the stroke.
        path.lineTo(s * 0.5, s * 0.76);
        break;
    case RowState::None:
        break;
    }
    painter.drawPath(path);
    return pixmap;
}

}  // namespace

QString stateIconName(RowState state)
{
    switch (state) {
    case RowState::Done:
        return QStringLiteral("emblem-ok-symbolic");
    case RowState::Transferring:
        return QStringLiteral("folder-download-symbolic");
    case RowState::Waiting:
        return QStringLiteral("content-loading-symbolic");
    case RowState::Failed:
        return QStringLiteral("dialog-error");
    case RowState::Stopped:
        return QStringLiteral("media-playback-stop");
    case RowState::Incomplete:
        return QStringLiteral("dialog-warning");
    case RowState::None:
        break;
    }
    return {};
}

QIcon drawnStateIcon(RowState state)
{
    QIcon icon;
    // None gets a null icon, which the row delegate takes to mean that no decoration is drawn.
    if (state == RowState::None)
        return icon;
    // The same colours on a selected row: the style's tint for selected icons would
    // turn the disc into the selection's own colour.
    for (const int size : {16, 24, 32}) {
        const QPixmap pixmap = drawnPixmap(state, size);
        icon.addPixmap(pixmap, QIcon::Normal);
        icon.addPixmap(pixmap, QIcon::Selected);
    }
    return icon;
}

QIcon stateIcon(RowState state)
{
    // Each state's icon is built once, by theme lookup or by drawing, and later calls return the
    // stored QIcon.
    static QHash<int, QIcon> cache;
    const auto found = cache.constFind(int(state));
    if (found != cache.constEnd())
        return *found;
    const QIcon icon =
        state == RowState::None ? QIcon() : QIcon::fromTheme(stateIconName(state), drawnStateIcon(state));
    cache.insert(int(state), icon);
    return icon;
}

}  // namespace pictrove
