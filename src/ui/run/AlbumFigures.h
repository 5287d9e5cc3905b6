// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window knows of one album of the list: the state of its download, its own
// counts as the engine last told them, and what the download archive holds of it. Every
// figure a view shows of the album is worked out here from those, so the 状态 text, the
// progress bar and the 已存档 cell say the same pair of numbers: the pictures the album
// has (already there, saved, or left out by the size limits) of the pictures it has in
// all. A picture that failed never counts as arrived, so a failed album's bar stops
// short of full.

#include "download/DownloadEvents.h"
#include "grid/RowProgress.h"
#include "sources/AlbumColumns.h"
#include "ui/albumview/AlbumStateText.h"

namespace pictrove {

struct AlbumFigures {
    RowState state = RowState::None;
    int expected = -1;     // the list's picture count; -1 unknown
    bool counted = false;  // `counts` are the album's own: its transfers began, or it ended
    PictureCounts counts;
    bool incomplete = false;  // its listing broke off
    bool archiveKnown = false;
    ArchivedCounts archived;
    double bytesPerSecond = 0;  // the album's recent pace while it transfers
    int secondsLeft = -1;

    // Pictures the album has after this run: already there, saved, or left out on purpose.
    int arrived() const;
    // Pictures of the album: those already there and those to fetch, or never tried; the
    // list's count until the engine says; -1 unknown.
    int whole() const;
    // Pictures neither there nor failed: a stop or a full disk came first.
    int notDownloaded() const;
    // The archive holds every picture the list counts, each file where it was saved.
    bool archivedWhole() const;
    // The state a view shows: a run's, else 完成 for an album the archive holds whole.
    RowState shownState() const;
    // The bar: the same pair as the 状态 text.
    RowProgress row() const;
    // "下载中 40/300", "已停止 170/300，失败 5", "完成", ...
    AlbumStateText stateText() const;
};

}  // namespace pictrove
