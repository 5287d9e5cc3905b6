// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/run/RunModel.h"

#include <QCoreApplication>

#include <algorithm>

namespace pictrove {

namespace {

// The states no later progress event undoes: update and albumStarted leave an album in one of
// these as it is, and runEnded skips them when it stops the rest. None, Waiting and Transferring
// are still open.
bool ended(RowState state)
{
    return state == RowState::Done || state == RowState::Failed || state == RowState::Stopped
        || state == RowState::Incomplete;
}

// The speed and the time left as the run's line and the rows say them; empty while unknown.
QStringList speedAndTimeParts(double speed, int secondsLeft)
{
    QStringList parts;
    if (speed > 0) {
        // At 1 MiB per second or more the pace is in MB with one decimal, else in whole KB:
        // 1,572,864 B/s gives "1.5 MB/s", 651,264 B/s gives "636 KB/s".
        parts.append(speed >= 1024.0 * 1024.0 ? QStringLiteral("%1 MB/s").arg(speed / 1048576.0, 0, 'f', 1)
                                              : QStringLiteral("%1 KB/s").arg(speed / 1024.0, 0, 'f', 0));
    }
    if (secondsLeft >= 0) {
        // Minutes, then seconds padded to two digits: 95 seconds gives 1:35.
        parts.append(QCoreApplication::translate("pictrove::RunModel", "剩余 %1:%2")
                         .arg(secondsLeft / 60)
                         .arg(secondsLeft % 60, 2, 10, QLatin1Char('0')));
    }
    return parts;
}

// Keeps one sample at or before the window's start, so the pace spans the window.
template <typename Samples>
void trim(Samples &samples, qint64 nowMs, qint64 windowMs)
{
    // Drops the oldest sample only while the second oldest already lies at or before the window's
    // start, and never below two. With a 5000 ms window at 12000 ms and samples at 6000, 6500,
    // 9000 and 12000, 6000 goes and 6500 stays as the front.
    while (samples.size() > 2 && samples[1].ms <= nowMs - windowMs)
        samples.pop_front();
}

}  // namespace

void RunModel::clear()
{
    // Rows that showed something must be drawn empty again.
    for (const int index : std::as_const(m_runAlbums))
        markIndex(index);
    for (auto it = m_archived.cbegin(); it != m_archived.cend(); ++it)
        markIndex(it.key());
    // m_changed is kept, so the marks just made reach the next takeChanged.
    m_runAlbums.clear();
    m_walk.clear();
    m_archived.clear();
    m_listed.clear();
    m_album = 0;
    m_running = false;
    m_startMs = m_nowMs = m_runBytes = 0;
    m_runSamples.clear();
    m_endRun = PictureCounts();
    m_ended = false;
    m_cutShort = false;
}

void RunModel::setArchived(const QList<ArchivedCounts> &counts, const QList<int> &pictureCounts)
{
    // Rows that had archive counts are marked before the map is replaced, so a row whose entry
    // goes is redrawn too.
    for (auto it = m_archived.cbegin(); it != m_archived.cend(); ++it)
        markIndex(it.key());
    m_archived.clear();
    for (int index = 0; index < counts.size(); ++index) {
        m_archived.insert(index, counts.at(index));
        markIndex(index);
    }
    // These listed counts are what attachArchive falls back on when an album has no expected count
    // of its own.
    for (int index = 0; index < pictureCounts.size(); ++index)
        m_listed.insert(index, pictureCounts.at(index));
}

void RunModel::startRun(const QList<int> &albums, const QList<int> &expected, qint64 nowMs)
{
    for (const int index : std::as_const(m_runAlbums))
        markIndex(index);
    m_runAlbums = albums;
    // Every walk entry restarts as Waiting. An `expected` shorter than `albums` leaves the rest at
    // -1 through value().
    m_walk.assign(size_t(albums.size()), Entry());
    for (int number = 1; number <= int(m_walk.size()); ++number) {
        AlbumFigures &figures = m_walk[size_t(number - 1)].figures;
        figures.state = RowState::Waiting;
        figures.expected = expected.value(number - 1, -1);
        // A walk position with no known list position (negative) is not recorded per list
        // position.
        if (albums.at(number - 1) >= 0)
            m_listed.insert(albums.at(number - 1), figures.expected);
        markChanged(number);
    }
    m_album = 0;
    m_running = true;
    m_startMs = m_nowMs = nowMs;
    m_runBytes = 0;
    // The run's pace starts from a zero sample at the start, so secondsLeft can measure from
    // there.
    m_runSamples = {{nowMs, 0, 0}};
    m_endRun = PictureCounts();
    m_ended = false;
}

// Walk positions past the named albums have no list position (indexOf gives -1). markChanged
// ignores them and album(index) never finds them; only walkAlbum and the run's totals see them.
void RunModel::grow(int count)
{
    // A run whose albums the window did not name (or fewer than the engine walks).
    while (int(m_walk.size()) < count) {
        Entry added;
        added.figures.state = RowState::Waiting;
        m_walk.push_back(added);
    }
}

RunModel::Entry *RunModel::entry(int number)
{
    // Walk numbers are 1-based. A number of 0, such as m_album before any start, gives null. A
    // higher number grows the walk, so the pointer holds only until m_walk grows again.
    if (number < 1)
        return nullptr;
    grow(number);
    return &m_walk[size_t(number - 1)];
}

int RunModel::indexOf(int number) const
{
    return m_runAlbums.value(number - 1, -1);
}

void RunModel::markIndex(int index)
{
    // m_changedSet keeps each list position in m_changed once, while the list keeps the order the
    // marks came in; negative positions are dropped.
    if (index >= 0 && !m_changedSet.contains(index)) {
        m_changedSet.insert(index);
        m_changed.append(index);
    }
}

void RunModel::markChanged(int number)
{
    markIndex(indexOf(number));
}

void RunModel::albumStarted(int number, int count, qint64 nowMs)
{
    // The walk is grown to the engine's album count first, even when the window named fewer
    // albums.
    grow(count);
    m_album = number;
    m_nowMs = nowMs;
    Entry *started = entry(number);
    // A repeated start, or one after an update already set Transferring, keeps the album's
    // samples.
    if (!started || ended(started->figures.state) || started->figures.state == RowState::Transferring)
        return;
    started->figures.state = RowState::Transferring;
    started->samples = {{nowMs, 0, 0}};
    markChanged(number);
}

void RunModel::update(int number, const PictureCounts &counts, qint64 nowMs)
{
    Entry *album = entry(number);
    if (!album || ended(album->figures.state))
        return;
    AlbumFigures &figures = album->figures;
    // The bar before and after is compared, so an update that changes nothing shown leaves the row
    // unmarked.
    const RowProgress before = figures.row();
    if (figures.state != RowState::Transferring) {
        // An album ahead transfers although its start has not been told yet.
        figures.state = RowState::Transferring;
        album->samples.clear();
    }
    figures.counts = counts;
    figures.counted = true;
    album->samples.push_back({nowMs, counts.bytes, counts.done});
    trim(album->samples, nowMs, kPaceWindowMs);
    figures.bytesPerSecond = 0;
    figures.secondsLeft = -1;
    const Sample &from = album->samples.front();
    const Sample &to = album->samples.back();
    const qint64 spanMs = to.ms - from.ms;
    // Example: front sample at 0 ms with 0 bytes and 10 done, back at 4000 ms with 2,000,000 bytes
    // and 18 done, total 50. That gives 500,000 bytes per second, and (50−18)·4000/(8·1000) = 16,
    // which rounds to 16 seconds left.
    if (spanMs >= kShortestSpanMs) {
        figures.bytesPerSecond = double(to.bytes - from.bytes) * 1000.0 / double(spanMs);
        const int pictures = to.done - from.done;
        // No time is guessed without a picture done in the span (no division by zero), or when
        // done exceeds total.
        if (pictures > 0 && counts.total >= counts.done)
            figures.secondsLeft = int(double(counts.total - counts.done) * double(spanMs) / (pictures * 1000.0) + 0.5);
    }
    if (figures.row() != before)
        markChanged(number);
}

void RunModel::sampleRun(qint64 nowMs)
{
    m_nowMs = nowMs;
    int done = 0;
    for (const Entry &album : m_walk)
        done += album.figures.counted ? album.figures.counts.done : 0;
    // Run samples carry only pictures done, summed over counted albums; the run's bytes pace comes
    // from m_runBytes over the whole run instead.
    m_runSamples.push_back({nowMs, 0, done});
    trim(m_runSamples, nowMs, kRunPaceMs);
}

void RunModel::albumProgress(const PictureCounts &album, qint64 nowMs)
{
    // The counts go to the album of the last start. Before any start m_album is 0 and update does
    // nothing, but the run is still sampled.
    update(m_album, album, nowMs);
    sampleRun(nowMs);
}

void RunModel::runProgress(const event::RunProgress &progress, qint64 nowMs)
{
    // The engine's run total replaces the last one; it is not added.
    m_runBytes = progress.run.bytes;
    for (const event::AlbumTransfer &album : progress.albums)
        update(album.number, album.album, nowMs);
    sampleRun(nowMs);
}

void RunModel::albumIncomplete()
{
    // Only the flag is set, with no row marked; albumFinished reads it to choose Incomplete.
    if (Entry *album = entry(m_album))
        album->figures.incomplete = true;
}

void RunModel::albumFinished(const event::AlbumFinished &finished)
{
    // No ended check here: a finish overwrites whatever state the album had.
    Entry *album = entry(finished.number);
    if (!album)
        return;
    AlbumFigures &figures = album->figures;
    figures.counts = finished.album;
    figures.counted = true;
    // A stop or untried pictures outrank failures, and failures outrank a broken listing: 3 failed
    // and 2 untried gives Stopped.
    if (finished.stopped || finished.album.untried > 0)
        figures.state = RowState::Stopped;
    else if (finished.album.failed > 0)
        figures.state = RowState::Failed;
    else if (figures.incomplete)
        figures.state = RowState::Incomplete;
    else
        figures.state = RowState::Done;
    figures.bytesPerSecond = 0;
    figures.secondsLeft = -1;
    album->samples.clear();
    // The archive now holds what the album saved and what it found there: 已存档 says so
    // at once, not only when the archive is counted again after the run.
    const int index = indexOf(finished.number);
    // Only albums the archive already has an entry for are raised, and max never lowers a count.
    // Archive 120 with 100 skipped and 50 saved gives 150.
    if (m_archived.contains(index)) {
        ArchivedCounts &archived = m_archived[index];
        archived.archived = std::max(archived.archived, finished.album.skipped + finished.album.saved);
    }
    markChanged(finished.number);
}

void RunModel::runEnded(const PictureCounts &run, bool cutShort)
{
    m_endRun = run;
    m_ended = true;
    m_cutShort = cutShort;
    m_running = false;
    // A run that walked every album leaves each album's state as its own finish set it.
    if (!cutShort)
        return;
    // The album under way, and those still waiting, did not get their turn.
    for (int number = 1; number <= int(m_walk.size()); ++number) {
        AlbumFigures &figures = m_walk[size_t(number - 1)].figures;
        if (ended(figures.state))
            continue;
        figures.state = RowState::Stopped;
        figures.bytesPerSecond = 0;
        figures.secondsLeft = -1;
        m_walk[size_t(number - 1)].samples.clear();
        markChanged(number);
    }
}

// The listed count fills in only an unknown expected count. Without an archive entry, archiveKnown
// stays false and archivedWhole cannot hold.
void RunModel::attachArchive(int index, AlbumFigures &figures) const
{
    if (figures.expected < 0)
        figures.expected = m_listed.value(index, -1);
    const auto found = m_archived.constFind(index);
    if (found == m_archived.cend())
        return;
    figures.archiveKnown = true;
    figures.archived = *found;
}

AlbumFigures RunModel::album(int index) const
{
    // An album the run does not walk gets default figures (state None), so only its archive can
    // make it show as done.
    const int position = int(m_runAlbums.indexOf(index));
    AlbumFigures figures;
    if (index >= 0 && position >= 0 && position < int(m_walk.size()))
        figures = m_walk[size_t(position)].figures;
    attachArchive(index, figures);
    return figures;
}

AlbumFigures RunModel::walkAlbum(int number) const
{
    AlbumFigures figures;
    if (number >= 1 && number <= int(m_walk.size()))
        figures = m_walk[size_t(number - 1)].figures;
    attachArchive(indexOf(number), figures);
    return figures;
}

int RunModel::currentAlbum() const
{
    // -1 when not running, before any start, or when the walk position has no list position.
    return m_running && m_album > 0 ? indexOf(m_album) : -1;
}

int RunModel::arrived() const
{
    int sum = 0;
    for (const Entry &album : m_walk)
        sum += album.figures.whole() >= 0 ? album.figures.arrived() : 0;
    return sum;
}

int RunModel::whole() const
{
    int sum = 0;
    for (const Entry &album : m_walk)
        sum += std::max(album.figures.whole(), 0);
    return sum;
}

double RunModel::knownAverage(bool transfers) const
{
    // Albums that had something: one a resume found complete says nothing about the
    // size of the ones still to come.
    int known = 0;
    double sum = 0;
    for (const Entry &album : m_walk) {
        // With `transfers`, only the engine's transfer totals of counted albums count; otherwise
        // whole(). Sizes 100 and 300 give an average of 200.
        const int size = transfers ? (album.figures.counted ? album.figures.counts.total : 0) : album.figures.whole();
        if (size > 0) {
            ++known;
            sum += size;
        }
    }
    return known > 0 ? sum / known : 0.0;
}

double RunModel::fraction() const
{
    if (m_walk.empty())
        return 0;
    const double average = knownAverage(false);
    double all = 0;
    double have = 0;
    int endedAlbums = 0;
    for (const Entry &album : m_walk) {
        const int size = album.figures.whole();
        // Example: wholes 100 (100 arrived) and 300 (40 arrived) plus one unknown taken as 200
        // give 140 of 600, about 0.23.
        all += size >= 0 ? size : average;
        have += size >= 0 ? album.figures.arrived() : 0;
        endedAlbums += ended(album.figures.state) ? 1 : 0;
    }
    // Nothing of any size known yet: the albums that ended are all there is to go by.
    if (all <= 0)
        return double(endedAlbums) / double(m_walk.size());
    return std::clamp(have / all, 0.0, 1.0);
}

double RunModel::bytesPerSecond() const
{
    // The average over the whole run, not over a window; 0 until time has passed.
    const qint64 elapsedMs = m_nowMs - m_startMs;
    if (elapsedMs <= 0)
        return 0;
    return double(m_runBytes) * 1000.0 / double(elapsedMs);
}

double RunModel::picturesLeft() const
{
    const double average = knownAverage(true);
    double left = 0;
    for (const Entry &album : m_walk) {
        const AlbumFigures &figures = album.figures;
        if (ended(figures.state))
            continue;
        // Ended albums add nothing. Counted albums add their remaining transfers; others add their
        // listed count, or the average transfer size when that is unknown.
        if (figures.counted)
            left += std::max(figures.counts.total - figures.counts.done, 0);
        else
            left += figures.expected >= 0 ? figures.expected : average;
    }
    return left;
}

int RunModel::secondsLeft() const
{
    if (m_runSamples.size() < 2)
        return -1;
    const Sample &from = m_runSamples.front();
    const Sample &to = m_runSamples.back();
    const qint64 spanMs = to.ms - from.ms;
    const int pictures = to.done - from.done;
    // Too early to tell: a guess from the first picture would jump about. A resumed
    // run passes its finished albums in a moment; the pace of the pictures fetched
    // says how long the rest takes, not that jump.
    if (spanMs < kShortestSpanMs || pictures <= 0)
        return -1;
    // Example: 40 pictures over 20000 ms is 2 per second, so 75 pictures left gives 37.5, which
    // rounds to 38.
    const double perSecond = pictures * 1000.0 / double(spanMs);
    return int(picturesLeft() / perSecond + 0.5);
}

int RunModel::failed() const
{
    int sum = 0;
    for (const Entry &album : m_walk)
        sum += album.figures.counts.failed;
    // Takes the larger of the albums' sum and the engine's end count, which stays zero until
    // runEnded.
    return std::max(sum, m_endRun.failed);
}

int RunModel::notDownloaded() const
{
    int sum = 0;
    // For an album of unknown size, AlbumFigures::notDownloaded gives its untried count.
    for (const Entry &album : m_walk)
        sum += album.figures.notDownloaded();
    return sum;
}

QString RunModel::speedAndTimeLeft() const
{
    return speedAndTimeParts(bytesPerSecond(), secondsLeft()).join(QCoreApplication::translate("pictrove::RunModel", "，"));
}

QString RunModel::runLine() const
{
    QStringList parts;
    // The album part shows only once a start came, and the picture part only when some album's
    // size is known.
    if (m_album > 0)
        parts.append(QCoreApplication::translate("pictrove::RunModel", "相册 %1/%2").arg(m_album).arg(albumCount()));
    if (whole() > 0)
        parts.append(QCoreApplication::translate("pictrove::RunModel", "图片 %1/%2").arg(arrived()).arg(whole()));
    parts.append(speedAndTimeParts(bytesPerSecond(), secondsLeft()));
    return parts.join(QStringLiteral(" · "));
}

PictureCounts RunModel::endCounts() const
{
    // Before runEnded m_endRun is all zero, so the albums' own not-downloaded sum is what shows.
    PictureCounts run = m_endRun;
    // A run that walked every album has the engine's own count right.
    if (!m_ended || m_cutShort)
        run.untried = std::max(run.untried, notDownloaded());
    run.failed = failed();
    return run;
}

QList<AlbumFilterRow> RunModel::filterRows(const QStringList &names) const
{
    QList<AlbumFilterRow> rows;
    rows.reserve(names.size());
    for (int index = 0; index < names.size(); ++index)
        rows.append({names.at(index), album(index).stateText().state});
    return rows;
}

QList<int> RunModel::takeChanged()
{
    // The set is cleared so the next mark of any position is recorded again; exchange leaves
    // m_changed empty.
    m_changedSet.clear();
    return std::exchange(m_changed, {});
}

}  // namespace pictrove
