// SPDX-License-Identifier: GPL-3.0-or-later
// grid_bench: how the album grid takes a burst of albums from the list thread.
// A worker thread publishes N albums through addAlbum as fast as it can (the worst
// case: a list fetcher with the whole list in one page) while the GUI thread runs its
// event loop offscreen. Reported: the time until every row is in the grid, and the
// longest the GUI thread went without serving its event loop (measured by a 1 ms
// timer: the longest gap between two ticks). For comparison, the same burst is also
// sent the naive way: one queued call per row, each adding its row at once.
//
// Then a download's progress over those albums: 15 albums transferring at once, each
// ending 50 pictures a second, every picture told by a RunProgress event from a worker
// thread through the window's event queue, for `seconds`. Reported: the longest GUI
// stall, the rows written and the grid's paints per second and the time spent
// painting, with the rows' changes drawn in batches (as the window does) and, for
// comparison, each change drawn at once.
//
//     QT_QPA_PLATFORM=offscreen build/bench/grid_bench [albums=5000] [runs=5] [seconds=3]

#include "sources/AddAlbum.h"
#include "sources/Session.h"
#include "grid/AlbumGrid.h"
#include "ui/albumview/AlbumListView.h"
#include "ui/albumview/AlbumProgressRows.h"
#include "ui/mainwindow/DesktopEngineEvents.h"
#include "ui/mainwindow/MainWindow.h"
#include "SilentShell.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace pictrove {

namespace {

struct RunResult {
    double totalMs = 0;
    double longestStallMs = 0;
};

RunResult runOnce(int albums, bool batched)
{
    SilentShell shell;
    MainWindow window(shell);
    window.albumView().resetGrid();
    window.resize(860, 620);
    window.show();
    QApplication::processEvents();

    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, &ticker, [&] {
        const qint64 now = clock.nsecsElapsed();
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
    });

    clock.start();
    ticker.start();
    std::thread lister([&window, albums, batched] {
        for (int i = 0; i < albums; ++i) {
            AlbumRecord record;
            record.name = QStringLiteral("相册 %1 春天的旅行照片").arg(i);
            record.pictureCount = i % 300;
            record.accessFlags = i % 7 == 0 ? 0x2 : 0;
            if (batched) {
                addAlbum(window.session(), record);
                continue;
            }
            const int index = window.session().albums.appendUnique(record) - 1;
            QMetaObject::invokeMethod(&window, [&window, index] { window.albumView().addAlbumRow(index); },
                                      Qt::QueuedConnection);
        }
    });
    while (window.grid().gridRowCount() < albums + 1)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    RunResult result;
    result.totalMs = clock.nsecsElapsed() / 1e6;
    // The last batch's paint belongs to the stall figure too.
    QApplication::processEvents();
    ticker.stop();
    lister.join();
    result.longestStallMs = std::max(longestGap, clock.nsecsElapsed() - lastTick) / 1e6;
    return result;
}

// Times the paints of one widget: QApplication::notify is where every event passes.
class TimingApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || receiver != watched)
            return QApplication::notify(receiver, event);
        QElapsedTimer clock;
        clock.start();
        const bool handled = QApplication::notify(receiver, event);
        paintNs += clock.nsecsElapsed();
        ++paints;
        return handled;
    }
    QObject *watched = nullptr;
    qint64 paintNs = 0;
    int paints = 0;
};

struct ProgressResult {
    double startMs = 0;  // every row marked waiting and drawn
    double longestStallMs = 0;
    double rowsWrittenPerSecond = 0;
    double paintsPerSecond = 0;
    double paintMsPerSecond = 0;
};

constexpr int kAlbumsAtOnce = 15;
constexpr int kPicturesPerSecond = 50;  // per album

