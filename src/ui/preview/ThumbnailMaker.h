// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Thumbnails of picture files, made off the GUI thread. Requests are served newest
// first (the rows the user scrolled to now matter more than those passed on the way)
// and the oldest are dropped past a limit, so a fling through 10,000 pictures queues
// no backlog. Made thumbnails stay in a memory cache of bounded size and in a disk
// cache (a folder of PNG files keyed by the file's path, size and time), so an album
// looked at again draws at once.

#include <QCache>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <deque>

namespace pictrove {

class ThumbnailMaker : public QObject {
    Q_OBJECT
public:
    // cacheFolder: where made thumbnails are kept on disk (made when needed; none kept
    // when empty). edge: the longer side of a thumbnail in pixels.
    ThumbnailMaker(const QString &cacheFolder, int edge, QObject *parent = nullptr);
    ~ThumbnailMaker() override;

    // The thumbnail when it is in memory; a null image otherwise, and then it is made
    // and ready() follows (unless dropped for newer requests).
    QImage thumbnail(const QString &file);
    // The file was tried and is no picture Qt can read.
    bool isUnreadable(const QString &file) const { return m_unreadable.contains(file); }
    // Waits for the work under way (tests, and the window's end).
    void waitForIdle();

    int edge() const { return m_edge; }
    // Given to the thumbnails, so a view draws an edge of 256 pixels in 128 at scale 2.
    void setDevicePixelRatio(qreal ratio) { m_pixelRatio = ratio; }
    static constexpr int kPendingLimit = 256;
    static constexpr qint64 kMemoryLimitBytes = 64LL * 1024 * 1024;

Q_SIGNALS:
    // On the GUI thread. A null image when the file is no picture Qt can read.
    void ready(const QString &file, const QImage &thumbnail);

private:
    void startWork();
    QImage make(const QString &file) const;
    QString diskCachePath(const QString &file) const;
    void deliver(const QString &file, const QImage &image);

    QString m_cacheFolder;
    int m_edge;
    qreal m_pixelRatio = 1.0;
    QThreadPool m_pool;
    QMutex m_mutex;  // guards m_pending and m_working
    std::deque<QString> m_pending;  // newest at the back
    int m_working = 0;
    QCache<QString, QImage> m_memory;  // GUI thread only
    QHash<QString, bool> m_unreadable;  // GUI thread only: files already found to be no picture
    QHash<QString, bool> m_requested;   // GUI thread only: asked and not yet delivered
};

}  // namespace pictrove
