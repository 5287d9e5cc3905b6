// SPDX-License-Identifier: GPL-3.0-or-later
// A download continues where the last one stopped: what the archive holds, or what is
// whole under its rule-made name, is not fetched again (without skip-previous too),
// unless the run is asked to fetch everything again; a file that is not the picture's
// is never written over. Rows and sidecar lines are written as each file arrives.

#include "download/DownloadArchive.h"
#include "download/PresentPictures.h"
#include "download/ResultMessages.h"
#include "support/PrintQt.h"
#include "DownloaderFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <QThread>

#include <algorithm>

namespace pictrove {

namespace {

class ContinuedDownloadTest : public DownloaderTest {
protected:
    void SetUp() override
    {
        DownloaderTest::SetUp();
        setRules(0, 2);  // no skip-previous: continuing is the default
    }

    QString archivePath() const { return downloadArchivePath(session.dataFolder()); }
    int archived() const { return DownloadArchive(archivePath()).count(); }
    QString folder() const { return base() + QStringLiteral("Trip/"); }

    void runWith(const QList<int> &albums, bool refetch = false)
    {
        server.clearLog();
        events.clear();
        DownloadRequest request = requestFor(albums);
        request.refetch = refetch;
        ASSERT_EQ(downloader.start(request), DownloadCommand::Started);
        session.waitForThreads();
    }

    QList<QByteArray> sortedPictureRequests() const
    {
        QList<QByteArray> asked = pictureRequests();
        std::sort(asked.begin(), asked.end());  // two workers: arrival order varies
        return asked;
    }

