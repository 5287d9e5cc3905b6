// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/albumview/AlbumProgressRows.h"

#include "grid/AlbumGrid.h"
#include "ui/run/RunModel.h"

#include <QElapsedTimer>

namespace pictrove {

AlbumProgressRows::AlbumProgressRows(AlbumGrid &grid, RunModel &model, QObject *parent)
    : QObject(parent)
    , m_grid(grid)
    , m_model(model)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kRepaintIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &AlbumProgressRows::flush);
    m_clock = [] {
        static QElapsedTimer clock = [] {
            QElapsedTimer started;
            started.start();
            return started;
        }();
        return clock.elapsed();
    };
}

void AlbumProgressRows::changed()
{
    if (!m_batching) {
        flush();
        return;
    }
    // A single shot started by the first change: later changes ride along instead of
    // pushing the drawing further off, so a steady stream still shows ten times a second.
    if (!m_timer.isActive() && m_model.hasChanges())
        m_timer.start();
}

void AlbumProgressRows::flush()
{
    m_timer.stop();
    const QList<int> albums = m_model.takeChanged();
    if (albums.isEmpty())
        return;
    Q_EMIT figuresChanged();
    // The thumbnail sheet has no such columns.
    if (m_grid.fixedRowCount() == 0)
        return;
    // The start of a run changes every chosen album at once: thousands of rows are
    // written with the drawing off and drawn in one go.
    const bool many = albums.size() > kManyRows;
    if (many)
        m_grid.setRedraw(false);
    for (const int album : albums) {
        const int row = rowOf(album);
        if (row >= 0)
            writeRow(row, album);
    }
    if (many)
        m_grid.setRedraw(true);
}

void AlbumProgressRows::showRow(int row, int album)
{
    m_rowCache.insert(album, row);
    if (m_model.album(album).shownState() != RowState::None)
        writeRow(row, album);
}

int AlbumProgressRows::rowOf(int album) const
{
    // Sorting, filtering and resets move rows: the cache is a guess, checked against
    // the album the row carries, and a full search puts it right.
    const auto cached = m_rowCache.constFind(album);
    if (cached != m_rowCache.cend() && *cached < m_grid.gridRowCount() && m_grid.cellData(*cached, 0) == album)
        return *cached;
    for (int row = m_grid.fixedRowCount(); row < m_grid.gridRowCount(); ++row) {
        if (m_grid.cellData(row, 0) == album) {
            m_rowCache.insert(album, row);
            return row;
        }
    }
    m_rowCache.remove(album);
    return -1;
}

void AlbumProgressRows::writeRow(int row, int album)
{
    ++m_rowsWritten;
    // The state's words, its icon and the bar come from one album's figures: they
    // cannot tell two stories.
    const AlbumFigures figures = m_model.album(album);
    const RowProgress progress = figures.row();
    const AlbumStateText state = figures.stateText();
    if (m_grid.cellText(row, kStateColumn) != state.text)
        m_grid.setCellText(row, kStateColumn, state.text);
    m_grid.setCellData(row, kStateColumn, int(state.state));
    m_grid.setCellState(row, kStateColumn, progress.state);
    m_grid.setCellProgress(row, kProgressColumn, progress);
    writeFigure(row, kBytesColumn, rowBytesText(progress));
    writeFigure(row, kSpeedColumn, rowSpeedText(progress));
    writeFigure(row, kTimeLeftColumn, rowTimeLeftText(progress));
    Q_EMIT rowWritten(row, album);
}

void AlbumProgressRows::writeFigure(int row, int column, const QString &text)
{
    // A waiting row has no figures: no cell is made for nothing, and a text that did
    // not change is not set again (each set repaints the cell).
    if (m_grid.cellText(row, column) == text)
        return;
    m_grid.setCellText(row, column, text);
    m_grid.setCellAlignment(row, column, Qt::AlignRight | Qt::AlignVCenter);
}

}  // namespace pictrove
