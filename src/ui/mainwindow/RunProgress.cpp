// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/RunProgress.h"

#include <QCoreApplication>

#include <algorithm>
#include <numeric>

namespace pictrove {

namespace {

// The pace of the last this many milliseconds gives the time left: long enough to
// even out pictures of different sizes, short enough to follow a change of pace.
constexpr qint64 kPaceWindowMs = 20000;

}  // namespace

void RunProgress::start(qint64 nowMs, const QList<int> &listedPictures)
{
    *this = RunProgress();
    m_startMs = m_nowMs = nowMs;
    // A listed count of -1 (unknown) or any negative one counts as 0.
    for (const int count : listedPictures)
        m_albumPictures.append(std::max(count, 0));
    // A zero sample at the start lets the pace span the run's first seconds.
    m_samples.push_back({nowMs, 0});
}

void RunProgress::albumStarted(int number, int count)
{
    // m_album is 0 before the first album, so nothing is closed then; otherwise the finished
    // album's total joins the ended pictures.
    if (m_album > 0) {
        m_endedPictures += m_albumTotal;
        m_albumsWithPictures += m_albumTotal > 0 ? 1 : 0;
    }
    m_album = number;
    m_albums = count;
    // Albums the list did not give a count for get 0 until their transfers say.
    while (m_albumPictures.size() < count)
        m_albumPictures.append(0);
    m_albumFraction = 0;
    m_albumTotal = 0;
    m_albumDone = 0;
}

void RunProgress::update(const PictureCounts &album, qint64 nowMs)
{
    m_nowMs = nowMs;
    m_albumFraction = album.total > 0 ? std::clamp(double(album.done) / album.total, 0.0, 1.0) : 0.0;
    m_albumTotal = std::max(album.total, 0);
    m_albumDone = std::clamp(album.done, 0, m_albumTotal);
    // The transferred total replaces the listed count; an album number outside the list is
    // ignored.
    if (m_album > 0 && m_album <= m_albumPictures.size())
        m_albumPictures[m_album - 1] = m_albumTotal;
    sample(nowMs);
}

void RunProgress::updateRun(const PictureCounts &run, qint64 nowMs)
{
    m_nowMs = nowMs;
    m_runBytes = run.bytes;
    m_runDone = run.done;
}

void RunProgress::sample(qint64 nowMs)
{
    m_samples.push_back({nowMs, m_endedPictures + m_albumDone});
    // Keep one sample at or before the window's start, so the pace spans the window.
    while (m_samples.size() > 2 && m_samples[1].ms <= nowMs - kPaceWindowMs)
        m_samples.pop_front();
}

double RunProgress::fraction() const
{
    if (m_albums <= 0 || m_album <= 0)
        return 0;
    // Album 3 of 10 half done gives (2 + 0.5) / 10 = 0.25.
    return std::clamp((m_album - 1 + m_albumFraction) / m_albums, 0.0, 1.0);
}

double RunProgress::bytesPerSecond() const
{
    const qint64 elapsedMs = m_nowMs - m_startMs;
    if (elapsedMs <= 0)
        return 0;
    // The average over the whole run, not the recent window.
    return double(m_runBytes) * 1000.0 / double(elapsedMs);
}

double RunProgress::picturesLeft() const
{
    // Two finished albums with 40 and 0 pictures, and album 3 of 5 at 10 of 60: albums with
    // pictures 2, seen 100, 50 each, so 50 + 2 × 50 = 150 left.
    const int albumsWithPictures = m_albumsWithPictures + (m_albumTotal > 0 ? 1 : 0);
    const int picturesSeen = m_endedPictures + m_albumTotal;
    const double perAlbum = albumsWithPictures > 0 ? double(picturesSeen) / albumsWithPictures : 0.0;
    return double(m_albumTotal - m_albumDone) + std::max(m_albums - m_album, 0) * perAlbum;
}

int RunProgress::secondsLeft() const
{
    if (m_samples.size() < 2)
        return -1;
    const Sample &from = m_samples.front();
    const Sample &to = m_samples.back();
    const qint64 spanMs = to.ms - from.ms;
    const int pictures = to.pictures - from.pictures;
    // Too early to tell: a guess from the first picture would jump about.
    if (spanMs < 1000 || pictures <= 0)
        return -1;
    const double perSecond = pictures * 1000.0 / double(spanMs);
    // 150 pictures left at 2.5 a second gives 60; the +0.5 rounds to the nearest second.
    return int(picturesLeft() / perSecond + 0.5);
}

namespace {

// The speed and the time left as both lines say them; empty while unknown.
QStringList speedAndTimeParts(double speed, int secondsLeft)
{
    QStringList parts;
    if (speed > 0) {
        // At 1 MiB/s and above, one decimal in MB ("1.5 MB/s"); below, whole KB.
        parts.append(speed >= 1024.0 * 1024.0 ? QStringLiteral("%1 MB/s").arg(speed / 1048576.0, 0, 'f', 1)
                                              : QStringLiteral("%1 KB/s").arg(speed / 1024.0, 0, 'f', 0));
    }
    if (secondsLeft >= 0) {
        // Minutes are not capped at an hour: 80 gives "1:20", 3725 gives "62:05".
        parts.append(QCoreApplication::translate("pictrove::RunProgress", "剩余 %1:%2").arg(secondsLeft / 60).arg(secondsLeft % 60, 2, 10, QLatin1Char('0')));
    }
    return parts;
}

}  // namespace

QString RunProgress::speedAndTimeLeft() const
{
    return speedAndTimeParts(bytesPerSecond(), secondsLeft()).join(QCoreApplication::translate("pictrove::RunProgress", "，"));
}

QString RunProgress::runLine() const
{
    QStringList parts;
    if (m_album > 0)
        parts.append(QCoreApplication::translate("pictrove::RunProgress", "相册 %1/%2").arg(m_album).arg(m_albums));
    // Each album's listed count, or its transferred total once known.
    const int pictures = std::accumulate(m_albumPictures.cbegin(), m_albumPictures.cend(), 0);
    if (pictures > 0)
        parts.append(QCoreApplication::translate("pictrove::RunProgress", "图片 %1/%2").arg(std::min(m_runDone, pictures)).arg(pictures));
    parts.append(speedAndTimeParts(bytesPerSecond(), secondsLeft()));
    return parts.join(QStringLiteral(" · "));
}

}  // namespace pictrove
