// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The album list's download columns (状态 with its icon, 进度, 大小, 速度, 剩余), read
// from the window's RunModel and drawn into the grid in batches: fifteen albums
// reporting fifty pictures a second each would otherwise repaint rows 750 times a
// second. Changed rows are written at most every kRepaintIntervalMs, only those that
// changed. GUI thread only.

#include "grid/RowProgress.h"

#include <QHash>
#include <QObject>
#include <QTimer>

#include <functional>

namespace pictrove {

class AlbumGrid;
class RunModel;

class AlbumProgressRows : public QObject {
    Q_OBJECT
public:
    static constexpr int kStateColumn = 4;
    static constexpr int kProgressColumn = 5;
    static constexpr int kBytesColumn = 6;
    static constexpr int kSpeedColumn = 7;
    static constexpr int kTimeLeftColumn = 8;
    static constexpr int kRepaintIntervalMs = 100;
    static constexpr int kManyRows = 50;

    AlbumProgressRows(AlbumGrid &grid, RunModel &model, QObject *parent = nullptr);

    // Draws the changed rows within kRepaintIntervalMs, or at once when batching is off.
    void changed();
    // Writes the changed rows now.
    void flush();
    // Off: every change is written at once (for comparison in grid_bench).
    void setBatching(bool on) { m_batching = on; }
    // The clock the pace is taken with; milliseconds, monotonic.
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }
    qint64 now() const { return m_clock(); }

    // A row just added for `album` shows what is known of it (a row added while a
    // download runs, or after the filter or the layout changed).
    void showRow(int row, int album);
    // The grid row showing `album`, -1 when none (filtered out, thumbnail sheet).
    int rowOf(int album) const;
    // Rows written since the grid was made: repaint work, for tests and grid_bench.
    qint64 rowsWritten() const { return m_rowsWritten; }

Q_SIGNALS:
    // The model's figures of some albums were drawn (or, with no row to draw them in,
    // taken): what counts them (the filter's tabs) counts again.
    void figuresChanged();
    // Grid row `row` shows album `album`'s state and figures anew: the list's other
    // cells of the album (已存档) and the filter follow.
    void rowWritten(int row, int album);

private:
    void writeRow(int row, int album);
    void writeFigure(int row, int column, const QString &text);

    AlbumGrid &m_grid;
    RunModel &m_model;
    QTimer m_timer;
    bool m_batching = true;
    std::function<qint64()> m_clock;
    mutable QHash<int, int> m_rowCache;  // album -> grid row, checked before use
    qint64 m_rowsWritten = 0;
};

}  // namespace pictrove
