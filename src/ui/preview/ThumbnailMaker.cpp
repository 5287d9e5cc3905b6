// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/preview/ThumbnailMaker.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QMetaObject>
#include <QMutexLocker>
#include <QFile>
#include <QThread>

namespace pictrove {

ThumbnailMaker::ThumbnailMaker(const QString &cacheFolder, int edge, QObject *parent)
    : QObject(parent)
    , m_cacheFolder(cacheFolder)
    , m_edge(edge)
    , m_memory(int(kMemoryLimitBytes / 1024))  // costs in KiB
{
    // Two decoders keep a screenful coming without taking the machine from a download.
    m_pool.setMaxThreadCount(2);
    // Below the GUI thread: on a machine with few cores the decoders must not take
    // the turn of the thread that scrolls.
    m_pool.setThreadPriority(QThread::LowPriority);
}

ThumbnailMaker::~ThumbnailMaker()
{
    {
        QMutexLocker lock(&m_mutex);
        m_pending.clear();
    }
    m_pool.waitForDone();
}

QImage ThumbnailMaker::thumbnail(const QString &file)
{
    if (const QImage *cached = m_memory.object(file))
        return *cached;
    if (m_unreadable.contains(file) || m_requested.contains(file))
        return {};
    m_requested.insert(file, true);
    {
        QMutexLocker lock(&m_mutex);
        m_pending.push_back(file);
        while (int(m_pending.size()) > kPendingLimit) {
            // Dropped requests are asked again when their rows are drawn again.
            QMetaObject::invokeMethod(this, [this, dropped = m_pending.front()] { m_requested.remove(dropped); },
                                      Qt::QueuedConnection);
            m_pending.pop_front();
        }
    }
    startWork();
    return {};
}

void ThumbnailMaker::startWork()
{
    QMutexLocker lock(&m_mutex);
    while (m_working < m_pool.maxThreadCount() && !m_pending.empty()) {
        ++m_working;
        m_pool.start([this] {
            for (;;) {
                QString file;
                {
                    QMutexLocker lock(&m_mutex);
                    if (m_pending.empty()) {
                        --m_working;
                        return;
                    }
                    file = m_pending.back();
                    m_pending.pop_back();
                }
                const QImage image = make(file);
                QMetaObject::invokeMethod(this, [this, file, image] { deliver(file, image); }, Qt::QueuedConnection);
            }
        });
    }
}

void ThumbnailMaker::waitForIdle()
{
    m_pool.waitForDone();
}

QString ThumbnailMaker::diskCachePath(const QString &file) const
{
    if (m_cacheFolder.isEmpty())
        return {};
    const QFileInfo info(file);
    // A file replaced or touched gets a new entry; stale ones are left to the folder's
    // owner to clear (they are small).
    const QByteArray key = file.toUtf8() + '\n' + QByteArray::number(info.size()) + '\n'
                           + QByteArray::number(info.lastModified().toMSecsSinceEpoch()) + '\n'
                           + QByteArray::number(m_edge);
    return QDir(m_cacheFolder).filePath(
        QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex()) + QStringLiteral(".png"));
}

QImage ThumbnailMaker::make(const QString &file) const
{
    const QString cached = diskCachePath(file);
    if (!cached.isEmpty()) {
        QImage image(cached);
        if (!image.isNull())
            return image;
    }
    QImageReader reader(file);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // Decoding at the thumbnail's size (JPEG decodes scaled) keeps a 20-megapixel
    // photo from costing 80 MB on the way.
    if (size.isValid() && (size.width() > m_edge || size.height() > m_edge))
        reader.setScaledSize(size.scaled(m_edge, m_edge, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage image = reader.read();
    if (image.isNull())
        return image;
    if (image.width() > m_edge || image.height() > m_edge)
        image = image.scaled(m_edge, m_edge, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (!cached.isEmpty() && QDir().mkpath(m_cacheFolder)) {
        // Written beside and renamed, so a reader never finds half a file; not synced
        // to the disk (a cache: one lost in a crash is made again), which keeps a
        // screenful of thumbnails from costing a screenful of disk flushes.
        const QString partial = cached + QStringLiteral(".part%1").arg(quintptr(QThread::currentThreadId()));
        QFile out(partial);
        if (out.open(QIODevice::WriteOnly) && image.save(&out, "PNG", 80)) {
            out.close();
            if (!QFile::rename(partial, cached))
                QFile::remove(partial);
        } else {
            out.remove();
        }
    }
    return image;
}

void ThumbnailMaker::deliver(const QString &file, const QImage &image)
{
    m_requested.remove(file);
    if (image.isNull())
        m_unreadable.insert(file, true);
    else
    {
        auto *kept = new QImage(image);
        kept->setDevicePixelRatio(m_pixelRatio);
        m_memory.insert(file, kept, int(std::max<qsizetype>(1, image.sizeInBytes() / 1024)));
    }
    Q_EMIT ready(file, image);
}

}  // namespace pictrove
