// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/albumview/GridFind.h"

#include "grid/AlbumGrid.h"
#include "ui/albumview/AlbumListView.h"

namespace pictrove {

namespace {

// The album's name only: "07" looking for 大07 must not stop at album 0007 by its
// 序号, nor at a figure of the other columns.
bool rowMatches(const AlbumGrid &grid, int row, const QString &keyword, const FindOptions &options)
{
    if (grid.isGridRowHidden(row))
        return false;
    QString name = grid.cellText(row, AlbumListView::kNameColumn);
    if (!options.caseSensitive)
        name = name.toLower();
    return options.wholeCell ? name == keyword : name.contains(keyword);
}

// Rows from `from` towards the end given by the direction, inclusive.
int scan(const AlbumGrid &grid, int from, const QString &keyword, const FindOptions &options)
{
    const int first = grid.fixedRowCount();
    const int last = grid.gridRowCount() - 1;
    const int step = options.forward ? 1 : -1;
    for (int row = qMax(from, first); row >= first && row <= last; row += step) {
        if (rowMatches(grid, row, keyword, options))
            return row;
    }
    return -1;
}

}  // namespace

int findRow(const AlbumGrid &grid, const QString &keyword, const FindOptions &options)
{
    const QString wanted = options.caseSensitive ? keyword : keyword.toLower();
    const int start = grid.focusRow();
    const int first = grid.fixedRowCount();
    const int last = grid.gridRowCount() - 1;
    if (last < first)
        return -1;

    int from = options.forward ? start + 1 : start - 1;
    // Without a focus row, 上一个 has nowhere to start from but the wrap below.
    if (!options.forward && start < 0)
        from = -1;
    int found = (from >= first && from <= last) || (options.forward && from < first)
                    ? scan(grid, from, wanted, options)
                    : -1;
    if (found < 0)
        found = scan(grid, options.forward ? first : last, wanted, options);
    return found;
}

int findAndFocus(AlbumGrid &grid, const QString &keyword, const FindOptions &options)
{
    const int row = findRow(grid, keyword, options);
    if (row >= 0)
        grid.focusRowOnly(row);
    return row;
}

}  // namespace pictrove
