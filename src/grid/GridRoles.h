// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Item roles the grid stores beside a cell's text.

#include <Qt>

namespace pictrove {

inline constexpr int kCellDataRole = Qt::UserRole;       // the album's list position
inline constexpr int kCellImageRole = Qt::UserRole + 1;  // index into the image list
inline constexpr int kRowProgressRole = Qt::UserRole + 2;  // a RowProgress, drawn as a bar
inline constexpr int kRowStateRole = Qt::UserRole + 3;     // a RowState (int), drawn as an icon

}  // namespace pictrove
