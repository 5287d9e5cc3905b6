// SPDX-License-Identifier: GPL-3.0-or-later
// The preview pane: thumbnails made off the GUI thread and kept on disk, the model
// keeping its rows when pictures arrive at the top, and the pane reading an album's
// arrived files from the download archive, opening a picture or its folder.

#include "UiTestSupport.h"

#include "download/DownloadArchive.h"
#include "download/PresentPictures.h"
#include "sources/sinablog/SinaBlogSource.h"
#include "ui/preview/PreviewPane.h"
#include "ui/preview/PreviewPictures.h"
#include "ui/preview/ThumbnailMaker.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QListView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace pictrove;

namespace {

QString writePicture(const QString &path, QSize size, QColor colour)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    EXPECT_TRUE(image.save(path));
    return path;
}

ArchivedFile archived(const QString &picture, const QString &path, qint64 savedAt)
{
    ArchivedFile file;
    AlbumRecord album;
    album.source = &kSinaBlogCategoriesSource;
    file.service = archiveService(album);
    file.ownerId = QStringLiteral("anna");
    file.albumId = QStringLiteral("album-1");
    file.albumName = QStringLiteral("旅行");
    file.pictureId = picture;
    file.path = path;
    file.size = 100;
    file.savedAt = savedAt;
    return file;
}

}  // namespace

TEST(ThumbnailMaker, MakesBoundedThumbnailsOffTheGuiThreadAndKeepsThemOnDisk)
{
    QTemporaryDir dir;
    const QString wide = writePicture(dir.filePath(QStringLiteral("wide.png")), {400, 100}, Qt::red);
    const QString tall = writePicture(dir.filePath(QStringLiteral("tall.jpg")), {80, 320}, Qt::blue);
    const QString small = writePicture(dir.filePath(QStringLiteral("small.png")), {20, 10}, Qt::green);
    const QString video = dir.filePath(QStringLiteral("clip.mp4"));
    QFile clip(video);
    ASSERT_TRUE(clip.open(QIODevice::WriteOnly));
    clip.write(QByteArray("\0\0\0\x18" "ftypmp42", 12) + QByteArray(200, 'v'));
    clip.close();
    const QString cache = dir.filePath(QStringLiteral("cache"));

    ThumbnailMaker maker(cache, 128);
    QSignalSpy ready(&maker, &ThumbnailMaker::ready);
    for (const QString &file : {wide, tall, small, video})
        EXPECT_TRUE(maker.thumbnail(file).isNull());  // not made yet: asked of the pool
    ASSERT_TRUE(waitUntil([&] { return ready.size() == 4; }));

    struct Case {
        QString file;
        QSize size;
    };
    for (const Case &c : {Case{wide, {128, 32}}, Case{tall, {32, 128}}, Case{small, {20, 10}}}) {
        SCOPED_TRACE(c.file.toStdString());
        EXPECT_EQ(maker.thumbnail(c.file).size(), c.size);
    }
    EXPECT_TRUE(maker.thumbnail(video).isNull());
    EXPECT_TRUE(maker.isUnreadable(video));
    EXPECT_EQ(QDir(cache).entryList(QDir::Files).size(), 3);

    // Another maker (the window opened again) finds them on disk, not in the files:
    // the original gone, the thumbnail still comes.
    ThumbnailMaker again(cache, 128);
    QSignalSpy readyAgain(&again, &ThumbnailMaker::ready);
    again.thumbnail(wide);
    ASSERT_TRUE(waitUntil([&] { return readyAgain.size() == 1; }));
    EXPECT_EQ(again.thumbnail(wide).size(), QSize(128, 32));
}

TEST(ThumbnailMaker, DropsTheOldestRequestsPastItsLimit)
{
    QTemporaryDir dir;
    const QString file = writePicture(dir.filePath(QStringLiteral("p.png")), {300, 300}, Qt::gray);
    ThumbnailMaker maker(QString(), 64);
    QSignalSpy ready(&maker, &ThumbnailMaker::ready);
    // Names of files that are not there: each request is its own. The newest is served
    // however many came before it, and none is lost for ever: one dropped for newer
    // requests is made when asked again.
    for (int i = 0; i < 2000; ++i)
        maker.thumbnail(file + QStringLiteral("?%1").arg(i));
    maker.thumbnail(file);
    maker.waitForIdle();
    ASSERT_TRUE(waitUntil([&] { return !maker.thumbnail(file).isNull(); }));
    EXPECT_TRUE(maker.thumbnail(file + QStringLiteral("?0")).isNull());
    ASSERT_TRUE(waitUntil([&] { return maker.isUnreadable(file + QStringLiteral("?0")); }));
}