    // What a kill -9 leaves: the files in place, the rows of `pics` never written.
    void forgetRows(const QList<Pic> &pics)
    {
        const QString connection = QStringLiteral("forget-rows");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(archivePath());
            ASSERT_TRUE(db.open());
            for (const Pic &pic : pics) {
                QSqlQuery query(db);
                query.prepare(QStringLiteral("DELETE FROM saved_files WHERE picture_id = ?"));
                query.addBindValue(archiveKeyOf(pic));
                ASSERT_TRUE(query.exec());
                ASSERT_EQ(query.numRowsAffected(), 1);
            }
        }
        QSqlDatabase::removeDatabase(connection);
    }
};

// The second download of a stopped album fetches only what did not arrive, and says
// how many it did not fetch again; asked to, it fetches everything again, over the
// same files, without copies.
TEST_F(ContinuedDownloadTest, ASecondDownloadFetchesOnlyWhatIsMissing)
{
    addAlbum(QStringLiteral("Trip"), trip);
    server.route("s1.sinaimg.cn", "/orignal/t3.jpg", CannedResponse::error(404));
    server.route("s1.sinaimg.cn", "/orignal/t4.jpg", CannedResponse::error(404));
    runWith({0});
    ASSERT_EQ(events.downloadCounts().saved, 2);

    server.route("s1.sinaimg.cn", "/orignal/t3.jpg", CannedResponse::ok(trip.at(2).body, "image/jpeg"));
    server.route("s1.sinaimg.cn", "/orignal/t4.jpg", CannedResponse::ok(trip.at(3).body, "image/jpeg"));
    runWith({0});
    EXPECT_EQ(sortedPictureRequests(), (QList<QByteArray>{"/orignal/t3.jpg", "/orignal/t4.jpg"}));
    EXPECT_EQ(events.downloadCounts().alreadyThere, 2);
    EXPECT_EQ(runSummary(events.downloadCounts()), QStringLiteral("保存 2 张，跳过 2 张（已下载），失败 0 张"));
    const QStringList whole = {"Cxy.jpg", "Sunset(1).jpg", "Sunset.jpg", "escape.jpg", "pic.vrx"};
    EXPECT_EQ(filesIn(folder()), whole);

    runWith({0}, true);
    EXPECT_EQ(pictureRequests().size(), 4);
    EXPECT_EQ(events.downloadCounts().alreadyThere, 0);
    EXPECT_EQ(filesIn(folder()), whole);
    EXPECT_EQ(archived(), 4);
}

// Renamed or removed by the user: the archive still holds it, so it is not fetched
// again (skip-previous or not).
TEST_F(ContinuedDownloadTest, AFileTheUserRenamedOrRemovedIsNotFetchedAgain)
{
    addAlbum(QStringLiteral("Trip"), trip);
    runWith({0});
    ASSERT_TRUE(QFile::rename(folder() + QStringLiteral("Sunset.jpg"), folder() + QStringLiteral("mine.jpg")));
    ASSERT_TRUE(QFile::remove(folder() + QStringLiteral("Cxy.jpg")));
    runWith({0});
    EXPECT_TRUE(pictureRequests().isEmpty());
    EXPECT_EQ(events.downloadCounts().alreadyThere, 4);
}

// A kill loses the rows of the last files; the next run adopts those files, records
// them and fetches nothing, where it used to fetch them again as NAME(1).jpg.
TEST_F(ContinuedDownloadTest, FilesWhoseRowsWereLostAreAdoptedNotCopied)
{
    addAlbum(QStringLiteral("Trip"), trip);
    runWith({0});
    ASSERT_EQ(archived(), 4);
    forgetRows({trip.at(1), trip.at(3)});
    ASSERT_EQ(archived(), 2);

    setRules(kOptionSkipPrevious, 2);
    ASSERT_TRUE(QFile::remove(folder() + QStringLiteral("pic.vrx")));  // the marker: list the album again
    runWith({0});
    EXPECT_TRUE(pictureRequests().isEmpty());
    EXPECT_EQ(events.downloadCounts().alreadyThere, 4);
    EXPECT_EQ(archived(), 4);
    EXPECT_EQ(filesIn(folder()), (QStringList{"Cxy.jpg", "Sunset(1).jpg", "Sunset.jpg", "escape.jpg", "pic.vrx"}));
}

// What lies under a picture's name and is not that picture is never written over nor
// taken for it: another picture's archived file (a new one shifted the names), or a
// file that is no picture at all. The picture gets a free name instead.
TEST_F(ContinuedDownloadTest, AFileThatIsNotThePicturesGetsAFreeName)
{
    addAlbum(QStringLiteral("Trip"), {trip.at(0), trip.at(1)});
    runWith({0});
    ASSERT_EQ(archived(), 2);
    {
        QFile text(folder() + QStringLiteral("Cxy.jpg"));  // where the third picture goes
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("<html><body>404 Not Found</body></html>");
    }
    // A new first picture takes the name of the old first one.
    const Pic top{"n1.jpg", "Sunset", jpeg("7")};
    server.route("photo.blog.sina.com.cn", "/category/u/1234/s/1/page1",
                 CannedResponse::ok(categoryPage({top, trip.at(0), trip.at(1), trip.at(2)})));
    server.route("s1.sinaimg.cn", "/orignal/n1.jpg", CannedResponse::ok(top.body, "image/jpeg"));
    server.route("s1.sinaimg.cn", "/orignal/t3.jpg", CannedResponse::ok(trip.at(2).body, "image/jpeg"));
    runWith({0});
    EXPECT_EQ(sortedPictureRequests(), (QList<QByteArray>{"/orignal/n1.jpg", "/orignal/t3.jpg"}));
    EXPECT_EQ(read(folder() + QStringLiteral("Sunset.jpg")), trip.at(0).body);
    EXPECT_EQ(read(folder() + QStringLiteral("Sunset(2).jpg")), top.body);
    EXPECT_EQ(read(folder() + QStringLiteral("Cxy.jpg")), QByteArray("<html><body>404 Not Found</body></html>"));
    EXPECT_EQ(read(folder() + QStringLiteral("Cxy(1).jpg")), trip.at(2).body);
}

// Sina's numbered image hosts serve one picture under any number: a picture archived
// from one is known when the page names it on another, also from a row written before
// the archive keyed such pictures by their id.
TEST_F(ContinuedDownloadTest, BlogPicturesAreKnownWhicheverHostNamesThem)
{
    const QString oldKey = QStringLiteral("http://s1.sinaimg.cn/orignal/t1.jpg");
    {
        DownloadArchive archive(archivePath());
        ArchivedFile row;
        row.service = QStringLiteral("sina-blog");
        row.ownerId = QStringLiteral("Anna");
        row.pictureId = oldKey;
        row.path = QStringLiteral("Anna/Trip/Sunset.jpg");
        ASSERT_TRUE(archive.record({row}));
    }
    {
        // The row as an older program wrote it: the archive of its layout.
        const QString connection = QStringLiteral("older-archive");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(archivePath());
            ASSERT_TRUE(db.open());
            QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = 1"));
        }
        QSqlDatabase::removeDatabase(connection);
    }
    const QList<Picture> named = {pictureAt(QStringLiteral("http://s7.sinaimg.cn/orignal/t1.jpg")),
                                  pictureAt(QStringLiteral("http://s1.sinaimg.cn/orignal/t1.jpg&690"))};
    DownloadArchive archive(archivePath());
    for (const Picture &picture : named) {
        SCOPED_TRACE(qPrintable(picture.address));
        EXPECT_EQ(archiveKey(picture), QStringLiteral("sinaimg:t1.jpg"));
        EXPECT_EQ(archive.archivedAmong(QStringLiteral("sina-blog"), QStringLiteral("Anna"), {archiveKey(picture)}).size(),
                  1);
    }
    // Another host and an address of another kind keep their own keys.
    EXPECT_EQ(archiveKey(pictureAt(QStringLiteral("http://wx1.sinaimg.cn/large/t1.jpg"))),
              QStringLiteral("http://wx1.sinaimg.cn/large/t1.jpg"));
}

