// SPDX-License-Identifier: GPL-3.0-or-later
// preview_bench: the preview pane over an album of many pictures. Makes N picture
// files (copies of a few hundred different JPEGs, 640×480, as a camera's downscaled
// photos), records them in a download archive, and shows the album in the pane,
// offscreen at 900×640. Reported, each as the median of `runs`:
//   - first screen: from showAlbum until every thumbnail the pane shows on its first
//     screen is drawn, with an empty thumbnail cache (cold) and with the disk cache of
//     the run before (warm);
//   - scrolling: the pane scrolled from top to bottom a screen every 16 ms; the
//     longest the GUI thread went without serving its event loop (the longest gap
//     between ticks of a 1 ms timer);
//   - for comparison, the first screen's thumbnails decoded on the GUI thread one
//     after the other, as a pane without its worker threads would: the stall that is;
//     and the longest gap of the same timer over an idle event loop for as long as
//     the scrolling took: what the machine itself adds (other processes, the scheduler).
//
//     QT_QPA_PLATFORM=offscreen build/test/tests/ui/preview_bench [pictures=10000] [runs=3]

#include "download/DownloadArchive.h"
#include "download/PresentPictures.h"
#include "sources/sinablog/SinaBlogSource.h"
#include "SilentShell.h"
#include "ui/preview/PreviewPane.h"
#include "ui/preview/PreviewPictures.h"
#include "ui/preview/ThumbnailMaker.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace pictrove {

namespace {

// The longest gap between ticks of a 1 ms timer while it runs.
class StallMeter {
public:
    StallMeter()
    {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
    }
    void start()
    {
        m_longest = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    double stop()
    {
        m_timer.stop();
        return m_longest / 1e6;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

bool runUntil(const std::function<bool()> &done, int limitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limitMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

QList<QModelIndex> firstScreen(const QListView &view)
{
    QList<QModelIndex> shown;
    const QRect area = view.viewport()->rect();
    for (int row = 0; row < view.model()->rowCount(); ++row) {
        const QModelIndex index = view.model()->index(row, 0);
        const QRect rect = view.visualRect(index);
        if (!rect.isValid() || rect.top() > area.bottom())
            break;
        if (rect.intersects(area))
            shown.append(index);
    }
    return shown;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

}  // namespace

}  // namespace pictrove

using namespace pictrove;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int pictures = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 3;

    QTemporaryDir work;
    const QString data = work.filePath(QStringLiteral("data/"));
    const QString save = work.filePath(QStringLiteral("save"));
    QDir().mkpath(data);
    QDir().mkpath(save + QStringLiteral("/Anna/album"));

    // A few hundred different pictures, copied to make the album.
    const int distinct = std::min(pictures, 300);
    for (int i = 0; i < distinct; ++i) {
        QImage image(640, 480, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.fillRect(image.rect(), QColor::fromHsv(i * 7 % 360, 150, 200));
        painter.setPen(Qt::white);
        for (int line = 0; line < 40; ++line)
            painter.drawLine(0, line * 12 + i % 12, 640, 480 - line * 12);
        painter.end();
        image.save(save + QStringLiteral("/Anna/album/%1.jpg").arg(i, 5, 10, QLatin1Char('0')), "JPEG", 85);
    }
    AlbumRecord album;
    album.source = &kSinaBlogCategoriesSource;
    album.name = QStringLiteral("album");
    album.url = QStringLiteral("album-1");
    OwnerInfo owner;
    owner.uid = QStringLiteral("anna");
    QList<ArchivedFile> rows;
    for (int i = 0; i < pictures; ++i) {
        const QString name = QStringLiteral("Anna/album/%1.jpg").arg(i, 5, 10, QLatin1Char('0'));
        if (i >= distinct)
            QFile::copy(save + u'/' + QStringLiteral("Anna/album/%1.jpg").arg(i % distinct, 5, 10, QLatin1Char('0')),
                        save + u'/' + name);
        ArchivedFile file;
        file.service = archiveService(album);
        file.ownerId = owner.uid;
        file.albumId = album.url;
        file.albumName = album.name;
        file.pictureId = QString::number(i);
        file.path = name;
        file.size = 1;
        file.savedAt = 1700000000 + i;
        rows.append(file);
    }
    {
        DownloadArchive archive(downloadArchivePath(data));
        if (!archive.record(rows)) {
            std::fprintf(stderr, "preview_bench: the archive could not be written\n");
            return 1;
        }
    }

    PreviewPane::Album shown{data, save, album, owner};
    SilentShell shell;
    StallMeter meter;
    QList<double> cold, warm, scrollStall, syncStall, idleStall;
    int screenCount = 0;
    for (int run = 0; run < runs; ++run) {
        const QString cache = work.filePath(QStringLiteral("thumbs-%1").arg(run));
        for (int pass = 0; pass < 2; ++pass) {  // 0: empty cache, 1: the disk cache of pass 0
            PreviewPane pane(shell, cache);
            pane.resize(900, 640);
            pane.show();
            QElapsedTimer clock;
            clock.start();
            pane.showAlbum(shown);
            const bool drawn = runUntil(
                [&] {
                    if (pane.pictures().rowCount() != pictures)
                        return false;
                    const QList<QModelIndex> screen = firstScreen(*pane.view());
                    screenCount = int(screen.size());
                    return !screen.isEmpty() && std::all_of(screen.begin(), screen.end(), [&](const QModelIndex &index) {
                        return !pane.thumbnails().thumbnail(index.data(PreviewPictures::kFileRole).toString()).isNull();
                    });
                },
                60000);
            if (!drawn) {
                std::fprintf(stderr, "preview_bench: the first screen was not drawn\n");
                return 1;
            }
            (pass == 0 ? cold : warm).append(clock.nsecsElapsed() / 1e6);
            if (pass == 1)
                continue;
            // A screen every 16 ms, top to bottom.
            QScrollBar *bar = pane.view()->verticalScrollBar();
            QElapsedTimer scrolling;
            scrolling.start();
            meter.start();
            while (bar->value() < bar->maximum()) {
                bar->setValue(bar->value() + bar->pageStep());
                QElapsedTimer frame;
                frame.start();
                while (frame.elapsed() < 16)
                    QApplication::processEvents(QEventLoop::AllEvents, 2);
            }
            scrollStall.append(meter.stop());
            const qint64 scrolled = scrolling.elapsed();
            pane.thumbnails().waitForIdle();
            meter.start();
            QElapsedTimer idle;
            idle.start();
            while (idle.elapsed() < scrolled)
                QApplication::processEvents(QEventLoop::AllEvents, 2);
            idleStall.append(meter.stop());
        }
        // The first screen decoded on the GUI thread, for comparison.
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < screenCount; ++i) {
            QImageReader reader(save + QStringLiteral("/Anna/album/%1.jpg").arg((pictures - 1 - i) % distinct, 5, 10,
                                                                                  QLatin1Char('0')));
            reader.setScaledSize(QSize(128, 96));
            reader.read();
        }
        syncStall.append(clock.nsecsElapsed() / 1e6);
    }
    std::printf("pictures %d, first screen %d thumbnails, median of %d runs\n", pictures, screenCount, runs);
    std::printf("first screen, empty cache:        %8.1f ms\n", median(cold));
    std::printf("first screen, disk cache:         %8.1f ms\n", median(warm));
    std::printf("longest GUI stall while scrolling: %7.1f ms\n", median(scrollStall));
    std::printf("longest gap of an idle event loop as long: %.1f ms\n", median(idleStall));
    std::printf("first screen decoded on the GUI thread (stall): %.1f ms\n", median(syncStall));
    return 0;
}