TEST(PreviewPictures, PicturesArrivingAtTheTopKeepTheRowsThere)
{
    ThumbnailMaker maker(QString(), 64);
    PreviewPictures model(maker);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    model.showFiles({"/a/3.jpg", "/a/2.jpg", "/a/1.jpg"});
    EXPECT_EQ(reset.size(), 1);
    model.showFiles({"/a/5.jpg", "/a/4.jpg", "/a/3.jpg", "/a/2.jpg", "/a/1.jpg"});
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted.first().at(1).toInt(), 0);
    EXPECT_EQ(inserted.first().at(2).toInt(), 1);
    EXPECT_EQ(reset.size(), 1);
    EXPECT_EQ(model.index(2).data(PreviewPictures::kFileRole).toString(), QStringLiteral("/a/3.jpg"));
    EXPECT_EQ(model.index(0).data(Qt::DisplayRole).toString(), QStringLiteral("5.jpg"));

    model.showFiles(model.files());  // nothing new: no signal at all
    EXPECT_EQ(inserted.size() + reset.size(), 2);
    model.showFiles({"/b/1.jpg"});  // another album
    EXPECT_EQ(reset.size(), 2);
    EXPECT_EQ(model.rowCount(), 1);
}

TEST(PreviewPane, ShowsTheAlbumsArrivedPicturesNewestFirstAndOpensThem)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    const QString save = dir.filePath(QStringLiteral("save"));
    QDir().mkpath(data);
    writePicture(save + QStringLiteral("/Anna/旅行/1.png"), {50, 50}, Qt::red);
    writePicture(save + QStringLiteral("/Anna/旅行/2.png"), {50, 50}, Qt::green);
    {
        DownloadArchive archive(downloadArchivePath(data));
        ASSERT_TRUE(archive.record({archived("p1", QStringLiteral("Anna/旅行/1.png"), 100),
                                    archived("p2", QStringLiteral("Anna/旅行/2.png"), 200),
                                    // moved away since: not shown
                                    archived("p0", QStringLiteral("Anna/旅行/0.png"), 50)}));
    }

    RecordingShell shell;
    PreviewPane pane(shell, dir.filePath(QStringLiteral("thumbs")));
    pane.resize(420, 360);
    pane.show();
    QSignalSpy shown(&pane, &PreviewPane::filesShown);
    PreviewPane::Album album;
    album.dataFolder = data;
    album.saveRoot = save;
    album.album.source = &kSinaBlogCategoriesSource;
    album.album.name = QStringLiteral("旅行");
    album.album.url = QStringLiteral("album-1");
    album.owner.uid = QStringLiteral("anna");
    pane.showAlbum(album);
    ASSERT_TRUE(waitUntil([&] { return shown.size() == 1; }));
    EXPECT_EQ(pane.pictures().files(),
              (QStringList{save + QStringLiteral("/Anna/旅行/2.png"), save + QStringLiteral("/Anna/旅行/1.png")}));
    EXPECT_EQ(pane.caption().toStdString(), "旅行：已下载 2 张，最新的在前");

    // A third picture arrives during a download: it comes in at the top.
    writePicture(save + QStringLiteral("/Anna/旅行/3.png"), {50, 50}, Qt::blue);
    {
        DownloadArchive archive(downloadArchivePath(data));
        ASSERT_TRUE(archive.record({archived("p3", QStringLiteral("Anna/旅行/3.png"), 300)}));
    }
    pane.albumGrew(QStringLiteral("another album"));
    pane.albumGrew(QStringLiteral("album-1"));
    pane.albumGrew(QStringLiteral("album-1"));  // coalesced with the one before
    ASSERT_TRUE(waitUntil([&] { return shown.size() == 2; }));
    ASSERT_EQ(pane.pictures().rowCount(), 3);
    EXPECT_TRUE(pane.pictures().files().first().endsWith(QStringLiteral("3.png")));
    ASSERT_TRUE(waitUntil([&] { return !pane.thumbnails().thumbnail(pane.pictures().files().first()).isNull(); }));
    saveScreenshot(&pane, QStringLiteral("preview-pane-alone"));

    // A double click opens the picture, Enter its folder.
    QListView *view = pane.view();
    const QModelIndex newest = pane.pictures().index(0);
    view->setCurrentIndex(newest);
    ASSERT_TRUE(waitUntil([&] { return view->visualRect(newest).isValid(); }));
    const QPoint centre = view->visualRect(newest).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(shell.opened(), (QStringList{save + QStringLiteral("/Anna/旅行/3.png"), save + QStringLiteral("/Anna/旅行")}));

    // Cleared while a look-up runs: its answer is dropped.
    pane.showAlbum(album);
    pane.clear();
    waitUntil([] { return false; }, 300);
    EXPECT_EQ(pane.pictures().rowCount(), 0);
}
