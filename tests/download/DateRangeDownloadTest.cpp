// SPDX-License-Identifier: GPL-3.0-or-later
// A download for a date range through the whole engine: the pictures posted outside
// it are neither fetched nor failures, those without a post time are kept and counted
// into the summary, the source hears where the range starts, and the album gets no
// marker (the days outside the range were never fetched).

#include "download/AlbumSideFiles.h"
#include "download/Downloader.h"
#include "download/ResultMessages.h"
#include "net/NetworkSetup.h"
#include "sources/AlbumPictures.h"
#include "sources/ListAcquisition.h"
#include "sources/ListContext.h"
#include "sources/PictureSink.h"
#include "sources/Session.h"
#include "sources/Sources.h"
#include "support/LoopbackServer.h"
#include "support/PrintQt.h"
#include "support/RecordingEvents.h"
#include "support/ScopedRouting.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>

namespace pictrove {

namespace {

const QByteArray kPicture = QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(500, 'x');
const QDate kFirstDay(2024, 3, 1);

// Noon of day `day` after kFirstDay, local time; 0 for -1 (no post time).
int64_t postedOn(int day)
{
    // Noon keeps each post time well inside its local day, so a range whose first or last day is
    // that day holds the picture; day -1 gives 0, which the engine treats as no post time (the "u"
    // picture).
    return day < 0 ? 0 : QDateTime(kFirstDay.addDays(day), QTime(12, 0)).toSecsSinceEpoch();
}

// Atomic because the walk writes it on a download thread while the test reads it only after
// waitForThreads(); each case overwrites the value left by the one before.
std::atomic<int64_t> g_oldestWanted{-1};  // what the last walk's sink said

bool claimsWall(const QString &address)
{
    return address.startsWith(u"http://wall.example.test/");
}

// Declared ahead so kWallSource can take their addresses before they are defined.
ListOutcome listWall(const QString &address, ListContext &context);
void listWallPictures(const AlbumWalk &walk, PictureSink &sink);

const Source kWallSource{"wall", &claimsWall, &listWall, &listWallPictures, u"", 1};

// Lists exactly one album of five pictures for owner "Wall", which is why the test downloads album
// index 0 and finds its files under Wall/wall/.
ListOutcome listWall(const QString &address, ListContext &context)
{
    AlbumRecord album;
    album.name = QStringLiteral("wall");
    album.url = address + QStringLiteral("/wall");
    album.pictureCount = 5;
    album.source = &kWallSource;
    context.albums.addAlbum(album);
    ListOutcome outcome;
    outcome.owner.name = QStringLiteral("Wall");
    return outcome;
}

// Newest first; "u" has no post time.
void listWallPictures(const AlbumWalk &, PictureSink &sink)
{
    // Records what the sink was told before adding anything: the source itself filters nothing, so
    // every exclusion seen in the test is the engine's.
    g_oldestWanted = sink.oldestWanted();
    const struct {
        const char *name;
        int day;
    } pictures[] = {{"late", 20}, {"end", 9}, {"u", -1}, {"start", 3}, {"early", 2}};
    for (const auto &p : pictures) {
        Picture picture;
        picture.address = QStringLiteral("http://img.example.test/%1.jpg").arg(QLatin1StringView(p.name));
        picture.postTime = postedOn(p.day);
        sink.addPicture(picture);
    }
}

class DateRangeDownloadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Retry pauses return at once; TearDown clears the hook so it does not reach later tests.
        setRetryPauseHook([](int) {});
        for (const char *name : {"late", "end", "u", "start", "early"})
            m_server.route("img.example.test", QByteArray("/") + name + ".jpg", CannedResponse::ok(kPicture, "image/jpeg"));
    }
    void TearDown() override { setRetryPauseHook({}); }

    // The pictures fetched, sorted.
    QStringList fetched() const
    {
        QStringList paths;
        for (const RecordedRequest &request : m_server.requests())
            paths.append(QString::fromLatin1(request.path()));
        // Sorted so the comparison with each case's list does not depend on the order requests
        // arrived in.
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    QTemporaryDir m_dir;
    LoopbackServer m_server;
    ScopedRouting m_routing{m_server, {QStringLiteral("img.example.test")}};
};

TEST_F(DateRangeDownloadTest, OnlyTheRangesDaysAreFetchedAndUndatedOnesCounted)
{
    const struct {
        const char *name;
        DateRange range;
        QStringList fetched;
        int undated;
        QString summary;
        bool marker;
    } cases[] = {
        {"no range", {}, {"/early.jpg", "/end.jpg", "/late.jpg", "/start.jpg", "/u.jpg"}, 0,
         QStringLiteral("保存 5 张，跳过 0 张，失败 0 张"), true},
        {"both first and last day whole", {kFirstDay.addDays(3), kFirstDay.addDays(9)},
         {"/end.jpg", "/start.jpg", "/u.jpg"}, 1, QStringLiteral("保存 3 张，跳过 0 张，失败 0 张，1 张没有发布时间"),
         false},
        {"open start", {{}, kFirstDay.addDays(8)}, {"/early.jpg", "/start.jpg", "/u.jpg"}, 1,
         QStringLiteral("保存 3 张，跳过 0 张，失败 0 张，1 张没有发布时间"), false},
        {"open end", {kFirstDay.addDays(10), {}}, {"/late.jpg", "/u.jpg"}, 1,
         QStringLiteral("保存 2 张，跳过 0 张，失败 0 张，1 张没有发布时间"), false},
    };
    int run = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_server.clearLog();
        RecordingEvents events;
        // A download archive of its own: each case saves the wall as if for the first time.
        const QString dataFolder = m_dir.path() + QStringLiteral("/data%1/").arg(run + 1);
        QDir().mkpath(dataFolder);
        Session session(dataFolder, events);
        session.sleep = [](int) {};
        session.sources.prepend(&kWallSource);
        // Listing must finish first: album index 0 in the download request refers to the album
        // this listing adds.
        ASSERT_EQ(startList(session, ListRequest{QStringLiteral("http://wall.example.test/owner")}),
                  ListCommand::Started);
        session.waitForThreads();
        Downloader downloader(session, events);
        DownloadRequest request;
        // ++run makes the save folder number match the data folder's run + 1, so no case sees
        // another's files.
        request.saveRoot = m_dir.path() + QStringLiteral("/save%1").arg(++run);
        request.albums = {0};
        request.range = c.range;
        ASSERT_EQ(downloader.start(request), DownloadCommand::Started);
        session.waitForThreads();

        // Whatever startTime() returns, open-started and empty ranges included, is exactly what
        // the sink hands the source as oldestWanted.
        EXPECT_EQ(g_oldestWanted.load(), c.range.startTime());
        EXPECT_EQ(fetched(), c.fetched);
        const PictureCounts counts = events.downloadCounts();
        EXPECT_EQ(counts.failed, 0);
        EXPECT_EQ(counts.undated, c.undated);
        EXPECT_EQ(runSummary(counts), c.summary);
        EXPECT_EQ(events.downloadResult(), DownloadResult::Finished);
        const QString album = request.saveRoot + QStringLiteral("/Wall/wall/");
        // Pictures outside the range leave no file, so the .jpg count equals the number of
        // requests.
        EXPECT_EQ(QDir(album).entryList({QStringLiteral("*.jpg")}, QDir::Files).size(), c.fetched.size());
        // Only the run without a range writes a marker; a ranged run leaves the album unmarked so
        // a later run lists it again.
        EXPECT_EQ(!readMarkerFile(album).isEmpty(), c.marker);
    }
}

}  // namespace

}  // namespace pictrove
