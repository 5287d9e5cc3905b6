// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which of an album's queued pictures a download passes over as already there, and
// the archive rows of an album's saved files.

#include "download/AlbumQueue.h"
#include "download/DownloadArchive.h"
#include "sources/AlbumRecord.h"

#include <QList>
#include <QString>

#include <vector>

namespace pictrove {

// Whose pictures a run archives, and the folder the archived paths are relative to.
struct ArchiveOwner {
    QString service;
    QString ownerId;
    QString saveRoot;  // ends in "/"
};

// The archive's name of the service that lists `album`'s pictures.
QString archiveService(const AlbumRecord &album);
// The owner's id, or its name where the service gave no id.
QString archiveOwnerId(const OwnerInfo &owner);

// The row of `picture`, saved (or found) in `folder` with `size` bytes.
ArchivedFile archivedFile(const QueuedPicture &picture, const QString &folder, const AlbumRecord &album,
                          const ArchiveOwner &owner, qint64 size);

// A file already at `path` that may be taken for the picture the rules name so: not
// empty and, by its first bytes, media and no page or answer in its place.
bool isWholeMediaFile(const QString &path);

// Marks each picture of `queue` that is already there, so a run continues where the
// last one stopped: archived for the owner (wherever its file is now, or if the user
// removed it), or a whole file under its rule-made name that no other picture's row
// names. Such a file that is not in the archive is recorded now, without fetching it,
// so a tree made before the archive, or files whose rows a killed run never wrote,
// are adopted. A file under the name that is another picture's (a new one shifted the
// names) or no whole picture is never written over: the picture gets a free name.
// `archive` may be null (no archive in this run). Returns how many are marked.
int markPresentPictures(AlbumQueue &queue, const AlbumRecord &album, const ArchiveOwner &owner,
                        DownloadArchive *archive, std::vector<bool> &present);

}  // namespace pictrove
