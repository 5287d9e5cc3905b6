// SPDX-License-Identifier: GPL-3.0-or-later
// What the window shows for each sequence of engine events, raised on a worker thread
// as the engine raises them: status lines, frame and button texts, the controls a
// running list or download greys, message boxes, the grid and the owner history.

#include "UiTestSupport.h"

#include "grid/AlbumGrid.h"
#include "sources/AddAlbum.h"
#include "sources/Session.h"
#include "support/PrintQt.h"
#include "ui/albumview/AlbumFilterBar.h"
#include "ui/albumview/AlbumListView.h"
#include "ui/albumview/AlbumProgressRows.h"
#include "ui/mainwindow/ControlAccess.h"
#include "ui/mainwindow/ControlIds.h"
#include "ui/mainwindow/DesktopEngineEvents.h"
#include "ui/mainwindow/HistoryComboBox.h"
#include "ui/mainwindow/MainStatusBar.h"
#include "ui/mainwindow/MainToolBar.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/NoticeBanner.h"
#include "ui/run/RunModel.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

#include <functional>
#include <thread>

namespace pictrove {

namespace {

// Raises engine events the way the engine does and checks what MainWindow shows once they reach
// the GUI thread. The table test builds a fresh window for each sequence, primes it as a window
// that has already listed, and compares the watched controls with an Expected built by helpers
// such as listEnded, downloading and downloadEnded. The other tests follow the banner's failures
// and refusals, the progress bar and title, the status bar's sections, a folder nothing can open,
// and the agreement of grid, filter bar and status bar with RunModel. Most sequences run on a
// std::thread that is joined before QApplication::processEvents delivers the queued updates.
const QString kOldStatus = QStringLiteral("old status");
// Put in both status lines before each sequence, so an Expected left at its defaults means the
// events changed neither line.
const QString kOldDetail = QStringLiteral("old detail");
// The message for a list that found nothing. The album-lost sequence expects it after its own
// memory message.
const QString kNoAlbum = QStringLiteral("没有获取到相册，请在登录菜单里登录新浪(微博)帐号后重试,登录时勾上下次自动登录");

// Controls greyed while a list runs. The table test checks every id in this list and in
// kDownloadLocks, expecting each enabled unless Expected::disabled names it.
const QList<int> kListLocks = {kControlSourceType,  kControlDownload,    kControlOwnerAddress, kControlThumbnails, kControlPraiseLink1,
                               kControlPraiseLink2, kControlPraiseLink3, kControlFind,         kControlFilter,     kControlExport};
// Controls greyed while a download runs. It shares source type, owner address and the three praise
// links with kListLocks.
const QList<int> kDownloadLocks = {kControlSourceType, kControlGetList,     kControlSetPath,     kControlOwnerAddress,
                                   kControlSavePath,   kControlPraiseLink1, kControlPraiseLink2, kControlPraiseLink3};

// Counts for a progress event in which every done picture was saved. progress(2, 4) is half of one
// album's pictures.
PictureCounts progress(int done, int total)
{
    PictureCounts counts;
    counts.done = done;
    counts.saved = done;
    counts.total = total;
    return counts;
}

// Adds albums straight to the session, outside the engine, so the grid gets rows as a list would
// give them.
void addAlbums(MainWindow &window, const QStringList &names)
{
    for (const QString &name : names) {
        AlbumRecord record;
        record.name = name;
        addAlbum(window.session(), record);
    }
}

// Starts a download and the first of its two albums, 旅行. Most download sequences begin here, so
// their status reads 第1/2个.
void startDownloadOfTwo(EngineEvents &events)
{
    events.report(event::DownloadStarted{});
    events.report(event::AlbumStarted{1, 2, QStringLiteral("旅行")});
}

// The defaults are what a window primed as in the table test shows when the events change nothing:
// old texts, idle button captions, nothing greyed, banner shown, select-all checked, no rows,
// empty history, nothing opened.
struct Expected {
    QString status = kOldStatus;
    QString detail = kOldDetail;
    QString frame = QStringLiteral("相册列表");
    QString getList = QStringLiteral("获取相册");
    QString download = QStringLiteral("下载");
    QList<int> disabled;  // of the controls a list or a download greys; the others enabled
    // Message box texts. Each is compared with RecordingShell's record after a ": " prefix is
    // added.
    QStringList messages;
    bool bannerShown = true;
    bool selectAllChecked = true;
    int rows = 0;  // album rows in the grid
    QStringList ownerHistory;
    // Folders the shell was asked to open, in order.
    QStringList opened;
};

// One row of the table: a label for SCOPED_TRACE, the events to raise on the worker thread with
// the window at hand, and what must show afterwards.
struct Sequence {
    const char *what;
    std::function<void(MainWindow &, EngineEvents &)> raise;
    Expected expected;
};

// The end of a list of count albums. Status and frame carry the count, the detail is cleared,
// banner and select-all are off, and the grid has count rows. With no album, Download is greyed.
// listEnded(2) gives 获取相册列表完成，共2个 and 相册列表(共2个).
Expected listEnded(int count, QStringList messages = {})
{
    Expected end;
    end.status = QStringLiteral("获取相册列表完成，共%1个").arg(count);
    end.detail = QString();
    end.frame = QStringLiteral("相册列表(共%1个)").arg(count);
    if (count < 1)
        end.disabled = {kControlDownload};
    end.messages = messages;
    end.bannerShown = false;
    end.selectAllChecked = false;
    end.rows = count;
    return end;
}

// A list the service refused for want of a login: the reason stays on the status line
// and in the banner with its login button, not in a box.
Expected loginRefused(const QString &reason)
{
    // An empty list's ending with the refusal reason on the status line and no message box.
    Expected end = listEnded(0);
    end.status = reason;
    return end;
}

// A download in progress: 终止下载 on the button and the download locks greyed. Status and detail are
// parameters because they depend on how far the run has got.
Expected downloading(const QString &status, const QString &detail)
{
    Expected busy;
    busy.status = status;
    busy.detail = detail;
    busy.download = QStringLiteral("终止下载");
    busy.disabled = kDownloadLocks;
    return busy;
}

// A finished or refused download: button captions and lock state back at the defaults. Only the
// texts, the messages and the opened folders change.
Expected downloadEnded(QString status, QString detail, QStringList messages = {}, QStringList opened = {})
{
    Expected end;
    end.status = status;
    end.detail = detail;
    end.messages = messages;
    end.opened = opened;
    return end;
}

// Counts for DownloadFinished. done and total stay at their defaults.
PictureCounts counts(int saved, int skipped, int failed, int incompleteAlbums)
{
    PictureCounts run;
    run.saved = saved;
    run.skipped = skipped;
    run.failed = failed;
    run.incompleteAlbums = incompleteAlbums;
    return run;
}

// A list in progress: a fixed waiting text, an empty detail, 终止获取 on the button, the list locks
// greyed, and banner and select-all off.
Expected listing()
{
    Expected busy;
    busy.status = QStringLiteral("正在获取相册列表，请稍等...");
    busy.detail = QString();
    busy.getList = QStringLiteral("终止获取");
    busy.disabled = kListLocks;
    busy.bannerShown = false;
    busy.selectAllChecked = false;
    return busy;
}

TEST(MainWindowEventsTest, EachSequenceShowsItsTexts)
{
    // The owner the listed sequence remembers, expected as the only history entry.
    const QString owner = QStringLiteral("http://blog.sina.com.cn/u/1234567890");
    Expected listed = listEnded(2);
    listed.ownerHistory = {owner};
    // The defaults plus one message: with no address nothing changes, but the user is asked for
    // one.
    Expected unchanged;
    unchanged.messages = {QStringLiteral("请输入相册主人的网址")};

    const Sequence sequences[] = {
        {"list started", [](MainWindow &, EngineEvents &e) { e.report(event::ListStarted{}); }, listing()},
        {"listed",
         [owner](MainWindow &w, EngineEvents &e) {
             e.report(event::ListStarted{});
             addAlbums(w, {QStringLiteral("旅行"), QStringLiteral("家")});
             e.report(event::OwnerAddressRemembered{owner});
             // The count in ListFinished is what the status and frame texts show. The two albums
             // added above make the grid's two rows.
             e.report(event::ListFinished{ListResult::Listed, 2});
         },
         listed},
        {"stopped after one album",
         [](MainWindow &w, EngineEvents &e) {
             e.report(event::ListStarted{});
             addAlbums(w, {QStringLiteral("旅行")});
             // A stopped list still ends as a list of one album, with Download usable.
             e.report(event::ListFinished{ListResult::Stopped, 1});
         },
         listEnded(1)},
        {"no address: the list never started",
         [](MainWindow &, EngineEvents &e) { e.report(event::ListFinished{ListResult::NoAddress, 0}); }, unchanged},
        {"not a web address",
         [](MainWindow &, EngineEvents &e) {
             e.report(event::ListStarted{});
             e.report(event::ListFinished{ListResult::NotWebAddress, 0});
         },
         listEnded(0, {QStringLiteral("请输入以http://或https://开头的网址")})},
        {"nothing found",
         [](MainWindow &, EngineEvents &e) {
             e.report(event::ListStarted{});
             e.report(event::ListFinished{ListResult::NothingFound, 0});
         },
         listEnded(0, {kNoAlbum})},
        {"login needed",
         [](MainWindow &, EngineEvents &e) {
             e.report(event::ListStarted{});
             e.report(event::ListFinished{ListResult::LoginNeeded, 0});
         },
         loginRefused(QStringLiteral("该主人的相册需要登录后才能查看：请在<登录>菜单中登录微博后重试"))},
        {"the saved login has run out",
         [](MainWindow &, EngineEvents &e) {
             e.report(event::ListStarted{});
             e.report(event::ListFinished{ListResult::LoginExpired, 0});
         },
         loginRefused(QStringLiteral("微博登录已失效：请重新登录"))},
        {"refused for asking too fast, after a wait shown in the status line",
         [](MainWindow &, EngineEvents &e) {
             e.report(event::ListStarted{});
             // ListWaiting puts a wait on the status line, but ListFinished replaces it with the
             // ended list's text and a rate-limit message.
             e.report(event::ListWaiting{4});
             e.report(event::ListFinished{ListResult::RateLimited, 0});
         },
         listEnded(0, {QStringLiteral("微博拒绝了过于频繁的请求：请过几分钟再试")})},
        {"another site",
         [](MainWindow &, EngineEvents &e) {
             e.report(event::ListStarted{});
             e.report(event::ListFinished{ListResult::NotSupported, 0});
         },
         listEnded(0, {QStringLiteral("该来源暂不支持：请输入新浪博客或新浪微博的网址")})},
        {"album lost",
         [](MainWindow &, EngineEvents &e) {
             e.report(event::ListStarted{});
             // AlbumLost raises its own message box before the nothing-found one, and the expected
             // order follows.
             e.report(event::AlbumLost{});
             e.report(event::ListFinished{ListResult::NothingFound, 0});
         },
         listEnded(0, {QStringLiteral("内存分配失败"), kNoAlbum})},

        {"download started", [](MainWindow &, EngineEvents &e) { e.report(event::DownloadStarted{}); },
         downloading(kOldStatus, kOldDetail)},
        {"album started", [](MainWindow &, EngineEvents &e) { startDownloadOfTwo(e); },
         downloading(QStringLiteral("正在下载第1/2个图集"), QStringLiteral("......"))},
        {"pictures listed",
         [](MainWindow &, EngineEvents &e) {
             startDownloadOfTwo(e);
             // PicturesListed changes only the detail, to the number of pictures found.
             e.report(event::PicturesListed{3});
         },
         downloading(QStringLiteral("正在下载第1/2个图集"), QStringLiteral("已获取到3张图片信息"))},
        {"transfer started",
         [](MainWindow &, EngineEvents &e) {
             startDownloadOfTwo(e);
             e.report(event::PicturesListed{3});
             // TransferStarted replaces the pictures-found detail with the transfer text.
             e.report(event::TransferStarted{3});
         },
         downloading(QStringLiteral("正在下载第1/2个图集"), QStringLiteral("已开始下载图片"))},
        {"listing fell back",
         [](MainWindow &, EngineEvents &e) {
             startDownloadOfTwo(e);
             // A listing fallback puts the album name and the reason into the detail while the
             // status stays.
             e.report(event::AlbumListingFellBack{QStringLiteral("全部图片"), QStringLiteral("需要登录 (x)")});
         },
         downloading(QStringLiteral("正在下载第1/2个图集"),
                     QStringLiteral("「全部图片」无法从微博时间线读取，改用图片墙（较慢）：需要登录 (x)"))},
        {"picture progress",
         [](MainWindow &, EngineEvents &e) {
             startDownloadOfTwo(e);
             e.report(event::TransferStarted{3});
             e.report(event::PictureProgress{progress(1, 3)});
             // A failed picture raises no message, and the detail follows the latest progress, 2
             // of 3.
             e.report(event::PictureFailed{QStringLiteral("http://s1.sinaimg.cn/orignal/p2"), QStringLiteral("404")});
             e.report(event::PictureProgress{progress(2, 3)});
         },
         downloading(QStringLiteral("正在下载第1/2个图集"), QStringLiteral("已下载2/3......"))},
        {"second album",
         [](MainWindow &, EngineEvents &e) {
             startDownloadOfTwo(e);
             e.report(event::TransferStarted{3});
             e.report(event::PictureProgress{progress(3, 3)});
             e.report(event::AlbumFinished{1, 2, QStringLiteral("/save/旅行/"), {}});
             // AlbumStarted for album 2 of 2 resets the detail to dots and the status to 第2/2个.
             e.report(event::AlbumStarted{2, 2, QStringLiteral("家")});
         },
         downloading(QStringLiteral("正在下载第2/2个图集"), QStringLiteral("......"))},
        {"download finished, folder opened",
         [](MainWindow &, EngineEvents &e) {
             startDownloadOfTwo(e);
             e.report(event::TransferStarted{3});
             e.report(event::PictureProgress{progress(3, 3)});
             e.report(event::AlbumFinished{2, 2, QStringLiteral("/save/家/"), {}});
             // The end status comes from DownloadResult and the detail from the counts: 28 saved,
             // 3 skipped, 2 failed.
             e.report(event::DownloadFinished{DownloadResult::Finished, counts(28, 3, 2, 0)});
             // OpenFolder ends up in the shell's opened list, and the shell reports success by
             // default.
             e.report(event::OpenFolder{QStringLiteral("/save/家/")});
         },
         downloadEnded(QStringLiteral("下载完毕"), QStringLiteral("保存 28 张，跳过 3 张，失败 2 张"), {},
                       {QStringLiteral("/save/家/")})},
        {"download stopped: said as such, with the counts so far",
         [](MainWindow &, EngineEvents &e) {
             startDownloadOfTwo(e);
             // A stopped download still shows the counts reached so far.
             e.report(event::DownloadFinished{DownloadResult::Stopped, counts(4, 6, 0, 0)});
         },
         downloadEnded(QStringLiteral("下载已终止"), QStringLiteral("保存 4 张，跳过 6 张，失败 0 张"))},
        {"disk full",
         [](MainWindow &, EngineEvents &e) {
             startDownloadOfTwo(e);
             // DiskFull raises a message naming the folder. The incomplete album in the counts
             // adds a clause to the detail.
             e.report(event::DiskFull{QStringLiteral("/save/家/")});
             e.report(event::DownloadFinished{DownloadResult::DiskFull, counts(1, 0, 1, 1)});
         },
         downloadEnded(QStringLiteral("磁盘空间不足，下载已停止"),
                       QStringLiteral("保存 1 张，跳过 0 张，失败 1 张；1 个相册不完整"),
                       {QStringLiteral("磁盘空间不足：/save/家/")})},
        {"no album chosen",
         [](MainWindow &, EngineEvents &e) {
             e.report(event::DownloadStarted{});
             // The download had started, so ending with no album chosen gives both a status text
             // and a message.
             e.report(event::DownloadFinished{DownloadResult::NoAlbumChosen, {}});
         },
         downloadEnded(QStringLiteral("没有下载任何图片：请先选择相册"), QString(),
                       {QStringLiteral("请先在列表中选择要下载的相册")})},
        {"no save path: nothing started",
         [](MainWindow &, EngineEvents &e) { e.report(event::DownloadFinished{DownloadResult::NoSavePath, {}}); },
         [] {
             // With no save path nothing starts: every text stays and only the message appears.
             Expected e;
             e.messages = {QStringLiteral("请先设置保存路径")};
             return e;
         }()},
        {"save folder failed: nothing started",
         [](MainWindow &, EngineEvents &e) {
             // The folder failure shows the path as its own message, followed by
             // DownloadFinished's hint about the save path.
             e.report(event::SaveFolderFailed{QStringLiteral("/save/file")});
             e.report(event::DownloadFinished{DownloadResult::SaveFolderFailed, {}});
         },
         [] {
             Expected e;
             e.messages = {QStringLiteral("/save/file"), QStringLiteral("请检测设置的保存路径是否有误")};
             return e;
         }()},
    };

    for (const Sequence &sequence : sequences) {
        SCOPED_TRACE(sequence.what);
        RecordingShell shell;
        MainWindow window(shell);
        // The grid is reset before the events, so the row count starts from the grid's fixed rows
        // alone.
        window.albumView().resetGrid();
        // As a window that listed before: Download usable, every row selected.
        window.control(kControlDownload)->setEnabled(true);
        setControlChecked(window.control(kControlSelectAll), true);
        // Old texts let the test tell the lines the events changed from the lines they left alone.
        setControlText(window.control(kControlStatus), kOldStatus);
        setControlText(window.control(kControlStatusDetail), kOldDetail);

        // Events are raised from another thread, as the engine raises them. join followed by
        // processEvents delivers their queued updates to the GUI thread before any check.
        std::thread engine([&] { sequence.raise(window, window.events()); });
        engine.join();
        QApplication::processEvents();

        const Expected &expected = sequence.expected;
        auto textOf = [&window](int id) { return controlText(window.control(id)); };
        EXPECT_EQ(textOf(kControlStatus), expected.status);
        EXPECT_EQ(textOf(kControlStatusDetail), expected.detail);
        EXPECT_EQ(textOf(kControlListFrame), expected.frame);
        EXPECT_EQ(textOf(kControlGetList), expected.getList);
        EXPECT_EQ(textOf(kControlDownload), expected.download);
        // Every control in both lock lists is checked, so a sequence greys exactly the controls in
        // its Expected::disabled and no others.
        for (const QList<int> &locks : {kListLocks, kDownloadLocks}) {
            for (const int id : locks)
                EXPECT_EQ(window.control(id)->isEnabled(), !expected.disabled.contains(id)) << id;
        }
        QStringList messages;
        for (const QString &message : expected.messages)
            messages.append(QStringLiteral(": ") + message);
        EXPECT_EQ(shell.messages(), messages);
        EXPECT_EQ(shell.opened(), expected.opened);
        // isHidden, not isVisible, because the window is never shown here and isVisible would be
        // false for every child.
        EXPECT_EQ(!window.control(kControlBanner)->isHidden(), expected.bannerShown);
        EXPECT_EQ(controlChecked(window.control(kControlSelectAll)), expected.selectAllChecked);
        // Album rows are the grid's rows minus its fixed header rows.
        EXPECT_EQ(window.grid().gridRowCount() - window.grid().fixedRowCount(), expected.rows);
        EXPECT_EQ(qobject_cast<HistoryComboBox *>(window.control(kControlOwnerAddress))->history(),
                  expected.ownerHistory);
    }
}

// Failures and a refused owner stay in the banner, with what deals with them, until
// the next list; the 失败列表 link goes with them, its albums belong to the old list.
TEST(MainWindowEventsTest, BannerKeepsFailuresAndLoginRefusalsUntilTheNextList)
{
    // banner is the expected banner text, empty when the banner must be hidden. failedLink says
    // whether the 失败列表 link shows.
    const struct {
        const char *what;
        std::function<void(EngineEvents &)> raise;
        QString banner;
        bool failedLink;
    } cases[] = {
        {"a run with two failures",
         [](EngineEvents &e) {
             startDownloadOfTwo(e);
             e.report(event::PictureFailed{QStringLiteral("http://s1.sinaimg.cn/orignal/p1"), QStringLiteral("404")});
             e.report(event::PictureFailed{QStringLiteral("http://s1.sinaimg.cn/orignal/p2"), QStringLiteral("超时")});
             e.report(event::DownloadFinished{DownloadResult::Finished, counts(5, 0, 2, 0)});
         },
         QStringLiteral("2 张失败 — 查看 / 重试"), true},
        {"a run without failures", [](EngineEvents &e) {
             startDownloadOfTwo(e);
             e.report(event::DownloadFinished{DownloadResult::Finished, counts(5, 0, 0, 0)});
         },
         QString(), false},
        {"an owner that needs a login",
         [](EngineEvents &e) {
             e.report(event::ListStarted{});
             e.report(event::ListFinished{ListResult::LoginNeeded, 0});
         },
         QStringLiteral("需要登录 — 登录微博"), false},
        {"a saved login that has run out",
         [](EngineEvents &e) {
             e.report(event::ListStarted{});
             e.report(event::ListFinished{ListResult::LoginExpired, 0});
         },
         QStringLiteral("微博登录已失效 — 登录微博"), false},
        {"a run whose albums met the login answer",
         [](EngineEvents &e) {
             startDownloadOfTwo(e);
             e.report(event::PictureFailed{QStringLiteral("http://s1.sinaimg.cn/orignal/p1"), QStringLiteral("需要登录")});
             PictureCounts run = counts(0, 0, 1, 1);
             run.loginRefusal = ListResult::LoginNeeded;
             e.report(event::DownloadFinished{DownloadResult::Finished, run});
         },
         QStringLiteral("需要登录 — 登录微博"), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RecordingShell shell;
        MainWindow window(shell);
        window.albumView().resetGrid();
        addAlbums(window, {QStringLiteral("旅行"), QStringLiteral("家")});
        // Both listed albums are put in the run, so the failures belong to albums of this list.
        window.setRunAlbums({0, 1});
        std::thread engine([&] { c.raise(window.events()); });
        engine.join();
        QApplication::processEvents();

        auto *banner = window.control(kControlNoticeBanner);
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(!banner->isHidden(), !c.banner.isEmpty());
        EXPECT_EQ(window.noticeBanner().text(), c.banner);
        EXPECT_EQ(!window.control(kControlFailedList)->isHidden(), c.failedLink);
        // Neither failures nor login refusals raise a message box. They stay in the banner.
        EXPECT_TRUE(shell.messages().isEmpty()) << shell.messages().join(u'\n').toStdString();
        // Screenshots are taken only of the failure banner and the login banners, at a fixed
        // window size.
        if (c.banner.startsWith(u'2')) {
            window.resize(860, 620);
            window.show();
            saveScreenshot(&window, QStringLiteral("banner-failures"));
        } else if (c.banner.startsWith(QStringLiteral("需要"))) {
            window.resize(860, 620);
            window.show();
            saveScreenshot(&window, QStringLiteral("banner-login"));
        }

        // The next list, of this owner or another, starts without them.
        std::thread next([&] { window.events().report(event::ListStarted{}); });
        // A new ListStarted from the engine thread must clear the banner, its text, the 失败列表 link
        // and the failed pictures.
        next.join();
        QApplication::processEvents();
        EXPECT_TRUE(banner->isHidden());
        EXPECT_TRUE(window.noticeBanner().text().isEmpty());
        EXPECT_TRUE(window.control(kControlFailedList)->isHidden());
        EXPECT_TRUE(window.failedPictures().isEmpty());
    }
}

// The run's progress: the bar and the title's percentage count the albums before the
// current one whole; both go when the run ends.
TEST(MainWindowEventsTest, ProgressBarAndTitleFollowTheRun)
{
    RecordingShell shell;
    MainWindow window(shell);
    window.setWindowTitle(QStringLiteral("Pictrove"));
    EngineEvents &e = window.events();
    auto *bar = qobject_cast<QProgressBar *>(window.control(kControlProgress));
    ASSERT_TRUE(bar);
    // In this test the events are reported from the GUI thread itself, and settle lets their
    // delivery run.
    const auto settle = [] { QCoreApplication::processEvents(); };

    startDownloadOfTwo(e);  // album 1 of 2
    e.report(event::TransferStarted{4});
    e.report(event::PictureProgress{progress(2, 4)});
    settle();
    EXPECT_FALSE(bar->isHidden());
    // The bar runs from 0 to 1000. Album 1 of 2 at 2 of 4 pictures gives (0 + 2/4) / 2 = 0.25, so
    // the bar shows 250 and the title 25%.
    EXPECT_EQ(bar->value(), 250);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("25% - Pictrove"));

    e.report(event::AlbumFinished{1, 2, QStringLiteral("/save/旅行/"), {}});
    e.report(event::AlbumStarted{2, 2, QStringLiteral("家")});
    e.report(event::PictureProgress{progress(1, 1)});
    settle();
    // Album 1 now counts whole and album 2 is at 1 of 1: (1 + 1) / 2 = 1, so the bar shows 1000
    // and the title 100%.
    EXPECT_EQ(bar->value(), 1000);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("100% - Pictrove"));

