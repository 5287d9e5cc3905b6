// SPDX-License-Identifier: GPL-3.0-or-later
// 更新 in the window: the owner in the address box listed again and only what is new
// in its archived albums fetched; the album list's 已存档 column once the download
// archive knows the owner.

#include "UiTestSupport.h"

#include "download/Downloader.h"
#include "grid/AlbumGrid.h"
#include "net/NetworkSetup.h"
#include "settings/DateRange.h"
#include "download/ResultMessages.h"
#include "sources/ListContext.h"
#include "sources/Session.h"
#include "sources/sinablog/SinaBlogSource.h"
#include "support/LoopbackServer.h"
#include "support/PrintQt.h"
#include "support/ScopedRouting.h"
#include "ui/albumview/AlbumFilterBar.h"
#include "ui/albumview/AlbumListView.h"
#include "ui/mainwindow/ControlAccess.h"
#include "ui/mainwindow/CommandIds.h"
#include "ui/mainwindow/ControlIds.h"
#include "ui/mainwindow/MainStatusBar.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/MainWindowEvents.h"
#include "ui/mainwindow/NoticeBanner.h"
#include "settings/SettingsBlock.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenuBar>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <atomic>

namespace pictrove {

namespace {

// The pictures album 1 lists; a test adds one.
std::atomic<int> g_firstAlbumCount{1};

bool claimsAnna(const QString &address)
{
    return address == u"http://owners.example.test/Anna";
}

// Three albums of Anna's on the loopback blog's category pages, one picture each.
ListOutcome listAnna(const QString &, ListContext &context)
{
    for (int number = 1; number <= 3; ++number) {
        AlbumRecord album;
        album.source = &kSinaBlogCategoriesSource;
        album.name = QStringLiteral("album%1").arg(number);
        album.url = QStringLiteral("http://photo.blog.sina.com.cn/category/u/1234/s/%1").arg(number);
        album.pictureCount = number == 1 ? g_firstAlbumCount.load() : 1;
        context.albums.addAlbum(album);
    }
    ListOutcome outcome;
    outcome.owner.name = QStringLiteral("Anna");
    return outcome;
}

const Source kAnnaSource{"anna", &claimsAnna, &listAnna, nullptr, u"", 1};

QByteArray categoryPage(const QByteArrayList &pictures)
{
    QByteArray page = "<html><head><title>Anna的相册_新浪博客</title></head><body>\n<div class=\"photoList\">\n";
    for (const QByteArray &picture : pictures) {
        page += "<div class=\"pt_border\"><a href=\"http://photo.blog.sina.com.cn/photo/" + picture
                + "\" target=\"_blank\"><img src=\"http://s1.sinaimg.cn/small/" + picture + "\" title=\"pic "
                + picture + "\" alt=\"\" /></a></div>\n";
    }
    return page + "</div>\n<div class=\"SG_page\"></div></body></html>\n";
}

class DesktopUpdateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        g_firstAlbumCount = 1;
        setRetryPauseHook([](int) {});
        MainWindow::StartupOptions startup;
        startup.dataFolder = dir.path() + QStringLiteral("/data/");
        ASSERT_TRUE(QDir().mkpath(startup.dataFolder));  // the archive lives only in a folder that is there
        startup.picturesFolder = dir.path();
        startup.configEndpoints = QStringList();
        window.session().sleep = [](int) {};
        window.session().sources.prepend(&kAnnaSource);
        window.initialise(startup);
        ASSERT_TRUE(window.isReady());
        setControlText(window.control(kControlSavePath), dir.path() + QStringLiteral("/save/"));
        setControlText(window.control(kControlOwnerAddress), QStringLiteral("http://owners.example.test/Anna"));
        for (int album = 1; album <= 3; ++album)
            setPictures(album, {"p" + QByteArray::number(album)});
    }

    void TearDown() override
    {
        window.session().waitForThreads();
        setRetryPauseHook({});
    }

    void setPictures(int album, const QByteArrayList &pictures)
    {
        server.route("photo.blog.sina.com.cn", "/category/u/1234/s/" + QByteArray::number(album) + "/page1",
                     CannedResponse::ok(categoryPage(pictures)));
        for (const QByteArray &picture : pictures)
            server.route("s1.sinaimg.cn", "/orignal/" + picture,
                         CannedResponse::ok(QByteArray("\xFF\xD8\xFF\xE0", 4) + picture.repeated(300), "image/jpeg"));
    }

    bool idle() const
    {
        return window.session().listState.load() == ListState::Idle && !window.downloader().isRunning();
    }

    void waitIdle(const QString &status)
    {
        ASSERT_TRUE(waitUntil([&] { return idle() && controlText(window.control(kControlStatus)).startsWith(status); }))
            << controlText(window.control(kControlStatus)).toStdString();
    }

