// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/run/AlbumFigures.h"

#include <algorithm>

namespace pictrove {

int AlbumFigures::arrived() const
{
    if (!counted)
        return archivedWhole() ? archived.archived : 0;
    return counts.skipped + counts.saved + counts.sizeSkipped;
}

int AlbumFigures::whole() const
{
    if (!counted)
        return expected;
    // An album the stop found listed but not yet transferring has no transfer total:
    // all it listed is untried.
    return counts.skipped + std::max(counts.total, counts.untried);
}

int AlbumFigures::notDownloaded() const
{
    const int all = whole();
    if (all < 0)
        return counts.untried;
    return std::max(all - arrived() - counts.failed, 0);
}

bool AlbumFigures::archivedWhole() const
{
    return archiveKnown && expected > 0 && archived.archived >= expected && archived.missingFiles == 0;
}

RowState AlbumFigures::shownState() const
{
    // An album no run of this list touched, whose every picture an earlier run saved
    // and whose files are all there, is as finished as one downloaded just now.
    if (state == RowState::None && archivedWhole())
        return RowState::Done;
    return state;
}

RowProgress AlbumFigures::row() const
{
    RowProgress progress;
    progress.state = shownState();
    if (progress.state == RowState::None)
        return progress;
    progress.done = arrived();
    progress.total = whole();
    progress.bytes = counts.bytes;
    progress.bytesPerSecond = bytesPerSecond;
    progress.secondsLeft = secondsLeft;
    return progress;
}

AlbumStateText AlbumFigures::stateText() const
{
    const int all = whole();
    switch (shownState()) {
    case RowState::None:
        return {};
    case RowState::Waiting:
        return waitingAlbumState();
    case RowState::Transferring:
        return all >= 0 ? transferringAlbumState(arrived(), all) : transferringAlbumState();
    case RowState::Stopped:
        return stoppedAlbumState(arrived(), std::max(all, 0), counts.failed);
    case RowState::Done:
    case RowState::Failed:
    case RowState::Incomplete:
        break;
    }
    PictureCounts ended = counts;
    ended.untried = notDownloaded();
    return endedAlbumState(ended, incomplete);
}

}  // namespace pictrove
