// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/albumview/AlbumStateText.h"

#include <QCoreApplication>
#include <QStringList>


namespace pictrove {

AlbumStateText waitingAlbumState()
{
    return {AlbumRowState::Waiting, QCoreApplication::translate("pictrove::AlbumStateText", "等待中")};
}

AlbumStateText transferringAlbumState()
{
    return {AlbumRowState::Downloading, QCoreApplication::translate("pictrove::AlbumStateText", "下载中")};
}

// Fills %1 with `done` and %2 with `total` in that order. For example, done 3 and total 10 give
// "下载中 3/10".
AlbumStateText transferringAlbumState(int done, int total)
{
    return {AlbumRowState::Downloading, QCoreApplication::translate("pictrove::AlbumStateText", "下载中 %1/%2").arg(done).arg(total)};
}

// Failures take precedence over `incomplete`, and `incomplete` over finished. 完成 is returned only
// when nothing failed, the listing was complete and `untried` is 0. For example, failed 2 with
// untried 4 gives "失败 2，未下载 4". Failed 0 with untried 3 gives "未下载 3", still as Failed.
AlbumStateText endedAlbumState(const PictureCounts &album, bool incomplete)
{
    QStringList parts;
    if (album.failed > 0)
        parts.append(QCoreApplication::translate("pictrove::AlbumStateText", "失败 %1").arg(album.failed));
    else if (incomplete)
        parts.append(QCoreApplication::translate("pictrove::AlbumStateText", "不完整"));
    else if (album.untried == 0)
        return {AlbumRowState::Finished, QCoreApplication::translate("pictrove::AlbumStateText", "完成")};
    // Pictures a full disk left untried are no failures of theirs: they are said apart.
    if (album.untried > 0)
        parts.append(QCoreApplication::translate("pictrove::AlbumStateText", "未下载 %1").arg(album.untried));
    // The separator between the parts is translated too, so each language can choose its own
    // punctuation.
    return {AlbumRowState::Failed, parts.join(QCoreApplication::translate("pictrove::AlbumStateText", "，"))};
}

AlbumStateText stoppedAlbumState(int arrived, int whole, int failed)
{
    // With no known whole, no counts are shown. The state still becomes Failed when some pictures
    // failed, though the text does not say how many.
    if (whole <= 0)
        return {failed > 0 ? AlbumRowState::Failed : AlbumRowState::Stopped,
                QCoreApplication::translate("pictrove::AlbumStateText", "已停止")};
    AlbumStateText state{AlbumRowState::Stopped,
                         QCoreApplication::translate("pictrove::AlbumStateText", "已停止 %1/%2").arg(arrived).arg(whole)};
    // For example, arrived 170, whole 300 and failed 5 give "已停止 170/300，失败 5" with the state
    // Failed.
    if (failed > 0) {
        state.state = AlbumRowState::Failed;
        state.text += QCoreApplication::translate("pictrove::AlbumStateText", "，失败 %1").arg(failed);
    }
    return state;
}

}  // namespace pictrove
