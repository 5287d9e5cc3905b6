// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/ArchivedCountsCheck.h"

#include "download/ArchivedAlbums.h"

#include <utility>

namespace pictrove {

// An empty Counter falls back to archivedCountsPerAlbum, so only a caller with its own counter
// needs to pass one.
ArchivedCountsCheck::ArchivedCountsCheck(Answer answer, Counter counter)
    : m_counter(counter ? std::move(counter) : Counter(&archivedCountsPerAlbum))
    , m_check(std::move(answer))
{
}

void ArchivedCountsCheck::start(const QString &dataFolder, const QString &saveRoot,
                                const QList<AlbumRecord> &albums, const OwnerInfo &owner)
{
    // The counter is captured as a copy too, so the worker never reaches back into this object
    // while it runs.
    m_check.start([counter = m_counter, dataFolder, saveRoot, albums, owner] {
        return counter(dataFolder, saveRoot, albums, owner);
    });
}

}  // namespace pictrove
