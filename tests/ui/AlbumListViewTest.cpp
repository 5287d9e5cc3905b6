// SPDX-License-Identifier: GPL-3.0-or-later
// The album list view: list rows, rows from other threads, find and filter (the 筛选
// dialog and the filter bar over the grid), the CSV export, select all and the
// thumbnail sheet with its covers.

#include "UiTestSupport.h"

#include "grid/AlbumGrid.h"
#include "grid/ThumbnailImageList.h"
#include "sources/AddAlbum.h"
#include "sources/Session.h"
#include "sources/sinablog/SinaBlogSource.h"
#include "sources/weibo/WeiboSource.h"
#include "support/LoopbackServer.h"
#include "support/ScopedRouting.h"
#include "text/Charsets.h"
#include "ui/albumview/AlbumFilterBar.h"
#include "ui/albumview/AlbumListView.h"
#include "ui/albumview/AlbumProgressRows.h"
#include "ui/run/RunModel.h"
#include "ui/mainwindow/ControlAccess.h"
#include "ui/mainwindow/ControlIds.h"
#include "ui/albumview/CsvExport.h"
#include "ui/mainwindow/MainWindow.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>
#include <thread>

namespace pictrove {

namespace {

// Builds one record for addAlbum with a name, a picture count, access flags and a cover address;
// by default a record has one picture, no flags and no cover. A count of -1 is how the tests ask
// for the 未知 count.
AlbumRecord album(const QString &name, int count = 1, int flags = 0, const QString &cover = QString())
{
    AlbumRecord record;
    record.name = name;
    record.pictureCount = count;
    record.accessFlags = flags;
    record.coverUrl = cover;
    return record;
}

// Paints a 200×150 picture, a colour with a darker inset rectangle, and encodes it as PNG bytes
// for the loopback cover server to return. The sheet's images are later expected at 113×120
// whatever this size is.
QByteArray pngPicture(QColor colour)
{
    QImage image(200, 150, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.fillRect(20, 20, 160, 110, colour.darker(160));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Each test gets a fresh temporary data folder, a RecordingShell that stands in for the window's
// dialogs and messages, and a MainWindow built on that shell. The accessors all go through the
// window, so they are only usable after SetUp has made it.
class AlbumListViewTest : public ::testing::Test {
protected:
    // The data folder must exist before the window takes it; the thumbnail tests later look for
    // cover files under it, in tmp.
    void SetUp() override
    {
        ASSERT_TRUE(data.isValid());
        window = std::make_unique<MainWindow>(shell);
        session().setDataFolder(data.path() + QLatin1Char('/'));
        view().resetGrid();
        window->show();
    }

    Session &session() const { return window->session(); }
    AlbumListView &view() const { return window->albumView(); }
    AlbumGrid &grid() const { return window->grid(); }
    // Yields null when the control is not a button; callers click the result directly, so it is
    // only used with button ids.
    QAbstractButton *button(int id) const { return qobject_cast<QAbstractButton *>(window->control(id)); }

    // Records are added in list order, so the first becomes album 0, shown as 0001.
    void add(const QList<AlbumRecord> &records)
    {
        for (const AlbumRecord &record : records)
            addAlbum(session(), record);
    }

    // The rows a filter left in sight, by the given column.
    QStringList shownTexts(int column) const
    {
        // Starting at fixedRowCount skips the title row in the list, which has one fixed row, and
        // starts at 0 on the thumbnail sheet, which has none. Hidden rows stay in the grid and are
        // only skipped here.
        QStringList texts;
        for (int row = grid().fixedRowCount(); row < grid().gridRowCount(); ++row) {
            if (!grid().isGridRowHidden(row))
                texts.append(grid().cellText(row, column));
        }
        return texts;
    }
    QStringList shownNames() const { return shownTexts(AlbumListView::kNameColumn); }

    // Waits for the rebuild to reach Idle and then runs pending events once more, so rows posted
    // at the end of the rebuild are in the grid before the caller reads it.
    void switchThumbnails()
    {
        button(kControlThumbnails)->click();
        ASSERT_TRUE(waitUntil([this] { return view().thumbnailState() == ThumbnailState::Idle; }));
        QApplication::processEvents();  // the rebuild's last rows
    }

    // Members are destroyed in reverse order of declaration, so the window goes before the shell
    // it was built on and before the temporary folder is removed.
    QTemporaryDir data;
    RecordingShell shell;
    std::unique_ptr<MainWindow> window;
};

TEST_F(AlbumListViewTest, ListRowsShowTheRecords)
{
    // The 100-character name is expected back cut to 80 characters, both in the grid and in the
    // stored record. Counts are right-aligned to four places and -1 reads 未知. Flags 0x1, 0x2|0x4
    // and 0x4 give the three remark words. Flags 0x8000002A also carry the 0x2 bit, yet they give
    // a zero-padded number instead of 私密相册.
    const QString longName = QString(100, QChar(u'长'));
    add({album(longName, 3), album(QStringLiteral("unknown"), -1), album(QStringLiteral("seven"), 7, 0x1),
         album(QStringLiteral("numbered"), 12, int32_t(0x8000002A)), album(QStringLiteral("private"), 1, 0x2 | 0x4),
         album(QStringLiteral("friends"), 1, 0x4)});

    const struct {
        int row;
        QString number, name, count, remark;
    } rows[] = {
        {1, QStringLiteral("0001"), QString(80, QChar(u'长')), QStringLiteral("   3"), QString()},
        {2, QStringLiteral("0002"), QStringLiteral("unknown"), QStringLiteral("未知"), QString()},
        {3, QStringLiteral("0003"), QStringLiteral("seven"), QStringLiteral("   7"), QStringLiteral("加密相册")},
        {4, QStringLiteral("0004"), QStringLiteral("numbered"), QStringLiteral("  12"), QStringLiteral("00000042")},
        {5, QStringLiteral("0005"), QStringLiteral("private"), QStringLiteral("   1"), QStringLiteral("私密相册")},
        {6, QStringLiteral("0006"), QStringLiteral("friends"), QStringLiteral("   1"), QStringLiteral("好友可见")},
    };
    // Seven rows means the title row plus the six albums.
    ASSERT_EQ(grid().gridRowCount(), 7);
    EXPECT_EQ(grid().gridColumnCount(), 10);
    EXPECT_EQ(grid().cellText(0, 0), QStringLiteral("序号"));
    // The fixed columns keep their widths; the name and the progress bar share the
    // rest of the grid's width.
    EXPECT_EQ(grid().columnWidth(0), 44);
    // Four narrow and four fixed columns are summed. The name column and the progress column take
    // what is left of the viewport. An odd remainder splits them within one pixel of each other,
    // so the two widths still add up exactly.
    EXPECT_EQ(grid().columnWidth(3), 100);  // 备注: some albums have one
    // 状态, filled by downloads: as wide as a running album's state needs.
    EXPECT_GE(grid().columnWidth(4), 110);
    EXPECT_GT(grid().columnWidth(4), grid().fontMetrics().horizontalAdvance(QStringLiteral("下载中 1000/1000")));
    int fixed = 0;
    for (const int column : {0, 2, 3, 4, 6, 7, 8, 9})
        fixed += grid().columnWidth(column);
    EXPECT_NEAR(grid().columnWidth(1), grid().columnWidth(AlbumListView::kProgressColumn), 1);
    EXPECT_EQ(grid().columnWidth(1) + grid().columnWidth(AlbumListView::kProgressColumn),
              grid().viewport()->width() - fixed);
    EXPECT_EQ(grid().columnWidth(AlbumListView::kArchivedColumn), 0);  // 已存档: nothing archived yet
    for (const auto &r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(grid().cellText(r.row, 0), r.number);
        // Column 0 carries each row's album position, counted from 0, while its text counts from
        // 0001.
        EXPECT_EQ(grid().cellData(r.row, 0), r.row - 1);
        EXPECT_EQ(grid().cellText(r.row, 1), r.name);
        EXPECT_EQ(grid().cellText(r.row, 2), r.count);
        EXPECT_EQ(grid().cellText(r.row, 3), r.remark);
    }
    EXPECT_EQ(session().albums.at(0).name.size(), 80);  // the record keeps only what is shown
}

TEST_F(AlbumListViewTest, RowsFromAnotherThreadArriveInOrder)
{
    constexpr int kCount = 1500;
    // Albums are added from a plain std::thread while the main thread keeps the event loop running
    // inside waitUntil. The rows must still arrive in the order they were added.
    std::thread lister([this] {
        for (int i = 0; i < kCount; ++i)
            addAlbum(session(), album(QStringLiteral("album %1").arg(i)));
    });
    const bool arrived = waitUntil([this] { return grid().gridRowCount() == kCount + 1; });
    // The thread is joined before the ASSERT. Leaving the test with it still joinable would end
    // the whole program through std::terminate.
    lister.join();
    ASSERT_TRUE(arrived);
    for (int row = 1; row <= kCount; ++row) {
        ASSERT_EQ(grid().cellData(row, 0), row - 1);
        ASSERT_EQ(grid().cellText(row, 0), QString::asprintf("%04d", row));
    }
}

// Find moves only the framed focus row. The albums picked beforehand, model rows 1 and 3 (Banana
// and date), must read out unchanged after every press. focusRow counts grid rows, where row 1 is
// album 0.
TEST_F(AlbumListViewTest, FindStepsThroughMatchesAndWraps)
{
    add({album(QStringLiteral("apple")), album(QStringLiteral("Banana")), album(QStringLiteral("cherry apple")),
         album(QStringLiteral("date")), album(QStringLiteral("APPLE pie"))});
    window->onFind();
    FindDialog *find = window->findDialog();
    ASSERT_NE(find, nullptr);
    // The albums picked for a download, however many, stay picked while find moves on.
    EXPECT_EQ(grid().selectionMode(), QAbstractItemView::ExtendedSelection);
    auto *keyword = find->findChild<QLineEdit *>(QStringLiteral("ctl1639"));
    auto *caseBox = find->findChild<QAbstractButton *>(QStringLiteral("ctl1033"));
    auto *wholeBox = find->findChild<QAbstractButton *>(QStringLiteral("ctl1034"));
    auto *next = find->findChild<QPushButton *>(QStringLiteral("ctl1006"));
    auto *previous = find->findChild<QPushButton *>(QStringLiteral("ctl1701"));
    ASSERT_TRUE(keyword && caseBox && wholeBox && next && previous);
    EXPECT_EQ(next->text(), QStringLiteral("下一个"));

    const struct {
        const char *keyword;
        bool caseSensitive, whole, forward;
        QList<int> rows;  // focus row after each press
    } cases[] = {
        {"apple", false, false, true, {1, 3, 5, 1}},
        {"apple", false, false, false, {5, 3, 1, 5}},
        {"apple", true, false, true, {1, 3, 1}},
        {"APPLE", false, true, true, {1, 1}},
        {"0004", false, true, true, {-1, -1}},  // 序号 is no name
        {"04", false, false, true, {-1, -1}},
        {" pie ", true, false, true, {5, 5}},  // the keyword is trimmed
        {"zzz", false, false, true, {-1, -1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keyword);
        // Clearing the focus makes each case start fresh, so the first forward press lands on the
        // first match and the first backward press on the last.
        grid().clearSelectionAndFocus();
        for (const int row : {1, 3})
            grid().selectionModel()->select(grid().model()->index(row, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        keyword->setText(QString::fromLatin1(c.keyword));
        caseBox->setChecked(c.caseSensitive);
        wholeBox->setChecked(c.whole);
        for (int expected : c.rows) {
            (c.forward ? next : previous)->click();
            EXPECT_EQ(grid().focusRow(), expected);
            EXPECT_EQ(view().selectedAlbums(), (QList<int>{1, 3}));
            EXPECT_EQ(find->resultText(),
                      expected < 0 ? QStringLiteral("没有找到“%1”").arg(QString::fromLatin1(c.keyword)) : QString());
        }
    }
    saveScreenshot(find, QStringLiteral("find-dialog"));
    // The row found is framed, the row picked stays highlighted.
    keyword->setText(QStringLiteral("cherry"));
    next->click();
    QApplication::processEvents();
    saveScreenshot(window.get(), QStringLiteral("find-focus"));

    // A keyword that is empty once trimmed is refused through the shell's message, not reported in
    // the dialog's result line.
    keyword->setText(QStringLiteral("   "));
    next->click();
    EXPECT_EQ(shell.messages(), QStringList{QStringLiteral(": 关键字不能为空")});

    // Closing the dialog leaves the grid in extended selection, the same mode it had while find
    // was open.
    find->findChild<QToolButton *>(QStringLiteral("ctl1699"))->click();
    EXPECT_FALSE(find->isVisible());
    EXPECT_EQ(grid().selectionMode(), QAbstractItemView::ExtendedSelection);
}

// Names are zero-padded to two digits, so album 40 is the only name containing that keyword. Its
// grid row is 41 because of the title row. The expected scroll position of exactly 40 row heights
// puts that row at the top of the view.
TEST_F(AlbumListViewTest, FindScrollsTheMatchToTheTop)
{
    QList<AlbumRecord> records;
    for (int i = 0; i < 80; ++i)
        records.append(album(QStringLiteral("album %1").arg(i, 2, 10, QLatin1Char('0'))));
    add(records);
    window->onFind();
    window->findDialog()->findChild<QLineEdit *>(QStringLiteral("ctl1639"))->setText(QStringLiteral("album 40"));
    EXPECT_EQ(window->findDialog()->findStep(true), 41);
    EXPECT_EQ(grid().verticalScrollPosition(), 40 * grid().rowHeight(0));
}

TEST_F(AlbumListViewTest, FilterListsMatchingAlbumsOnce)
{
    add({album(QStringLiteral("apple")), album(QStringLiteral("Banana")), album(QStringLiteral("cherry apple")),
         album(QStringLiteral("APPLE pie"))});
    const QStringList all = {QStringLiteral("apple"), QStringLiteral("Banana"), QStringLiteral("cherry apple"),
                             QStringLiteral("APPLE pie")};
    // The filter is case-sensitive and trims its keyword. apple therefore shows apple and cherry
    // apple, while "  APPLE " becomes APPLE and shows only APPLE pie. An empty keyword shows every
    // album.
    const struct {
        const char *typed;
        bool cancel;
        QStringList shown;
        QString keyword;  // the filter's, which the search field shows
    } cases[] = {
        {"apple", false, {QStringLiteral("apple"), QStringLiteral("cherry apple")}, QStringLiteral("apple")},
        {"  APPLE ", false, {QStringLiteral("APPLE pie")}, QStringLiteral("APPLE")},
        {"", false, all, QString()},
        {"Banana", true, all, QString()},  // × closes without filtering
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case starts with no filter; otherwise the cancel case would inherit the keyword of
        // the case before it.
        view().applyFilter(QString());
        // onFilter runs the dialog modally and does not return until it closes. The zero-delay
        // timer therefore fires inside the dialog's own event loop, where it fills in the keyword
        // and presses a button.
        QTimer::singleShot(0, [&c] {
            QWidget *filter = QApplication::activeModalWidget();
            ASSERT_NE(filter, nullptr);
            EXPECT_EQ(filter->windowTitle(), QStringLiteral("相册筛选"));
            EXPECT_EQ(filter->findChild<QPushButton *>(QStringLiteral("ctl1006"))->text(), QStringLiteral("筛选"));
            // The dialog uses the same control names as the find dialog, but the backward-step
            // button is hidden here.
            EXPECT_FALSE(filter->findChild<QPushButton *>(QStringLiteral("ctl1701"))->isVisibleTo(filter));
            // What the user types goes to the keyword at once.
            EXPECT_EQ(filter->focusWidget(), filter->findChild<QLineEdit *>(QStringLiteral("ctl1639")));
            filter->findChild<QLineEdit *>(QStringLiteral("ctl1639"))->setText(QString::fromLatin1(c.typed));
            const char *press = c.cancel ? "ctl1699" : "ctl1006";
            filter->findChild<QAbstractButton *>(QString::fromLatin1(press))->click();
        });
        window->onFilter();
        EXPECT_EQ(shownNames(), c.shown);
        // The filter stays on, in sight in the search field, until it is cleared there.
        EXPECT_EQ(view().filterKeyword(), c.keyword);
        EXPECT_EQ(controlText(window->control(kControlAlbumSearch)), c.keyword);
    }
    // The rows keep their album positions and numbers: the second shown by "apple"
    // is album 2, numbered 0003; the hidden rows are still there.
    view().applyFilter(QStringLiteral("apple"));
    EXPECT_EQ(shownTexts(AlbumListView::kNumberColumn), QStringList({QStringLiteral("0001"), QStringLiteral("0003")}));
    EXPECT_EQ(grid().cellData(3, 0), 2);
    EXPECT_EQ(grid().gridRowCount(), 5);
}

// The search field filters as the user types; the albums keep their numbers, the
// caption says how many are shown, and the clear button brings every row back.
TEST_F(AlbumListViewTest, SearchFieldFiltersAsYouTypeAndKeepsNumbers)
{
    // Every third album is named 旅行 n and the rest 家 n. 旅行 1 then matches only 旅行 12, 15 and 18,
    // because 旅行 3, 6, 9 and 旅行 21 to 30 do not contain that text.
    QList<AlbumRecord> records;
    for (int i = 1; i <= 30; ++i)
        records.append(album(i % 3 == 0 ? QStringLiteral("旅行 %1").arg(i) : QStringLiteral("家 %1").arg(i)));
    add(records);
    window->setListCaption(QStringLiteral("相册列表(共30个)"));
    auto *search = qobject_cast<QLineEdit *>(window->control(kControlAlbumSearch));
    ASSERT_TRUE(search);
    EXPECT_TRUE(search->isClearButtonEnabled());
    QWidget *frame = window->control(kControlListFrame);

    search->setFocus();
    // Typed one character at a time (QTest types ASCII only); each narrows the rows.
    for (const QChar typed : QStringLiteral("旅行 1"))
        search->insert(QString(typed));
    QApplication::processEvents();
    EXPECT_EQ(shownTexts(AlbumListView::kNumberColumn),
              QStringList({QStringLiteral("0012"), QStringLiteral("0015"), QStringLiteral("0018")}));
    // The caption gains the shown/total count only while a keyword is set. The 全部 button counts
    // keyword matches, not every album.
    EXPECT_EQ(controlText(frame), QStringLiteral("相册列表(共30个) · 已筛选 3/30"));
    EXPECT_EQ(window->filterBar().stateButton(AlbumStateFilter::All)->text(), QStringLiteral("全部 3"));
    // Sorting by a column title moves the hidden rows along with their albums.
    grid().horizontalHeader()->sectionClicked(AlbumListView::kNumberColumn);
    grid().horizontalHeader()->sectionClicked(AlbumListView::kNumberColumn);
    EXPECT_EQ(shownTexts(AlbumListView::kNumberColumn),
              QStringList({QStringLiteral("0018"), QStringLiteral("0015"), QStringLiteral("0012")}));

    // Two backspaces remove " 1" and leave 旅行, which matches all ten albums with a number
    // divisible by three.
    QTest::keyClick(search, Qt::Key_Backspace);
    QTest::keyClick(search, Qt::Key_Backspace);
    QApplication::processEvents();
    EXPECT_EQ(shownNames().size(), 10);
    EXPECT_EQ(controlText(frame), QStringLiteral("相册列表(共30个) · 已筛选 10/30"));
    EXPECT_EQ(grid().gridRowCount(), 31);  // hidden, not taken away

    // The line edit's own clear button (a tool button inside the field).
    auto *clear = search->findChild<QToolButton *>();
    // The clear button is looked up as the line edit's only tool-button child; clicking it empties
    // the keyword and drops the count from the caption.
    ASSERT_TRUE(clear);
    clear->click();
    QApplication::processEvents();
    EXPECT_TRUE(view().filterKeyword().isEmpty());
    EXPECT_EQ(shownNames().size(), 30);
    EXPECT_EQ(controlText(frame), QStringLiteral("相册列表(共30个)"));
}

// The state buttons count the rows by their 状态 and show one kind; a row whose state
// changes moves between them, and select-all, find and the download take only what
// is shown.
TEST_F(AlbumListViewTest, StateButtonsCountAndShowOneKind)
{
    add({album(QStringLiteral("a")), album(QStringLiteral("b")), album(QStringLiteral("c")), album(QStringLiteral("d")),
         album(QStringLiteral("e"))});
    // The window's states come from its run model, as the engine's events set them.
    RunModel &model = window->runModel();
    // Five albums of ten pictures each. In the calls below, the first number places the album in
    // the run from 1: 1 is a, which finishes; 2 is b, which is left transferring; 5 is e, which
    // ends with 2 failed. That leaves c and d waiting.
    model.startRun({0, 1, 2, 3, 4}, {10, 10, 10, 10, 10}, 0);
    // done is saved plus failed. So counts(8, 2) ends with every picture tried and two failed,
    // which sorts under 失败.
    const auto counts = [](int saved, int failed) {
        PictureCounts album;
        album.total = 10;
        album.saved = saved;
        album.failed = failed;
        album.done = saved + failed;
        return album;
    };
    model.albumStarted(1, 5, 0);
    model.albumFinished({1, 5, QString(), counts(10, 0), false});
    model.albumStarted(2, 5, 0);
    model.albumProgress(counts(3, 0), 0);
    model.albumFinished({5, 5, QString(), counts(8, 2), false});
    // Every reading below is preceded by flush and by running pending events, so the rows carry
    // the model's latest states before they are counted.
    view().progressRows().flush();
    QApplication::processEvents();
    AlbumFilterBar &bar = window->filterBar();
    const auto captions = [&bar] {
        QStringList texts;
        for (int state = 0; state < kAlbumStateFilterCount; ++state)
            texts.append(bar.stateButton(AlbumStateFilter(state))->text());
        return texts;
    };
    EXPECT_EQ(captions(), QStringList({QStringLiteral("全部 5"), QStringLiteral("下载中 1"), QStringLiteral("已完成 1"),
                                       QStringLiteral("等待中 2"), QStringLiteral("失败 1")}));

    bar.stateButton(AlbumStateFilter::Waiting)->click();
    EXPECT_EQ(shownNames(), QStringList({QStringLiteral("c"), QStringLiteral("d")}));
    QApplication::processEvents();
    saveScreenshot(window.get(), QStringLiteral("filter-bar"));
    // Select all takes only the shown rows, c and d (positions 2 and 3), and the box turns
    // checked.
    button(kControlSelectAll)->click();
    EXPECT_EQ(view().selectedAlbums(), QList<int>({2, 3}));
    EXPECT_TRUE(button(kControlSelectAll)->isChecked());

    // The next album's turn: it leaves 等待中 under the user's eyes.
    model.albumStarted(3, 5, 0);
    view().progressRows().flush();
    QApplication::processEvents();
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("d")});
    EXPECT_EQ(view().selectedAlbums(), QList<int>{3});
    EXPECT_EQ(captions().at(1), QStringLiteral("下载中 2"));

    // Find passes over the rows the filter hides.
    window->onFind();
    window->findDialog()->findChild<QLineEdit *>(QStringLiteral("ctl1639"))->setText(QStringLiteral("c"));
    // c is now hidden by the Waiting filter, so find reports no match (-1) even though the name
    // exists.
    EXPECT_EQ(window->findDialog()->findStep(true), -1);
    window->findDialog()->dismiss();

    bar.stateButton(AlbumStateFilter::All)->click();
    EXPECT_EQ(shownNames().size(), 5);
    // With no keyword and the 全部 button chosen, the filter counts as inactive.
    EXPECT_FALSE(window->filterBar().filter().isActive());
}

// The export starts beside the pictures under the owner's name, writes a title line
// and the columns every album has, in GBK or, chosen in the dialog, UTF-8 with a
// byte-order mark, only the rows a filter left, and says where the file went.
TEST_F(AlbumListViewTest, CsvExportReadsBackInBothEncodings)
{
    // The names test the cell rules: a comma is wrapped, an apostrophe is dropped, and Chinese
    // text must survive GBK. A count of -1 is exported as an empty cell. The 0x2 flag and the
    // high-bit flags give the same remarks as in the list.
    QList<AlbumRecord> records = {album(QStringLiteral("a,b"), 3), album(QStringLiteral("it's"), -1, 0x2),
                                  album(QStringLiteral("旅行"), 12, int32_t(0x8000002A))};
    for (int i = 0; i < records.size(); ++i)
        records[i].url = QStringLiteral("http://photo.blog.sina.com.cn/category/u/1/%1").arg(i + 1);
    add(records);
    // The slash in the owner's name does not reach the suggested file name, which is 小明-相册列表.csv
    // inside the save folder.
    session().owner.name = QStringLiteral("小明/");
    const QString saveFolder = data.path() + QStringLiteral("/pictures/");
    setControlText(window->control(kControlSavePath), saveFolder);

    // The export numbers albums without padding, ends lines with CRLF, and puts the address last.
    const QString lines = QStringLiteral("序号,名称,图片数,备注,地址\r\n"
                                         "1,a','b,3,,http://photo.blog.sina.com.cn/category/u/1/1\r\n"
                                         "2,its,,私密相册,http://photo.blog.sina.com.cn/category/u/1/2\r\n"
                                         "3,旅行,12,00000042,http://photo.blog.sina.com.cn/category/u/1/3\r\n");
    const struct {
        int fileType;
        QByteArray expected;
        QString readBack;
    } cases[] = {
        {0, toGbk(lines), lines},
        {1, QByteArray("\xEF\xBB\xBF") + lines.toUtf8(), lines},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fileType);
        shell.saveFile = data.path() + QStringLiteral("/albums-%1.csv").arg(c.fileType);
        shell.saveFileType = c.fileType;
        window->onExport();
        EXPECT_EQ(shell.suggestedSavePath, saveFolder + QStringLiteral("小明-相册列表.csv"));
        EXPECT_EQ(shell.saveFileTypes.size(), 2);
        EXPECT_TRUE(shell.saveFileTypes.at(0).contains(QStringLiteral("GBK")));
        EXPECT_TRUE(shell.saveFileTypes.at(1).contains(QStringLiteral("UTF-8")));

        QFile file(shell.saveFile);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(bytes, c.expected);
        // The UTF-8 case skips the three-byte byte-order mark before decoding; the GBK case has no
        // mark.
        const QString text = c.fileType == 0 ? fromCodePage(bytes, kCodePageGbk) : QString::fromUtf8(bytes.mid(3));
        EXPECT_EQ(text, c.readBack);
        EXPECT_EQ(controlText(window->control(kControlStatus)),
                  QStringLiteral("已导出 3 个相册到 %1").arg(QDir::toNativeSeparators(shell.saveFile)));
    }

    // A filter's rows only.
    view().applyFilter(QStringLiteral("旅行"));
    shell.saveFileType = 1;
    window->onExport();
    QFile filtered(shell.saveFile);
    ASSERT_TRUE(filtered.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(filtered.readAll().mid(3)),
              QStringLiteral("序号,名称,图片数,备注,地址\r\n"
                             "3,旅行,12,00000042,http://photo.blog.sina.com.cn/category/u/1/3\r\n"));

    // A file that cannot be written is said; a cancel says nothing.
    shell.saveFile = data.path() + QStringLiteral("/no-such-folder/albums.csv");
    window->onExport();
    EXPECT_EQ(shell.messages().size(), 1);
    shell.saveFile.clear();
    window->onExport();
    EXPECT_EQ(shell.messages().size(), 1);
}

// Double quotes are doubled, apostrophes removed and commas wrapped as ','. For 'a',b the
// apostrophes must go first, giving a,b and then a','b. Wrapping first would have the removal
// strip the quotes just added.
TEST(CsvCellTest, QuotesApostrophesAndCommas)
{
    const struct {
        const char16_t *text;
        const char16_t *cell;
    } cases[] = {
        {u"plain", u"plain"},
        {u"say \"hi\"", u"say \"\"hi\"\""},
        {u"it's", u"its"},
        {u"a,b,c", u"a','b','c"},
        {u"'a',b", u"a','b"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(csvCell(QString::fromUtf16(c.text)), QString::fromUtf16(c.cell));
    }
}

TEST_F(AlbumListViewTest, SelectAllAndTheSelectionReadOut)
{
    add({album(QStringLiteral("a")), album(QStringLiteral("b")), album(QStringLiteral("c"))});
    // The first click selects every album and the second clears the selection.
    button(kControlSelectAll)->click();
    EXPECT_EQ(view().selectedAlbums(), QList<int>({0, 1, 2}));
    button(kControlSelectAll)->click();
    EXPECT_TRUE(view().selectedAlbums().isEmpty());

    // Rows read out in grid order, each by the album position it carries.
    grid().selectionModel()->select(grid().model()->index(2, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    grid().selectionModel()->select(grid().model()->index(0, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(view().selectedAlbums(), QList<int>({0, 2}));

    button(kControlSelectAll)->click();
    // A grid reset unchecks select all along with the rows.
    view().resetGrid();
    EXPECT_FALSE(button(kControlSelectAll)->isChecked());
}

// 全选 follows the selection however it came about, and the selection follows 全选.
TEST_F(AlbumListViewTest, SelectAllFollowsTheSelection)
{
    add({album(QStringLiteral("a")), album(QStringLiteral("b")), album(QStringLiteral("c"))});
    auto *selectAll = button(kControlSelectAll);
    // Clicks land in the centre of the name cell, so they go through the viewport like a user's
    // click.
    const auto clickRow = [&](int row, Qt::KeyboardModifiers modifiers) {
        const QRect cell = grid().visualRect(grid().model()->index(row, 1));
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, modifiers, cell.center());
    };

    grid().setFocus();
    QTest::keyClick(&grid(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(view().selectedAlbums(), QList<int>({0, 1, 2}));
    EXPECT_TRUE(selectAll->isChecked());

    clickRow(1, Qt::NoModifier);  // one row alone
    EXPECT_EQ(view().selectedAlbums(), QList<int>({1}));
    EXPECT_FALSE(selectAll->isChecked());

    clickRow(0, Qt::ControlModifier);
    EXPECT_FALSE(selectAll->isChecked());
    // With Ctrl, rows 0 and 2 join row 1 until all three are picked, and the box checks itself
    // without being clicked.
    clickRow(2, Qt::ControlModifier);  // every row, one click at a time
    EXPECT_TRUE(selectAll->isChecked());

    // A row added to a whole selection is not selected: the box says so.
    add({album(QStringLiteral("d"))});
    EXPECT_EQ(view().selectedAlbums(), QList<int>({0, 1, 2}));
    EXPECT_FALSE(selectAll->isChecked());

    selectAll->click();
    EXPECT_EQ(view().selectedAlbums(), QList<int>({0, 1, 2, 3}));
    EXPECT_TRUE(selectAll->isChecked());
    selectAll->click();
    EXPECT_TRUE(view().selectedAlbums().isEmpty());
    EXPECT_FALSE(selectAll->isChecked());
}

class ThumbnailTest : public AlbumListViewTest {
protected:
    void SetUp() override
    {
        AlbumListViewTest::SetUp();
        // The b.jpg route sends PNG bytes under an image/jpeg type. missing.jpg has no route, so
        // that cover request fails. slow.jpg answers after 1.5 seconds, which gives the next test
        // time to act mid-rebuild.
        covers.route("ww1.sinaimg.cn", "/thumb300/a.jpg", CannedResponse::ok(pngPicture(QColor(70, 130, 180)), "image/png"));
        covers.route("photo.blog.sina.com.cn", "/cover/b.jpg",
                     CannedResponse::ok(pngPicture(QColor(200, 120, 60)), "image/jpeg"));
        covers.route("ww1.sinaimg.cn", "/slow.jpg",
                     CannedResponse::ok(pngPicture(Qt::darkGreen), "image/png").withLatency(1500));
    }

    LoopbackServer covers;
    // Members are built in declaration order, so the server exists before the routing that points
    // both hosts at it. The routing is then undone before the server goes away.
    ScopedRouting routing{covers, {QStringLiteral("ww1.sinaimg.cn"), QStringLiteral("photo.blog.sina.com.cn")}};
};

TEST_F(ThumbnailTest, SheetShowsCoversFetchedOnce)
{
    // Three albums have covers, and one of them cannot be fetched. Four more are added without
    // covers, making seven.
    QList<AlbumRecord> records = {
        album(QStringLiteral("微博配图"), 33, 0, QStringLiteral("http://ww1.sinaimg.cn/thumb300/a.jpg")),
        album(QStringLiteral("博客相册"), 5, 0, QStringLiteral("http://photo.blog.sina.com.cn/cover/b.jpg")),
        album(QStringLiteral("封面丢失"), 2, 0, QStringLiteral("http://ww1.sinaimg.cn/missing.jpg")),
    };
    // Each cover asks with what its album's source wants for its pictures.
    records[0].source = &kWeiboSource;
    records[1].source = &kSinaBlogCategoriesSource;
    records[2].source = &kWeiboSource;
    for (int i = 3; i < 7; ++i)
        records.append(album(QStringLiteral("相册%1").arg(i)));
    add(records);

    switchThumbnails();
    // The sheet has six cells per row and no title row, so seven albums fill two rows. An album's
    // position is row × 6 + column: row 1, column 0 is album 6, captioned 7.相册6.
    EXPECT_EQ(grid().fixedRowCount(), 0);
    ASSERT_EQ(grid().gridRowCount(), 2);
    EXPECT_EQ(grid().gridColumnCount(), 6);
    EXPECT_EQ(grid().columnWidth(0), 113 + 2 * AlbumListView::kCellMargin);
    EXPECT_EQ(grid().rowHeight(0), 130);
    EXPECT_EQ(grid().cellText(0, 0), QStringLiteral("1.微博配图"));
    EXPECT_EQ(grid().cellText(1, 0), QStringLiteral("7.相册6"));
    EXPECT_EQ(grid().cellData(1, 0), 6);
    EXPECT_GE(grid().cellImage(0, 0), 0);
    EXPECT_GE(grid().cellImage(0, 1), 0);
    EXPECT_EQ(grid().cellImage(0, 2), -1);  // a cover that failed leaves the caption alone
    // Only the two covers that arrived become images, and only the first is written to tmp under
    // its album position.
    EXPECT_EQ(view().images().count(), 2);
    EXPECT_EQ(view().images().at(0).size(), QSize(113, 120));
    EXPECT_TRUE(QFile::exists(data.path() + QStringLiteral("/tmp/0.jpg")));
    EXPECT_FALSE(QFile::exists(data.path() + QStringLiteral("/tmp/2.jpg")));
    EXPECT_FALSE(window->control(kControlFind)->isEnabled());
    EXPECT_FALSE(window->control(kControlFilter)->isEnabled());

    // Each of the three covers is asked for once. The Referer depends on the host asked, the Weibo
    // image host or the blog host.
    const QList<RecordedRequest> requests = covers.requests();
    ASSERT_EQ(requests.size(), 3);
    for (const RecordedRequest &request : requests) {
        SCOPED_TRACE(request.target.constData());
        EXPECT_EQ(request.header("Referer"), request.host() == "ww1.sinaimg.cn" ? QByteArray("https://weibo.com/")
                                                                                : QByteArray("http://blog.sina.com.cn/"));
    }
    window->resize(860, 620);
    saveScreenshot(window.get(), QStringLiteral("main-window-thumbnails"));

    // Cells are selected one by one and read out row by row.
    grid().selectionModel()->select(grid().model()->index(1, 0), QItemSelectionModel::Select);
    grid().selectionModel()->select(grid().model()->index(0, 4), QItemSelectionModel::Select);
    EXPECT_EQ(view().selectedAlbums(), QList<int>({4, 6}));

    switchThumbnails();  // back to the list
    EXPECT_EQ(grid().gridRowCount(), 8);
    EXPECT_TRUE(window->control(kControlFind)->isEnabled());
    switchThumbnails();
    // The fourth request is the missing cover asked again. The two covers already fetched are
    // reused, not requested a second time.
    EXPECT_EQ(covers.requestCount(), 4);  // only the missing cover is asked again
    EXPECT_GE(grid().cellImage(0, 0), 0);
}

TEST_F(ThumbnailTest, SwitchingDuringARebuildAsksFirst)
{
    add({album(QStringLiteral("slow"), 1, 0, QStringLiteral("http://ww1.sinaimg.cn/slow.jpg")),
         album(QStringLiteral("second")), album(QStringLiteral("third"))});
    for (bool interrupt : {false, true}) {
        SCOPED_TRACE(interrupt);
        // Each pass starts in list mode with no thumbnails. Album 0's image is reset so the slow
        // cover is fetched again and the rebuild stalls on it.
        view().clearThumbnails();
        QAbstractButton *thumbnails = button(kControlThumbnails);
        if (thumbnails->isChecked())
            switchThumbnails();
        session().albums.setImage(0, -1);

        thumbnails->click();  // on: the rebuild waits for the slow cover
        ASSERT_EQ(view().thumbnailState(), ThumbnailState::Rebuilding);
        // The shell's answer to the question decides the case: yes interrupts the rebuild, no lets
        // it go on.
        shell.answer = interrupt;
        thumbnails->click();
        EXPECT_EQ(shell.questions().last(), QStringLiteral("模式转换未完成,是否中断?"));
        EXPECT_TRUE(thumbnails->isChecked());  // the box keeps its state either way
        EXPECT_EQ(view().thumbnailState(), interrupt ? ThumbnailState::Interrupted : ThumbnailState::Rebuilding);

        ASSERT_TRUE(waitUntil([this] { return view().thumbnailState() == ThumbnailState::Idle; }));
        QApplication::processEvents();
        // Interrupted after the album in progress; otherwise every album is shown.
        EXPECT_EQ(grid().cellText(0, 1).isEmpty(), interrupt);
    }
}

}  // namespace

}  // namespace pictrove
