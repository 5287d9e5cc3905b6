// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The album list's download columns (进度, 大小, 速度, 剩余 and the 状态 icon), kept
// per album in AlbumTransfers and drawn into the grid in batches: fifteen albums
// reporting fifty pictures a second each would otherwise repaint rows 750 times a
// second. Changed rows are written at most every kRepaintIntervalMs, only those that
// changed. GUI thread only.

#include "grid/RowProgress.h"
#include "ui/albumview/AlbumTransfers.h"

#include <QHash>
#include <QObject>
#include <QTimer>

#include <functional>

namespace pictrove {

class AlbumGrid;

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

    explicit AlbumProgressRows(AlbumGrid &grid, QObject *parent = nullptr);

    // The figures; change them, then call changed() (the events do both at once).
    AlbumTransfers &transfers() { return m_transfers; }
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

private:
    void writeRow(int row, const RowProgress &progress);
    void writeFigure(int row, int column, const QString &text);

    AlbumGrid &m_grid;
    AlbumTransfers m_transfers;
    QTimer m_timer;
    bool m_batching = true;
    std::function<qint64()> m_clock;
    mutable QHash<int, int> m_rowCache;  // album -> grid row, checked before use
    qint64 m_rowsWritten = 0;
};

}  // namespace pictrove
