// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/albumview/ColumnLayout.h"

#include <QHeaderView>
#include <QSettings>

#include <algorithm>

namespace pictrove {

namespace {

// Every read and write below opens the file afresh and works inside this one group.
const QString kGroup = QStringLiteral("albumList");

// A single part that is not an integer empties the whole list, so no later number can shift onto
// the wrong column. A missing key also gives an empty list.
QList<int> numbers(const QVariant &value)
{
    QList<int> list;
    const QStringList parts = value.toStringList();
    for (const QString &part : parts) {
        bool ok = false;
        const int number = part.trimmed().toInt(&ok);
        if (!ok)
            return {};
        list.append(number);
    }
    return list;
}

QStringList texts(const QList<int> &list)
{
    QStringList parts;
    for (const int number : list)
        parts.append(QString::number(number));
    return parts;
}

// A permutation of 0..columns-1, or nothing a header could be given.
bool isOrder(QList<int> order, int columns)
{
    if (order.size() != columns)
        return false;
    // The list is taken by value, so sorting does not disturb the caller's order. For example,
    // [2,0,1] sorts to [0,1,2] and passes, while [0,0,2] fails at index 1.
    std::sort(order.begin(), order.end());
    for (int i = 0; i < columns; ++i) {
        if (order.at(i) != i)
            return false;
    }
    return true;
}

}  // namespace

ColumnLayout readColumnLayout(const QString &path, int columns)
{
    // A missing file or group reads as empty values, so both lists come back empty.
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup(kGroup);
    ColumnLayout layout;
    layout.widths = numbers(file.value(QStringLiteral("widths")));
    layout.order = numbers(file.value(QStringLiteral("order")));
    // A file from a version with other columns would put widths on the wrong ones.
    if (layout.widths.size() != columns)
        layout.widths.clear();
    if (!isOrder(layout.order, columns))
        layout.order.clear();
    return layout;
}

// sync() is called first, so the status reflects the actual write. Any error makes the result
// false.
bool writeColumnLayout(const QString &path, const ColumnLayout &layout)
{
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup(kGroup);
    file.setValue(QStringLiteral("widths"), texts(layout.widths));
    file.setValue(QStringLiteral("order"), texts(layout.order));
    file.endGroup();
    file.sync();
    return file.status() == QSettings::NoError;
}

bool readCoversChosen(const QString &path)
{
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup(kGroup);
    // Any other value, or none at all, counts as the rows.
    return file.value(QStringLiteral("view")).toString() == QLatin1String("covers");
}

bool writeCoversChosen(const QString &path, bool covers)
{
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup(kGroup);
    file.setValue(QStringLiteral("view"), covers ? QStringLiteral("covers") : QStringLiteral("rows"));
    file.endGroup();
    file.sync();
    return file.status() == QSettings::NoError;
}

// Widths are indexed by logical column, with -1 for columns outside `sizedColumns`. Order holds
// the logical column shown at each visual position, left to right.
ColumnLayout columnLayoutOf(const QHeaderView &header, const QList<int> &sizedColumns)
{
    ColumnLayout layout;
    for (int column = 0; column < header.count(); ++column)
        layout.widths.append(sizedColumns.contains(column) ? header.sectionSize(column) : -1);
    for (int visual = 0; visual < header.count(); ++visual)
        layout.order.append(header.logicalIndex(visual));
    return layout;
}

void applyColumnLayout(QHeaderView &header, const ColumnLayout &layout, const QList<int> &sizedColumns)
{
    // Columns are placed from the left one at a time. Because the order is a permutation, the
    // column wanted at position `visual` is never one already placed. Its current position is
    // therefore at or right of `visual`, and moving it leaves the earlier slots alone.
    if (layout.order.size() == header.count()) {
        for (int visual = 0; visual < layout.order.size(); ++visual)
            header.moveSection(header.visualIndex(layout.order.at(visual)), visual);
    }
    // Only `sizedColumns` are resized. A kept width of -1 or 0 is skipped, and any other width is
    // raised to at least 16 pixels.
    if (layout.widths.size() == header.count()) {
        for (const int column : sizedColumns) {
            // A column dragged to nothing would be lost from sight for good.
            if (layout.widths.at(column) > 0)
                header.resizeSection(column, std::max(layout.widths.at(column), 16));
        }
    }
}

}  // namespace pictrove
