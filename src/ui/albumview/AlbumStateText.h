// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the 状态 column says of an album as a run goes, in the program's language, with
// the state it stands for: the filter bar sorts the rows by that state, never by the
// words, so the texts may read however the language wants.

#include "download/DownloadEvents.h"
#include "ui/albumview/AlbumFilter.h"

#include <QString>

namespace pictrove {

struct AlbumStateText {
    AlbumRowState state = AlbumRowState::None;
    QString text;
};

// "等待中": chosen for the run, not begun.
AlbumStateText waitingAlbumState();
// "下载中", or "下载中 3/10" once the counts are known.
AlbumStateText transferringAlbumState();
AlbumStateText transferringAlbumState(int done, int total);
// How an album that came to its end ended: "完成", "失败 2", "不完整" (its listing
// broke off), and "，未下载 4" for pictures a full disk left untried. Anything but
// 完成 is an album to look at again.
AlbumStateText endedAlbumState(const PictureCounts &album, bool incomplete);
// An album a stop (or a full disk) cut short: "已停止 170/300", the pictures it has of
// those it has in all ("已停止" when it listed none), and "，失败 N" when some did not
// arrive, which makes it a failed album.
AlbumStateText stoppedAlbumState(int arrived, int whole, int failed);

}  // namespace pictrove
