// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The find step of the find dialog over the album grid: the next (or previous) shown
// row after the focus row whose album name contains (or, whole-word, equals) the
// keyword, wrapping round once. Rows the filter hides are passed over.

#include <QString>

namespace pictrove {

class AlbumGrid;

struct FindOptions {
    bool forward = true;
    bool caseSensitive = false;
    bool wholeCell = false;
};

// The matching row, or -1. Only album rows take part: the title row can hold no
// focus, so a match there would be found again on every press.
int findRow(const AlbumGrid &grid, const QString &keyword, const FindOptions &options);

// findRow, then the match becomes the focus row and the top visible row; the
// selection stays as the user made it, so finding never loses the albums picked for
// a download. Returns the row, -1 when nothing matched (the grid is left alone).
int findAndFocus(AlbumGrid &grid, const QString &keyword, const FindOptions &options);

}  // namespace pictrove
