// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid/AlbumGrid.h"

#include "grid/GridRoles.h"
#include "grid/AlbumRowDelegate.h"

#include <QKeyEvent>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>

namespace pictrove {

AlbumGrid::AlbumGrid(QWidget *parent)
    : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setWordWrap(false);
    // Rows told apart by alternating colours rather than lines; horizontal lines alone
    // cannot be had from QTableView, and vertical ones only cut the progress bars up.
    setShowGrid(false);
    setAlternatingRowColors(true);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Room for a progress bar with its counts inside, and for a finger on a touchpad.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 14);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(0);
    // Pixel scrolling lets "scroll so this row is at the top" work for rows of any height.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setItemDelegate(new AlbumRowDelegate(this));
    setRowSelection(true);
    setSingleRowSelection(false);
    // Tab and Shift+Tab leave the grid for the next control, as in any list; the
    // arrow keys move within it.
    setTabKeyNavigation(false);
}

void AlbumGrid::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+Tab, the key that leaves a control which takes Tab itself, reaches a view as
    // a key of its own and would step from cell to cell with no way out: it leaves the
    // grid as Tab does, Ctrl+Shift+Tab backwards.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && (event->modifiers() & Qt::ControlModifier)) {
        const bool backwards = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        focusNextPrevChild(!backwards);
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void AlbumGrid::deleteAllCells()
{
    clearSelectionAndFocus();
    setRowCount(0);
}

void AlbumGrid::setColumns(const QStringList &titles, const QList<int> &widths, int fixedRows)
{
    m_fixedRows = fixedRows > 0 ? 1 : 0;
    m_textColumns.clear();
    setColumnCount(int(widths.size()));
    // Each layout starts in its own order; the list's saved order is put back after.
    QHeaderView *header = horizontalHeader();
    for (int column = 0; column < header->count(); ++column) {
        if (header->visualIndex(column) != column)
            header->moveSection(header->visualIndex(column), column);
    }
    for (int column = 0; column < widths.size(); ++column) {
        auto *title = new QTableWidgetItem(m_fixedRows ? titles.value(column) : QString());
        setHorizontalHeaderItem(column, title);
        setColumnWidth(column, widths.at(column));
    }
    horizontalHeader()->setVisible(m_fixedRows > 0);
    horizontalHeader()->setSortIndicatorShown(false);  // new rows come in list order
}

void AlbumGrid::setStretchColumn(int column)
{
    setStretchColumns(column >= 0 ? QList<int>{column} : QList<int>());
}

void AlbumGrid::setStretchColumns(const QList<int> &columns)
{
    for (int c = 0; c < columnCount(); ++c)
        horizontalHeader()->setSectionResizeMode(c, columns.contains(c) ? QHeaderView::Stretch
                                                                        : QHeaderView::Interactive);
}

QList<int> AlbumGrid::textColumns() const
{
    if (!m_textColumns.isEmpty())
        return m_textColumns;
    QList<int> all;
    for (int column = 0; column < columnCount(); ++column)
        all.append(column);
    return all;
}

int AlbumGrid::appendRows(int count, int height)
{
    const int first = rowCount();
    setRowCount(first + count);
    if (height > 0) {
        for (int row = first; row < first + count; ++row)
            setRowHeight(row, height);
    }
    return first + m_fixedRows;
}

void AlbumGrid::truncateRows(int rows)
{
    setRowCount(qMax(0, rows - m_fixedRows));
}

void AlbumGrid::setGridRowHidden(int row, bool hidden)
{
    if (row >= m_fixedRows && row < gridRowCount())
        setRowHidden(row - m_fixedRows, hidden);
}

bool AlbumGrid::isGridRowHidden(int row) const
{
    return row >= m_fixedRows && row < gridRowCount() && isRowHidden(row - m_fixedRows);
}

QTableWidgetItem *AlbumGrid::cell(int row, int column) const
{
    if (row < m_fixedRows)
        return m_fixedRows ? horizontalHeaderItem(column) : nullptr;
    return item(row - m_fixedRows, column);
}

QTableWidgetItem *AlbumGrid::ensureCell(int row, int column)
{
    if (row < 0 || row >= gridRowCount() || column < 0 || column >= columnCount())
        return nullptr;
    if (QTableWidgetItem *existing = cell(row, column))
        return existing;
    auto *created = new QTableWidgetItem;
    setItem(row - m_fixedRows, column, created);
    return created;
}

QString AlbumGrid::cellText(int row, int column) const
{
    const QTableWidgetItem *found = cell(row, column);
    return found ? found->text() : QString();
}

void AlbumGrid::setCellText(int row, int column, const QString &text)
{
    if (QTableWidgetItem *target = ensureCell(row, column))
        target->setText(text);
}

void AlbumGrid::setCellAlignment(int row, int column, Qt::Alignment alignment)
{
    if (QTableWidgetItem *target = ensureCell(row, column))
        target->setTextAlignment(alignment);
}

void AlbumGrid::setCellImage(int row, int column, int image)
{
    if (QTableWidgetItem *target = ensureCell(row, column))
        target->setData(kCellImageRole, image);
}

int AlbumGrid::cellImage(int row, int column) const
{
    const QTableWidgetItem *found = cell(row, column);
    const QVariant value = found ? found->data(kCellImageRole) : QVariant();
    return value.isValid() ? value.toInt() : -1;
}

void AlbumGrid::setCellData(int row, int column, int data)
{
    if (QTableWidgetItem *target = ensureCell(row, column))
        target->setData(kCellDataRole, data);
}