    e.report(event::DownloadFinished{DownloadResult::Finished, {}});
    settle();
    // DownloadFinished hides the bar and gives the title back without its percentage.
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Pictrove"));
}

// The status bar's sections through a run: its line, its bar with the percentage
// beside it (never over it), then the end text with the counts; the status lines
// above keep their texts, and the toolbar follows the buttons the run changes.
TEST(MainWindowEventsTest, StatusBarShowsTheRunInItsSections)
{
    RecordingShell shell;
    MainWindow window(shell);
    EngineEvents &e = window.events();
    MainStatusBar &bar = window.statusBar();
    const auto text = [&window](int id) { return controlText(window.control(id)); };
    const auto settle = [] { QCoreApplication::processEvents(); };
    // The login state and the progress bar are both placed in the status bar.
    EXPECT_EQ(window.control(kControlWeiboLogin)->parentWidget(), &bar);
    EXPECT_EQ(window.control(kControlProgress)->parentWidget(), &bar);
    // The percentage is a separate label beside the bar, never the bar's own text.
    EXPECT_FALSE(bar.bar()->isTextVisible());

    startDownloadOfTwo(e);
    e.report(event::TransferStarted{4});
    e.report(event::PictureProgress{progress(2, 4)});
    PictureCounts run = progress(2, 4);
    e.report(event::RunProgress{run, {}});
    settle();
    // Nothing saved yet, and too early for a pace: speed and time left wait.
    EXPECT_EQ(text(kControlRunLine), QStringLiteral("相册 1/2 · 图片 2/4"));
    // The same arithmetic as the title: half of the first of two albums gives 250 and 25%.
    EXPECT_EQ(bar.bar()->value(), 250);
    EXPECT_EQ(text(kControlRunPercent), QStringLiteral("25%"));
    EXPECT_FALSE(bar.runLine()->isHidden());
    EXPECT_FALSE(bar.percent()->isHidden());
    EXPECT_EQ(text(kControlRunEnd), QString());
    EXPECT_EQ(text(kControlStatus), QStringLiteral("正在下载第1/2个图集"));
    // The toolbar actions mirror the download button's caption and the greyed get-list button.
    EXPECT_EQ(window.toolBar().actionFor(kControlDownload)->text(), QStringLiteral("终止下载"));
    EXPECT_FALSE(window.toolBar().actionFor(kControlGetList)->isEnabled());

    e.report(event::DownloadFinished{DownloadResult::Finished, counts(28, 3, 2, 0)});
    settle();
    // The end text joins the end status and the detail with a colon, and the run line, bar and
    // percentage are hidden.
    EXPECT_EQ(text(kControlRunEnd), QStringLiteral("下载完毕：保存 28 张，跳过 3 张，失败 2 张"));
    EXPECT_TRUE(bar.runLine()->isHidden());
    EXPECT_TRUE(bar.bar()->isHidden());
    EXPECT_TRUE(bar.percent()->isHidden());
    EXPECT_EQ(text(kControlStatus), QStringLiteral("下载完毕"));
    EXPECT_EQ(text(kControlStatusDetail), QStringLiteral("保存 28 张，跳过 3 张，失败 2 张"));
    EXPECT_EQ(window.toolBar().actionFor(kControlDownload)->text(), QStringLiteral("下载"));
    EXPECT_TRUE(window.toolBar().actionFor(kControlGetList)->isEnabled());

    // The next run clears the last one's end.
    e.report(event::DownloadStarted{});
    settle();
    EXPECT_EQ(text(kControlRunEnd), QString());
    EXPECT_FALSE(bar.bar()->isHidden());
}

// The folder the options open at the end of a run: when nothing on the system can
// open it, the end text stays and says so, and no question interrupts the end.
TEST(MainWindowEventsTest, AFolderNothingCanOpenAtTheEndIsSaidQuietly)
{
    RecordingShell shell;
    // With opens set to false, the shell fails every attempt to open a folder.
    shell.opens = false;
    MainWindow window(shell);
    std::thread engine([&] {
        EngineEvents &e = window.events();
        startDownloadOfTwo(e);
        e.report(event::DownloadFinished{DownloadResult::Finished, counts(28, 3, 2, 0)});
        e.report(event::OpenFolder{QStringLiteral("/save/家/")});
    });
    engine.join();
    QApplication::processEvents();

    // The failure is noted after the end status instead of being raised as a message or a
    // question. opened() shows the attempt was still made.
    EXPECT_EQ(controlText(window.control(kControlStatus)), QStringLiteral("下载完毕（无法打开文件夹）"));
    EXPECT_EQ(controlText(window.control(kControlStatusDetail)), QStringLiteral("保存 28 张，跳过 3 张，失败 2 张"));
    EXPECT_EQ(shell.opened(), QStringList{"/save/家/"});
    EXPECT_TRUE(shell.questions().isEmpty());
}

// Sequences of a run raised as the engine raises them: afterwards every part of the
// window says what the run model says: each row's 状态 text, icon and bar, the tab
// counts, the status bar's line and percentage, the title, the banner.
TEST(MainWindowEventsTest, EveryPartOfTheWindowReadsTheRunModel)
{
    // Builds counts with done = saved + failed. saved(20, 5) is 5 of 20 pictures done, and untried
    // and skipped default to 0.
    const auto saved = [](int total, int saved, int failed = 0, int untried = 0, int skipped = 0) {
        PictureCounts counts = progress(saved + failed, total);
        counts.saved = saved;
        counts.failed = failed;
        counts.untried = untried;
        counts.skipped = skipped;
        return counts;
    };
    const struct {
        const char *what;
        std::function<void(EngineEvents &)> raise;
        QString title;  // the percentage in the title while the run goes; empty once it ended
    } cases[] = {
        {"under way, the second album twice the first's size",
         [&](EngineEvents &e) {
             e.report(event::DownloadStarted{});
             e.report(event::AlbumStarted{1, 3, QStringLiteral("a")});
             e.report(event::PictureProgress{saved(10, 10)});
             e.report(event::AlbumFinished{1, 3, QStringLiteral("/save/a/"), saved(10, 10)});
             e.report(event::AlbumStarted{2, 3, QStringLiteral("b")});
             // Album b has 5 of its 20 pictures. The total of 60 is the pictureCount values 10, 20
             // and 30 set in the loop below, so the fraction weighs pictures, not albums.
             e.report(event::PictureProgress{saved(20, 5)});
         },
         QStringLiteral("25% - Pictrove")},  // 15 of 60 pictures; the albums' mean said 41%
        {"stopped across albums, one with a failure",
         [&](EngineEvents &e) {
             e.report(event::DownloadStarted{});
             e.report(event::AlbumStarted{1, 3, QStringLiteral("a")});
             e.report(event::PictureFailed{QStringLiteral("http://s1.sinaimg.cn/orignal/p1"), QStringLiteral("404")});
             e.report(event::PictureProgress{saved(10, 3, 1)});
             // The 6 untried pictures carry into DownloadFinished, so the end text must name them
             // as 未下载.
             e.report(event::AlbumFinished{1, 3, QStringLiteral("/save/a/"), saved(10, 3, 1, 6), true});
             e.report(event::DownloadFinished{DownloadResult::Stopped, saved(10, 3, 1, 6)});
         },
         QString()},
        {"resumed with skip-previous, then finished",
         [&](EngineEvents &e) {
             e.report(event::DownloadStarted{});
             e.report(event::AlbumStarted{1, 3, QStringLiteral("a")});
             e.report(event::PictureProgress{saved(4, 4, 0, 0, 6)});
             e.report(event::AlbumFinished{1, 3, QStringLiteral("/save/a/"), saved(4, 4, 0, 0, 6)});
             // Albums 2 and 3 are skipped whole, 20 and 30 pictures. Together with album 1's 6
             // skipped, that gives the 56 in DownloadFinished.
             for (int number = 2; number <= 3; ++number) {
                 e.report(event::AlbumStarted{number, 3, QStringLiteral("b")});
                 e.report(event::AlbumFinished{number, 3, QStringLiteral("/save/b/"), saved(0, 0, 0, 0, 10 * number)});
             }
             e.report(event::DownloadFinished{DownloadResult::Finished, saved(4, 4, 0, 0, 56)});
         },
         QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RecordingShell shell;
        MainWindow window(shell);
        window.setWindowTitle(QStringLiteral("Pictrove"));
        window.albumView().resetGrid();
        QList<int> albums;
        for (int index = 0; index < 3; ++index) {
            AlbumRecord record;
            record.name = QStringLiteral("album%1").arg(index);
            // Sizes of 10, 20 and 30 pictures make the run's fraction differ from the albums'
            // mean.
            record.pictureCount = 10 * (index + 1);
            addAlbum(window.session(), record);  // its row arrives as the list's would
            albums.append(index);
        }
        window.setRunAlbums(albums);
        window.resize(1000, 420);
        window.show();
        std::thread engine([&] { c.raise(window.events()); });
        engine.join();
        QApplication::processEvents();
        // Row progress goes through progressRows. flush and a second processEvents put its updates
        // into the grid before the grid is read.
        window.albumView().progressRows().flush();
        QApplication::processEvents();
        // &c - cases is the case index, and it names each screenshot.
        saveScreenshot(&window, QStringLiteral("run-model-%1").arg(&c - cases));

        const RunModel &model = window.runModel();
        const AlbumGrid &grid = window.grid();
        for (int index = 0; index < 3; ++index) {
            SCOPED_TRACE(index);
            int row = -1;
            // Finds the row by the album index stored in column 0 rather than assuming row order.
            // When several rows match, the last one wins.
            for (int r = grid.fixedRowCount(); r < grid.gridRowCount(); ++r)
                row = grid.cellData(r, 0) == index ? r : row;
            ASSERT_GE(row, 0);
            const AlbumFigures figures = model.album(index);
            EXPECT_EQ(grid.cellText(row, AlbumListView::kStateColumn), figures.stateText().text);
            EXPECT_EQ(grid.cellState(row, AlbumListView::kStateColumn), figures.row().state);
            EXPECT_EQ(window.albumView().rowProgress(row), figures.row());
        }
        // The filter buttons' captions are compared with counts recomputed from the view's filter
        // rows.
        const AlbumFilterCounts counts = AlbumFilter().counts(window.albumView().filterRows());
        for (int state = 0; state < kAlbumStateFilterCount; ++state) {
            EXPECT_EQ(window.filterBar().stateButton(AlbumStateFilter(state))->text(),
                      QStringLiteral("%1 %2").arg(albumStateFilterCaption(AlbumStateFilter(state))).arg(counts[size_t(state)]));
        }
        if (c.title.isEmpty()) {
            EXPECT_EQ(window.windowTitle(), QStringLiteral("Pictrove"));
            // The end text counts what the model counts: the pictures not downloaded too.
            const QString end = controlText(window.control(kControlRunEnd));
            // The check applies only when the model counts untried pictures, as in the stopped
            // case.
            if (model.endCounts().untried > 0) {
                EXPECT_TRUE(end.contains(QStringLiteral("未下载 %1 张").arg(model.endCounts().untried))) << end.toStdString();
            }
        } else {
            EXPECT_EQ(window.windowTitle(), c.title);
            // The percentage truncates to whole percent: a fraction of 0.257 gives 257 / 10 = 25
            // in integer division, while the bar gets the full 257.
            const int percent = int(model.fraction() * 1000) / 10;
            EXPECT_EQ(controlText(window.control(kControlRunPercent)), QStringLiteral("%1%").arg(percent));
            EXPECT_EQ(window.statusBar().bar()->value(), int(model.fraction() * 1000));
            EXPECT_EQ(controlText(window.control(kControlRunLine)), model.runLine());
        }
        // The banner is compared only when the model counts failures, and then it must show
        // exactly that number.
        if (model.failed() > 0) {
            EXPECT_EQ(window.noticeBanner().text(), QStringLiteral("%1 张失败 — 查看 / 重试").arg(model.failed()));
        }
    }
}

}  // namespace

}  // namespace pictrove
