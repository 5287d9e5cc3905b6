// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/ArchivedAlbums.h"

#include "download/FileNaming.h"
#include "download/Folders.h"
#include "download/PresentPictures.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace pictrove {

// Albums are matched to counts by their url, which is the album id the archive stores. The archive
// is queried once per distinct service, and the answer is cached in byService. For example, albums
// A and B on one service and C on another take two queries, not three.
QList<int> archivedPerAlbum(const DownloadArchive &archive, const QList<AlbumRecord> &albums, const OwnerInfo &owner)
{
    // Albums of one owner may come from more than one source: one query per service.
    QHash<QString, QHash<QString, int>> byService;
    const QString ownerId = archiveOwnerId(owner);
    QList<int> counts;
    counts.reserve(albums.size());
    bool any = false;
    for (const AlbumRecord &album : albums) {
        const QString service = archiveService(album);
        auto found = byService.find(service);
        if (found == byService.end())
            found = byService.insert(service, archive.albumCounts(service, ownerId));
        const int count = found->value(album.url);
        any = any || count > 0;
        counts.append(count);
    }
    // A list of all zeros becomes an empty list. Callers can therefore tell "nothing archived for
    // this owner" apart from a per-album list.
    return any ? counts : QList<int>();
}

// Each service is asked once, in the order its first album appears. The first non-empty root wins,
// so a later service's root is never consulted once one is found.
QString archivedSaveRoot(const DownloadArchive &archive, const QList<AlbumRecord> &albums, const OwnerInfo &owner)
{
    const QString ownerId = archiveOwnerId(owner);
    QSet<QString> asked;
    for (const AlbumRecord &album : albums) {
        const QString service = archiveService(album);
        if (asked.contains(service))
            continue;
        asked.insert(service);
        const QString root = archive.ownerSaveRoot(service, ownerId);
        if (!root.isEmpty())
            return root;
    }
    return QString();
}

// The result always has one entry per album, all false when the owner's folder cannot be named.
// albumFolderNames must return a list parallel to `albums`, because it is indexed with the same i.
QList<bool> albumsWithFiles(const QString &saveRoot, const QList<AlbumRecord> &albums, const OwnerInfo &owner,
                            const NameRules &rules)
{
    QList<bool> withFiles(albums.size(), false);
    const QString base = ownerFolderFor(saveRoot, owner);
    if (base.isEmpty())
        return withFiles;
    const QStringList folders = albumFolderNames(albums, rules);
    for (qsizetype i = 0; i < albums.size(); ++i) {
        // Albums the rules put into the owner's folder itself share it: its files say
        // nothing of one album.
        if (folders.at(i).isEmpty())
            continue;
        const QString folder = base + folders.at(i) + u'/';
        // A folder name that does not resolve to a place inside the owner's folder is skipped and
        // stays false.
        if (!isInsideFolder(base, folder))
            continue;
        const QStringList files = QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot);
        withFiles[i] = std::any_of(files.begin(), files.end(), [&](const QString &name) {
            // Only files with a picture extension, or ending in .mov or .mp4 in any case, count,
            // and only when isWholeMediaFile accepts the full path. One such file is enough to
            // mark the album.
            const bool media = hasPictureExtension(name) || name.endsWith(QLatin1StringView(".mov"), Qt::CaseInsensitive)
                               || name.endsWith(QLatin1StringView(".mp4"), Qt::CaseInsensitive);
            return media && isWholeMediaFile(folder + name);
        });
    }
    return withFiles;
}

QList<ArchivedCounts> archivedCountsPerAlbum(const QString &dataFolder, const QString &saveRoot,
                                             const QList<AlbumRecord> &albums, const OwnerInfo &owner)
{
    if (dataFolder.isEmpty())
        return {};
    // The archive is opened with a Quick check and read-only. A missing file is not created, and a
    // broken one is left where it is.
    const DownloadArchive archive(downloadArchivePath(dataFolder), DownloadArchive::Check::Quick,
                                  DownloadArchive::Access::ReadOnly);
    if (!archive.isOpen())
        return {};
    // Paths and failure counts are fetched together the first time a service is seen, then reused
    // for that service's other albums.
    struct ServiceRows {
        QHash<QString, QStringList> paths;
        QHash<QString, int> failures;
    };
    QHash<QString, ServiceRows> byService;
    const QString ownerId = archiveOwnerId(owner);
    const QDir root(saveRoot);
    QList<ArchivedCounts> counts;
    counts.reserve(albums.size());
    bool any = false;
    for (const AlbumRecord &album : albums) {
        const QString service = archiveService(album);
        auto found = byService.find(service);
        if (found == byService.end())
            found = byService.insert(service, ServiceRows{archive.albumPaths(service, ownerId),
                                                          archive.albumFailures(service, ownerId)});
        ArchivedCounts albumCounts;
        const QStringList paths = found->paths.value(album.url);
        albumCounts.archived = int(paths.size());
        // With no save root the loop runs over an empty list, so missingFiles stays 0 while
        // archived still counts the rows.
        for (const QString &path : saveRoot.isEmpty() ? QStringList() : paths) {
            if (!QFileInfo::exists(root.filePath(path)))
                ++albumCounts.missingFiles;
        }
        albumCounts.failed = found->failures.value(album.url);
        any = any || albumCounts.archived > 0 || albumCounts.failed > 0;
        counts.append(albumCounts);
    }
    // The list is empty unless some album has an archived or failed picture.
    return any ? counts : QList<ArchivedCounts>();
}

QStringList arrivedFilesOf(const QString &dataFolder, const QString &saveRoot, const AlbumRecord &album,
                           const OwnerInfo &owner)
{
    if (dataFolder.isEmpty() || saveRoot.isEmpty())
        return {};
    const DownloadArchive archive(downloadArchivePath(dataFolder), DownloadArchive::Check::Quick,
                                  DownloadArchive::Access::ReadOnly);
    if (!archive.isOpen())
        return {};
    const QDir root(saveRoot);
    QStringList files;
    // The archive already returns the paths newest first. Paths whose files no longer exist are
    // dropped without changing the order of the rest.
    for (const QString &path : archive.albumFilesNewestFirst(archiveService(album), archiveOwnerId(owner), album.url)) {
        const QString file = root.filePath(path);
        if (QFileInfo::exists(file))
            files.append(file);
    }
    return files;
}

}  // namespace pictrove
