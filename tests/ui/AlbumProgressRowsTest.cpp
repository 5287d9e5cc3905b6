// SPDX-License-Identifier: GPL-3.0-or-later
// The album rows' download figures: each album's own counts, bytes, speed and time
// left while albums overlap, the batched drawing of changed rows, the state and its
// icon per row, the row texts, and the column layout kept in window.ini.

#include "UiTestSupport.h"

#include "grid/AlbumGrid.h"
#include "grid/GridRoles.h"
#include "grid/StateIcons.h"
#include "sources/AddAlbum.h"
#include "sources/Session.h"
#include "settings/DataFolder.h"
#include "ui/albumview/AlbumListView.h"
#include "ui/albumview/AlbumProgressRows.h"
#include "ui/albumview/ColumnLayout.h"
#include "ui/albumview/GridFind.h"
#include "ui/mainwindow/DesktopEngineEvents.h"
#include "ui/mainwindow/MainWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QSettings>
#include <QStyleFactory>
#include <QTemporaryDir>

#include <memory>

namespace pictrove {

namespace {

// Builds the counts an event reports, with saved taken as done minus failed, so counts(50, 50,
// 123, 2) reports 48 saved and 2 failed.
PictureCounts counts(int done, int total, qint64 bytes = 0, int failed = 0)
{
    PictureCounts c;
    c.done = done;
    c.total = total;
    c.bytes = bytes;
    c.failed = failed;
    c.saved = done - failed;
    return c;
}

TEST(RowProgressTest, Texts)
{
    // Each case gives a row's figures in brace order (state, done, total, bytes, bytes per second,
    // seconds left) and its four expected texts. For example, 1'572'864 is 1.5 × 1024 × 1024 and
    // reads 1.5 MB; 850'000 / 1024 ≈ 830 and reads 830 KB; 3723 seconds is 1 h 2 min 3 s and reads
    // 1:02:03. A Stopped row shows no speed or time left even when it still holds values for them.
    const struct {
        RowProgress row;
        const char16_t *progress, *bytes, *speed, *left;
    } cases[] = {
        {{RowState::None, 0, 10, 0, 0, -1}, u"", u"", u"", u""},
        {{RowState::Waiting, 0, 10, 0, 0, -1}, u"0/10", u"", u"", u""},
        {{RowState::Waiting, 0, -1, 0, 0, -1}, u"", u"", u"", u""},  // count unknown
        {{RowState::Transferring, 5, 10, 1'572'864, 1'572'864, 35}, u"5/10 · 50%", u"1.5 MB", u"1.5 MB/s", u"0:35"},
        {{RowState::Transferring, 1, 3, 850'000, 120'000, 3723}, u"1/3 · 33%", u"830 KB", u"117 KB/s", u"1:02:03"},
        {{RowState::Transferring, 0, 4, 0, 0, -1}, u"0/4 · 0%", u"0 B", u"", u""},
        {{RowState::Done, 0, 0, 0, 0, -1}, u"0/0 · 100%", u"0 B", u"", u""},  // nothing left to fetch
        {{RowState::Failed, 8, 10, 2048, 0, -1}, u"8/10 · 80%", u"2 KB", u"", u""},
        {{RowState::Stopped, 3, 10, 10, 500, 20}, u"3/10 · 30%", u"10 B", u"", u""},
    };
    for (const auto &c : cases) {
        // Several cases have an empty progress text, so the trace is blank for them; the failing
        // line's texts tell them apart.
        SCOPED_TRACE(QString::fromUtf16(c.progress).toStdString());
        EXPECT_EQ(rowProgressText(c.row), QString::fromUtf16(c.progress));
        EXPECT_EQ(rowBytesText(c.row), QString::fromUtf16(c.bytes));
        EXPECT_EQ(rowSpeedText(c.row), QString::fromUtf16(c.speed));
        EXPECT_EQ(rowTimeLeftText(c.row), QString::fromUtf16(c.left));
    }
}

// Every state but None needs a name, an icon, and a drawn fallback that renders at 16×16, so rows
// keep an icon without an icon theme.
TEST(StateIconsTest, EveryStateHasAnIconEvenWithoutATheme)
{
    for (const RowState state : {RowState::Waiting, RowState::Transferring, RowState::Done, RowState::Failed,
                                 RowState::Stopped, RowState::Incomplete}) {
        SCOPED_TRACE(int(state));
        EXPECT_FALSE(stateIconName(state).isEmpty());
        EXPECT_FALSE(stateIcon(state).isNull());
        EXPECT_FALSE(drawnStateIcon(state).pixmap(16, 16).isNull());
    }
    // None is the only state drawn with no icon at all.
    EXPECT_TRUE(stateIcon(RowState::None).isNull());
    // Two states never look alike: the drawn icons differ pixel for pixel.
    EXPECT_NE(drawnStateIcon(RowState::Done).pixmap(16, 16).toImage(),
              drawnStateIcon(RowState::Failed).pixmap(16, 16).toImage());
}

// --- The rows in the window, fed the engine's events ------------------------------

class AlbumProgressRowsTest : public ::testing::Test {
protected:
    // Twenty albums are in the run, and the first fifteen get figures in each round. The other
    // five stay Waiting and still count toward each batch's writes.
    static constexpr int kAlbums = 20;
    static constexpr int kInFlight = 15;

