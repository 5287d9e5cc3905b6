// SPDX-License-Identifier: GPL-3.0-or-later
// The owner's every picture from its timeline of posts: twenty posts a page, each with
// its media inline, so a page costs one request where the picture wall costs one per
// post with a live photo, a GIF or a video. Only a post that lists fewer pictures than
// it has, and a long post whose text goes somewhere, are asked for on their own.
#include "sources/AlbumPictures.h"
#include "sources/ListingBounds.h"
#include "sources/PictureSink.h"
#include "sources/ServiceAddresses.h"
#include "sources/SourceFetch.h"
#include "sources/weibo/WeiboApi.h"
#include "sources/weibo/WeiboListing.h"
#include "sources/weibo/WeiboPosts.h"
#include "sources/weibo/WeiboSource.h"
#include "text/EngineLog.h"

#include <QSet>
#include <QUrl>

namespace pictrove {

namespace {

QString timelinePageAddress(const QString &uid, int pageNumber, const QString &sinceId)
{
    QString address = fillAddress(kWeiboTimelinePage, {uid, QString::number(pageNumber)});
    if (!sinceId.isEmpty())
        address += QStringLiteral("&since_id=") + QString::fromLatin1(QUrl::toPercentEncoding(sinceId));
    return address;
}

// A page of posts every one of which was posted before `oldestWanted`: the timeline
// runs newest first, so the pages after it are older still.
bool postsBeforeWanted(const QList<PostMedia> &posts, int64_t oldestWanted)
{
    QList<Picture> times;
    for (const PostMedia &post : posts) {
        Picture dated;
        dated.postTime = post.postTime;
        times.append(dated);
    }
    return pageBeforeWanted(times, oldestWanted);
}

// The timeline's refusals the picture wall may not share: a login or a permission it
// wants, or an answer of a shape not known. Asking too fast and an unreachable service
// hold for the wall as well.
bool wallMayAnswer(WeiboRefusal refusal)
{
    return refusal != WeiboRefusal::RateLimited && refusal != WeiboRefusal::Unreachable
        && refusal != WeiboRefusal::None;
}

}  // namespace

void weiboTimelinePictures(const AlbumWalk &walk, PictureSink &sink)
{
    const QString &uid = walk.owner.uid;
    const QString apiHeaders = weiboApiHeaders(uid);
    const QString pictureHeaders = QString::fromUtf16(kWeiboPictureHeaders);
    WeiboClient client(weiboWalkPacing(walk));
    QSet<QString> seenPosts;
    // A picture two posts share (an edited repost of the owner's own) is saved once.
    QSet<QString> seenPictures;
    const auto handOver = [&](const QList<Picture> &pictures) {
        return handOverPostPictures(pictures, walk, pictureHeaders, seenPictures, sink);
    };

    // Asks for what the timeline leaves out of `post`: the pictures past its first nine,
    // the whole of a long text that goes somewhere. `retweetedBy` is the owner's post
    // that retweeted it, if any. False when a refusal ended the listing.
    const auto complete = [&](PostMedia &post, const QString &retweetedBy) {
        if (post.morePictures) {
            // Lists give a post's first nine pictures; the post itself gives all.
            PageRequest status(fillAddress(kWeiboStatus, {post.postId}), QString());
            status.headers = apiHeaders;
            const WeiboAnswer shown = client.get(status);
            if (shown.refusal == WeiboRefusal::None) {
                PostMedia full = postMediaOf(shown.json);
                if (full.pictures.size() > post.pictures.size()) {
                    if (full.morePictures)
                        qCWarning(lcEngine, "post %s lists fewer pictures than its pic_num", qPrintable(post.postId));
                    if (!retweetedBy.isEmpty()) {
                        full.authorId = post.authorId;
                        full.authorName = post.authorName;
                        setRetweetedBy(full, retweetedBy);
                    }
                    post.pictures = full.pictures;
                    post.unreadable = full.unreadable;
                }
            } else if (shown.refusal != WeiboRefusal::NotPermitted && shown.refusal != WeiboRefusal::NotFound) {
                if (handOver(post.pictures))
                    refuseWeiboListing(sink, status.url, shown);
                return false;
            }
        }
        if (post.longText && walk.postTextWanted && !post.pictures.isEmpty()) {
            const QString id = post.mblogId.isEmpty() ? post.postId : post.mblogId;
            PageRequest longText(fillAddress(kWeiboLongText, {QString::fromLatin1(QUrl::toPercentEncoding(id))}),
                                 QString());
            longText.headers = apiHeaders;
            const WeiboAnswer whole = client.get(longText);
            const QString text = whole.refusal == WeiboRefusal::None ? longTextOf(whole.json) : QString();
            // The cut text still names the pictures.
            if (text.isEmpty())
                qCWarning(lcEngine, "no long text for post %s", qPrintable(post.postId));
            else
                setPostText(post, text);
        }
        return true;
    };

    QString sinceId;
    for (int pageNumber = 1;; ++pageNumber) {
        if (sink.albumClosed())
            return;
        PageRequest request(timelinePageAddress(uid, pageNumber, sinceId), QString());
        if (pageNumber > kMaxListPages) {
            sink.listingFailed(request.url, pageLimitReason());
            return;
        }
        request.headers = apiHeaders;
        WeiboAnswer answer = client.get(request);
        TimelinePage page;
        if (answer.refusal == WeiboRefusal::None) {
            page = timelinePageOf(answer.json);
            // The album is offered because the wall showed pictures: a timeline
            // without a post is one this viewer is not shown.
            if (!page.listed || (pageNumber == 1 && page.posts.isEmpty())) {
                answer.refusal = WeiboRefusal::Unexpected;
                answer.detail = answer.text.left(200);
            }
        }
        if (answer.refusal != WeiboRefusal::None) {
            // The wall lists the same pictures, a request per media post.
            if (pageNumber == 1 && wallMayAnswer(answer.refusal)) {
                sink.listingFellBack(weiboRefusalText(answer));
                weiboWallPictures(walk, sink);
                return;
            }
            refuseWeiboListing(sink, request.url, answer);
            return;
        }

        // Posts not met before: a page of none is the end of the timeline, or the
        // service repeating itself past it. A page of posts without media is neither.
        QList<PostMedia> posts;
        for (const PostMedia &post : std::as_const(page.posts)) {
            if (!seenPosts.contains(post.postId)) {
                seenPosts.insert(post.postId);
                posts.append(post);
            }
        }
        if (posts.isEmpty())
            return;
        if (postsBeforeWanted(posts, sink.oldestWanted()))
            return;

        for (PostMedia &post : posts) {
            if (!complete(post, QString()))
                return;
            if (post.unreadable > 0)
                sink.postUnreadable(post.address);
            if (!handOver(post.pictures))
                return;
            if (!walk.retweets || post.retweeted.empty())
                continue;
            PostMedia &original = post.retweeted.front();
            if (!complete(original, post.postId))
                return;
            if (original.unreadable > 0)
                sink.postUnreadable(original.address);
            if (!handOver(original.pictures))
                return;
        }
        if (!page.sinceId.isEmpty())
            sinceId = page.sinceId;
    }
}

}  // namespace pictrove
