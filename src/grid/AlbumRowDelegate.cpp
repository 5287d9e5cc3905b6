// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid/AlbumRowDelegate.h"

#include "grid/AlbumGrid.h"
#include "grid/GridRoles.h"
#include "grid/RowProgress.h"
#include "grid/StateIcons.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionProgressBar>

namespace pictrove {

namespace {

bool darkBase(const QPalette &palette)
{
    return palette.color(QPalette::Base).lightness() < 128;
}

// A state's text on an unselected row: the alarming states in a colour, lighter on
// a dark base and darker on a light one, so the contrast holds either way.
QColor stateTextColour(RowState state, const QPalette &palette)
{
    const bool dark = darkBase(palette);
    switch (state) {
    case RowState::Failed:
        return dark ? QColor(0xff, 0x8a, 0x80) : QColor(0xb3, 0x26, 0x1e);
    case RowState::Stopped:
    case RowState::Incomplete:
        return dark ? QColor(0xff, 0xcc, 0x80) : QColor(0x9a, 0x58, 0x00);
    default:
        return palette.color(QPalette::Text);
    }
}

}  // namespace

AlbumRowDelegate::AlbumRowDelegate(AlbumGrid *grid)
    : ThumbnailDelegate(grid)
{
}

void AlbumRowDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    ThumbnailDelegate::initStyleOption(option, index);
    const QVariant stateValue = index.data(kRowStateRole);
    if (!stateValue.isValid())
        return;
    const auto state = RowState(stateValue.toInt());
    const QIcon icon = stateIcon(state);
    if (icon.isNull())
        return;
    option->icon = icon;
    option->features |= QStyleOptionViewItem::HasDecoration;
    const int side = std::min(16, option->fontMetrics.height());
    option->decorationSize = QSize(side, side);
    option->palette.setColor(QPalette::Text, stateTextColour(state, option->palette));
}

void AlbumRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.data(kRowProgressRole).isValid()) {
        paintProgress(painter, option, index);
        return;
    }
    ThumbnailDelegate::paint(painter, option, index);
}

void AlbumRowDelegate::paintProgress(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    cell.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    // The row's background first (selection, alternate colour), then the bar on it.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, widget);

    const auto row = index.data(kRowProgressRole).value<RowProgress>();
    const QString text = rowProgressText(row);
    if (text.isEmpty())
        return;
    QStyleOptionProgressBar bar;
    bar.initFrom(widget);
    bar.rect = option.rect.adjusted(4, 3, -4, -3);
    bar.state = QStyle::State_Enabled | QStyle::State_Horizontal;
    bar.minimum = 0;
    bar.maximum = 1000;
    bar.progress = int(rowFraction(row) * 1000.0);
    bar.text = text;
    bar.textVisible = true;
    bar.textAlignment = Qt::AlignCenter;
    // Not the selection's colours: the bar keeps its own face on a selected row, so
    // its chunk never melts into a highlight of the same colour.
    bar.palette = option.palette;
    bar.palette.setCurrentColorGroup(QPalette::Active);
    if (row.state == RowState::Failed)
        bar.palette.setColor(QPalette::Highlight, darkBase(option.palette) ? QColor(0xe5, 0x73, 0x73)
                                                                            : QColor(0xc6, 0x28, 0x28));
    else if (row.state == RowState::Stopped || row.state == RowState::Incomplete)
        bar.palette.setColor(QPalette::Highlight, QColor(0xe0, 0x8a, 0x1e));
    else if (row.state == RowState::Done)
        bar.palette.setColor(QPalette::Highlight, QColor(0x2e, 0x9d, 0x4f));
    bar.palette.setColor(QPalette::HighlightedText, Qt::white);
    painter->save();
    style->drawControl(QStyle::CE_ProgressBar, &bar, painter, widget);
    painter->restore();
}

}  // namespace pictrove
