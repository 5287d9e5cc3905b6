// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading Weibo posts: one post (statuses/show), a page of the owner's timeline
// (statuses/mymblog), a long post's whole text (statuses/longtext), and the time a
// post's id carries. Pure functions of an answer's JSON, apart from the fetching in
// WeiboSource.

#include "sources/Picture.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

namespace pictrove {

// A post: every picture, live photo, GIF and video of it in the post's order, each
// with the post's id, time and text (the title, as the service gives pictures no
// caption of their own). A live photo is its still followed at once by its moving
// part (MediaKind::LiveMotion); a video is the largest MP4 the post offers. Media of
// a post it retweets are not its own and are not among them: they are the retweeted
// post's, in `retweeted`.
struct PostMedia {
    QString postId;   // the long id ("idstr"), as the archive and ?p know it
    QString mblogId;  // the short id the long text is asked by
    QString address;  // the post's own page, where a person can look at it
    QString authorId;    // the uid of who posted it, when the answer says
    QString authorName;  // and the name it shows
    int64_t postTime = 0;  // from "created_at", else from the id; 0 when neither tells
    QList<Picture> pictures;
    // The post has more pictures than it lists ("pic_num" above its "pic_ids"): lists
    // of posts give the first nine only, and the full post gives them all.
    bool morePictures = false;
    // "isLongText": the text is cut at about 140 characters; the whole of it comes
    // from statuses/longtext.
    bool longText = false;
    // Media the post names that this reader cannot make a file of (a video without
    // an address it knows, a mixed item of a kind it does not know).
    int unreadable = 0;
    // The post this one retweets, read the same way, its media marked as retweeted
    // by this post (setRetweetedBy); empty for a post of its own. At most one.
    std::vector<PostMedia> retweeted;
};
PostMedia postMediaOf(const QJsonObject &answer);

// Marks every medium of `original` as retweeted by the post `byPostId`, with the
// original's author.
void setRetweetedBy(PostMedia &original, const QString &byPostId);

// The whole text of a long post on every one of its pictures, as their title too.
void setPostText(PostMedia &post, const QString &text);

// One page of the owner's timeline: its posts in page order (newest first, but for a
// post the owner pinned to the top), and the "since_id" to send for the next page
// (empty when the answer gives none). `listed` is false for an answer without a list
// of posts, which is no timeline page at all.
struct TimelinePage {
    QList<PostMedia> posts;
    QString sinceId;
    bool listed = false;
};
TimelinePage timelinePageOf(const QJsonObject &answer);

// statuses/longtext: the post's whole text ("longTextContent"); empty when the answer
// has none.
QString longTextOf(const QJsonObject &answer);

// Weibo's post time, "Tue Mar 05 12:34:56 +0800 2024", in seconds since the epoch;
// 0 when the text is not one.
int64_t weiboPostTime(const QString &text);

// A post id (the long, numeric one) carries its post's time to the second: its bits
// above the 22nd count seconds from 515483463. 0 for an id that is not one, or whose
// time falls before Weibo began.
int64_t weiboIdTime(const QString &postId);

}  // namespace pictrove
