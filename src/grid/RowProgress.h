// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an album row shows of its download: the state (with its icon) and, while it
// has pictures to fetch, how far it is, its bytes, speed and time left. Plain values
// the window fills in and the row delegate draws; the texts here are the ones the
// 进度, 大小, 速度 and 剩余 columns show.

#include <QMetaType>
#include <QString>

namespace pictrove {

enum class RowState : int {
    None,  // never part of a download since the list was made
    Waiting,
    Transferring,
    Done,
    Failed,      // some pictures did not arrive
    Stopped,     // the run ended before the album was whole
    Incomplete,  // the listing broke off: pictures may be missing that were never listed
};

struct RowProgress {
    RowState state = RowState::None;
    int done = 0;        // pictures ended, whatever the outcome
    int total = -1;      // pictures to fetch; -1 while unknown
    qint64 bytes = 0;    // bytes saved so far
    double bytesPerSecond = 0;  // recent pace; 0 when not transferring
    int secondsLeft = -1;       // -1 while unknown or not transferring

    bool operator==(const RowProgress &) const = default;
};

// 0..1 of the album; a finished album is full whatever its counts.
double rowFraction(const RowProgress &row);
// "5/10 · 50%", "0/10" while waiting, empty when the row has no download.
QString rowProgressText(const RowProgress &row);
// "1.5 MB", "830 KB", "0 B"; empty for a row without a download.
QString rowBytesText(const RowProgress &row);
// "1.5 MB/s", "120 KB/s"; empty unless transferring.
QString rowSpeedText(const RowProgress &row);
// "0:35", "1:02:03"; empty unless known.
QString rowTimeLeftText(const RowProgress &row);

}  // namespace pictrove

Q_DECLARE_METATYPE(pictrove::RowProgress)
