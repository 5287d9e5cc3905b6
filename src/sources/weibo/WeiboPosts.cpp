// SPDX-License-Identifier: GPL-3.0-or-later
#include "sources/weibo/WeiboPosts.h"

#include "sources/ServiceAddresses.h"
#include "sources/SourceFetch.h"
#include "sources/weibo/WeiboJson.h"
#include "sources/weibo/WeiboPages.h"
#include "text/TextScan.h"

#include <QDateTime>
#include <QJsonArray>
#include <QStringList>

namespace pictrove {

namespace {

// Weibo opened in August 2009; an id whose time comes before is no post id of today's
// kind, and after the year 9999 no time a file can carry.
constexpr int64_t kWeiboBegan = 1249084800;
constexpr int64_t kLastTime = 253402300799;

// The address without its query: what names a file, and what identifies a video whose
// address carries a signature that changes from one listing to the next.
QString withoutQuery(const QString &address)
{
    const qsizetype query = address.indexOf(u'?');
    return query < 0 ? address : address.left(query);
}

// One picture of a post (an entry of "pic_infos", or the data of a mixed post's "pic"
// item), with its moving part when it is a live photo. `post` carries the post's id,
// time and text. False when it names nothing to fetch.
bool appendPicture(QList<Picture> &pictures, const QJsonObject &info, const QString &pid, const Picture &post)
{
    Picture picture = post;
    picture.pictureId = pid;
    for (const char16_t *size : {u"largest", u"original", u"mw2000", u"large"}) {
        picture.address = info.value(size).toObject().value(u"url").toString();
        if (!picture.address.isEmpty())
            break;
    }
    if (picture.address.isEmpty() && !pid.isEmpty())
        picture.address = wallPictureAddress(pid);
    if (picture.address.isEmpty())
        return false;
    const QString type = info.value(u"type").toString();
    if (type == u"gif")
        picture.kind = MediaKind::Animated;
    pictures.append(picture);

    const QString motion = info.value(u"video").toString();
    if (type != u"livephoto" || motion.isEmpty())
        return true;
    Picture moving = picture;
    moving.address = motion;
    moving.fallbackAddress.clear();
    moving.kind = MediaKind::LiveMotion;
    // Its own id beside the still's, so the archive keeps a row for each file.
    moving.pictureId = (pid.isEmpty() ? withoutQuery(motion) : pid) + QStringLiteral(".mov");
    pictures.append(moving);
    return true;
}

// A playback entry worth saving: an MP4 file. Type 3 entries are JPEG strips of stills
// for the player's scrubber, and other types or MIME types (an HLS playlist) are no
// file of the video; entries of older answers say neither.
bool isVideoFile(const QJsonObject &play)
{
    const QJsonValue type = play.value(u"type");
    if (!type.isUndefined() && jsonText(type) != u"1")
        return false;
    const QString mime = play.value(u"mime").toString();
    return mime.isEmpty() || mime == u"video/mp4";
}

// The largest version of a video ("page_info" of a post, or the data of a mixed post's
// "video" item): the largest MP4 of the playback list, else the best named address.
// False when it names none.
bool appendVideo(QList<Picture> &pictures, const QJsonObject &page, const Picture &post)
{
    const QJsonObject media = page.value(u"media_info").toObject();
    QString address;
    double largest = -1;
    for (const QJsonValue &entry : media.value(u"playback_list").toArray()) {
        const QJsonObject play = entry.toObject().value(u"play_info").toObject();
        const QString url = play.value(u"url").toString();
        if (url.isEmpty() || !isVideoFile(play))
            continue;
        // Entries without their size are ranked by the quality the list gives them.
        double size = play.value(u"width").toDouble() * play.value(u"height").toDouble();
        if (!(size > 0))
            size = entry.toObject().value(u"meta").toObject().value(u"quality_index").toDouble();
        if (!(size >= 0))
            size = 0;
        if (size > largest) {
            largest = size;
            address = url;
        }
    }
    for (const char16_t *name : {u"mp4_720p_mp4", u"mp4_hd_url", u"mp4_sd_url", u"stream_url_hd", u"stream_url"}) {
        if (!address.isEmpty())
            break;
        address = media.value(name).toString();
    }
    if (address.isEmpty())
        return false;
    Picture video = post;
    video.address = address;
    video.kind = MediaKind::Video;
    video.pictureId = jsonText(media.value(u"media_id"));
    if (video.pictureId.isEmpty())
        video.pictureId = jsonText(page.value(u"object_id"));
    if (video.pictureId.isEmpty())
        video.pictureId = withoutQuery(address);
    pictures.append(video);
    return true;
}

// weibo.com names a post's own video by type "11" and object type "video"; m.weibo.cn
// by type "video". Type "5" is a film's page and "24" an article: no media of the post.
bool isVideoPage(const QJsonObject &page)
{
    return page.value(u"type").toString() == u"video" || jsonText(page.value(u"type")) == u"11"
        || page.value(u"object_type").toString() == u"video";
}

}  // namespace

namespace {

// A post; the post it retweets too while `withRetweet` (a retweet's own retweet is
// never sent, and a page that nests them deeper is read one level deep).
PostMedia readPost(const QJsonObject &status, bool withRetweet)
{
    PostMedia media;
    for (const char16_t *id : {u"idstr", u"mid", u"id", u"mblogid"}) {
        media.postId = jsonText(status.value(id));
        if (!media.postId.isEmpty())
            break;
    }
    media.mblogId = jsonText(status.value(u"mblogid"));
    const QJsonObject user = status.value(u"user").toObject();
    media.authorId = jsonText(user.value(u"idstr"));
    if (media.authorId.isEmpty())
        media.authorId = jsonText(user.value(u"id"));
    media.authorName = user.value(u"screen_name").toString();
    if (!media.authorId.isEmpty() && !media.mblogId.isEmpty())
        media.address = fillAddress(kWeiboPostPage, {media.authorId, media.mblogId});
    else if (!media.postId.isEmpty())
        media.address = fillAddress(kWeiboPostDetailPage, {media.postId});
    media.postTime = weiboPostTime(status.value(u"created_at").toString());
    if (media.postTime == 0)
        media.postTime = weiboIdTime(media.postId);
    media.longText = status.value(u"isLongText").toBool();

    Picture post;
    post.postId = media.postId;
    post.postTime = media.postTime;
    post.postText = status.value(u"text_raw").toString();
    if (post.postText.isEmpty())
        post.postText = stripTags(status.value(u"text").toString());
    post.title = post.postText;

    const QJsonValue retweet = status.value(u"retweeted_status");
    if (withRetweet && retweet.isObject()) {
        PostMedia original = readPost(retweet.toObject(), false);
        setRetweetedBy(original, media.postId);
        media.retweeted.push_back(std::move(original));
    }

    // A mixed post lists pictures and videos together, in its order.
    const QJsonArray mixed = status.value(u"mix_media_info").toObject().value(u"items").toArray();
    for (const QJsonValue &entry : mixed) {
        const QJsonObject item = entry.toObject();
        const QJsonObject data = item.value(u"data").toObject();
        const QString type = item.value(u"type").toString();
        bool read = false;
        if (type == u"video") {
            read = appendVideo(media.pictures, data, post);
        } else if (type == u"pic") {
            QString pid = jsonText(data.value(u"pic_id"));
            if (pid.isEmpty())
                pid = jsonText(item.value(u"id"));
            read = appendPicture(media.pictures, data, pid, post);
        }
        if (!read)
            ++media.unreadable;
    }
    if (!mixed.isEmpty())
        return media;

    const QJsonObject infos = status.value(u"pic_infos").toObject();
    QStringList order;
    for (const QJsonValue &id : status.value(u"pic_ids").toArray())
        order.append(jsonText(id));
    if (order.isEmpty())
        order = infos.keys();
    for (const QString &id : std::as_const(order)) {
        if (!id.isEmpty())
            appendPicture(media.pictures, infos.value(id).toObject(), id, post);
    }
    media.morePictures = jsonCount(status.value(u"pic_num")) > order.size();

    // A retweet's card is the original post's, whose video is not this post's own.
    const QJsonObject page = status.value(u"page_info").toObject();
    if (isVideoPage(page) && !retweet.isObject()) {
        if (!appendVideo(media.pictures, page, post))
            ++media.unreadable;
    }
    return media;
}

}  // namespace

PostMedia postMediaOf(const QJsonObject &answer)
{
    // The answer may sit in "data" or be the post itself.
    QJsonObject status = answer.value(u"data").toObject();
    if (status.isEmpty())
        status = answer;
    return readPost(status, true);
}

void setRetweetedBy(PostMedia &original, const QString &byPostId)
{
    for (Picture &picture : original.pictures) {
        picture.retweetOfUid = original.authorId;
        picture.retweetOfName = original.authorName;
        picture.retweetedByPost = byPostId;
    }
}

void setPostText(PostMedia &post, const QString &text)
{
    for (Picture &picture : post.pictures) {
        picture.postText = text;
        picture.title = text;
    }
}

TimelinePage timelinePageOf(const QJsonObject &answer)
{
    const QJsonObject data = answer.value(u"data").toObject();
    const QJsonValue list = data.value(u"list");
    TimelinePage page;
    page.listed = list.isArray();
    for (const QJsonValue &entry : list.toArray()) {
        const QJsonObject status = entry.toObject();
        if (status.isEmpty())
            continue;
        PostMedia post = postMediaOf(status);
        if (post.postId.isEmpty())
            continue;
        page.posts.append(std::move(post));
    }
    page.sinceId = jsonText(data.value(u"since_id"));
    if (page.sinceId == u"0")
        page.sinceId.clear();
    return page;
}

QString longTextOf(const QJsonObject &answer)
{
    return answer.value(u"data").toObject().value(u"longTextContent").toString();
}

int64_t weiboPostTime(const QString &text)
{
    // "Tue Mar 05 12:34:56 +0800 2024": day, month, date, time, offset, year.
    const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    if (parts.size() != 6)
        return 0;
    static const char16_t *const kMonths[] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                              u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
    int month = 0;
    for (int m = 0; m < 12; ++m) {
        if (parts.at(1) == QStringView(kMonths[m]))
            month = m + 1;
    }
    bool dayOk = false;
    bool yearOk = false;
    const int day = parts.at(2).toInt(&dayOk);
    const int year = parts.at(5).toInt(&yearOk);
    const QTime time = QTime::fromString(parts.at(3), QStringLiteral("HH:mm:ss"));
    const QString &zone = parts.at(4);
    bool zoneOk = zone.size() == 5 && (zone.at(0) == u'+' || zone.at(0) == u'-');
    const int hours = zoneOk ? zone.mid(1, 2).toInt(&zoneOk) : 0;
    bool minutesOk = false;
    const int minutes = zoneOk ? zone.mid(3, 2).toInt(&minutesOk) : 0;
    const QDate date(year, month, dayOk ? day : 0);
    if (!month || !dayOk || !yearOk || !zoneOk || !minutesOk || !date.isValid() || !time.isValid() || hours > 14
        || minutes > 59)
        return 0;
    const int offset = (zone.at(0) == u'-' ? -1 : 1) * (hours * 3600 + minutes * 60);
    return QDateTime(date, time, Qt::UTC).toSecsSinceEpoch() - offset;
}

int64_t weiboIdTime(const QString &postId)
{
    bool ok = false;
    const qulonglong id = postId.toULongLong(&ok);
    if (!ok || postId.startsWith(u'+'))
        return 0;
    const int64_t seconds = int64_t(id >> 22) + 515483463;
    return seconds >= kWeiboBegan && seconds <= kLastTime ? seconds : 0;
}

}  // namespace pictrove
