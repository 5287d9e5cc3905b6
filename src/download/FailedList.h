// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The failed list: one picture that did not arrive a line, its address, a tab, the
// reason, in UTF-8. `pictrove-cli --failed-list` writes it, and so does the desktop's
// 导出下载文件, so a list made by one front end reads the same as the other's.

#include <QString>
#include <QStringList>

namespace pictrove {

// One line, without its line end. Tabs and line ends inside the address or the reason
// become spaces: they would split the line.
QString failedListLine(const QString &address, const QString &reason);

// Writes `lines`, each ended by "\n", in place of the file at `path`. The old file
// stays whole until the new one is complete. False when it could not be written.
bool writeFailedList(const QString &path, const QStringList &lines);

}  // namespace pictrove
