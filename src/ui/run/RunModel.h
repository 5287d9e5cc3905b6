// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one holder of every count and state the main window shows of the owner's albums
// and of a download run: each album's figures (AlbumFigures), the album being
// downloaded, and the run's totals, weighted by pictures rather than by albums. The
// engine's events and the download archive's answers go in; the rows, the filter's
// tab counts, the status bar, the title, the banner, the preview pane and the
// notification read it and keep no copy, so no two numbers on the screen disagree.
//
// Albums are kept by their walk position in the run (AlbumStarted's number), and
// found by their list position through the run's album list. Pure and GUI-thread
// only: the caller gives the clock.

#include "download/DownloadEvents.h"
#include "sources/AlbumColumns.h"
#include "ui/albumview/AlbumFilter.h"
#include "ui/run/AlbumFigures.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

namespace pictrove {

class RunModel {
public:
    // The list is replaced (or emptied): every album's figures and the run's go.
    void clear();
    // The archive's answer for the list: an entry per album (none when it does not know
    // the owner), beside each album's listed picture count.
    void setArchived(const QList<ArchivedCounts> &counts, const QList<int> &pictureCounts);
    bool archiveKnown() const { return !m_archived.isEmpty(); }

    // A run starts over `albums` (list positions in walk order; empty when unknown),
    // `expected` their listed picture counts (-1 unknown).
    void startRun(const QList<int> &albums, const QList<int> &expected, qint64 nowMs);
    void albumStarted(int number, int count, qint64 nowMs);
    // The album being downloaded, as far as it is.
    void albumProgress(const PictureCounts &album, qint64 nowMs);
    // Every album transferring, the ones ahead of the reported one included; the run's bytes.
    void runProgress(const event::RunProgress &progress, qint64 nowMs);
    void albumIncomplete();
    void albumFinished(const event::AlbumFinished &finished);
    // The run ended with the engine's counts of it. `cutShort` (a stop, a full disk):
    // the albums whose end never came are stopped.
    void runEnded(const PictureCounts &run, bool cutShort);

    // Album at list position `index`.
    AlbumFigures album(int index) const;
    // Album at walk position `number` (1-based) of the run.
    AlbumFigures walkAlbum(int number) const;
    bool running() const { return m_running; }
    // List position of the album being downloaded; -1 none (or unknown).
    int currentAlbum() const;
    int albumNumber() const { return m_album; }
    int albumCount() const { return int(m_walk.size()); }

    // The run's pictures: those the albums have of those they have in all (albums whose
    // count is unknown left out of both).
    int arrived() const;
    int whole() const;
    // 0..1 of the run by pictures; an album of unknown size counts as the known ones do
    // on average.
    double fraction() const;
    double bytesPerSecond() const;
    // Seconds still to go, -1 while too little is done to tell.
    int secondsLeft() const;
    // Pictures that failed in the run.
    int failed() const;
    // Pictures of the run's albums that neither arrived nor failed: also those of albums
    // the stop came before.
    int notDownloaded() const;
    // "1.5 MB/s，剩余 0:35" (either part left out while unknown).
    QString speedAndTimeLeft() const;
    // "相册 5/30 · 图片 48/300 · 636 KB/s · 剩余 1:20"; a part is left out while unknown.
    QString runLine() const;
    // The engine's counts of the ended run as the window tells them: pictures not
    // downloaded include those of albums a stop came before.
    PictureCounts endCounts() const;

    // Each listed album's name and shown state, for the filter's counts.
    QList<AlbumFilterRow> filterRows(const QStringList &names) const;

    // List positions whose figures changed since the last call, each once.
    QList<int> takeChanged();
    bool hasChanges() const { return !m_changed.isEmpty(); }

    // An album's pace is taken over this many milliseconds; the run's over kRunPaceMs.
    static constexpr qint64 kPaceWindowMs = 5000;
    static constexpr qint64 kRunPaceMs = 20000;
    // Less than this span of samples says nothing yet.
    static constexpr qint64 kShortestSpanMs = 1000;

private:
    struct Sample {
        qint64 ms = 0;
        qint64 bytes = 0;
        int done = 0;
    };
    struct Entry {
        AlbumFigures figures;
        std::deque<Sample> samples;  // the album's recent pace, oldest first
    };
    Entry *entry(int number);
    int indexOf(int number) const;
    void grow(int count);
    void update(int number, const PictureCounts &counts, qint64 nowMs);
    void markChanged(int number);
    void markIndex(int index);
    void sampleRun(qint64 nowMs);
    // The average size of the albums whose size is known, for those whose is not.
    double knownAverage(bool transfers) const;
    double picturesLeft() const;
    void attachArchive(int index, AlbumFigures &figures) const;

    QList<int> m_runAlbums;     // list position per walk position
    std::vector<Entry> m_walk;  // per walk position
    QHash<int, ArchivedCounts> m_archived;  // per list position
    QHash<int, int> m_listed;               // the list's picture count per list position
    int m_album = 0;  // walk position of the album under way, 1-based; 0 none
    bool m_running = false;
    qint64 m_startMs = 0;
    qint64 m_nowMs = 0;
    qint64 m_runBytes = 0;
    std::deque<Sample> m_runSamples;  // pictures ended in the run
    PictureCounts m_endRun;  // the engine's, once the run ended
    bool m_ended = false;
    bool m_cutShort = false;  // the run ended by a stop or a full disk
    QList<int> m_changed;
    QSet<int> m_changedSet;
};

}  // namespace pictrove
