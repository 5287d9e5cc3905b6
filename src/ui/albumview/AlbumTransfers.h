// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The download figures of each album of a run, for the album list's rows: state,
// pictures done of total, bytes, and speed and time left from the album's own recent
// pace. Albums overlap during a run (the next ones transfer while one ends), so every
// album has an entry of its own. Which albums changed since the rows were last drawn
// is kept too, so the drawing can be batched. Pure: the caller gives the clock.

#include "download/DownloadEvents.h"
#include "grid/RowProgress.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <deque>

namespace pictrove {

class AlbumTransfers {
public:
    // Forgets every album: a new run, or a new list.
    void clear();
    // `album` (a list position) is in the run and not started; `expected` pictures
    // (the list's count, -1 when unknown) until its listing says how many.
    void setWaiting(int album, int expected);
    // Its turn came: it is being listed or transferred.
    void setStarted(int album, qint64 nowMs);
    // Its figures now. An album already ended keeps its state.
    void update(int album, const PictureCounts &counts, qint64 nowMs);
    // It ended in `state`, with its final counts.
    void setEnded(int album, RowState state, const PictureCounts &counts);
    // Only the state changes (a stop reached an album that never started).
    void setState(int album, RowState state);

    // The row's figures; state None for an album outside the run.
    RowProgress row(int album) const;
    // Albums whose figures changed since the last call, each once, in the order they
    // first changed.
    QList<int> takeChanged();
    bool hasChanges() const { return !m_changed.isEmpty(); }

    // The pace is taken over this many milliseconds: long enough to even out pictures
    // of different sizes, short enough to follow the album's own speed.
    static constexpr qint64 kPaceWindowMs = 5000;
    // Less than this span of samples says nothing yet.
    static constexpr qint64 kShortestSpanMs = 1000;

private:
    struct Sample {
        qint64 ms = 0;
        qint64 bytes = 0;
        int done = 0;
    };
    struct Entry {
        RowProgress row;
        std::deque<Sample> samples;  // oldest first
    };
    void changed(int album, const Entry &entry, const RowProgress &before);
    void markChanged(int album);
    static void pace(Entry &entry);

    QHash<int, Entry> m_albums;
    QList<int> m_changed;
    QSet<int> m_changedSet;  // m_changed's, to ask quickly
};

}  // namespace pictrove