// Each file is recorded as it arrives, not at its album's end: while the album's next
// picture still transfers, the first one's row is in the archive (for any other
// process to read) and its line in the album's sidecar.
TEST_F(ContinuedDownloadTest, EachFilesRowAndSidecarLineAreWrittenAsItArrives)
{
    addAlbum(QStringLiteral("Trip"), {trip.at(0), trip.at(1)});
    server.route("s1.sinaimg.cn", "/orignal/t2.jpg", CannedResponse::ok(trip.at(1).body, "image/jpeg").withLatency(30000));
    DownloadRequest request = requestFor({0});
    request.params.threads = 1;
    request.post.sidecar = true;
    ASSERT_EQ(downloader.start(request), DownloadCommand::Started);
    const auto rows = [&] { return QFileInfo::exists(archivePath()) ? DownloadArchive(archivePath()).count() : 0; };
    for (int wait = 0; wait < 1000 && rows() < 1 && downloader.isRunning(); ++wait)
        QThread::msleep(10);
    EXPECT_EQ(rows(), 1);
    EXPECT_TRUE(downloader.isRunning());  // the second picture is still on its way
    QFile sidecar(folder() + QStringLiteral("pictrove.jsonl"));
    ASSERT_TRUE(sidecar.open(QIODevice::ReadOnly));
    EXPECT_EQ(sidecar.readAll().count('\n'), 1);
    downloader.requestAbort();
    session.waitForThreads();
    EXPECT_EQ(events.downloadCounts().saved, 1);
}

// The archive tells which owners the user keeps: only the user may read it.
TEST_F(ContinuedDownloadTest, TheArchiveIsTheUsersAlone)
{
    addAlbum(QStringLiteral("Trip"), trip);
    runWith({0});
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                      | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(archivePath()) & others, QFile::Permissions());
    EXPECT_TRUE(QFile::permissions(archivePath()) & QFile::WriteOwner);
}

}  // namespace

}  // namespace pictrove
