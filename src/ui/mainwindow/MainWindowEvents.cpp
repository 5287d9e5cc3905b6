// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/MainWindowEvents.h"

#include "download/Downloader.h"
#include "download/ResultMessages.h"

#include "settings/DataFolder.h"
#include "sources/Session.h"
#include "text/PrintableText.h"
#include "ui/albumview/AlbumListView.h"
#include "ui/albumview/AlbumProgressRows.h"
#include "ui/mainwindow/ControlAccess.h"
#include "ui/mainwindow/ControlIds.h"
#include "ui/mainwindow/HistoryComboBox.h"
#include "ui/mainwindow/MainStatusBar.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/NoticeBanner.h"
#include "ui/mainwindow/RunButtonCaptions.h"
#include "ui/platform/ShellServices.h"
#include "ui/run/RunModel.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

#include <initializer_list>

namespace pictrove {

namespace {

// Controls a running list must not let the user touch.
constexpr std::initializer_list<int> kLockedWhileListing = {
    kControlSourceType,  kControlDownload,    kControlOwnerAddress, kControlThumbnails, kControlPraiseLink1,
    kControlPraiseLink2, kControlPraiseLink3, kControlFind,         kControlFilter,     kControlExport,
    kControlUpdate,
};

// Controls a running download must not let the user touch.
constexpr std::initializer_list<int> kLockedWhileDownloading = {
    kControlSourceType, kControlGetList,     kControlSetPath,     kControlOwnerAddress,
    kControlSavePath,   kControlPraiseLink1, kControlPraiseLink2, kControlPraiseLink3,
    kControlUpdate,
};

}  // namespace

MainWindowEvents::MainWindowEvents(MainWindow &window)
    : m_window(window)
    , m_runEnd(window)
    , m_archivedCheck([this](const QList<ArchivedCounts> &counts) { archivedCountsArrived(counts); })
{
}

RunModel &MainWindowEvents::model()
{
    return m_window.runModel();
}

void MainWindowEvents::archivedCountsArrived(const QList<ArchivedCounts> &counts)
{
    QList<int> pictureCounts;
    for (const AlbumRecord &album : m_window.session().albums.all())
        pictureCounts.append(album.pictureCount);
    model().setArchived(counts, pictureCounts);
    m_window.albumView().showArchivedCounts();
    rows().changed();
}

void MainWindowEvents::forgetList()
{
    // The counts of the last list's albums would stand beside the new list's rows,
    // and so would those of a check still under way.
    m_archivedCheck.discard();
    model().clear();
    m_window.albumView().showArchivedCounts();
    rows().changed();
    // The last run's end and failures, and a refused owner, belong to the list that
    // goes now: their album numbers would point into the new one.
    m_window.statusBar().endRun(QString());
    m_window.noticeBanner().clear();
    m_window.failedPictures().clear();
    m_window.control(kControlFailedList)->setVisible(false);
    setText(kControlListFrame, QCoreApplication::translate("pictrove::MainWindowEvents", "相册列表"));
}

void MainWindowEvents::setText(int id, const QString &shown)
{
    // Status texts carry album and owner names as the service gave them.
    const QString text = printableText(shown);
    if (id == kControlListFrame) {
        m_window.setListCaption(text);
        return;
    }
    setControlText(m_window.control(id), text);
    m_window.controlTextSet(id);
}

void MainWindowEvents::setEnabled(int id, bool enabled)
{
    if (QWidget *control = m_window.control(id))
        control->setEnabled(enabled);
}

void MainWindowEvents::showMessage(const QString &text)
{
    m_window.shell().showMessage(&m_window, text, QString());
}

void MainWindowEvents::report(const ListEvent &event)
{
    std::visit([this](const auto &e) { on(e); }, event);
}

void MainWindowEvents::report(const DownloadEvent &event)
{
    std::visit([this](const auto &e) { on(e); }, event);
}

void MainWindowEvents::on(const event::ListStarted &)
{
    forgetList();
    for (const int id : kLockedWhileListing)
        setEnabled(id, false);
    setControlChecked(m_window.control(kControlSelectAll), false);
    setText(kControlGetList, stopListCaption());
    setText(kControlStatus, QCoreApplication::translate("pictrove::MainWindowEvents", "正在获取相册列表，请稍等..."));
    setText(kControlStatusDetail, QString());
    if (QWidget *banner = m_window.control(kControlBanner))
        banner->setVisible(false);
    // The selector names the service this list runs as.
    m_window.selectSourceType(m_window.session().sourceType.load());
}

void MainWindowEvents::on(const event::AlbumAdded &e)
{
    m_window.albumView().addAlbumRow(e.index);
}

void MainWindowEvents::on(const event::AlbumLost &)
{
    showMessage(QCoreApplication::translate("pictrove::MainWindowEvents", "内存分配失败"));
}

void MainWindowEvents::on(const event::OwnerAddressRemembered &e)
{
    if (auto *owner = qobject_cast<HistoryComboBox *>(m_window.control(kControlOwnerAddress)))
        owner->addHistory(e.address);
}

void MainWindowEvents::on(const event::ListWaiting &e)
{
    setText(kControlStatus, rateLimitWaitMessage(e.seconds));
}

void MainWindowEvents::on(const event::ListFailureDetail &e)
{
    m_listDetail = e.detail;
}

void MainWindowEvents::on(const event::ListFinished &e)
{
    const QString message = listResultMessage(e.result, m_listDetail);
    m_listDetail.clear();
    const bool loginRefused = e.result == ListResult::LoginNeeded || e.result == ListResult::LoginExpired;
    // A refusal stays in the banner with its login button until the next list, and on
    // the status line: no box to click away.
    if (!message.isEmpty() && !loginRefused)
        showMessage(message);
    if (e.result == ListResult::LoginExpired)
        setText(kControlWeiboLogin, message);
    // The list never started: nothing was locked.
    if (e.result == ListResult::NoAddress)
        return;
    endList(e.albumCount);
    if (loginRefused) {
        m_window.noticeBanner().showLoginNeeded(e.result == ListResult::LoginExpired);
        setText(kControlStatus, message);
    }
}

void MainWindowEvents::showArchivedCounts()
{
    // A few grouped queries and a stat per archived file: some tens of ms for 10,000
    // files on a local disk, seconds on a network share, so on a worker. It gets
    // copies of the albums and the owner; the rows keep their counts until it answers.
    Session &session = m_window.session();
    const QString saveRoot = absoluteSavePath(controlText(m_window.control(kControlSavePath)), QDir::homePath());
    m_archivedCheck.start(session.dataFolder(), saveRoot, session.albums.all(), session.owner);
}

void MainWindowEvents::endList(int albumCount)
{
    m_window.albumView().refresh();
    showArchivedCounts();
    m_window.refreshPreview();
    setText(kControlListFrame, QCoreApplication::translate("pictrove::MainWindowEvents", "相册列表(共%1个)").arg(albumCount));
    setText(kControlStatus, QCoreApplication::translate("pictrove::MainWindowEvents", "获取相册列表完成，共%n个", nullptr, albumCount));
    for (const int id : kLockedWhileListing) {
        // Nothing to download until a list has albums.
        setEnabled(id, id != kControlDownload || albumCount >= 1);
    }
    setText(kControlGetList, getListCaption());
}

void MainWindowEvents::on(const event::DownloadStarted &)
{
    m_window.failedPictures().clear();
    m_window.noticeBanner().clear();
    m_window.control(kControlFailedList)->setVisible(false);
    QList<int> listedPictures;
    for (const int album : m_window.runAlbums())
        listedPictures.append(album < m_window.session().albums.size() ? m_window.session().albums.at(album).pictureCount : -1);
    model().startRun(m_window.runAlbums(), listedPictures, rows().now());
    rows().changed();
    m_title = m_window.windowTitle();
    m_running = true;
    m_runEnd.runStarted();
    m_window.statusBar().startRun();
    showProgress();
    setText(kControlDownload, stopDownloadCaption());
    for (const int id : kLockedWhileDownloading)
        setEnabled(id, false);
}

void MainWindowEvents::on(const event::SaveFolderFailed &e)
{
    showMessage(e.level);
}

void MainWindowEvents::on(const event::AlbumStarted &e)
{
    m_album = m_window.runAlbums().value(e.number - 1, -1);
    m_albumName = e.name;
    // After a stop the albums listed ahead only come to their end: the run does not
    // move on to them, nor does the bar.
    if (m_window.downloadStopRequested())
        return;
    setText(kControlStatus, QCoreApplication::translate("pictrove::MainWindowEvents", "正在下载第%1/%2个图集").arg(e.number).arg(e.count));
    model().albumStarted(e.number, e.count, rows().now());
    rows().changed();
    // The preview shows the album being downloaded.
    m_window.refreshPreview();
    showProgress();
    setText(kControlStatusDetail, QStringLiteral("......"));
}

void MainWindowEvents::on(const event::PicturesListed &e)
{
    setText(kControlStatusDetail, QCoreApplication::translate("pictrove::MainWindowEvents", "已获取到%n张图片信息", nullptr, e.count));
}

void MainWindowEvents::on(const event::TransferStarted &)
{
    setText(kControlStatusDetail, QCoreApplication::translate("pictrove::MainWindowEvents", "已开始下载图片"));
}

void MainWindowEvents::on(const event::PictureProgress &e)
{
    setText(kControlStatusDetail, QCoreApplication::translate("pictrove::MainWindowEvents", "已下载%1/%2......").arg(e.album.done).arg(e.album.total));
    model().albumProgress(e.album, rows().now());
    rows().changed();
    m_window.previewAlbumGrew(m_album);
    showProgress();
}

void MainWindowEvents::on(const event::RunProgress &e)
{
    model().runProgress(e, rows().now());
    rows().changed();
    showProgress();
}

AlbumProgressRows &MainWindowEvents::rows()
{
    return m_window.albumView().progressRows();
}

void MainWindowEvents::on(const event::AlbumListingWaiting &e)
{
    setText(kControlStatusDetail, rateLimitWaitMessage(e.seconds));
}

void MainWindowEvents::on(const event::AlbumListingFellBack &e)
{
    setText(kControlStatusDetail, listingFellBackMessage(e));
}

void MainWindowEvents::showProgress()
{
    if (!m_running)
        return;
    m_window.statusBar().showRun(model());
    const int permille = int(model().fraction() * 1000);
    m_runEnd.progress(model().fraction());
    const QString percent = QStringLiteral("%1% - ").arg(permille / 10);
    m_window.setWindowTitle(percent + m_title);
}

void MainWindowEvents::on(const event::PictureFailed &e)
{
    m_window.failedPictures().append({m_album, m_albumName, e.address, e.reason});
}

void MainWindowEvents::on(const event::AlbumIncomplete &)
{
    model().albumIncomplete();
}

void MainWindowEvents::on(const event::AlbumFinished &e)
{
    model().albumFinished(e);
    rows().changed();
    m_window.previewAlbumGrew(m_album);
    showProgress();
}

void MainWindowEvents::on(const event::DiskFull &e)
{
    showMessage(QCoreApplication::translate("pictrove::MainWindowEvents", "磁盘空间不足：%1").arg(QDir::toNativeSeparators(e.folder)));
}

void MainWindowEvents::on(const event::ArchiveUnusable &e)
{
    showMessage(archiveUnusableMessage(e));
}

void MainWindowEvents::on(const event::DownloadFinished &e)
{
    // An album's listing found the saved login run out: the line saying who is logged
    // in says so, as after a list that met it.
    if (e.run.loginRefusal == ListResult::LoginExpired)
        setText(kControlWeiboLogin, listResultMessage(ListResult::LoginExpired, QString()));
    if (e.run.loginRefusal == ListResult::LoginExpired || e.run.loginRefusal == ListResult::LoginNeeded)
        m_window.noticeBanner().showLoginNeeded(e.run.loginRefusal == ListResult::LoginExpired);
    switch (e.result) {
    case DownloadResult::NoSavePath:
        showMessage(QCoreApplication::translate("pictrove::MainWindowEvents", "请先设置保存路径"));
        return;
    case DownloadResult::SaveFolderFailed:
        // The level that failed was shown just before.
        showMessage(QCoreApplication::translate("pictrove::MainWindowEvents", "请检测设置的保存路径是否有误"));
        return;
    case DownloadResult::NoAlbumChosen:
        model().runEnded(e.run, false);
        showMessage(QCoreApplication::translate("pictrove::MainWindowEvents", "请先在列表中选择要下载的相册"));
        endDownload(QCoreApplication::translate("pictrove::MainWindowEvents", "没有下载任何图片：请先选择相册"), QString());
        return;
    case DownloadResult::DiskFull:  // the message came with DiskFull just before
        runEnded(QCoreApplication::translate("pictrove::MainWindowEvents", "磁盘空间不足，下载已停止"), e.run, true);
        return;
    case DownloadResult::Stopped:
        runEnded(QCoreApplication::translate("pictrove::MainWindowEvents", "下载已终止"), e.run, true);
        return;
    case DownloadResult::Finished:
        runEnded(QCoreApplication::translate("pictrove::MainWindowEvents", "下载完毕"), e.run, false);
        return;
    }
}

void MainWindowEvents::runEnded(const QString &ending, const PictureCounts &run, bool cutShort)
{
    // The status line, its end text and the notification say the model's counts: the
    // pictures not downloaded include those of the albums the stop came before, which
    // the engine never listed.
    model().runEnded(run, cutShort);
    rows().changed();
    const PictureCounts counts = model().endCounts();
    endDownload(ending, runSummary(counts));
    m_runEnd.runEnded(ending, counts);
}

void MainWindowEvents::endDownload(const QString &status, const QString &detail)
{
    // The failure list also holds the pictures a full disk left untried.
    const int failures = std::max(model().failed(), int(m_window.failedPictures().size()));
    m_window.control(kControlFailedList)->setVisible(!m_window.failedPictures().isEmpty());
    // A login refusal said just before says more than the failures it caused.
    if (failures > 0 && m_window.noticeBanner().isHidden())
        m_window.noticeBanner().showFailures(failures);
    // How each album ended is shown at once, not with the next batch of figures.
    rows().flush();
    m_window.statusBar().endRun(detail.isEmpty() ? status : status + QCoreApplication::translate("pictrove::MainWindowEvents", "：") + detail);
    if (m_running)
        m_window.setWindowTitle(m_title);
    m_running = false;
    setText(kControlDownload, downloadCaption());
    for (const int id : kLockedWhileDownloading)
        setEnabled(id, true);
    showArchivedCounts();
    m_window.refreshPreview();
    setText(kControlStatus, status);
    setText(kControlStatusDetail, detail);
}

void MainWindowEvents::on(const event::OpenFolder &e)
{
    // Nobody asked for this one just now: when nothing can open it, the end of the run
    // stays on the status line with a note, and no question interrupts it.
    if (!m_window.shell().open(e.folder)) {
        auto *status = m_window.control(kControlStatus);
        setText(kControlStatus, controlText(status) + QCoreApplication::translate("pictrove::MainWindowEvents", "（无法打开文件夹）"));
    }
}

void MainWindowEvents::on(const event::UpdateAlbumsChosen &e)
{
    m_window.setRunAlbums(e.albums);
}

void MainWindowEvents::on(const event::UpdateFinished &e)
{
    m_window.updateEnded();
    // Said on the status line, also when nothing was downloaded: nothing to answer.
    const QString summary = updateSummary(e);
    if (!summary.isEmpty())
        setText(kControlStatus, summary);
}

}  // namespace pictrove
