// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the main window was and how large, kept from one run to the next in
// "window.ini" in the data folder (group "window"). Not in "soft.dat": its record has
// a fixed layout shared with the command line, and nothing in it belongs to a window.
// A placement that no longer fits the screens is brought back onto them by the window.

#include <QString>

class QWidget;

namespace pictrove {

// Saves the window's normal geometry (the one it returns to from maximised) and
// whether it is maximised.
void saveWindowPlacement(const QWidget &window, const QString &dataFolder);

// Applies a saved placement to a window not yet shown; nothing without a saved one.
// Returns whether one was applied.
bool restoreWindowPlacement(QWidget &window, const QString &dataFolder);

}  // namespace pictrove
