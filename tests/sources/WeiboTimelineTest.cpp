// SPDX-License-Identifier: GPL-3.0-or-later
// The owner's every picture read from its timeline on loopback: a page of twenty posts
// with their media inline is one request; only a post listing fewer pictures than it
// has, and a long post whose text goes somewhere, cost one of their own. The picture
// wall takes over when the timeline is refused, and says so.

#include "support/PrintQt.h"
#include "SinaServices.h"

#include "RecordingPictureSink.h"

#include "net/CookieStore.h"
#include "sources/AlbumPictures.h"
#include "sources/ServiceAddresses.h"
#include "sources/SourceFetch.h"
#include "sources/weibo/WeiboPosts.h"
#include "sources/weibo/WeiboSource.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <QUrlQuery>

#include <atomic>

namespace pictrove {

namespace {

const QString kUid = QStringLiteral("1234567890");

QByteArray fixture(const char *name)
{
    return readFixture(QStringLiteral("sources/") + QString::fromLatin1(name));
}

CannedResponse json(const QByteArray &body)
{
    return CannedResponse::ok(body, "application/json;charset=UTF-8").withGzip();
}

QString queryValue(const RecordedRequest &request, const QString &key)
{
    return QUrlQuery(QString::fromLatin1(request.query())).queryItemValue(key, QUrl::FullyDecoded);
}

const QByteArray kEndOfTimeline = R"({"ok":1,"data":{"since_id":"","list":[],"total":10}})";

class WeiboTimelineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Pages by number; past the last, the end of the timeline.
        serveTimeline({fixture("weibo_api_timeline_1.json"), fixture("weibo_api_timeline_2.json")});
        services.route("weibo.com", "/ajax/statuses/longtext", LoopbackServer::Handler([](const RecordedRequest &) {
                           return json(fixture("weibo_api_longtext.json"));
                       }));
        services.route("weibo.com", "/ajax/profile/getImageWall", LoopbackServer::Handler([](const RecordedRequest &request) {
                           return json(fixture(queryValue(request, "sinceid") == u"0" ? "weibo_api_image_wall.json"
                                                                                       : "weibo_api_image_wall_2.json"));
                       }));
        services.route("weibo.com", "/ajax/statuses/show", LoopbackServer::Handler([](const RecordedRequest &request) {
                           return json(fixture(queryValue(request, "id") == u"4984847802098910"
                                                   ? "weibo_api_timeline_status_12.json"
                                                   : "weibo_api_status.json"));
                       }));
    }
    void TearDown() override { CookieStore::process().clear(); }

    void serveTimeline(QList<QByteArray> pages)
    {
        services.route("weibo.com", "/ajax/statuses/mymblog",
                       LoopbackServer::Handler([pages](const RecordedRequest &request) {
                           const int page = queryValue(request, "page").toInt();
                           return json(page >= 1 && page <= pages.size() ? pages.at(page - 1) : kEndOfTimeline);
                       }));
    }

    void walk(RecordingPictureSink &sink, bool postTextWanted = true, bool retweets = false)
    {
        AlbumWalk walk;
        walk.album.name = QStringLiteral("全部图片");
        walk.album.url = fillAddress(kWeiboImageWallPage, {kUid});
        walk.album.source = &kWeiboTimelineSource;
        walk.owner.uid = kUid;
        walk.sleep = [](int) {};
        walk.postTextWanted = postTextWanted;
        walk.retweets = retweets;
        listAlbumPictures(walk, sink);
    }

    // The paths asked of weibo.com, in order.
    QStringList pathsAsked() const
    {
        QStringList paths;
        for (const RecordedRequest &request : services.requestsTo("weibo.com"))
            paths.append(QString::fromLatin1(request.path()));
        return paths;
    }

    SinaServices services;
};