    void SetUp() override
    {
        ASSERT_TRUE(data.isValid());
        window = std::make_unique<MainWindow>(shell);
        window->session().setDataFolder(data.path() + QLatin1Char('/'));
        window->albumView().resetGrid();
        for (int i = 0; i < kAlbums; ++i) {
            AlbumRecord record;
            record.name = QStringLiteral("相册 %1").arg(i);
            record.pictureCount = 50;
            // Album index 3 alone gets a nonzero access flag; the remark-column test adds its row
            // to obtain a remark.
            record.accessFlags = i == 3 ? 0x2 : 0;
            addAlbum(window->session(), record);
        }
        window->albumView().refresh();
        // Speeds are worked out from this clock rather than real time, so each round's 20 ms step
        // gives exact rates.
        rows().setClock([this] { return clockMs; });
        QList<int> run;
        for (int i = 0; i < kAlbums; ++i)
            run.append(i);
        // All twenty indexes are in the run, which is why a flush writes twenty rows, Waiting ones
        // included.
        window->setRunAlbums(run);
        window->resize(1100, 620);
        window->show();
        QApplication::processEvents();
    }

    AlbumListView &view() const { return window->albumView(); }
    AlbumProgressRows &rows() const { return window->albumView().progressRows(); }
    AlbumGrid &grid() const { return window->grid(); }
    void report(const DownloadEvent &event) { window->events().report(event); }

