// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/ArchivedCountsCheck.h"

#include "download/ArchivedAlbums.h"

#include <QMetaObject>

#include <utility>

namespace pictrove {

ArchivedCountsCheck::ArchivedCountsCheck(Answer answer, Counter counter)
    : m_answer(std::move(answer))
    , m_counter(counter ? std::move(counter) : Counter(&archivedCountsPerAlbum))
{
    m_pool.setMaxThreadCount(1);
}

ArchivedCountsCheck::~ArchivedCountsCheck()
{
    // The worker posts to this object: it must have finished before the object goes.
    m_pool.clear();
    m_pool.waitForDone();
}

void ArchivedCountsCheck::start(const QString &dataFolder, const QString &saveRoot,
                                const QList<AlbumRecord> &albums, const OwnerInfo &owner)
{
    const quint64 generation = ++m_generation;
    m_pending = true;
    // A check still waiting for the worker would only be thrown away.
    m_pool.clear();
    m_pool.start([this, generation, dataFolder, saveRoot, albums, owner] {
        QList<ArchivedCounts> counts = m_counter(dataFolder, saveRoot, albums, owner);
        QMetaObject::invokeMethod(
            this, [this, generation, counts = std::move(counts)] { deliver(generation, counts); },
            Qt::QueuedConnection);
    });
}

void ArchivedCountsCheck::discard()
{
    ++m_generation;
    m_pending = false;
    m_pool.clear();
}

void ArchivedCountsCheck::deliver(quint64 generation, const QList<ArchivedCounts> &counts)
{
    if (generation != m_generation)
        return;
    m_pending = false;
    m_answer(counts);
}

}  // namespace pictrove