// Every medium of the owner's posts, each once, in the timeline's order and the posts'
// own, dated by its post; its post's page for what could not be read.
TEST_F(WeiboTimelineTest, EveryMediumOfEveryPostArrivesFromTheTimeline)
{
    RecordingPictureSink sink;
    walk(sink);
    EXPECT_TRUE(sink.failures.isEmpty()) << sink.failures.join('\n').toStdString();
    EXPECT_TRUE(sink.fallbacks.isEmpty());

    QStringList ids;
    for (const Picture &picture : std::as_const(sink.pictures))
        ids.append(picture.pictureId);
    QStringList expected{"4a1b2c3dgy1htlive1", "4a1b2c3dgy1htlive1.mov", "4a1b2c3dgy1htpic01", "4984927769444400"};
    for (int n = 1; n <= 12; ++n)
        expected.append(QStringLiteral("4a1b2c3dgy1htl%1").arg(n, 3, 10, QLatin1Char('0')));
    // The long post; the retweet's picture is not the owner's, the text-only post has
    // none; the mixed post's picture and video; then the second page.
    expected += QStringList{"4a1b2c3dgy1htlong1", "4a1b2c3dgy1htmix01", "4984927000000001", "4a1b2c3dgy1htgif01",
                            "4a1b2c3dgy1htold01"};
    EXPECT_EQ(ids, expected);

    // The video is the largest MP4, not the scrubber strip.
    EXPECT_EQ(sink.pictures.at(3).kind, MediaKind::Video);
    EXPECT_TRUE(sink.pictures.at(3).address.contains(u"_1080.mp4")) << sink.pictures.at(3).address.toStdString();
    EXPECT_EQ(sink.pictures.at(1).kind, MediaKind::LiveMotion);
    EXPECT_EQ(sink.pictures.last().postTime, weiboPostTime(QStringLiteral("Tue Dec 26 19:57:40 +0800 2023")));
    for (const Picture &picture : std::as_const(sink.pictures)) {
        SCOPED_TRACE(picture.pictureId.toStdString());
        EXPECT_EQ(picture.postTime, weiboIdTime(picture.postId));
        EXPECT_FALSE(picture.title.isEmpty());
    }
    // The long post's whole text, not the cut one.
    const Picture &longPost = sink.pictures.at(16);
    EXPECT_TRUE(longPost.postText.endsWith(u"完。")) << longPost.postText.toStdString();
    EXPECT_EQ(longPost.title, longPost.postText);

    EXPECT_EQ(sink.unreadablePosts, QStringList{"https://weibo.com/1234567890/NtOdd00001"});

    // Three pages of twenty posts at most, the twelve-picture post, the long text.
    EXPECT_EQ(pathsAsked(), (QStringList{"/ajax/statuses/mymblog", "/ajax/statuses/show", "/ajax/statuses/longtext",
                                         "/ajax/statuses/mymblog", "/ajax/statuses/mymblog"}));
    const QList<RecordedRequest> requests = services.requestsTo("weibo.com");
    EXPECT_EQ(queryValue(requests.at(0), "uid"), kUid);
    EXPECT_EQ(queryValue(requests.at(0), "page"), "1");
    EXPECT_EQ(queryValue(requests.at(0), "feature"), "0");
    EXPECT_EQ(queryValue(requests.at(0), "since_id"), "");
    EXPECT_EQ(queryValue(requests.at(1), "id"), "4984847802098910");
    EXPECT_EQ(queryValue(requests.at(2), "id"), "NtLongT001");
    EXPECT_EQ(queryValue(requests.at(3), "page"), "2");
    EXPECT_EQ(queryValue(requests.at(3), "since_id"), "4857532763609089kp2");
    EXPECT_EQ(queryValue(requests.at(4), "since_id"), "4857532763609000kp3");
    EXPECT_EQ(requests.at(0).header("X-Requested-With"), "XMLHttpRequest");
}

// The long text is asked for only when the text goes somewhere.
TEST_F(WeiboTimelineTest, ALongTextNobodyReadsIsNotAskedFor)
{
    RecordingPictureSink sink;
    walk(sink, false);
    EXPECT_EQ(sink.count(), 21);
    EXPECT_FALSE(pathsAsked().contains(QStringLiteral("/ajax/statuses/longtext")));
    EXPECT_EQ(pathsAsked().size(), 4);
}

