// SPDX-License-Identifier: GPL-3.0-or-later
// The window's run model driven by sequences of the engine's events and the archive's
// answers: after each sequence every figure a view reads of it (the 状态 text, the bar,
// 已存档, the tab counts, the run's line and percentage, the end counts) says the same.

#include "ui/run/RunModel.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>

namespace pictrove {

namespace {

// An album's counts as the engine tells them: `saved` and `failed` ended, `inFlight`
// more ended by a stop (counted in done and in untried, as the engine counts them).
PictureCounts album(int total, int saved, int failed = 0, int skipped = 0, int untried = 0, int inFlight = 0)
{
    PictureCounts counts;
    counts.total = total;
    counts.saved = saved;
    counts.failed = failed;
    counts.done = saved + failed + inFlight;
    counts.skipped = skipped;
    counts.untried = untried;
    counts.bytes = saved * 1000LL;
    return counts;
}

event::AlbumFinished finished(int number, int count, const PictureCounts &counts, bool stopped = false)
{
    return {number, count, QStringLiteral("/save/a/"), counts, stopped};
}

QList<int> albumsUpTo(int count)
{
    QList<int> albums;
    for (int index = 0; index < count; ++index)
        albums.append(index);
    return albums;
}

QStringList names(int count)
{
    QStringList all;
    for (int index = 0; index < count; ++index)
        all.append(QStringLiteral("相册%1").arg(index + 1));
    return all;
}

// What every view reads of one album agrees: the pair in the 状态 text is the bar's,
// the bar is never full for an album that is not whole, and the state the filter sorts
// by is the one the icon shows.
void expectAlbumAgrees(const AlbumFigures &figures)
{
    const AlbumStateText state = figures.stateText();
    const RowProgress row = figures.row();
    static const QRegularExpression pair(QStringLiteral("(\\d+)/(\\d+)"));
    const QRegularExpressionMatch match = pair.match(state.text);
    if (match.hasMatch()) {
        EXPECT_EQ(match.captured(1).toInt(), row.done) << state.text.toStdString();
        EXPECT_EQ(match.captured(2).toInt(), row.total) << state.text.toStdString();
    }
    if (row.total > 0 && row.done < row.total) {
        EXPECT_LT(rowFraction(row), 1.0) << state.text.toStdString();
    }
    switch (row.state) {
    case RowState::None:
        EXPECT_EQ(state.state, AlbumRowState::None);
        break;
    case RowState::Waiting:
        EXPECT_EQ(state.state, AlbumRowState::Waiting);
        break;
    case RowState::Transferring:
        EXPECT_EQ(state.state, AlbumRowState::Downloading);
        break;
    case RowState::Done:
        EXPECT_EQ(state.state, AlbumRowState::Finished);
        break;
    case RowState::Failed:
    case RowState::Incomplete:
        EXPECT_EQ(state.state, AlbumRowState::Failed);
        break;
    case RowState::Stopped:
        EXPECT_EQ(state.state, figures.counts.failed > 0 ? AlbumRowState::Failed : AlbumRowState::Stopped);
        break;
    }
}

struct AlbumShown {
    int index;
    QString state;  // the 状态 text
    int done;       // the bar's pair
    int total;
};

struct Sequence {
    const char *what;
    int albums;  // in the list
    std::function<void(RunModel &)> raise;
    QList<AlbumShown> shown;
    QString runLine;
    int percent;  // the title's and the status bar's
    AlbumFilterCounts tabs;  // 全部, 下载中, 已完成, 等待中, 失败
    int notDownloaded;  // in the end text and the notification
    int failed;         // in the banner
};

TEST(RunModelTest, EveryViewOfASequenceSaysTheSame)
{
    const Sequence sequences[] = {
        {"stop mid-album: the pictures in flight are no more arrived than the untried ones", 1,
         [](RunModel &m) {
             m.startRun({0}, {300}, 0);
             m.albumStarted(1, 1, 0);
             m.albumProgress(album(300, 170), 1000);
             m.albumFinished(finished(1, 1, album(300, 170, 0, 0, 130, 5), true));
             PictureCounts run = album(300, 170, 0, 0, 130, 5);
             m.runEnded(run, true);
         },
         {{0, QStringLiteral("已停止 170/300"), 170, 300}},
         QStringLiteral("相册 1/1 · 图片 170/300"), 56, {1, 0, 0, 0, 0}, 130, 0},
        {"stop across ten albums: the albums the stop came before count as not downloaded", 10,
         [](RunModel &m) {
             m.startRun(albumsUpTo(10), QList<int>(10, 300), 0);
             m.albumStarted(1, 10, 0);
             m.albumProgress(album(300, 50), 1000);
             m.albumFinished(finished(1, 10, album(300, 50, 0, 0, 250), true));
             // Listed ahead, ended by the stop with nothing transferred.
             PictureCounts ahead;
             ahead.untried = 300;
             m.albumFinished(finished(2, 10, ahead, true));
             PictureCounts run = album(300, 50, 0, 0, 550);
             m.runEnded(run, true);
         },
         {{0, QStringLiteral("已停止 50/300"), 50, 300},
          {1, QStringLiteral("已停止 0/300"), 0, 300},
          {9, QStringLiteral("已停止 0/300"), 0, 300}},
         QStringLiteral("相册 1/10 · 图片 50/3000"), 1, {10, 0, 0, 0, 0}, 2950, 0},
        {"resume with skip-previous: the 30 already there count in the album's pair and in 已存档", 2,
         [](RunModel &m) {
             m.setArchived({{30, 0, 0}, {0, 0, 0}}, {300, 10});
             m.startRun({0}, {300}, 0);
             m.albumStarted(1, 1, 0);
             m.albumProgress(album(270, 10, 0, 30), 1000);
             m.albumFinished(finished(1, 1, album(270, 10, 0, 30, 260), true));
             m.runEnded(album(270, 10, 0, 30, 260), true);
         },
         {{0, QStringLiteral("已停止 40/300"), 40, 300}, {1, QString(), 0, -1}},
         QStringLiteral("相册 1/1 · 图片 40/300"), 13, {2, 0, 0, 0, 0}, 260, 0},
        {"failures: the bar shows what arrived", 2,
         [](RunModel &m) {
             m.startRun({0, 1}, {6, 6}, 0);
             m.albumStarted(1, 2, 0);
             m.albumProgress(album(6, 4, 2), 1000);
             m.albumFinished(finished(1, 2, album(6, 4, 2)));
             m.albumStarted(2, 2, 1000);
             m.albumProgress(album(6, 6), 2000);
             m.albumFinished(finished(2, 2, album(6, 6)));
             m.runEnded(album(12, 10, 2), false);
         },
         {{0, QStringLiteral("失败 2"), 4, 6}, {1, QStringLiteral("完成"), 6, 6}},
         QStringLiteral("相册 2/2 · 图片 10/12"), 83, {2, 0, 1, 0, 1}, 0, 2},
        {"the title weighs albums by their pictures, not their percentages", 2,
         [](RunModel &m) {
             m.startRun({0, 1}, {5, 30}, 0);
             m.albumStarted(1, 2, 0);
             m.albumProgress(album(5, 5), 500);
             m.albumFinished(finished(1, 2, album(5, 5)));
             m.albumStarted(2, 2, 500);
             m.albumProgress(album(30, 15), 1000);
         },
         {{0, QStringLiteral("完成"), 5, 5}, {1, QStringLiteral("下载中 15/30"), 15, 30}},
         QStringLiteral("相册 2/2 · 图片 20/35"), 57, {2, 1, 1, 0, 0}, 15, 0},
        {"an album an earlier run archived whole is finished", 3,
         [](RunModel &m) { m.setArchived({{300, 0, 0}, {20, 0, 0}, {300, 300, 0}}, {300, 300, 300}); },
         {{0, QStringLiteral("完成"), 300, 300}, {1, QString(), 0, -1}, {2, QString(), 0, -1}},
         QString(), 0, {3, 0, 1, 0, 0}, 0, 0},
        {"a second owner listed after a failed one starts from nothing", 2,
         [](RunModel &m) {
             m.setArchived({{300, 0, 0}, {0, 0, 0}}, {300, 6});
             m.startRun({1}, {6}, 0);
             m.albumStarted(1, 1, 0);
             m.albumFinished(finished(1, 1, album(6, 0, 6)));
             m.runEnded(album(6, 0, 6), false);
             m.clear();
         },
         {{0, QString(), 0, -1}, {1, QString(), 0, -1}},
         QString(), 0, {2, 0, 0, 0, 0}, 0, 0},
        {"a run under way: waiting albums wait with the list's count", 3,
         [](RunModel &m) {
             m.startRun({0, 2}, {10, 20}, 0);
             m.albumStarted(1, 2, 0);
             m.albumProgress(album(10, 3), 1000);
         },
         {{0, QStringLiteral("下载中 3/10"), 3, 10}, {1, QString(), 0, -1}, {2, QStringLiteral("等待中"), 0, 20}},
         QStringLiteral("相册 1/2 · 图片 3/30"), 10, {3, 1, 0, 1, 0}, 27, 0},
    };

    for (const Sequence &sequence : sequences) {
        SCOPED_TRACE(sequence.what);
        RunModel model;
        sequence.raise(model);
        for (const AlbumShown &shown : sequence.shown) {
            SCOPED_TRACE(shown.index);
            const AlbumFigures figures = model.album(shown.index);
            EXPECT_EQ(figures.stateText().text, shown.state);
            EXPECT_EQ(figures.row().done, shown.done);
            EXPECT_EQ(figures.row().total, shown.total);
        }
        for (int index = 0; index < sequence.albums; ++index)
            expectAlbumAgrees(model.album(index));
        // The run's line (speed and time left aside: no clock ran) and its percentage.
        EXPECT_TRUE(model.runLine().startsWith(sequence.runLine)) << model.runLine().toStdString();
        EXPECT_EQ(int(model.fraction() * 100), sequence.percent);
        if (model.whole() > 0) {
            EXPECT_TRUE(model.runLine().contains(QStringLiteral("图片 %1/%2").arg(model.arrived()).arg(model.whole())));
        }
        const AlbumFilterCounts tabs = AlbumFilter().counts(model.filterRows(names(sequence.albums)));
        EXPECT_EQ(tabs, sequence.tabs);
        EXPECT_EQ(model.endCounts().untried, sequence.notDownloaded);
        EXPECT_EQ(model.failed(), sequence.failed);
    }
}

// While a run goes the album being downloaded is the model's, for the preview pane;
// after it, none.
TEST(RunModelTest, TheAlbumBeingDownloadedIsKnownUntilTheRunEnds)
{
    RunModel model;
    model.startRun({3, 5}, {10, 10}, 0);
    EXPECT_EQ(model.currentAlbum(), -1);
    model.albumStarted(1, 2, 0);
    EXPECT_EQ(model.currentAlbum(), 3);
    model.albumFinished(finished(1, 2, album(10, 10)));
    model.albumStarted(2, 2, 0);
    EXPECT_EQ(model.currentAlbum(), 5);
    model.runEnded(album(20, 20), false);
    EXPECT_EQ(model.currentAlbum(), -1);
}

// Albums overlap during a run (the next ones transfer while one ends): each keeps its
// own figures and pace, and an ended album keeps its end against a late figure.
TEST(RunModelTest, OverlappingAlbumsKeepTheirOwnFigures)
{
    RunModel model;
    model.startRun({4, 7, 9}, {10, 10, 10}, 0);
    model.albumStarted(1, 3, 0);
    for (int second = 1; second <= 4; ++second) {
        event::RunProgress progress;
        PictureCounts first = album(10, second * 2);
        first.bytes = second * 200'000;
        PictureCounts ahead = album(10, second);
        ahead.bytes = second * 50'000;
        progress.albums = {{1, first}, {2, ahead}};
        model.runProgress(progress, second * 1000);
    }
    const RowProgress first = model.album(4).row();
    EXPECT_EQ(first.state, RowState::Transferring);
    EXPECT_EQ(first.done, 8);
    EXPECT_EQ(first.bytes, 800'000);
    EXPECT_DOUBLE_EQ(first.bytesPerSecond, 200'000.0);
    EXPECT_EQ(first.secondsLeft, 1);  // 2 pictures at 2 a second

    const RowProgress second = model.album(7).row();
    EXPECT_EQ(second.state, RowState::Transferring);
    EXPECT_EQ(second.done, 4);
    // Its first sample is its first figure: a pace over three seconds.
    EXPECT_DOUBLE_EQ(second.bytesPerSecond, 50'000.0);
    EXPECT_EQ(second.secondsLeft, 6);

    EXPECT_EQ(model.album(9).row(), (RowProgress{RowState::Waiting, 0, 10, 0, 0, -1}));
    EXPECT_EQ(model.album(5).row().state, RowState::None);  // not in the run

    PictureCounts end = album(10, 9, 1);
    end.bytes = 900'000;
    model.albumFinished(finished(1, 3, end));
    event::RunProgress late;
    late.albums = {{1, album(10, 8)}};
    model.runProgress(late, 5000);
    EXPECT_EQ(model.album(4).row(), (RowProgress{RowState::Failed, 9, 10, 900'000, 0, -1}));
}

TEST(RunModelTest, AnAlbumsPaceComesFromTheRecentWindowOnly)
{
    RunModel model;
    model.startRun({0}, {100}, 0);
    model.albumStarted(1, 1, 0);
    const auto at = [&model](int done, qint64 ms) {
        PictureCounts counts = album(100, done);
        counts.bytes = done * 100'000LL;
        model.albumProgress(counts, ms);
    };
    at(1, 0);
    at(2, 500);
    // Half a second says nothing yet.
    EXPECT_EQ(model.album(0).row().bytesPerSecond, 0);
    EXPECT_EQ(model.album(0).row().secondsLeft, -1);
    // Fast for ten seconds, then one picture in the last five: the pace is the slow one.
    int done = 2;
    for (qint64 ms = 1000; ms <= 10'000; ms += 1000) {
        done += 4;
        at(done, ms);
    }
    for (qint64 ms = 11'000; ms <= 16'000; ms += 1000) {
        done += ms == 16'000 ? 1 : 0;
        at(done, ms);
    }
    const RowProgress row = model.album(0).row();
    EXPECT_EQ(row.done, 43);
    EXPECT_LT(row.bytesPerSecond, 100'000.0);
    EXPECT_GT(row.secondsLeft, 57 * 4);  // far slower than four pictures a second
}

TEST(RunModelTest, ChangedAlbumsAreTakenOnceInTheOrderTheyChanged)
{
    RunModel model;
    model.startRun({3, 1}, {5, 5}, 0);
    EXPECT_EQ(model.takeChanged(), (QList<int>{3, 1}));
    for (int i = 1; i <= 5; ++i) {
        event::RunProgress progress;
        progress.albums = {{2, album(5, i)}, {1, album(5, i)}};
        model.runProgress(progress, i * 100);
    }
    EXPECT_EQ(model.takeChanged(), (QList<int>{1, 3}));
    EXPECT_TRUE(model.takeChanged().isEmpty());
    // The same figures again are no change.
    event::RunProgress same;
    same.albums = {{2, album(5, 5)}};
    model.runProgress(same, 600);
    EXPECT_FALSE(model.hasChanges());
    // Clearing changes every row that showed something.
    model.clear();
    QList<int> cleared = model.takeChanged();
    std::sort(cleared.begin(), cleared.end());
    EXPECT_EQ(cleared, (QList<int>{1, 3}));
}

// The status bar's line gains each part once it is known.
TEST(RunModelTest, RunLineSaysWhatIsKnown)
{
    RunModel unknown;
    unknown.startRun({}, {}, 0);
    unknown.albumStarted(1, 2, 0);
    EXPECT_EQ(unknown.runLine(), QStringLiteral("相册 1/2"));  // the list gave no counts

    RunModel run;
    run.startRun({0, 1}, {12, 10}, 0);
    EXPECT_EQ(run.runLine(), QStringLiteral("图片 0/22"));
    run.albumStarted(1, 2, 0);
    EXPECT_EQ(run.runLine(), QStringLiteral("相册 1/2 · 图片 0/22"));
    // Two of the first album's twelve were there already: it fetches ten. Five of
    // them in ten seconds at 636 KB/s leave its five and the next album's ten at half
    // a picture a second.
    run.albumProgress(album(10, 5, 0, 2), 10000);
    event::RunProgress halfway;
    halfway.run.bytes = 636 * 1024 * 10;
    run.runProgress(halfway, 10000);
    EXPECT_EQ(run.runLine(), QStringLiteral("相册 1/2 · 图片 7/22 · 636 KB/s · 剩余 0:30"));
}

TEST(RunModelTest, SpeedAndTimeLeft)
{
    RunModel run;
    run.startRun({}, {}, 10000);
    EXPECT_EQ(run.speedAndTimeLeft(), QString());  // nothing known yet
    run.albumStarted(1, 4, 10000);
    event::RunProgress whole;
    whole.run.bytes = 3 * 1048576;
    run.albumProgress(album(10, 5), 12000);  // an eighth of the run in 2 s
    run.runProgress(whole, 12000);
    EXPECT_DOUBLE_EQ(run.fraction(), 0.125);
    EXPECT_EQ(run.secondsLeft(), 14);
    EXPECT_EQ(run.speedAndTimeLeft(), QStringLiteral("1.5 MB/s，剩余 0:14"));

    // The next album starts from zero; the speed is the whole run's.
    run.albumFinished(finished(1, 4, album(10, 10)));
    run.albumStarted(2, 4, 14000);
    whole.run.bytes = 4 * 1048576;
    run.albumProgress(album(10, 0), 14000);
    run.runProgress(whole, 14000);
    EXPECT_DOUBLE_EQ(run.fraction(), 0.25);
    EXPECT_DOUBLE_EQ(run.bytesPerSecond(), 1048576.0);

    // Albums transferring ahead of the one being reported count too.
    whole.run.bytes = 8 * 1048576;
    run.runProgress(whole, 14000);
    EXPECT_DOUBLE_EQ(run.bytesPerSecond(), 2 * 1048576.0);
    EXPECT_DOUBLE_EQ(run.fraction(), 0.25);
}

// A resumed run: six of fourteen albums had nothing new and passed at once; album 7
// then fetches its 10 pictures at one a second. Time left comes from that pace over
// the pictures still to fetch; when the pace doubles, the time left follows once the
// old pace is out of the window.
TEST(RunModelTest, TimeLeftAfterAResumeFollowsTheRecentPace)
{
    constexpr int kAlbums = 14;
    RunModel run;
    run.startRun({}, {}, 0);
    for (int number = 1; number <= 6; ++number) {
        run.albumStarted(number, kAlbums, 10 * number);
        run.albumFinished(finished(number, kAlbums, PictureCounts{}));
    }
    qint64 now = 100;
    int done = 0;
    const auto fetch = [&](int upTo, int msEach) {
        while (done < upTo) {
            ++done;
            now += msEach;
            run.albumProgress(album(10, done), now);
        }
    };
    run.albumStarted(7, kAlbums, now);
    fetch(5, 1000);
    // 5 left here and 10 in each of the seven after it, at one a second.
    EXPECT_NEAR(run.secondsLeft(), 75, 2);

    fetch(10, 500);
    for (int number = 8; number <= 12; ++number) {
        run.albumFinished(finished(number - 1, kAlbums, album(10, 10)));
        run.albumStarted(number, kAlbums, now);
        done = 0;
        run.albumProgress(album(10, 0), now);
        fetch(number == 12 ? 4 : 10, 500);
    }
    // Album 12 at 4/10: 6 + 20 left at two a second.
    EXPECT_EQ(run.secondsLeft(), 13);
}

}  // namespace

}  // namespace pictrove