    QAbstractButton *button(int id) const { return qobject_cast<QAbstractButton *>(window.control(id)); }

    // The 已存档 column: its title, then each album row's text, once the worker that
    // counts them has answered.
    QStringList archivedColumn() const
    {
        EXPECT_TRUE(waitUntil([&] { return !window.windowEvents().archivedCountsPending(); }));
        QStringList texts;
        for (int row = 0; row < window.grid().gridRowCount(); ++row)
            texts.append(window.grid().cellText(row, AlbumListView::kArchivedColumn));
        return texts;
    }

    QList<QByteArray> requestsTo(const QByteArray &host) const
    {
        QList<QByteArray> paths;
        for (const RecordedRequest &request : server.requests())
            if (request.host() == host)
                paths.append(request.path());
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    QTemporaryDir dir;
    LoopbackServer server;
    ScopedRouting routing{server, {QStringLiteral("photo.blog.sina.com.cn"), QStringLiteral("s1.sinaimg.cn")}};
    RecordingShell shell;
    MainWindow window{shell};
};

TEST_F(DesktopUpdateTest, UpdateFetchesOnlyWhatIsNewAndTheListShowsWhatIsArchived)
{
    EXPECT_EQ(controlText(window.control(kControlUpdate)), QStringLiteral("更新"));
    button(kControlGetList)->click();
    waitIdle(QStringLiteral("获取相册列表完成"));
    // The archive knows nothing of Anna yet: the column stays out of sight.
    EXPECT_EQ(archivedColumn(), (QStringList{"", "", "", ""}));
    EXPECT_EQ(window.grid().columnWidth(AlbumListView::kArchivedColumn), 0);

    // An update of an owner never downloaded downloads nothing and says why, on the
    // status line: there is nothing to answer.
    button(kControlUpdate)->click();
    waitIdle(QStringLiteral("下载存档中没有"));
    EXPECT_TRUE(requestsTo("s1.sinaimg.cn").isEmpty());
    EXPECT_TRUE(shell.messages().isEmpty());

    // Albums 1 and 2 downloaded.
    AlbumGrid &grid = window.grid();
    for (int row : {0, 1})  // the model's rows: the title row is the header
        grid.selectionModel()->select(grid.model()->index(row, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    button(kControlDownload)->click();
    waitIdle(QStringLiteral("下载完毕"));
    EXPECT_EQ(archivedColumn(), (QStringList{"已存档", "已存档 1/1", "已存档 1/1", "已存档 0/1"}));
    EXPECT_GT(grid.columnWidth(AlbumListView::kArchivedColumn), 0);

    // Album 1 gets a second picture; 更新 from the menu fetches it and nothing else,
    // and album 3, never downloaded, is not even listed.
    g_firstAlbumCount = 2;
    setPictures(1, {"n1", "p1"});
    server.clearLog();
    QAction *update = window.findChild<QMenuBar *>()->findChild<QAction *>(QStringLiteral("cmd%1").arg(kCommandUpdate));
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->text(), QStringLiteral("更新"));
    update->trigger();
    waitIdle(QStringLiteral("更新完毕：3 个相册中 2 个有存档"));
    EXPECT_EQ(requestsTo("s1.sinaimg.cn"), QList<QByteArray>{"/orignal/n1"});
    EXPECT_EQ(requestsTo("photo.blog.sina.com.cn"),
              (QList<QByteArray>{"/category/u/1234/s/1/page1", "/category/u/1234/s/2/page1"}));
    EXPECT_EQ(archivedColumn(), (QStringList{"已存档", "已存档 2/2", "已存档 1/1", "已存档 0/1"}));
    EXPECT_EQ(window.runAlbums(), (QList<int>{0, 1}));
    EXPECT_TRUE(button(kControlUpdate)->isEnabled());
    EXPECT_TRUE(button(kControlGetList)->isEnabled());
    EXPECT_EQ(controlText(window.control(kControlDownload)), QStringLiteral("下载"));
    saveScreenshot(&window, QStringLiteral("update-archived-column"));

    // The saved files deleted, a new list finds them gone.
    for (QDirIterator it(dir.path() + QStringLiteral("/save/"), QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString file = it.next();
        if (!file.endsWith(QStringLiteral(".txt")) && !file.endsWith(QStringLiteral(".jsonl")))
            QFile::remove(file);
    }
    button(kControlGetList)->click();
    waitIdle(QStringLiteral("获取相册列表完成"));
    EXPECT_EQ(archivedColumn(),
              (QStringList{"已存档", "已存档 2/2 · 缺文件 2", "已存档 1/1 · 缺文件 1", "已存档 0/1"}));
    // The longer counts widen the column instead of being cut off.
    EXPECT_GE(window.grid().columnWidth(AlbumListView::kArchivedColumn),
              window.grid().fontMetrics().horizontalAdvance(QStringLiteral("已存档 2/2 · 缺文件 2")));
    saveScreenshot(&window, QStringLiteral("update-files-gone"));
}

// What the window counts belongs to the rows it shows: after a run with a failure,
// 更新 with the address emptied is refused on the status line before anything is
// listed, so the rows stay and so do the caption's total, the tab counts, the banner
// and the last run's end that describe them.
TEST_F(DesktopUpdateTest, AnUpdateWithoutAnAddressLeavesNoCountBehind)
{
    // Album 2's page lists a picture the server does not have.
    server.route("photo.blog.sina.com.cn", "/category/u/1234/s/2/page1", CannedResponse::ok(categoryPage({"p2", "gone"})));
    button(kControlGetList)->click();
    waitIdle(QStringLiteral("获取相册列表完成"));
    button(kControlSelectAll)->click();
    button(kControlDownload)->click();
    waitIdle(QStringLiteral("下载完毕"));
    QCoreApplication::processEvents();
    const auto tabs = [this] {
        QStringList texts;
        for (int state = 0; state < kAlbumStateFilterCount; ++state)
            texts.append(window.filterBar().stateButton(AlbumStateFilter(state))->text());
        return texts;
    };
    EXPECT_EQ(tabs(), (QStringList{"全部 3", "下载中 0", "已完成 2", "等待中 0", "失败 1"}));
    EXPECT_EQ(controlText(window.control(kControlListFrame)), QStringLiteral("相册列表(共3个)"));
    EXPECT_EQ(window.noticeBanner().text(), QStringLiteral("1 张失败 — 查看 / 重试"));
    // Album 2 has one of its two pictures: its bar says so, not 100%.
    EXPECT_EQ(window.albumView().rowProgress(2).done, 1);
    EXPECT_EQ(window.albumView().rowProgress(2).total, 2);
    EXPECT_EQ(window.grid().cellText(2, AlbumListView::kStateColumn), QStringLiteral("失败 1"));

    const QString endText = window.statusBar().endText()->text();
    setControlText(window.control(kControlOwnerAddress), QString());
    button(kControlUpdate)->click();
    ASSERT_TRUE(waitUntil([&] { return idle(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(controlText(window.control(kControlStatus)), listResultMessage(ListResult::NoAddress, QString()));
    EXPECT_EQ(window.grid().gridRowCount() - window.grid().fixedRowCount(), 3);
    EXPECT_EQ(controlText(window.control(kControlListFrame)), QStringLiteral("相册列表(共3个)"));
    EXPECT_EQ(tabs(), (QStringList{"全部 3", "下载中 0", "已完成 2", "等待中 0", "失败 1"}));
    EXPECT_EQ(window.noticeBanner().text(), QStringLiteral("1 张失败 — 查看 / 重试"));
    EXPECT_EQ(window.statusBar().endText()->text(), endText);
    EXPECT_EQ(window.grid().cellText(2, AlbumListView::kStateColumn), QStringLiteral("失败 1"));

    // A list of another owner that fails takes the old owner's counts with it.
    setControlText(window.control(kControlOwnerAddress), QStringLiteral("http://owners.example.test/Nobody"));
    button(kControlGetList)->click();
    ASSERT_TRUE(waitUntil([&] { return idle(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(window.grid().gridRowCount() - window.grid().fixedRowCount(), 0);
    EXPECT_EQ(controlText(window.control(kControlListFrame)), QStringLiteral("相册列表(共0个)"));
    EXPECT_EQ(tabs(), (QStringList{"全部 0", "下载中 0", "已完成 0", "等待中 0", "失败 0"}));
    EXPECT_TRUE(window.noticeBanner().isHidden());
    EXPECT_TRUE(window.statusBar().endText()->text().isEmpty());
}

// The date range kept in the data folder holds for the window's download and its
// update alike: the blog's pictures have no post time, so both keep them and say so.
TEST_F(DesktopUpdateTest, TheKeptDateRangeHoldsForDownloadAndUpdate)
{
    ASSERT_TRUE(saveDateRange(window.session().dataFolder(), DateRange{QDate(2024, 3, 1), {}}));
    button(kControlGetList)->click();
    waitIdle(QStringLiteral("获取相册列表完成"));
    AlbumGrid &grid = window.grid();
    grid.selectionModel()->select(grid.model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    button(kControlDownload)->click();
    waitIdle(QStringLiteral("下载完毕"));
    EXPECT_EQ(controlText(window.control(kControlStatusDetail)),
              QStringLiteral("保存 1 张，跳过 0 张，失败 0 张，1 张没有发布时间"));

    g_firstAlbumCount = 2;
    setPictures(1, {"n1", "p1"});
    button(kControlUpdate)->click();
    waitIdle(QStringLiteral("更新完毕"));
    // Both pictures listed again have no post time; the one already there is skipped,
    // and the line says where the new one went.
    EXPECT_EQ(controlText(window.control(kControlStatus)),
              QStringLiteral("更新完毕：3 个相册中 1 个有存档，保存 1 张，跳过 1 张（已下载），失败 0 张，2 张没有发布时间；保存在 ")
                  + dir.path() + QStringLiteral("/save/"));
    EXPECT_EQ(requestsTo("s1.sinaimg.cn"), (QList<QByteArray>{"/orignal/n1", "/orignal/p1"}));
}

// <导入/导出>: an owners file read and its owners updated in turn (a line no list
// takes is passed over), a Thunder list made for the selected albums without fetching
// a picture, and the failed list written as pictrove-cli writes it.
TEST_F(DesktopUpdateTest, TheImportAndExportEntriesDoWhatTheySay)
{
    const auto command = [this](int id) {
        QAction *action = window.findChild<QMenuBar *>()->findChild<QAction *>(QStringLiteral("cmd%1").arg(id));
        EXPECT_NE(action, nullptr) << id;
        if (action)
            action->trigger();
    };
    AlbumGrid &grid = window.grid();
    const auto select = [&grid](int row) {
        grid.clearSelection();
        grid.selectionModel()->select(grid.model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    button(kControlGetList)->click();
    waitIdle(QStringLiteral("获取相册列表完成"));
    select(0);
    button(kControlDownload)->click();
    waitIdle(QStringLiteral("下载完毕"));

    // Import: album 1 has a new picture; only it is fetched.
    g_firstAlbumCount = 2;
    setPictures(1, {"n1", "p1"});
    server.clearLog();
    const QString owners = dir.filePath(QStringLiteral("owners.txt"));
    QFile file(owners);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("# mine\nnot an address\n\nhttp://owners.example.test/Anna\n");
    file.close();
    setControlText(window.control(kControlOwnerAddress), QString());
    shell.openFile = owners;
    command(kCommandImportAndDownload);
    waitIdle(QStringLiteral("导入的 2 个相册主人已更新完毕"));
    EXPECT_EQ(requestsTo("s1.sinaimg.cn"), QList<QByteArray>{"/orignal/n1"});
    EXPECT_EQ(controlText(window.control(kControlOwnerAddress)), QStringLiteral("http://owners.example.test/Anna"));
    // A file that cannot be read is said on the status line.
    shell.openFile = dir.filePath(QStringLiteral("none.txt"));
    command(kCommandImportAndDownload);
    EXPECT_TRUE(controlText(window.control(kControlStatus)).startsWith(QStringLiteral("无法读取")));

    // Thunder list: the addresses of album 2's pictures beside it; none fetched.
    server.clearLog();
    select(1);
    command(kCommandExportThunderList);
    waitIdle(QStringLiteral("下载完毕"));
    EXPECT_TRUE(requestsTo("s1.sinaimg.cn").isEmpty());
    QStringList lists;
    for (QDirIterator it(dir.path() + QStringLiteral("/save/"), {QStringLiteral("*.lst")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        lists.append(it.next());
    ASSERT_EQ(lists.size(), 1) << lists.join(u' ').toStdString();
    QFile list(lists.constFirst());
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_TRUE(list.readAll().contains("p2"));
    // The option itself stays as it was: off.
    const int type = settingsIndex(window.session().sourceType.load());
    EXPECT_FALSE(window.session().settings().nameRules[type].options & kOptionThunderListOnly);

    // The failed list: nothing failed yet, then album 3's picture is missing.
    command(kCommandExportDownloadFile);
    EXPECT_EQ(controlText(window.control(kControlStatus)), QStringLiteral("没有失败的图片可以导出"));
    server.route("photo.blog.sina.com.cn", "/category/u/1234/s/3/page1", CannedResponse::ok(categoryPage({"gone"})));
    select(2);
    button(kControlDownload)->click();
    waitIdle(QStringLiteral("下载"));
    ASSERT_FALSE(window.failedPictures().isEmpty());
    shell.saveFile = dir.filePath(QStringLiteral("failed.txt"));
    command(kCommandExportDownloadFile);
    EXPECT_TRUE(controlText(window.control(kControlStatus)).startsWith(QStringLiteral("已导出 1 张失败的图片到")))
        << controlText(window.control(kControlStatus)).toStdString();
    QFile failed(shell.saveFile);
    ASSERT_TRUE(failed.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = failed.readAll().split('\n');
    ASSERT_EQ(lines.size(), 2);  // one line and the end
    EXPECT_TRUE(lines.at(0).contains("gone") && lines.at(0).contains('\t')) << lines.at(0).toStdString();
}

}  // namespace

}  // namespace pictrove
