// SPDX-License-Identifier: GPL-3.0-or-later
#include "sources/weibo/WeiboPages.h"

#include "sources/ServiceAddresses.h"
#include "sources/SourceFetch.h"
#include "sources/weibo/WeiboJson.h"
#include "text/Charsets.h"
#include "text/TextScan.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonValue>
#include <QStringList>
#include <QUrl>

#include <cstdint>

namespace pictrove {

// Owner pages carry the id and nick name in one of three shapes, depending on the
// page generation; the nick is always searched after the id.
WeiboOwner readWeiboOwner(const QString &page)
{
    static const struct {
        const char16_t *idStart, *idEnd, *nickStart, *nickEnd;
    } kForms[] = {
        {u"['oid'] = '", u"'", u"['onick'] = '", u"'"},
        {u"['oid']='", u"'", u"['onick']='", u"'"},
        {u"\"id\":", u",", u"\"name\":\"", u"\""},
    };
    const auto *form = &kForms[2];
    for (int i = 0; i < 2; ++i) {
        if (page.indexOf(QString::fromUtf16(kForms[i].idStart), 1) >= 0) {
            form = &kForms[i];
            break;
        }
    }
    QString text = page;
    WeiboOwner owner;
    owner.uid = getBetween(text, QString::fromUtf16(form->idStart), QString::fromUtf16(form->idEnd),
                           kBetweenAdvance);
    owner.nick = getBetween(text, QString::fromUtf16(form->nickStart), QString::fromUtf16(form->nickEnd),
                            kBetweenAdvance);
    return owner;
}

QList<AlbumRecord> weiboAlbumsOf(const QJsonObject &answer, const QString &uid)
{
    QList<AlbumRecord> albums;
    const QJsonArray list = answer.value(u"data").toObject().value(u"album_list").toArray();
    for (const QJsonValue &entry : list) {
        const QJsonObject album = entry.toObject();
        const QString albumId = jsonText(album.value(u"album_id"));
        if (albumId.isEmpty())
            continue;
        AlbumRecord found;
        found.name = album.value(u"caption").toString();
        found.coverUrl = album.value(u"cover_pic").toString();
        found.pictureCount = jsonCount(album.value(u"count").toObject().value(u"photos"));
        // Bit 1 of the access flags: private, shown as such in the remark column.
        found.accessFlags = album.value(u"is_private").toBool() ? 2 : 0;
        found.url = fillAddress(kWeiboPhotosEndpoint, {uid, albumId, jsonText(album.value(u"type"))});
        albums.append(found);
    }
    return albums;
}

std::optional<QList<Picture>> weiboPhotosOf(const QJsonObject &answer, const QString &uid,
                                                const QString &albumName)
{
    const QJsonArray list = answer.value(u"data").toObject().value(u"photo_list").toArray();
    if (list.isEmpty())
        return std::nullopt;
    QList<Picture> photos;
    for (const QJsonValue &entry : list) {
        const QJsonObject photo = entry.toObject();
        QString title = stripTags(photo.value(u"caption").toString());
        if (title.isEmpty())
            title = albumName;
        QString address = photo.value(u"original_pic").toString();
        if (address.isEmpty()) {
            // Older albums give the parts of the address instead; type 0 are the small
            // pictures kept under the owner's id.
            const QString host = photo.value(u"pic_host").toString();
            const QString name = photo.value(u"pic_name").toString();
            address = jsonText(photo.value(u"pic_type")) != u"0" ? host + QStringLiteral("/large/") + name
                                                               : host + uid + QStringLiteral("/180/") + name;
        }
        Picture picture;
        picture.address = address;
        picture.title = title;
        // Seconds since the epoch; a text or a nonsense value (before 1970, after 9999,
        // or past what a 64-bit count holds) leaves the photo undated.
        const QJsonValue created = photo.value(u"created_at");
        const double seconds = created.isDouble() ? created.toDouble() : 0;
        picture.postTime = seconds >= 1 && seconds < 253402300800.0 ? int64_t(seconds) : 0;
        // A photo of a post names the post, whose id carries its time.
        if (picture.postTime == 0)
            picture.postTime = weiboIdTime(jsonText(photo.value(u"mid")));
        photos.append(std::move(picture));
    }
    return photos;
}

WeiboOwner weiboProfileOf(const QJsonObject &answer)
{
    const QJsonObject user = answer.value(u"data").toObject().value(u"user").toObject();
    WeiboOwner owner;
    owner.uid = jsonText(user.value(u"idstr"));
    if (owner.uid.isEmpty())
        owner.uid = jsonText(user.value(u"id"));
    owner.nick = user.value(u"screen_name").toString();
    return owner;
}

QList<AlbumRecord> wallAlbumsOf(const QJsonObject &answer)
{
    QList<AlbumRecord> albums;
    const QJsonArray list = answer.value(u"data").toObject().value(u"album_list").toArray();
    for (const QJsonValue &entry : list) {
        const QJsonObject album = entry.toObject();
        // Sent decoded once and encoded once: an id that arrives encoded is not
        // encoded a second time.
        const QString container = QUrl::fromPercentEncoding(jsonText(album.value(u"containerid")).toUtf8());
        if (container.isEmpty())
            continue;
        AlbumRecord found;
        found.name = album.value(u"pic_title").toString();
        found.url = fillAddress(kWeiboAlbumDetailPage, {QString::fromLatin1(QUrl::toPercentEncoding(container))});
        const QString cover = album.value(u"pic").toString();
        found.coverUrl = cover.isEmpty() || cover.startsWith(u"http") ? cover : wallPictureAddress(cover);
        found.pictureCount = -1;
        found.accessFlags = 0;
        albums.append(found);
    }
    return albums;
}

WallPage wallPageOf(const QJsonObject &answer)
{
    const QJsonObject data = answer.value(u"data").toObject();
    WallPage page;
    for (const QJsonValue &entry : data.value(u"list").toArray()) {
        const QJsonObject item = entry.toObject();
        WallItem found;
        found.picture.pictureId = jsonText(item.value(u"pid"));
        found.picture.postId = jsonText(item.value(u"mid"));
        found.picture.postTime = weiboIdTime(found.picture.postId);
        const QString type = item.value(u"type").toString();
        // The moving part of a live photo, and a video, are named by the post only.
        found.askPost = found.picture.pictureId.isEmpty() || type == u"livephoto" || type == u"video";
        if (found.askPost) {
            if (found.picture.postId.isEmpty())
                continue;
            found.picture.pictureId.clear();
        } else {
            found.picture.address = wallPictureAddress(found.picture.pictureId);
            if (type == u"gif")
                found.picture.kind = MediaKind::Animated;
        }
        page.items.append(found);
    }
    page.nextSinceId = jsonText(data.value(u"since_id"));
    if (page.nextSinceId == u"0")
        page.nextSinceId.clear();
    return page;
}

QString wallPictureAddress(const QString &pictureId)
{
    return fillAddress(kWeiboLargePicture, {pictureId});
}

}  // namespace pictrove