ProgressResult progressOnce(TimingApplication &app, int albums, int seconds, bool batched)
{
    SilentShell shell;
    MainWindow window(shell);
    window.albumView().resetGrid();
    window.resize(1100, 620);
    window.show();
    QList<int> run;
    for (int i = 0; i < albums; ++i) {
        AlbumRecord record;
        record.name = QStringLiteral("相册 %1 春天的旅行照片").arg(i);
        record.pictureCount = 100000;
        addAlbum(window.session(), record);
        run.append(i);
    }
    window.albumView().refresh();
    window.setRunAlbums(run);
    window.albumView().progressRows().setBatching(batched);
    window.events().report(event::DownloadStarted{});
    window.events().report(event::AlbumStarted{1, albums, QStringLiteral("相册 0")});
    QApplication::processEvents();
    // The run's start marks every album waiting: one write of all rows, before the
    // steady stream that is measured here (its own stall is printed apart).
    QElapsedTimer startClock;
    startClock.start();
    window.albumView().progressRows().flush();
    QApplication::processEvents();
    const double startMs = startClock.nsecsElapsed() / 1e6;

    app.watched = window.grid().viewport();
    app.paintNs = 0;
    app.paints = 0;
    const qint64 writtenBefore = window.albumView().progressRows().rowsWritten();
    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, &ticker, [&] {
        const qint64 now = clock.nsecsElapsed();
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
    });
    std::atomic<bool> done{false};
    clock.start();
    ticker.start();
    std::thread engine([&window, &done, seconds] {
        // Every picture that ends is one event carrying all albums in flight, as the
        // download's pipeline sends them; the albums take turns.
        const int events = seconds * kAlbumsAtOnce * kPicturesPerSecond;
        const auto start = std::chrono::steady_clock::now();
        const auto step = std::chrono::microseconds(1'000'000 / (kAlbumsAtOnce * kPicturesPerSecond));
        QList<PictureCounts> counts(kAlbumsAtOnce);
        for (int i = 0; i < events; ++i) {
            std::this_thread::sleep_until(start + i * step);
            PictureCounts &album = counts[i % kAlbumsAtOnce];
            album.total = 100000;
            ++album.done;
            ++album.saved;
            album.bytes += 180000;
            event::RunProgress progress;
            for (int a = 0; a < kAlbumsAtOnce; ++a)
                progress.albums.append({a + 1, counts.at(a)});
            window.events().report(progress);
        }
        done = true;
    });
    while (!done)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    engine.join();
    QApplication::processEvents();
    ticker.stop();
    const double elapsedSeconds = clock.nsecsElapsed() / 1e9;
    ProgressResult result;
    result.startMs = startMs;
    result.longestStallMs = std::max(longestGap, clock.nsecsElapsed() - lastTick) / 1e6;
    result.rowsWrittenPerSecond =
        double(window.albumView().progressRows().rowsWritten() - writtenBefore) / elapsedSeconds;
    result.paintsPerSecond = app.paints / elapsedSeconds;
    result.paintMsPerSecond = app.paintNs / 1e6 / elapsedSeconds;
    app.watched = nullptr;
    return result;
}

template <typename Result>
double medianOf(const QList<Result> &results, double Result::*field)
{
    QList<double> values;
    for (const Result &r : results)
        values.append(r.*field);
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

}  // namespace

}  // namespace pictrove

using namespace pictrove;

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TimingApplication app(argc, argv);
    const int albums = argc > 1 ? std::max(1, atoi(argv[1])) : 5000;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    const int seconds = argc > 3 ? std::max(1, atoi(argv[3])) : 3;

    std::printf("albums=%d runs=%d\n", albums, runs);
    for (const bool batched : {true, false}) {
        QList<RunResult> results;
        for (int run = 0; run < runs; ++run) {
            results.append(runOnce(albums, batched));
            std::printf("%s run %d: all rows shown after %.1f ms, longest GUI stall %.1f ms\n",
                        batched ? "batched" : "one call per row", run + 1, results.last().totalMs,
                        results.last().longestStallMs);
        }
        auto median = [&results](double RunResult::*field) {
            QList<double> values;
            for (const RunResult &r : results)
                values.append(r.*field);
            std::sort(values.begin(), values.end());
            return values.at(values.size() / 2);
        };
        std::printf("%s median: all rows shown after %.1f ms, longest GUI stall %.1f ms\n",
                    batched ? "batched" : "one call per row", median(&RunResult::totalMs),
                    median(&RunResult::longestStallMs));
    }

    std::printf("progress: %d albums at once, %d pictures/s each, %d s\n", kAlbumsAtOnce, kPicturesPerSecond,
                seconds);
    QList<ProgressResult> medians;
    for (const bool batched : {true, false}) {
        QList<ProgressResult> results;
        for (int run = 0; run < runs; ++run) {
            results.append(progressOnce(app, albums, seconds, batched));
            const ProgressResult &r = results.last();
            std::printf("%s run %d: start %.1f ms; longest GUI stall %.1f ms, %.0f rows written/s, %.0f paints/s, "
                        "%.1f ms painting/s\n",
                        batched ? "batched rows" : "row at once", run + 1, r.startMs, r.longestStallMs,
                        r.rowsWrittenPerSecond,
                        r.paintsPerSecond, r.paintMsPerSecond);
        }
        ProgressResult m;
        m.longestStallMs = medianOf(results, &ProgressResult::longestStallMs);
        m.rowsWrittenPerSecond = medianOf(results, &ProgressResult::rowsWrittenPerSecond);
        m.paintsPerSecond = medianOf(results, &ProgressResult::paintsPerSecond);
        m.paintMsPerSecond = medianOf(results, &ProgressResult::paintMsPerSecond);
        medians.append(m);
        std::printf("%s median: longest GUI stall %.1f ms, %.0f rows written/s, %.0f paints/s, %.1f ms painting/s\n",
                    batched ? "batched rows" : "row at once", m.longestStallMs, m.rowsWrittenPerSecond,
                    m.paintsPerSecond, m.paintMsPerSecond);
    }
    std::printf("batched / at once: stall %.2f, rows written %.2f, paints %.2f, painting time %.2f\n",
                medians[0].longestStallMs / medians[1].longestStallMs,
                medians[0].rowsWrittenPerSecond / medians[1].rowsWrittenPerSecond,
                medians[0].paintsPerSecond / medians[1].paintsPerSecond,
                medians[0].paintMsPerSecond / medians[1].paintMsPerSecond);
    return 0;
}