    // Albums 1..kInFlight transfer at once, `rounds` pictures each.
    void transferOverlapping(int rounds)
    {
        report(event::DownloadStarted{});
        report(event::AlbumStarted{1, kAlbums, QStringLiteral("相册 0")});
        for (int round = 1; round <= rounds; ++round) {
            clockMs += 20;
            event::RunProgress progress;
            for (int number = 1; number <= kInFlight; ++number)
                progress.albums.append({number, counts(std::min(round * number / 5, 50), 50, round * 10'000LL)});
            report(progress);
        }
    }

    QTemporaryDir data;
    RecordingShell shell;
    std::unique_ptr<MainWindow> window;
    qint64 clockMs = 0;
};

TEST_F(AlbumProgressRowsTest, ManyChangesAreDrawnOncePerRowInABatch)
{
    const qint64 before = rows().rowsWritten();
    // 60 rounds × 15 albums gives 900 figures.
    transferOverlapping(60);  // 900 figures, no turn of the event loop in between
    EXPECT_EQ(rows().rowsWritten(), before) << "drawn before the batch was due";
    // Nothing is drawn yet, so the row still reads as having no state.
    EXPECT_EQ(view().rowState(1), RowState::None);

    // One write per run album: the 15 transferring rows plus the 5 waiting ones, however many
    // figures each received.
    rows().flush();
    // Every album of the run changed (the waiting ones too): one write each.
    EXPECT_EQ(rows().rowsWritten(), before + kAlbums);
    for (int number = 1; number <= kInFlight; ++number) {
        SCOPED_TRACE(number);
        const RowProgress row = view().rowProgress(number);  // grid row = album number
        EXPECT_EQ(row.state, RowState::Transferring);
        // Album 1 reaches 12, album 4 reaches 48, and albums 5 and up are capped at 50.
        EXPECT_EQ(row.done, std::min(60 * number / 5, 50));
        // 60 rounds × 10'000 bytes.
        EXPECT_EQ(row.bytes, 600'000);
        // 10'000 more bytes every 20 ms is 500'000 bytes per second.
        EXPECT_DOUBLE_EQ(row.bytesPerSecond, 10'000.0 * 1000 / 20);
        // The column after the progress column shows bytes: 600'000 / 1024 ≈ 585.9, shown as 586
        // KB.
        EXPECT_EQ(grid().cellText(number, AlbumListView::kProgressColumn + 1), QStringLiteral("586 KB"));
    }
    // Album 16 was never reported: it waits, with the list's count of 50 as its total.
    EXPECT_EQ(view().rowProgress(kInFlight + 1), (RowProgress{RowState::Waiting, 0, 50, 0, 0, -1}));

    // Unbatched, each figure is a write.
    rows().setBatching(false);
    const qint64 unbatched = rows().rowsWritten();
    event::RunProgress one;
    one.albums.append({2, counts(11, 50, 1)});
    one.albums.append({3, counts(12, 50, 1)});
    report(one);
    EXPECT_EQ(rows().rowsWritten(), unbatched + 2);
}

TEST_F(AlbumProgressRowsTest, TheBatchIsDrawnByTheEventLoop)
{
    transferOverlapping(3);
    // No explicit flush: the event loop must draw the pending batch on its own within two seconds.
    ASSERT_TRUE(waitUntil([this] { return view().rowState(1) == RowState::Transferring; }, 2000));
}

TEST_F(AlbumProgressRowsTest, EachRowShowsItsStateWithItsIcon)
{
    report(event::DownloadStarted{});
    report(event::AlbumStarted{1, kAlbums, QStringLiteral("相册 0")});
    // All 50 saved with no failures gives Done.
    report(event::AlbumFinished{1, kAlbums, QString(), counts(50, 50, 123)});
    report(event::AlbumStarted{2, kAlbums, QStringLiteral("相册 1")});
    // Two failures turn the finished row into Failed, with the failure count in its text.
    report(event::AlbumFinished{2, kAlbums, QString(), counts(50, 50, 123, 2)});
    report(event::AlbumStarted{3, kAlbums, QStringLiteral("相册 2")});
    // Marked incomplete before it finishes, the row stays Incomplete even though all 20 were
    // fetched.
    report(event::AlbumIncomplete{QStringLiteral("相册 2"), QStringLiteral("page 3")});
    report(event::AlbumFinished{3, kAlbums, QString(), counts(20, 20)});
    report(event::AlbumStarted{4, kAlbums, QStringLiteral("相册 3")});
    event::RunProgress progress;
    progress.albums.append({4, counts(10, 50, 4096)});
    report(progress);
    // The stop turns the album under way and an album never started into Stopped, each with how
    // far it got.
    report(event::DownloadFinished{DownloadResult::Stopped, {}});
    rows().flush();

    const struct {
        int row;
        RowState state;
        const char16_t *text;
    } cases[] = {
        {1, RowState::Done, u"完成"},
        {2, RowState::Failed, u"失败 2"},
        {3, RowState::Incomplete, u"不完整"},
        {4, RowState::Stopped, u"已停止 10/50"},  // under way when the run stopped
        {5, RowState::Stopped, u"已停止 0/50"},   // never started: the list's count
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(view().rowState(c.row), c.state);
        // The state is kept on the grid cell too, not only in the view's figures.
        EXPECT_EQ(grid().cellState(c.row, AlbumListView::kStateColumn), c.state);
        EXPECT_EQ(grid().cellText(c.row, AlbumListView::kStateColumn), QString::fromUtf16(c.text));
    }
    EXPECT_EQ(view().rowProgress(1).done, 50);
    EXPECT_EQ(view().rowProgress(4).done, 10);  // how far it got
    // A finished row leaves its time-left cell empty.
    EXPECT_EQ(grid().cellText(1, AlbumListView::kTimeLeftColumn), QString());
}

TEST_F(AlbumProgressRowsTest, FiguresFollowTheRowsThroughSortFilterAndNewList)
{
    transferOverlapping(10);
    rows().flush();
    // Grid row 5 is album 5, the album at record index 4.
    const RowProgress fifth = view().rowProgress(5);
    ASSERT_EQ(fifth.state, RowState::Transferring);

    // Sorted the other way: the figures move with their album.
    grid().sortItems(1, Qt::DescendingOrder);
    int row = -1;
    for (int r = 1; r < grid().gridRowCount(); ++r) {
        // Column 0 holds the record index, so 4 finds album 5 wherever the sort moved it.
        if (grid().cellData(r, 0) == 4)
            row = r;
    }
    ASSERT_GT(row, 0);
    EXPECT_EQ(view().rowProgress(row), fifth);
    // The filter hides the other rows: the album's row keeps its figures.
    view().applyFilter(QStringLiteral("相册 4"));
    EXPECT_FALSE(grid().isGridRowHidden(row));
    EXPECT_EQ(view().rowProgress(row), fifth);
    // A new list forgets the old list's figures.
    window->events().report(ListEvent{event::ListStarted{}});
    view().applyFilter(QString());
    rows().flush();
    EXPECT_EQ(view().rowState(5), RowState::None);
}

TEST_F(AlbumProgressRowsTest, ExportAndFindReadTheRecordColumnsOnly)
{
    transferOverlapping(10);
    rows().flush();
    // Only the record's own columns count as text; the progress columns are left out.
    EXPECT_EQ(grid().textColumns(), (QList<int>{0, 1, 2, 3, 4, AlbumListView::kArchivedColumn}));
    // Bytes so far are no part of an album's record: find does not stop at them.
    FindOptions options;
    // After 10 rounds, album 2's bytes text, 98 KB (100'000 / 1024), matches no row because find
    // skips that column.
    EXPECT_EQ(findRow(grid(), grid().cellText(2, AlbumListView::kProgressColumn + 1), options), -1);
}

TEST_F(AlbumProgressRowsTest, TheListLooksItsPartSelectedAndInADarkPalette)
{
    // Finished, failed and transferring rows side by side, for screenshots in the default and the
    // dark palette.
    transferOverlapping(25);
    report(event::AlbumFinished{1, kAlbums, QString(), counts(50, 50, 5'000'000)});
    report(event::AlbumStarted{2, kAlbums, QStringLiteral("相册 1")});
    report(event::AlbumFinished{2, kAlbums, QString(), counts(50, 50, 5'000'000, 3)});
    clockMs += 1000;
    event::RunProgress progress;
    for (int number = 3; number <= kInFlight; ++number)
        progress.albums.append({number, counts(30, 50, 3'000'000LL + number * 100'000)});
    report(progress);
    rows().flush();

    // No vertical lines, alternating rows, the remark column there once a remark is.
    EXPECT_FALSE(grid().showGrid());
    EXPECT_TRUE(grid().alternatingRowColors());
    // Column 3 has room because album index 3 carries a remark.
    EXPECT_GT(grid().columnWidth(3), 0);
    // Rows are at least ten pixels taller than one line of the font.
    EXPECT_GE(grid().rowHeight(0), grid().fontMetrics().height() + 10);

    grid().selectAllCells();
    QApplication::processEvents();
    saveScreenshot(window.get(), QStringLiteral("album-progress-selected"));

    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::AlternateBase, QColor(0x2a, 0x2a, 0x2a));
    dark.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    window->setPalette(dark);
    grid().clearSelectionAndFocus();
    for (const int row : {0, 2, 4})
        grid().selectionModel()->select(grid().model()->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QApplication::processEvents();
    saveScreenshot(window.get(), QStringLiteral("album-progress-dark"));
}

TEST_F(AlbumProgressRowsTest, ColumnWidthsAndOrderAreKeptInWindowIni)
{
    QHeaderView *header = grid().horizontalHeader();
    // The ini sits in the data folder, which outlives the window because the temporary directory
    // belongs to the fixture.
    const QString ini = windowSettingsPath(data.path() + QLatin1Char('/'));
    // Opened and closed untouched: nothing is written.
    window.reset();
    EXPECT_FALSE(QFile::exists(ini));

    // A fresh window over the same data folder, so the layout written on close is the one read
    // back.
    SetUp();
    header = grid().horizontalHeader();
    header->resizeSection(AlbumListView::kStateColumn, 150);
    // Moves the progress column to visual position 2, checked after the next window opens.
    header->moveSection(header->visualIndex(AlbumListView::kProgressColumn), 2);
    window.reset();
    ASSERT_TRUE(QFile::exists(ini));
    // Saving the layout must not create soft.dat in the data folder.
    EXPECT_FALSE(QFile::exists(data.path() + QStringLiteral("/soft.dat")));
    QSettings file(ini, QSettings::IniFormat);
    EXPECT_TRUE(file.childGroups().contains(QStringLiteral("albumList")));

    SetUp();
    header = grid().horizontalHeader();
    EXPECT_EQ(header->sectionSize(AlbumListView::kStateColumn), 150);
    EXPECT_EQ(header->visualIndex(AlbumListView::kProgressColumn), 2);
}

TEST_F(AlbumProgressRowsTest, TheRemarkColumnTakesRoomOnceAnAlbumHasARemark)
{
    // With an empty grid no row has a remark, so column 3 takes no width.
    window->albumView().resetGrid();
    EXPECT_EQ(grid().columnWidth(3), 0);
    window->albumView().addAlbumRow(0);  // no remark
    EXPECT_EQ(grid().columnWidth(3), 0);
    window->albumView().addAlbumRow(3);  // 私密相册
    EXPECT_GT(grid().columnWidth(3), 0);
}

TEST(ColumnLayoutTest, AFileThatDoesNotFitIsIgnored)
{
    QTemporaryDir dir;
    const QString path = windowSettingsPath(dir.path() + QLatin1Char('/'));
    const struct {
        const char *widths, *order;
        bool widthsKept, orderKept;
    } cases[] = {
        {"10,20,30", "2,0,1", true, true},
        {"10,20", "2,0,1", false, true},      // another version's columns
        {"10,20,30", "2,2,1", true, false},   // not an order
        {"10,x,30", "0,1,2,3", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.widths);
        {
            QSettings file(path, QSettings::IniFormat);
            file.beginGroup(QStringLiteral("albumList"));
            file.setValue(QStringLiteral("widths"), QString::fromLatin1(c.widths).split(u','));
            file.setValue(QStringLiteral("order"), QString::fromLatin1(c.order).split(u','));
        }
        // Widths and order are judged separately: widths are kept only as three numbers, order
        // only as a permutation of 0..2. So "2,2,1" and the four entries of "0,1,2,3" are dropped.
        const ColumnLayout layout = readColumnLayout(path, 3);
        EXPECT_EQ(!layout.widths.isEmpty(), c.widthsKept);
        EXPECT_EQ(!layout.order.isEmpty(), c.orderKept);
    }
}

}  // namespace

}  // namespace pictrove
