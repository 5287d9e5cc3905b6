// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/PresentPictures.h"

#include "net/MediaBodyCheck.h"
#include "sources/Source.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace pictrove {

// Returns an empty string when the album has no source. Otherwise it uses the source's `service`,
// or the source's `name` when `service` is empty (its first character is the terminator).
QString archiveService(const AlbumRecord &album)
{
    if (!album.source)
        return QString();
    const char *service = *album.source->service ? album.source->service : album.source->name;
    return QString::fromLatin1(service);
}

QString archiveOwnerId(const OwnerInfo &owner)
{
    if (!owner.uid.isEmpty())
        return owner.uid;
    // Only one trailing slash is dropped, so "owner/" and "owner" give the same id, while
    // "owner//" gives "owner/".
    QString name = owner.name;
    if (name.endsWith(u'/'))
        name.chop(1);
    return name;
}

ArchivedFile archivedFile(const QueuedPicture &picture, const QString &folder, const AlbumRecord &album,
                          const ArchiveOwner &owner, qint64 size)
{
    ArchivedFile file;
    file.service = owner.service;
    file.ownerId = owner.ownerId;
    file.albumId = album.url;
    file.albumName = album.name;
    file.postId = picture.picture.postId;
    file.pictureId = archiveKey(picture.picture);
    file.kind = picture.picture.kind;
    // The path is stored relative to the save root. For example, root "/data/", folder
    // "/data/Album/" and file "a.jpg" give "Album/a.jpg", so the row survives the tree being moved
    // to another root.
    file.path = QDir(owner.saveRoot).relativeFilePath(folder + picture.fileName);
    file.saveRoot = owner.saveRoot;
    file.size = size;
    // Stored in whole seconds since the epoch, not milliseconds.
    file.savedAt = QDateTime::currentSecsSinceEpoch();
    return file;
}

namespace {

// `name` with the lowest "(n)" before its extension that is neither a file in `folder`
// nor queued (in `queue` or `taken`, case-folded).
QString freeName(const QString &name, const QString &folder, const AlbumQueue &queue, const QSet<QString> &taken)
{
    // A dot at position 0 is not taken as an extension: "photo.jpg" tries "photo(1).jpg", then
    // "photo(2).jpg", while ".jpg" tries ".jpg(1)". The loop ends only when a candidate is free on
    // disk, in the queue and in `taken`.
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    for (int n = 1;; ++n) {
        const QString candidate = QStringLiteral("%1(%2)%3").arg(base).arg(n).arg(extension);
        if (!QFileInfo::exists(folder + candidate) && !queue.nameTaken(candidate)
            && !taken.contains(candidate.toCaseFolded()))
            return candidate;
    }
}

}  // namespace

bool isWholeMediaFile(const QString &path)
{
    QFile file(path);
    // An empty file, or one that cannot be opened, is never taken as a picture, so a zero-byte
    // file left by a killed run gets fetched again.
    if (file.size() <= 0 || !file.open(QIODevice::ReadOnly))
        return false;
    // Only the first kMediaCheckBytes are read; the rest of the file is not examined.
    return checkMediaBody(QByteArray(), file.read(kMediaCheckBytes)) == BodyRefusal::None;
}

int markPresentPictures(AlbumQueue &queue, const AlbumRecord &album, const ArchiveOwner &owner,
                        DownloadArchive *archive, std::vector<bool> &present)
{
    QList<QueuedPicture> &pictures = queue.pictures;
    const QString folder = queue.folder();
    // `present` is resized to match `pictures` and cleared, so its indexes line up with the queue
    // on every call.
    present.assign(size_t(pictures.size()), false);
    QSet<QString> archived;
    if (archive) {
        QStringList keys;
        keys.reserve(pictures.size());
        for (const QueuedPicture &queued : pictures)
            keys.append(archiveKey(queued.picture));
        // One query for the whole album returns the subset of these keys already archived for this
        // owner.
        archived = archive->archivedAmong(owner.service, owner.ownerId, keys);
    }
    // The pictures not archived that find a file under their names, and whose rows name
    // those files: a few queries for the album, not one per picture.
    std::vector<qsizetype> found;
    QStringList foundPaths;
    const QDir root(owner.saveRoot);
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        const QueuedPicture &queued = pictures.at(i);
        // An archived picture counts as present even if its file is gone or was moved, so it is
        // never fetched again.
        if (archived.contains(archiveKey(queued.picture))) {
            present[size_t(i)] = true;
        } else if (QFileInfo::exists(folder + queued.fileName)) {
            found.push_back(i);
            foundPaths.append(root.relativeFilePath(folder + queued.fileName));
        }
    }
    // Maps each found relative path to the key of the archive row at that path. A path with no row
    // is absent, and `value()` then gives an empty key.
    const QHash<QString, QString> rowsAtPaths =
        archive ? archive->keysAtPaths(owner.service, owner.ownerId, foundPaths) : QHash<QString, QString>();
    QList<ArchivedFile> adopted;
    QSet<QString> renamed;
    for (size_t n = 0; n < found.size(); ++n) {
        const qsizetype i = found[n];
        const QueuedPicture &queued = pictures.at(i);
        const QString path = folder + queued.fileName;
        const QString rowKey = rowsAtPaths.value(foundPaths.at(qsizetype(n)));
        // A file counts as another picture's only when some row names that path with a different
        // key. A file with no row at all can still be adopted.
        const bool othersFile = !rowKey.isEmpty() && rowKey != archiveKey(queued.picture);
        if (!othersFile && isWholeMediaFile(path)) {
            present[size_t(i)] = true;
            if (archive)
                adopted.append(archivedFile(queued, folder, album, owner, QFileInfo(path).size()));
        } else {
            // Pictures renamed earlier in this loop are passed in, so two pictures renamed in one
            // call never get the same name. Names are compared case-folded.
            const QString name = freeName(queued.fileName, folder, queue, renamed);
            renamed.insert(name.toCaseFolded());
            // The queue's name is changed in place, so the later fetch writes to the new name and
            // the existing file is left untouched.
            pictures[i].fileName = name;
        }
    }
    // All adopted files are written to the archive in one batch.
    if (archive && !adopted.isEmpty())
        archive->record(adopted);
    // The count covers both archived pictures and adopted files. Renamed pictures stay unmarked
    // and are fetched.
    return int(std::count(present.begin(), present.end(), true));
}

}  // namespace pictrove
