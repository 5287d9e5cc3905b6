// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The album list's 已存档 counts, worked out off the GUI thread: the check stats every
// archived file, which on a network share takes long enough to freeze the window.
// Each start() is one generation; only the answer of the newest one is handed over,
// so a check that began before a new list (or a second download's end) and ends after
// it never puts its older counts beside the new rows. GUI thread only.

#include "sources/AlbumColumns.h"
#include "sources/AlbumRecord.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <functional>

namespace pictrove {

class ArchivedCountsCheck : public QObject {
    Q_OBJECT
public:
    using Answer = std::function<void(const QList<ArchivedCounts> &)>;
    // What the worker runs: archivedCountsPerAlbum, or a test's stand-in.
    using Counter = std::function<QList<ArchivedCounts>(const QString &dataFolder, const QString &saveRoot,
                                                        const QList<AlbumRecord> &albums, const OwnerInfo &owner)>;

    // `answer` is called on the GUI thread with the newest check's counts.
    explicit ArchivedCountsCheck(Answer answer, Counter counter = {});
    // Waits for a check under way: it holds a database connection of its thread.
    ~ArchivedCountsCheck() override;

    // Counts the albums' archived files and failures (archivedCountsPerAlbum) on a
    // worker. The values are copies: a list started meanwhile changes nothing here.
    void start(const QString &dataFolder, const QString &saveRoot, const QList<AlbumRecord> &albums,
               const OwnerInfo &owner);
    // Whatever a check under way finds is no longer wanted.
    void discard();
    // A check was started whose answer has not been handed over (nor discarded).
    bool pending() const { return m_pending; }

private:
    void deliver(quint64 generation, const QList<ArchivedCounts> &counts);

    Answer m_answer;
    Counter m_counter;
    quint64 m_generation = 0;
    bool m_pending = false;
    // One worker: checks run one after the other, and a newer one drops those queued.
    QThreadPool m_pool;
};

}  // namespace pictrove
