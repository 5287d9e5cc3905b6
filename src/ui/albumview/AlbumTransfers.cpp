// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/albumview/AlbumTransfers.h"

#include <algorithm>
#include <utility>

namespace pictrove {

namespace {

// These are the states that update() and setStarted() leave untouched, so a late report cannot
// bring an ended row back to Transferring.
bool ended(RowState state)
{
    return state == RowState::Done || state == RowState::Failed || state == RowState::Stopped
        || state == RowState::Incomplete;
}

}  // namespace

// Every known album is marked before the hash is emptied, so the next takeChanged() lists them.
// From then on, row() gives each of them a default RowProgress.
void AlbumTransfers::clear()
{
    // Rows that showed figures must be drawn empty again.
    for (auto it = m_albums.cbegin(); it != m_albums.cend(); ++it)
        markChanged(it.key());
    m_albums.clear();
}

// Only the row figures are compared. A new sample that leaves the visible figures as they were
// marks nothing.
void AlbumTransfers::changed(int album, const Entry &entry, const RowProgress &before)
{
    if (entry.row != before)
        markChanged(album);
}

// The set stops duplicates, and the list keeps the order in which albums first changed.
void AlbumTransfers::markChanged(int album)
{
    if (!m_changedSet.contains(album)) {
        m_changedSet.insert(album);
        m_changed.append(album);
    }
}

void AlbumTransfers::setWaiting(int album, int expected)
{
    // Indexing creates a default entry for an album not seen before. Resetting the entry also
    // drops any earlier samples.
    Entry &entry = m_albums[album];
    const RowProgress before = entry.row;
    entry = Entry();
    entry.row.state = RowState::Waiting;
    entry.row.total = expected;
    changed(album, entry, before);
}

void AlbumTransfers::setStarted(int album, qint64 nowMs)
{
    Entry &entry = m_albums[album];
    const RowProgress before = entry.row;
    // A repeated start is ignored, so it cannot zero the counts or the samples of an album already
    // under way.
    if (ended(entry.row.state) || entry.row.state == RowState::Transferring)
        return;
    entry.row.state = RowState::Transferring;
    entry.row.done = 0;
    entry.row.bytes = 0;
    entry.samples = {{nowMs, 0, 0}};
    changed(album, entry, before);
}

void AlbumTransfers::update(int album, const PictureCounts &counts, qint64 nowMs)
{
    Entry &entry = m_albums[album];
    if (ended(entry.row.state))
        return;
    const RowProgress before = entry.row;
    // An album arriving from Waiting or None starts its pace afresh, with no samples from before.
    if (entry.row.state != RowState::Transferring) {
        entry.row.state = RowState::Transferring;
        entry.samples.clear();
    }
    entry.row.total = counts.total;
    // For example, done 12 with total 10 becomes 10. With total -1 (unknown), done is held at 0.
    entry.row.done = std::clamp(counts.done, 0, std::max(counts.total, 0));
    entry.row.bytes = counts.bytes;
    entry.samples.push_back({nowMs, counts.bytes, entry.row.done});
    // Keep one sample at or before the window's start, so the pace spans the window.
    while (entry.samples.size() > 2 && entry.samples[1].ms <= nowMs - kPaceWindowMs)
        entry.samples.pop_front();
    // For example, with samples at 0, 2000 and 7000 ms and now at 7000 ms, the second sample is at
    // the window start (2000), so the first is dropped. The span left is then 5000 ms.
    pace(entry);
    changed(album, entry, before);
}

// Speed comes from the first and last samples. For example, 0 bytes at 1000 ms and 2,000,000 bytes
// at 5000 ms give 500,000 bytes a second. Time left follows the pictures' pace, rounded: total 100
// and done 40, after 20 pictures in 4000 ms, gives 60 × 4000 / 20000 = 12 s.
void AlbumTransfers::pace(Entry &entry)
{
    RowProgress &row = entry.row;
    row.bytesPerSecond = 0;
    row.secondsLeft = -1;
    if (entry.samples.size() < 2)
        return;
    const Sample &from = entry.samples.front();
    const Sample &to = entry.samples.back();
    const qint64 spanMs = to.ms - from.ms;
    // Under a second of samples, the speed stays 0 and the time left stays -1, so the row shows no
    // pace.
    if (spanMs < kShortestSpanMs)
        return;
    row.bytesPerSecond = double(to.bytes - from.bytes) * 1000.0 / double(spanMs);
    const int pictures = to.done - from.done;
    if (pictures > 0 && row.total >= row.done)
        row.secondsLeft = int(double(row.total - row.done) * double(spanMs) / (pictures * 1000.0) + 0.5);
}

// Unlike update(), this applies whatever the earlier state was, so the final counts always replace
// the running ones.
void AlbumTransfers::setEnded(int album, RowState state, const PictureCounts &counts)
{
    Entry &entry = m_albums[album];
    const RowProgress before = entry.row;
    entry.row.state = state;
    entry.row.total = counts.total;
    entry.row.done = std::clamp(counts.done, 0, std::max(counts.total, 0));
    entry.row.bytes = counts.bytes;
    entry.row.bytesPerSecond = 0;
    entry.row.secondsLeft = -1;
    entry.samples.clear();
    changed(album, entry, before);
}

void AlbumTransfers::setState(int album, RowState state)
{
    Entry &entry = m_albums[album];
    const RowProgress before = entry.row;
    entry.row.state = state;
    entry.row.bytesPerSecond = 0;
    entry.row.secondsLeft = -1;
    entry.samples.clear();
    changed(album, entry, before);
}

RowProgress AlbumTransfers::row(int album) const
{
    const auto found = m_albums.constFind(album);
    return found == m_albums.cend() ? RowProgress() : found->row;
}

// The list is moved out and left empty, and the set is cleared with it, so each album can be
// marked again.
QList<int> AlbumTransfers::takeChanged()
{
    m_changedSet.clear();
    return std::exchange(m_changed, {});
}

}  // namespace pictrove
