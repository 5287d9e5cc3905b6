// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The album list's 已存档 counts, worked out off the GUI thread: the check stats every
// archived file, which on a network share takes long enough to freeze the window.
// Only the newest check's answer is handed over (NewestAnswer), so a check that began
// before a new list (or a second download's end) and ends after it never puts its
// older counts beside the new rows. GUI thread only.

#include "sources/AlbumColumns.h"
#include "sources/AlbumRecord.h"
#include "ui/platform/NewestAnswer.h"

#include <QList>
#include <QString>

#include <functional>

namespace pictrove {

class ArchivedCountsCheck {
public:
    using Answer = std::function<void(const QList<ArchivedCounts> &)>;
    // What the worker runs: archivedCountsPerAlbum, or a test's stand-in.
    using Counter = std::function<QList<ArchivedCounts>(const QString &dataFolder, const QString &saveRoot,
                                                        const QList<AlbumRecord> &albums, const OwnerInfo &owner)>;

    // `answer` is called on the GUI thread with the newest check's counts.
    // The destructor waits for a check under way: it holds a database connection of
    // its thread.
    explicit ArchivedCountsCheck(Answer answer, Counter counter = {});

    // Counts the albums' archived files and failures (archivedCountsPerAlbum) on a
    // worker. The values are copies: a list started meanwhile changes nothing here.
    void start(const QString &dataFolder, const QString &saveRoot, const QList<AlbumRecord> &albums,
               const OwnerInfo &owner);
    // Whatever a check under way finds is no longer wanted.
    void discard() { m_check.discard(); }
    // A check was started whose answer has not been handed over (nor discarded).
    bool pending() const { return m_check.pending(); }

private:
    Counter m_counter;
    NewestAnswer<QList<ArchivedCounts>> m_check;
};

}  // namespace pictrove
