// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The icon before an album's state: the desktop's icon theme where it has one, so the
// list looks like the rest of the desktop, otherwise a small drawn one of the same
// meaning (offscreen, on Windows, under a theme that lacks the name).

#include "grid/RowProgress.h"

#include <QIcon>
#include <QString>

namespace pictrove {

// The freedesktop icon name asked of the theme for `state`; empty for None.
QString stateIconName(RowState state);
// The theme's icon, or the drawn one; a null icon for None. Cached per state.
QIcon stateIcon(RowState state);
// The drawn icon alone, whatever the theme has.
QIcon drawnStateIcon(RowState state);

}  // namespace pictrove
