// SPDX-License-Identifier: GPL-3.0-or-later
// A Weibo post's media as its answers give them: live photos (the still, then its
// moving part), GIFs, a video's largest version, mixed posts in their order, and the
// post's id, time and text on every one of them.

#include "sources/weibo/WeiboPages.h"
#include "sources/weibo/WeiboPosts.h"
#include "support/Fixtures.h"
#include "support/PrintQt.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

namespace pictrove {

namespace {

QJsonObject post(const char *fixture)
{
    return QJsonDocument::fromJson(readFixture(QStringLiteral("sources/") + QString::fromLatin1(fixture))).object();
}

struct Expected {
    MediaKind kind;
    const char *pictureId;
    const char *address;
};

const char *kindName(MediaKind kind)
{
    switch (kind) {
    case MediaKind::Still: return "still";
    case MediaKind::Animated: return "animated";
    case MediaKind::LiveMotion: return "live";
    case MediaKind::Video: return "video";
    }
    return "?";
}

TEST(WeiboPostMediaTest, EveryMediumOfAPostInItsOrder)
{
    const struct {
        const char *fixture;
        std::vector<Expected> media;
    } cases[] = {
        {"weibo_api_status_live.json",
         {{MediaKind::Still, "4a1b2c3dgy1hlive01", "https://wx3.sinaimg.cn/large/4a1b2c3dgy1hlive01.jpg"},
          {MediaKind::LiveMotion, "4a1b2c3dgy1hlive01.mov",
           "https://livephoto.us.sinaimg.cn/000Lv01gx08live01mov0f0f0100abcd0k01.mov?Expires=1709620000&ssig=Zx%2B1q2w3e4"
           "&KID=unistore,video"},
          // A GIF's "video" is no moving part of its own: the GIF is saved alone.
          {MediaKind::Animated, "4a1b2c3dgy1hgif001", "https://wx3.sinaimg.cn/large/4a1b2c3dgy1hgif001.gif"},
          {MediaKind::Still, "4a1b2c3dgy1hpic001", "https://wx3.sinaimg.cn/large/4a1b2c3dgy1hpic001.jpg"}}},
        // weibo.com's own video ("11", object type "video"): the largest MP4 of the
        // playback list, never its larger HLS playlist nor its scrubber strip.
        {"weibo_api_status_video11.json",
         {{MediaKind::Video, "4984927769444400",
           "https://f.video.weibocdn.com/o0/fw1920.mp4?label=mp4_1080p&template=1920x1080&Expires=1704000000&ssig=b2"
           "&KID=unistore,video"}}},
        // A retweet's card is the original's video: none of the owner's own.
        {"weibo_api_status_retweet.json", {}},
        // The playback list's largest, wherever it stands in the list (m.weibo.cn's
        // "video").
        {"weibo_api_status_video.json",
         {{MediaKind::Video, "4900000000000099",
           "https://f.video.weibocdn.com/o0/v1080.mp4?label=mp4_1080p&Expires=1709620000&ssig=dd&KID=unistore,video"}}},
        // Without a playback list, the best of the named addresses.
        {"weibo_api_status_mixed.json",
         {{MediaKind::Still, "4a1b2c3dgy1hmix001", "https://wx3.sinaimg.cn/large/4a1b2c3dgy1hmix001.jpg"},
          {MediaKind::Video, "4900000000000098",
           "https://f.video.weibocdn.com/o0/m720.mp4?label=mp4_hd&Expires=1709620000&ssig=gg"},
          {MediaKind::Still, "4a1b2c3dgy1hmix002", "https://wx3.sinaimg.cn/large/4a1b2c3dgy1hmix002.jpg"},
          {MediaKind::LiveMotion, "4a1b2c3dgy1hmix002.mov",
           "https://livephoto.us.sinaimg.cn/000Mix02mov.mov?Expires=1709620000&ssig=hh"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fixture);
        const PostMedia media = postMediaOf(post(c.fixture));
        ASSERT_EQ(media.pictures.size(), qsizetype(c.media.size()));
        for (size_t i = 0; i < c.media.size(); ++i) {
            SCOPED_TRACE(i);
            const Picture &found = media.pictures.at(qsizetype(i));
            EXPECT_STREQ(kindName(found.kind), kindName(c.media[i].kind));
            EXPECT_EQ(found.pictureId, QString::fromLatin1(c.media[i].pictureId));
            EXPECT_EQ(found.address, QString::fromLatin1(c.media[i].address));
        }
        EXPECT_FALSE(media.morePictures);
        EXPECT_EQ(media.unreadable, 0);
    }
}

// A retweet's own media are none; the retweeted post's are read apart, each marked
// with its author and the retweeting post.
TEST(WeiboPostMediaTest, ARetweetedPostIsReadApartWithItsOrigin)
{
    const PostMedia retweet = postMediaOf(post("weibo_api_status_retweet.json"));
    EXPECT_TRUE(retweet.pictures.isEmpty());
    ASSERT_EQ(retweet.retweeted.size(), 1u);
    const PostMedia &original = retweet.retweeted.front();
    EXPECT_EQ(original.postId, QStringLiteral("4857532763609089"));
    EXPECT_EQ(original.address, QStringLiteral("https://weibo.com/2000000001/Mo8HtnxUN"));
    // Its picture, and its own video (the card the retweet repeats).
    ASSERT_EQ(original.pictures.size(), 2);
    EXPECT_EQ(original.pictures.at(0).pictureId, QStringLiteral("7734abcdgy1hretw01"));
    EXPECT_EQ(original.pictures.at(1).kind, MediaKind::Video);
    for (const Picture &picture : original.pictures) {
        EXPECT_EQ(picture.postId, QStringLiteral("4857532763609089"));
        EXPECT_EQ(picture.postText, QStringLiteral("原微博的视频"));
        EXPECT_EQ(picture.retweetOfUid, QStringLiteral("2000000001"));
        EXPECT_EQ(picture.retweetOfName, QStringLiteral("原作者"));
        EXPECT_EQ(picture.retweetedByPost, QStringLiteral("4857883315410503"));
    }
}

// A medium the reader does not know is counted, so the post is told rather than
// passed over; a card that is no medium of the post (a film's page, an article) is
// not one.
TEST(WeiboPostMediaTest, MediaThatCannotBeReadAreCounted)
{
    const struct {
        const char *name;
        const char *post;
        int pictures;
        int unreadable;
    } cases[] = {
        {"a video without an address it knows",
         R"({"idstr":"4984927802098910","page_info":{"type":"11","object_type":"video","media_info":{"playback_list":[{"play_info":{"type":3,"mime":"image/jpeg","url":"https://wx1.sinaimg.cn/large/s.jpg"}}],"h265_url":"x"}}})",
         0, 1},
        {"an object type video alone",
         R"({"idstr":"4984927802098910","page_info":{"type":"0","object_type":"video","media_info":{"stream_url":"https://f.video.weibocdn.com/o0/a.mp4"}}})",
         1, 0},
        {"a film's page", R"({"idstr":"4984927802098910","page_info":{"type":"5","object_type":"movie"}})", 0, 0},
        {"an article", R"({"idstr":"4984927802098910","page_info":{"type":"24","object_type":"article"}})", 0, 0},
        {"a mixed item of a kind not known",
         R"({"idstr":"4984927802098910","mix_media_info":{"items":[{"type":"pic","id":"p1","data":{"pic_id":"p1"}},{"type":"vote","data":{}}]}})",
         1, 1},
        {"a mixed video without an address",
         R"({"idstr":"4984927802098910","mix_media_info":{"items":[{"type":"video","data":{"media_info":{}}}]}})", 0, 1},
        {"text alone", R"({"idstr":"4984927802098910","text_raw":"只有字","pic_num":0})", 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const PostMedia media = postMediaOf(QJsonDocument::fromJson(c.post).object());
        EXPECT_EQ(media.pictures.size(), c.pictures);
        EXPECT_EQ(media.unreadable, c.unreadable);
        EXPECT_EQ(media.address, QStringLiteral("https://m.weibo.cn/detail/4984927802098910"));
    }
    // With its author and short id, the post's page on weibo.com.
    EXPECT_EQ(postMediaOf(post("weibo_api_status_video11.json")).address, QStringLiteral("https://weibo.com/7734200964/NzDmk8O1o"));
}

// A post id carries its time: answers captured from weibo.com give the same second in
// "created_at". The id is what dates a wall item or a photo, which carry no time.
TEST(WeiboPostMediaTest, APostIdCarriesItsTime)
{
    const struct {
        const char *id;
        const char *createdAt;
    } cases[] = {
        {"4607667449893429", "Tue Feb 23 07:36:29 +0800 2021"},
        {"4607741009594608", "Tue Feb 23 12:28:47 +0800 2021"},
        {"4857883315410503", "Sat Jan 14 18:45:00 +0800 2023"},
        {"4984927802098910", "Sun Dec 31 08:34:26 +0800 2023"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(weiboIdTime(QString::fromLatin1(c.id)), weiboPostTime(QString::fromLatin1(c.createdAt)));
        // A post without "created_at" (a list's short form) is dated by its id.
        const PostMedia media = postMediaOf(QJsonDocument::fromJson(
            QByteArray(R"({"idstr":")") + c.id + R"(","pic_ids":["p1"]})").object());
        ASSERT_EQ(media.pictures.size(), 1);
        EXPECT_EQ(media.pictures.first().postTime, weiboPostTime(QString::fromLatin1(c.createdAt)));
    }
    // Not an id of today's kind: no time rather than a wrong one.
    for (const char *notAnId : {"", "O5xYz1AbC", "12345", "-4607667449893429", "+4607667449893429", "99999999999999999999999"}) {
        SCOPED_TRACE(notAnId);
        EXPECT_EQ(weiboIdTime(QString::fromLatin1(notAnId)), 0);
    }
}

// The post's id, time and text travel with each of its pictures; the text is their
// title, as the service gives a post's pictures no caption.
TEST(WeiboPostMediaTest, EveryPictureCarriesItsPost)
{
    const PostMedia live = postMediaOf(post("weibo_api_status_live.json"));
    ASSERT_EQ(live.pictures.size(), 4);
    for (const Picture &picture : live.pictures) {
        EXPECT_EQ(picture.postId, QStringLiteral("4900000000000011"));
        EXPECT_EQ(picture.postTime, 1709613296);  // 2024-03-05 04:34:56 UTC
        EXPECT_EQ(picture.postText, QStringLiteral("春天 @x"));
        EXPECT_EQ(picture.title, QStringLiteral("春天 @x"));
    }
    // No "idstr": the id; neither id: the post's short id. No "text_raw": the text
    // without its tags.
    const PostMedia shortId = postMediaOf(QJsonDocument::fromJson(
        R"({"id":4900000000000021,"text":"a <b>b</b>","pic_ids":["p1"],"pic_infos":{"p1":{"largest":{"url":"https://wx1.sinaimg.cn/large/p1.jpg"}}}})").object());
    ASSERT_EQ(shortId.pictures.size(), 1);
    EXPECT_EQ(shortId.pictures.first().postId, QStringLiteral("4900000000000021"));
    EXPECT_EQ(shortId.pictures.first().title, QStringLiteral("a b"));
    const PostMedia mblog = postMediaOf(QJsonDocument::fromJson(
        R"({"data":{"mblogid":"O5xYz1AbC","pic_ids":["p1"],"pic_num":12,"pic_infos":{"p1":{}}}})").object());
    ASSERT_EQ(mblog.pictures.size(), 1);
    EXPECT_EQ(mblog.pictures.first().postId, QStringLiteral("O5xYz1AbC"));
    // A picture without a size of its own is still fetched by its id.
    EXPECT_EQ(mblog.pictures.first().address, QStringLiteral("https://wx1.sinaimg.cn/large/p1.jpg"));
    // "pic_num" says the list gave only some of the pictures.
    EXPECT_TRUE(mblog.morePictures);
}

TEST(WeiboPostMediaTest, PostTimesAreReadInTheirOwnZone)
{
    const struct {
        const char *text;
        int64_t seconds;
    } cases[] = {
        {"Tue Mar 05 12:34:56 +0800 2024", 1709613296},
        {"Sat Jan 01 00:00:00 +0000 2022", 1640995200},
        {"Thu Feb 29 23:59:59 -0130 2024", 1709256599},
        {"Thu Feb 30 23:59:59 +0800 2024", 0},  // no such day
        {"Tue Mar 05 12:34:56 2024", 0},
        {"Tue Foo 05 12:34:56 +0800 2024", 0},
        {"Tue Mar 05 25:34:56 +0800 2024", 0},
        {"Tue Mar 05 12:34:56 +08x0 2024", 0},
        {"2024-03-05 12:34:56", 0},
        {"", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(weiboPostTime(QString::fromLatin1(c.text)), c.seconds);
    }
}

}  // namespace

}  // namespace pictrove

// A photo album's "created_at" is seconds since the epoch; anything else leaves the
// photo undated rather than wrapping round.
TEST(WeiboPostMediaTest, APhotosCreationTimeIsTakenOnlyWhenItIsATime)
{
    const struct {
        const char *created;
        int64_t postTime;
    } cases[] = {
        {"1400000000", 1400000000}, {"1.22222e+83", 0}, {"-5", 0}, {"0", 0}, {"\"2014-05-13\"", 0},
        {"253402300799", 253402300799},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.created);
        const QByteArray answer = QByteArray(R"({"data":{"photo_list":[{"pic_host":"http://wx1.sinaimg.cn","pic_name":"a.jpg","pic_type":1,"created_at":)")
                                  + c.created + "}]}}";
        const auto photos = pictrove::weiboPhotosOf(QJsonDocument::fromJson(answer).object(), QStringLiteral("1"), QStringLiteral("album"));
        ASSERT_TRUE(photos.has_value());
        ASSERT_EQ(photos->size(), 1);
        EXPECT_EQ(photos->at(0).postTime, c.postTime);
    }
}
