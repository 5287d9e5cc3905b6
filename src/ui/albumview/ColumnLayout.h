// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The album list's column widths and order as the user left them, and the view
// (rows or covers) last chosen, kept in
// "window.ini" in the data folder (group albumList), beside and never inside the
// settings file, whose layout other programs read. Only the columns the user sizes
// are kept: those that take the spare width, and those sized to their content,
// follow the window and the list instead.

#include <QList>
#include <QString>

class QHeaderView;

namespace pictrove {

struct ColumnLayout {
    QList<int> widths;  // per column; -1: not kept
    QList<int> order;   // columns in the order shown, left to right; empty: as made

    bool isEmpty() const { return widths.isEmpty() && order.isEmpty(); }
};

// The file is windowSettingsPath(dataFolder) (settings/DataFolder.h).
// Empty when the file or its group is missing, or its lists do not fit `columns`.
ColumnLayout readColumnLayout(const QString &path, int columns);
bool writeColumnLayout(const QString &path, const ColumnLayout &layout);

// Which of the list's two views was chosen last (key "view" of the same group):
// true for the covers, false for the rows, also when nothing was kept.
bool readCoversChosen(const QString &path);
bool writeCoversChosen(const QString &path, bool covers);

// The header's layout now, keeping the widths of `sizedColumns` only.
ColumnLayout columnLayoutOf(const QHeaderView &header, const QList<int> &sizedColumns);
// Puts `layout` on the header: its order, and the kept widths of `sizedColumns`.
void applyColumnLayout(QHeaderView &header, const ColumnLayout &layout, const QList<int> &sizedColumns);

}  // namespace pictrove