// Retweets when asked: the retweeted post's media right after the retweeting post's
// own, with the original's id, time and text, its author and the retweeting post.
TEST_F(WeiboTimelineTest, RetweetedMediaArriveOnlyWhenAskedWithTheirOrigin)
{
    RecordingPictureSink without;
    walk(without, true, false);
    RecordingPictureSink with;
    walk(with, true, true);
    ASSERT_EQ(with.count(), without.count() + 1);
    const Picture &retweeted = with.pictures.at(17);
    EXPECT_EQ(with.pictures.at(16).pictureId, QStringLiteral("4a1b2c3dgy1htlong1"));
    EXPECT_EQ(retweeted.pictureId, QStringLiteral("7734abcdgy1hretw01"));
    EXPECT_EQ(retweeted.postId, QStringLiteral("4857532763609089"));
    EXPECT_EQ(retweeted.postTime, weiboIdTime(QStringLiteral("4857532763609089")));
    EXPECT_EQ(retweeted.postText, QStringLiteral("原作者的照片"));
    EXPECT_EQ(retweeted.retweetOfUid, QStringLiteral("2000000001"));
    EXPECT_EQ(retweeted.retweetOfName, QStringLiteral("原作者"));
    EXPECT_EQ(retweeted.retweetedByPost, QStringLiteral("4984767802098910"));
    for (const Picture &own : std::as_const(without.pictures))
        EXPECT_TRUE(own.retweetedByPost.isEmpty());
}

// Pages whose posts bring nothing to save (text, retweets) are no end of the timeline;
// a page of posts met before, or of none, is.
TEST_F(WeiboTimelineTest, APageOfPostsWithoutMediaIsNoEndOfTheTimeline)
{
    const struct {
        const char *name;
        QList<QByteArray> pages;
        int pictures;
        int requests;
    } cases[] = {
        {"text and a retweet first",
         {R"({"ok":1,"data":{"since_id":"1kp2","list":[{"idstr":"4984927802098910","text_raw":"只说话"},{"idstr":"4984927802098911","text_raw":"转发","retweeted_status":{"idstr":"4857532763609089","pic_ids":["r1"]}}]}})",
          fixture("weibo_api_timeline_2.json")},
         2, 3},
        {"the service repeating its last page",
         {fixture("weibo_api_timeline_2.json"), fixture("weibo_api_timeline_2.json")}, 2, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        services.clearLog();
        serveTimeline(c.pages);
        RecordingPictureSink sink;
        walk(sink);
        EXPECT_EQ(sink.count(), c.pictures);
        EXPECT_EQ(pathsAsked().size(), c.requests) << pathsAsked().join(' ').toStdString();
        EXPECT_TRUE(sink.failures.isEmpty()) << sink.failures.join('\n').toStdString();
    }
}

// A date range stops at the first page posted wholly before it: the page is read, the
// pages after it are not asked for.
TEST_F(WeiboTimelineTest, ADateRangeStopsAtTheFirstPageWhollyBeforeIt)
{
    RecordingPictureSink sink;
    sink.oldest = weiboPostTime(QStringLiteral("Fri Dec 29 00:00:00 +0800 2023"));
    walk(sink);
    EXPECT_EQ(sink.pictures.last().pictureId, QStringLiteral("4984927000000001"));
    EXPECT_EQ(pathsAsked().count(QStringLiteral("/ajax/statuses/mymblog")), 2);
}

// A timeline the viewer may not read, or one of a shape not known, leaves the album to
// the picture wall, and the listing says so.
TEST_F(WeiboTimelineTest, TheWallTakesOverWhenTheTimelineIsRefused)
{
    const struct {
        const char *name;
        CannedResponse answer;
    } cases[] = {
        {"a login wanted", json(R"({"ok":-100,"url":"https://passport.weibo.com/sso/signin"})")},
        {"no list of posts", json(R"({"ok":1,"data":{"cards":[]}})")},
        {"not permitted", json(R"({"ok":0,"msg":"暂无查看权限","error_code":20112})")},
        {"no post at all", json(kEndOfTimeline)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        services.clearLog();
        services.route("weibo.com", "/ajax/statuses/mymblog", c.answer);
        RecordingPictureSink sink;
        walk(sink);
        ASSERT_EQ(sink.fallbacks.size(), 1);
        // The reason is told whole, without brackets left empty by an answer that said no more.
        EXPECT_FALSE(sink.fallbacks.first().isEmpty());
        EXPECT_FALSE(sink.fallbacks.first().contains(QStringLiteral("()"))) << sink.fallbacks.first().toStdString();
        EXPECT_TRUE(pathsAsked().contains(QStringLiteral("/ajax/profile/getImageWall")));
        EXPECT_EQ(sink.addresses.value(0), QStringLiteral("https://wx1.sinaimg.cn/large/4a1b2c3dgy1hwall01.jpg"));
        EXPECT_TRUE(sink.failures.isEmpty()) << sink.failures.join('\n').toStdString();
    }
}

}  // namespace

}  // namespace pictrove