int AlbumGrid::cellData(int row, int column) const
{
    const QTableWidgetItem *found = cell(row, column);
    const QVariant value = found ? found->data(kCellDataRole) : QVariant();
    return value.isValid() ? value.toInt() : -1;
}

void AlbumGrid::setCellProgress(int row, int column, const RowProgress &progress)
{
    QTableWidgetItem *target = ensureCell(row, column);
    // An unchanged value would still repaint the cell: the item tells the view of
    // every setData.
    if (target && target->data(kRowProgressRole).value<RowProgress>() != progress)
        target->setData(kRowProgressRole, QVariant::fromValue(progress));
}

RowProgress AlbumGrid::cellProgress(int row, int column) const
{
    const QTableWidgetItem *found = cell(row, column);
    return found ? found->data(kRowProgressRole).value<RowProgress>() : RowProgress();
}

void AlbumGrid::setCellState(int row, int column, RowState state)
{
    if (state == RowState::None && !cell(row, column))
        return;  // nothing to clear
    if (QTableWidgetItem *target = ensureCell(row, column))
        target->setData(kRowStateRole, int(state));
}

RowState AlbumGrid::cellState(int row, int column) const
{
    const QTableWidgetItem *found = cell(row, column);
    const QVariant value = found ? found->data(kRowStateRole) : QVariant();
    return value.isValid() ? RowState(value.toInt()) : RowState::None;
}

bool AlbumGrid::isCellSelected(int row, int column) const
{
    if (row < m_fixedRows)
        return false;
    return selectionModel()->isSelected(model()->index(row - m_fixedRows, column));
}

QList<QPair<int, int>> AlbumGrid::selectedCells() const
{
    QModelIndexList indexes = selectionModel()->selectedIndexes();
    std::sort(indexes.begin(), indexes.end(), [](const QModelIndex &a, const QModelIndex &b) {
        return a.row() != b.row() ? a.row() < b.row() : a.column() < b.column();
    });
    QList<QPair<int, int>> cells;
    cells.reserve(indexes.size());
    for (const QModelIndex &index : indexes)
        cells.append({index.row() + m_fixedRows, index.column()});
    return cells;
}

int AlbumGrid::focusRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + m_fixedRows : -1;
}

void AlbumGrid::clearSelectionAndFocus()
{
    clearSelection();
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void AlbumGrid::selectWholeRow(int row)
{
    if (row < m_fixedRows || row >= gridRowCount())
        return;
    const QModelIndex first = model()->index(row - m_fixedRows, 0);
    selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    selectionModel()->select(first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void AlbumGrid::selectAllCells()
{
    if (selectionMode() == QAbstractItemView::NoSelection)
        return;
    // selectAll() honours single selection; select-all must reach every cell. Runs of
    // shown rows make one range each, so a filtered list of thousands stays cheap.
    QItemSelection all;
    for (int row = 0; row < rowCount() && columnCount() > 0; ++row) {
        if (isRowHidden(row))
            continue;
        int last = row;
        while (last + 1 < rowCount() && !isRowHidden(last + 1))
            ++last;
        all.select(model()->index(row, 0), model()->index(last, columnCount() - 1));
        row = last;
    }
    selectionModel()->select(all, QItemSelectionModel::ClearAndSelect);
}

void AlbumGrid::focusRowOnly(int row)
{
    if (row < m_fixedRows || row >= gridRowCount())
        return;
    selectionModel()->setCurrentIndex(model()->index(row - m_fixedRows, 0), QItemSelectionModel::NoUpdate);
    scrollRowToTop(row);
}

void AlbumGrid::setRowSelection(bool wholeRows)
{
    setSelectionBehavior(wholeRows ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void AlbumGrid::setSingleRowSelection(bool single)
{
    setSelectionMode(single ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
}

void AlbumGrid::setRedraw(bool on)
{
    setUpdatesEnabled(on);
    if (on)
        viewport()->update();
}

int AlbumGrid::verticalScrollPosition() const
{
    return verticalScrollBar()->value();
}

bool AlbumGrid::scrollRowToTop(int row)
{
    const int before = verticalScrollPosition();
    int position = 0;
    for (int body = 0; body < row - m_fixedRows && body < rowCount(); ++body)
        position += rowHeight(body);
    verticalScrollBar()->setValue(position);
    const bool changed = verticalScrollPosition() != before;
    if (changed)
        viewport()->update();
    return changed;
}

void AlbumGrid::setImageList(ThumbnailImageList *images)
{
    m_images = images;
}

void AlbumGrid::paintEvent(QPaintEvent *event)
{
    m_painting = true;
    QTableWidget::paintEvent(event);
    paintFocusRow();
    m_painting = false;
}

void AlbumGrid::paintFocusRow()
{
    // The style draws the focus only while the grid has the keyboard; find moves the
    // focus from its own box and leaves the selection alone, so without this frame
    // the row it found would be marked by nothing but its place at the top.
    const QModelIndex current = currentIndex();
    if (!current.isValid() || hasFocus() || selectionBehavior() != QAbstractItemView::SelectRows
        || isRowHidden(current.row()) || columnCount() == 0)
        return;
    const QRect row = visualRect(model()->index(current.row(), 0))
                          .united(visualRect(model()->index(current.row(), columnCount() - 1)));
    QPainter painter(viewport());
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(row.adjusted(1, 1, -1, -1));
}

}  // namespace pictrove
