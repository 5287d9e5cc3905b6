// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/MissingPictures.h"

#include "download/DownloadArchive.h"
#include "download/PresentPictures.h"
#include "sources/AlbumPictures.h"
#include "sources/PictureSink.h"
#include "sources/Session.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace pictrove {

namespace {

// Keeps every picture of the album, in order: no marker, no naming, nothing skipped.
class ListedPictures : public PictureSink {
public:
    // The sink keeps a reference to the caller's stop function, not a copy, so it must not outlive
    // that function; here each sink lives for one pass of the album loop.
    explicit ListedPictures(const std::function<bool()> &stopRequested)
        : m_stopRequested(stopRequested)
    {
    }

    void addPicture(const Picture &picture) override { pictures.append(picture); }
    // With no stop function this always answers false; otherwise the run's stop is passed on as
    // the album being closed.
    bool albumClosed() const override { return m_stopRequested && m_stopRequested(); }
    void listingFailed(const QString &address, const QString &reason) override
    {
        // Only the first failure is kept, reason before address, so a later page's failure cannot
        // hide where the listing first broke off.
        if (failure.isEmpty())
            failure = reason + QStringLiteral("：") + address;
    }
    void postNotVisible(const QString &) override {}
    // What could be read of the post is compared; the download tells the post.
    void postUnreadable(const QString &) override {}

    QList<Picture> pictures;
    QString failure;

private:
    const std::function<bool()> &m_stopRequested;
};

}  // namespace

// The archive is opened read-only with a quick check. Each album of the session's list is then
// listed afresh, its pictures are turned into archive keys, and the keys are looked up in one
// batch per album against that album's service and the owner's archive id.
QList<AlbumShortfall> findMissingPictures(Session &session, const MissingCheck &check)
{
    const QString archivePath = downloadArchivePath(session.dataFolder());
    const DownloadArchive archive(archivePath, DownloadArchive::Check::Quick, DownloadArchive::Access::ReadOnly);
    // An empty file is an archive nothing was ever written to; anything else must
    // answer, or the check would tell the whole owner as missing.
    if (QFileInfo(archivePath).size() > 0 && (!archive.isOpen() || archive.count() < 0)) {
        if (check.archiveUnreadable)
            check.archiveUnreadable(archivePath, archive.problem().isEmpty()
                                                     ? QCoreApplication::translate("pictrove::MissingPictures", "无法读取")
                                                     : archive.problem());
        return {};
    }
    const QList<AlbumRecord> albums = session.albums.all();
    const QString ownerId = archiveOwnerId(session.owner);
    QList<AlbumShortfall> checked;
    for (int index = 0; index < albums.size(); ++index) {
        // Checked before each album, so a stop returns only the albums finished so far.
        if (check.stopRequested && check.stopRequested())
            break;
        const AlbumRecord &album = albums.at(index);
        ListedPictures listed(check.stopRequested);
        AlbumWalk walk;
        walk.album = album;
        walk.owner = session.owner;
        walk.dataFolder = session.dataFolder();
        walk.sleep = session.sleep;
        walk.pageIntervalMs = session.extensionSettings().weiboPageIntervalMs;
        walk.spacing = session.requestSpacing;
        walk.waitingForRateLimit = check.waitingForRateLimit;
        listAlbumPictures(walk, listed);
        // Checked again after listing, because a stop during the walk leaves a partial list; that
        // album is dropped rather than reported with a short count.
        if (check.stopRequested && check.stopRequested())
            break;

        QStringList keys;
        keys.reserve(listed.pictures.size());
        for (const Picture &picture : std::as_const(listed.pictures))
            keys.append(archiveKey(picture));
        const QSet<QString> archived = archive.archivedAmong(archiveService(album), ownerId, keys);
        const QHash<QString, QString> reasons = archive.failureReasons(archiveService(album), ownerId, keys);

        AlbumShortfall shortfall;
        shortfall.index = index;
        shortfall.name = album.name;
        shortfall.listed = int(listed.pictures.size());
        shortfall.listingFailure = listed.failure;
        // A picture listed twice (a post shown in two places) is counted once.
        QSet<QString> seen;
        // An archived key is counted each time it is listed, while a missing key is added only on
        // its first appearance. For example, listing A, A, B, B with only A archived gives listed
        // 4, archived 2 and one missing entry for B, carrying B's recorded failure reason or an
        // empty one.
        for (const Picture &picture : std::as_const(listed.pictures)) {
            const QString key = archiveKey(picture);
            if (archived.contains(key))
                ++shortfall.archived;
            else if (!seen.contains(key))
                shortfall.missing.append(MissingPicture{picture, reasons.value(key)});
            seen.insert(key);
        }
        // The callback sees each album as soon as it is counted, in list order, before it joins
        // the returned list.
        if (check.albumChecked)
            check.albumChecked(shortfall);
        checked.append(shortfall);
    }
    return checked;
}

}  // namespace pictrove
