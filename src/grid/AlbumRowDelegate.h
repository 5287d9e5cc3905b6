// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws the album list's download columns: a cell with a RowProgress (kRowProgressRole)
// as a progress bar with its counts on it, a cell with a RowState (kRowStateRole) with
// the state's icon before its text. Texts of a selected row take the palette's
// highlighted-text colour, so they stay readable under any selection colour and in a
// dark palette; the bar keeps the base colours, whatever the row's background.
// Every other cell is drawn as ThumbnailDelegate draws it.

#include "grid/ThumbnailDelegate.h"

namespace pictrove {

class AlbumRowDelegate : public ThumbnailDelegate {
    Q_OBJECT
public:
    explicit AlbumRowDelegate(AlbumGrid *grid);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    void paintProgress(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
};

}  // namespace pictrove
