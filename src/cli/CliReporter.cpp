// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliReporter.h"

#include "download/ResultMessages.h"
#include "text/PrintableText.h"

#include <QCoreApplication>
#include <QDir>

#include <unistd.h>

namespace pictrove {

// m_live is true only when the stream is a terminal. A redirected stream gets one printed line per
// event instead of a redrawn line. The clock starts here, so the rate counts from construction
// until startOwner restarts it.
CliReporter::CliReporter(FILE *err)
    : m_err(err)
    , m_live(isatty(fileno(err)) != 0)
{
    m_clock.start();
}

// The lock is held for the whole handler, so lines from different engine threads never interleave
// and m_lineOpen always matches what is on screen. std::visit calls the overload for the held
// alternative; kinds with no overload fall to the empty template and print nothing.
void CliReporter::report(const ListEvent &event)
{
    std::lock_guard lock(m_mutex);
    std::visit([this](const auto &e) { on(e); }, event);
}

void CliReporter::report(const DownloadEvent &event)
{
    std::lock_guard lock(m_mutex);
    std::visit([this](const auto &e) { on(e); }, event);
}

void CliReporter::on(const event::ListStarted &)
{
    printLine(QCoreApplication::translate("pictrove::CliReporter", "正在获取相册列表，请稍等..."));
}

void CliReporter::on(const event::AlbumLost &)
{
    printLine(QCoreApplication::translate("pictrove::CliReporter", "内存分配失败"));
}

namespace {

// How the user gets the login the service asked for; empty for other results.
QString loginHint(ListResult result)
{
    if (result == ListResult::LoginNeeded)
        return QCoreApplication::translate("pictrove::CliReporter", "（或用 --cookies FILE 交给本程序一份浏览器导出的 cookies.txt）");
    if (result == ListResult::LoginExpired)
        return QCoreApplication::translate("pictrove::CliReporter", "（用 pictrove-cli login 重新登录）");
    return QString();
}

}  // namespace

// The message uses m_listDetail, so a ListFailureDetail must arrive before this event for its
// detail to appear. The detail is kept until startOwner clears it.
void CliReporter::on(const event::ListFinished &e)
{
    m_listResult = e.result;
    const QString message = listResultMessage(e.result, m_listDetail);
    if (!message.isEmpty())
        printLine(message);
    const QString hint = loginHint(e.result);
    if (!hint.isEmpty())
        printLine(hint);
    // An address that was refused never started a list.
    if (e.result == ListResult::NoAddress || e.result == ListResult::NotWebAddress)
        return;
    printLine(QCoreApplication::translate("pictrove::CliReporter", "获取相册列表完成，共%n个", nullptr, e.albumCount));
}

void CliReporter::on(const event::ListFailureDetail &e)
{
    m_listDetail = e.detail;
}

void CliReporter::on(const event::ListWaiting &e)
{
    printLine(rateLimitWaitMessage(e.seconds));
}

void CliReporter::on(const event::AlbumListingWaiting &e)
{
    printLine(rateLimitWaitMessage(e.seconds));
}

void CliReporter::on(const event::AlbumListingFellBack &e)
{
    printLine(listingFellBackMessage(e));
}

void CliReporter::on(const event::SaveFolderFailed &e)
{
    printLine(e.level);
}

// The album's counts are dropped, so the live line shows "......" after the album position until
// TransferStarted gives a total.
void CliReporter::on(const event::AlbumStarted &e)
{
    m_albumNumber = e.number;
    m_albumCount = e.count;
    m_album.reset();
    if (m_live)
        drawProgress();
    else
        printLine(QCoreApplication::translate("pictrove::CliReporter", "正在下载第%1/%2个图集").arg(e.number).arg(e.count));
}

void CliReporter::on(const event::PicturesListed &e)
{
    if (m_live)
        drawProgress();
    else
        printLine(QCoreApplication::translate("pictrove::CliReporter", "已获取到%n张图片信息", nullptr, e.count));
}

// The counts start at zero apart from the total; later PictureProgress events replace them as a
// whole.
void CliReporter::on(const event::TransferStarted &e)
{
    m_album = PictureCounts{};
    m_album->total = e.total;
    if (m_live)
        drawProgress();
    else
        printLine(QCoreApplication::translate("pictrove::CliReporter", "已开始下载图片"));
}

void CliReporter::on(const event::PictureProgress &e)
{
    m_album = e.album;
    if (m_live)
        drawProgress();
    else
        printLine(QCoreApplication::translate("pictrove::CliReporter", "已下载%1/%2......").arg(e.album.done).arg(e.album.total));
}

// The run totals only feed the live line's rate and saved count. Without a terminal nothing is
// printed for this event.
void CliReporter::on(const event::RunProgress &e)
{
    m_run = e.run;
    if (m_live)
        drawProgress();
}

// Failures are collected, not printed. startOwner does not clear them, so over several owners the
// list holds every owner's failures in order.
void CliReporter::on(const event::PictureFailed &e)
{
    m_failed.append(failedListLine(e.address, e.reason));
}

void CliReporter::on(const event::AlbumIncomplete &e)
{
    printLine(QCoreApplication::translate("pictrove::CliReporter", "相册不完整：%1（%2）").arg(e.name, e.reason));
}

void CliReporter::on(const event::DiskFull &e)
{
    printLine(QCoreApplication::translate("pictrove::CliReporter", "磁盘空间不足：%1").arg(QDir::toNativeSeparators(e.folder)));
}

void CliReporter::on(const event::ArchiveUnusable &e)
{
    printLine(archiveUnusableMessage(e));
}

// NoSavePath and SaveFolderFailed end here with no summary. NoAlbumChosen prints its note and then
// still gets "下载完毕" and the summary. DiskFull skips "下载完毕" but still prints the summary.
void CliReporter::on(const event::DownloadFinished &e)
{
    m_downloadResult = e.result;
    m_downloadCounts = e.run;
    switch (e.result) {
    case DownloadResult::NoSavePath:
        printLine(QCoreApplication::translate("pictrove::CliReporter", "请先设置保存路径"));
        return;
    case DownloadResult::SaveFolderFailed:
        printLine(QCoreApplication::translate("pictrove::CliReporter", "请检测设置的保存路径是否有误"));
        return;
    case DownloadResult::NoAlbumChosen:
        printLine(QCoreApplication::translate("pictrove::CliReporter", "请先在列表中选择要下载的相册"));
        break;
    case DownloadResult::DiskFull:  // said by DiskFull just before
    case DownloadResult::Finished:
    case DownloadResult::Stopped:
        break;
    }
    if (e.result != DownloadResult::DiskFull)
        printLine(QCoreApplication::translate("pictrove::CliReporter", "下载完毕"));
    printLine(runSummary(e.run));
    const QString hint = loginHint(e.run.loginRefusal);
    if (!hint.isEmpty())
        printLine(hint);
}

void CliReporter::on(const event::OpenFolder &e)
{
    m_folderToOpen = e.folder;
}

void CliReporter::on(const event::UpdateAlbumsChosen &e)
{
    printLine(QCoreApplication::translate("pictrove::CliReporter", "更新 %n 个已存档的相册", nullptr, int(e.albums.size())));
}

void CliReporter::on(const event::UpdateFinished &e)
{
    m_update = e;
    // A download that ran said its summary already.
    if (!e.download) {
        const QString summary = updateSummary(e);
        if (!summary.isEmpty())
            printLine(summary);
    }
}

std::optional<event::UpdateFinished> CliReporter::updateFinished() const
{
    std::lock_guard lock(m_mutex);
    return m_update;
}

// Only the results read after a run are reset. The failed list, the folder to open and the live
// album position carry over. Restarting the clock makes the rate measure this owner alone.
void CliReporter::startOwner()
{
    std::lock_guard lock(m_mutex);
    m_update.reset();
    m_listResult.reset();
    m_listDetail.clear();
    m_downloadResult.reset();
    m_downloadCounts = PictureCounts{};
    m_run = PictureCounts{};
    m_clock.restart();
}

std::optional<ListResult> CliReporter::listResult() const
{
    std::lock_guard lock(m_mutex);
    return m_listResult;
}

std::optional<DownloadResult> CliReporter::downloadResult() const
{
    std::lock_guard lock(m_mutex);
    return m_downloadResult;
}

PictureCounts CliReporter::downloadCounts() const
{
    std::lock_guard lock(m_mutex);
    return m_downloadCounts;
}

QStringList CliReporter::failedPictures() const
{
    std::lock_guard lock(m_mutex);
    return m_failed;
}

QString CliReporter::folderToOpen() const
{
    std::lock_guard lock(m_mutex);
    return m_folderToOpen;
}

void CliReporter::message(const QString &text)
{
    std::lock_guard lock(m_mutex);
    printLine(text);
}

// A newline is written instead of erasing, so the last progress line stays visible above later
// output.
void CliReporter::finishLine()
{
    std::lock_guard lock(m_mutex);
    if (m_lineOpen) {
        std::fputs("\n", m_err);
        m_lineOpen = false;
    }
    std::fflush(m_err);
}

void CliReporter::printLine(const QString &line)
{
    // "\r\033[K" returns to column 0 and clears the live line, so the message takes its place. The
    // bar is drawn again only on the next progress event.
    if (m_lineOpen) {
        std::fputs("\r\033[K", m_err);
        m_lineOpen = false;
    }
    // A line may carry an album's name or a service's answer as it was given.
    std::fprintf(m_err, "%s\n", printableText(line).toUtf8().constData());
    std::fflush(m_err);
}

// One live line: the album being walked, a bar of its pictures done, the rate.
void CliReporter::drawProgress()
{
    QString line = QCoreApplication::translate("pictrove::CliReporter", "相册 %1/%2 ").arg(m_albumNumber).arg(m_albumCount);
    if (m_album) {
        // Clamping the total to 1 avoids a division by zero. For example, 5 done of 20 gives
        // 5*24/20 = 6 '#' and 18 '.'. qMin keeps the bar at 24 characters if done ever exceeds
        // total.
        const int total = qMax(1, m_album->total);
        const int width = 24;
        const int filled = qMin(width, m_album->done * width / total);
        line += QStringLiteral("[%1%2] %3/%4")
                    .arg(QString(filled, QLatin1Char('#')), QString(width - filled, QLatin1Char('.')))
                    .arg(m_album->done)
                    .arg(m_album->total);
        if (m_album->failed > 0)
            line += QCoreApplication::translate("pictrove::CliReporter", " 失败 %1").arg(m_album->failed);
        // The whole run: albums transferring ahead of this one count too.
        const double seconds = qMax<qint64>(1, m_clock.elapsed()) / 1000.0;
        const double bytesPerSecond = double(m_run.bytes) / seconds;
        line += QCoreApplication::translate("pictrove::CliReporter", "  共 %1 张 %2")
                    .arg(m_run.saved)
                    .arg(bytesPerSecond >= 1048576.0 ? QStringLiteral("%1 MB/s").arg(bytesPerSecond / 1048576.0, 0, 'f', 1)
                                                     : QStringLiteral("%1 KB/s").arg(bytesPerSecond / 1024.0, 0, 'f', 0));
    } else {
        line += QStringLiteral("......");
    }
    // No newline is written here. m_lineOpen tells printLine and finishLine that the line must be
    // cleared or ended first.
    std::fprintf(m_err, "\r\033[K%s", line.toUtf8().constData());
    std::fflush(m_err);
    m_lineOpen = true;
}

}  // namespace pictrove
