// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/MainWindow.h"

#include "download/Downloader.h"
#include "download/ResultMessages.h"
#include "grid/AlbumGrid.h"
#include "settings/DataFolder.h"
#include "settings/DateRange.h"
#include "settings/SettingsStore.h"
#include "settings/TransferLimits.h"
#include "sources/ListAcquisition.h"
#include "sources/Session.h"
#include "sources/SourceConfigService.h"
#include "ui/albumview/AlbumListView.h"
#include "ui/mainwindow/ControlAccess.h"
#include "ui/mainwindow/ControlIds.h"
#include "ui/albumview/CsvExport.h"
#include "ui/mainwindow/DesktopEngineEvents.h"
#include "ui/albumview/FindDialog.h"
#include "ui/mainwindow/GuiQueue.h"
#include "ui/mainwindow/HistoryComboBox.h"
#include "ui/mainwindow/MainWindowEvents.h"
#include "ui/mainwindow/MenuCommands.h"
#include "ui/platform/ReadablePlaceholders.h"
#include "ui/platform/ShellServices.h"
#include "ui/run/RunModel.h"
#include "ui/mainwindow/WindowDrop.h"
#include "ui/mainwindow/WindowPlacement.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QCloseEvent>
#include <QScreen>

#include <algorithm>
#include <utility>

namespace pictrove {

namespace {

// How long quitting waits for a stopped download to end.
constexpr int kQuitWaitMs = 10000;

}  // namespace

MainWindow::MainWindow(ShellServices &shell, QWidget *parent)
    : QWidget(parent)
    , m_shell(shell)
    , m_runModel(std::make_unique<RunModel>())
{
    m_windowEvents = std::make_unique<MainWindowEvents>(*this);
    m_events = std::make_unique<DesktopEngineEvents>(*m_windowEvents);
    m_startupQueue = std::make_unique<GuiQueue>();
    // The data folder is known once initialise() has looked at the current folder.
    m_session = std::make_unique<Session>(QString(), *m_events);
    buildControls();

    AlbumListView::Controls controls;
    controls.grid = m_grid;
    controls.selectAll = qobject_cast<QCheckBox *>(control(kControlSelectAll));
    controls.thumbnails = qobject_cast<QCheckBox *>(control(kControlThumbnails));
    controls.findLink = control(kControlFind);
    controls.filterLink = control(kControlFilter);
    m_view = std::make_unique<AlbumListView>(*m_session, *m_runModel, controls);
    m_view->askYesNo = [this](const QString &text) { return m_shell.askYesNo(this, text); };
    m_events->setAlbumView(m_view.get());
    m_downloader = std::make_unique<Downloader>(*m_session, *m_events);
    connectControls();
    preparePreviewPlace();
    connectBars();
    // The menu's commands and the window's drops, children of the window.
    new MenuCommands(*this);
    new WindowDropHandler(*this);
    new ReadablePlaceholders(*this);
    resize(860, 620);
}

void MainWindow::fitIntoScreen()
{
    // At a large scale factor the usual size is larger than a small screen: the window
    // opens within the screen's free area instead, its controls laid out to fit.
    const QScreen *display = screen();
    if (!display)
        return;
    const QRect room = display->availableGeometry();
    winId();  // the platform window, so its frame is known where the platform tells
    const QSize frame = frameGeometry().size() - size();
    resize(size().boundedTo(room.size() - frame));
    const QRect outer = frameGeometry();
    if (!room.contains(outer))
        move(std::clamp(outer.x(), room.x(), std::max(room.x(), room.right() - outer.width() + 1)),
             std::clamp(outer.y(), room.y(), std::max(room.y(), room.bottom() - outer.height() + 1)));
}

MainWindow::~MainWindow()
{
    // Whatever the threads still running hand over is dropped from now on, so the
    // waits for them below cannot depend on this thread.
    m_events->shutdown();
    m_startupQueue->shutdown();
    m_downloader.reset();
    m_session.reset();
}

void MainWindow::onGetList()
{
    if (!m_ready)
        return;
    if (m_session->listState.load() == ListState::Idle && !ownerAddressUsable())
        return;
    if (m_session->listState.load() == ListState::Idle) {
        // A new list replaces the old one: its rows, covers and a rebuild in progress.
        m_view->interruptRebuild();
        m_view->resetGrid();
        m_view->clearThumbnails();
        // Whether or not the list starts (an empty address never does), what the
        // rows counted goes with them.
        m_windowEvents->forgetList();
    }
    ListRequest request;
    request.ownerAddress = controlText(m_ownerBox);
    const ListCommand command = startList(*m_session, request);
    if (command == ListCommand::StopRequested)
        return;
    // The album list was emptied.
    m_view->refresh();
    if (command == ListCommand::ThreadFailed)
        m_shell.showMessage(this, QStringLiteral("Create thread:GetListFunc failed."), QString());
}

void MainWindow::onDownload()
{
    // Nothing chosen: said at once, without the button flipping to "stop" and back.
    // The path the run uses is the one the box shows, in full.
    const QString saveRoot = absoluteSavePath(controlText(m_savePathBox), QDir::homePath());
    if (!saveRoot.isEmpty() && saveRoot != controlText(m_savePathBox))
        m_savePathBox->setEditText(saveRoot);
    // Said on the status line: nothing to answer, and a box would only be in the way
    // of selecting the albums.
    if (!m_downloader->isRunning() && m_view->selectedAlbums().isEmpty()) {
        setControlText(control(kControlStatus), tr("没有下载任何图片：请先选择相册"));
        return;
    }
    // In list order, however the view is sorted.
    QList<int> albums = m_view->selectedAlbums();
    std::sort(albums.begin(), albums.end());
    DownloadRequest request = downloadRequestFor(m_session->settings(), m_session->sourceType.load(), saveRoot, albums);
    if (!m_downloader->isRunning()) {
        request.useArchive = !std::exchange(m_noArchiveOnce, false);
        request.refetch = std::exchange(m_refetchOnce, false);
        request.media = readMediaOptions(m_session->dataFolder());
        request.post = readPostRecordOptions(m_session->dataFolder());
        request.range = readDateRange(m_session->dataFolder());
        request.limits = readTransferLimits(m_session->dataFolder());
        m_runAlbums = request.albums;
        m_downloadStopRequested = false;
        keepSavePath(saveRoot);
    } else {
        m_downloadStopRequested = true;  // this press stops the run
    }
    if (m_downloader->start(request) == DownloadCommand::ThreadFailed)
        m_shell.showMessage(this, QStringLiteral("Create thread:DownPicFunc failed."), QString());
}

void MainWindow::onUpdate()
{
    if (!m_ready || busy() || !ownerAddressUsable())
        return;
    m_view->interruptRebuild();
    m_view->resetGrid();
    m_view->clearThumbnails();
    // The rows are gone even when the address is empty and nothing is listed: so are
    // the caption's total, the tab counts and the last run's banner.
    m_windowEvents->forgetList();
    UpdateRequest request;
    request.list.ownerAddress = controlText(m_ownerBox);
    const QString saveRoot = absoluteSavePath(controlText(m_savePathBox), QDir::homePath());
    if (!saveRoot.isEmpty() && saveRoot != controlText(m_savePathBox))
        m_savePathBox->setEditText(saveRoot);
    request.download = downloadRequestFor(m_session->settings(), request.list.sourceType, saveRoot, {});
    request.download.media = readMediaOptions(m_session->dataFolder());
    request.download.post = readPostRecordOptions(m_session->dataFolder());
    request.download.range = readDateRange(m_session->dataFolder());
    request.download.limits = readTransferLimits(m_session->dataFolder());
    m_runAlbums.clear();
    m_downloadStopRequested = false;
    keepSavePath(saveRoot);
    const DownloadCommand command = m_downloader->startUpdate(request);
    m_view->refresh();  // the album list was emptied
    if (command == DownloadCommand::ThreadFailed)
        m_shell.showMessage(this, QStringLiteral("Create thread:GetListFunc failed."), QString());
}

bool MainWindow::ownerAddressUsable()
{
    const ListResult problem = ownerAddressProblem(controlText(m_ownerBox));
    if (problem == ListResult::Listed)
        return true;
    // Nothing to answer: said on the status line, the address box ready for typing.
    setControlText(control(kControlStatus), listResultMessage(problem, QString()));
    m_ownerBox->setFocus();
    m_ownerBox->lineEdit()->selectAll();
    return false;
}

void MainWindow::onFailedList()
{
    if (m_failedPictures.isEmpty() || m_downloader->isRunning())
        return;
    FailedPicturesDialog dialog(m_failedPictures, this);
    if (dialog.exec() == QDialog::Accepted)
        retryFailedPictures();
}

void MainWindow::retryFailedPictures()
{
    if (m_failedPictures.isEmpty() || m_downloader->isRunning())
        return;
    // Their albums again, each picture already there skipped: only the missing ones
    // are fetched, under the names they were meant to have.
    QList<int> albums;
    for (const FailedPicture &failure : std::as_const(m_failedPictures)) {
        if (failure.album >= 0 && !albums.contains(failure.album))
            albums.append(failure.album);
    }
    std::sort(albums.begin(), albums.end());
    DownloadRequest request = downloadRequestFor(m_session->settings(), m_session->sourceType.load(),
                                                 absoluteSavePath(controlText(m_savePathBox), QDir::homePath()), albums);
    request.rules.options |= kOptionSkipPrevious;
    request.useArchive = !std::exchange(m_noArchiveOnce, false);
    request.media = readMediaOptions(m_session->dataFolder());
    request.post = readPostRecordOptions(m_session->dataFolder());
    request.range = readDateRange(m_session->dataFolder());
    request.limits = readTransferLimits(m_session->dataFolder());
    m_runAlbums = albums;
    m_downloadStopRequested = false;
    if (m_downloader->start(request) == DownloadCommand::ThreadFailed)
        m_shell.showMessage(this, QStringLiteral("Create thread:DownPicFunc failed."), QString());
}

void MainWindow::onSetPath()
{
    QString folder = m_shell.chooseFolder(this, tr("请选择文件保存目录："));
    if (folder.isEmpty())
        return;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    m_savePathBox->setEditText(folder);
    keepSavePath(folder);
}

void MainWindow::keepSavePath(const QString &folder)
{
    bool changed = false;
    m_session->updateSettings([&](SettingsBlock &block) { changed = putHistoryFirst(block, kHistorySavePath, folder); });
    if (!changed)
        return;
    m_savePathBox->setHistory(historyEntries(m_session->settings(), kHistorySavePath));
    saveSettings(m_session->dataFolder(), m_session->settings());
}

void MainWindow::onOpenPath()
{
    const QString folder =
        m_downloader->openPathFolder(absoluteSavePath(m_savePathBox->currentText(), QDir::homePath()));
    if (!folder.isEmpty())
        openOrOfferCopy(folder);
}

void MainWindow::onFind()
{
    if (!m_find) {
        m_find = new FindDialog(FindDialog::FindMode, this);
        m_find->showMessage = [this](const QString &text) { m_shell.showMessage(m_find, text, QString()); };
    }
    m_find->attach(m_grid);
}

void MainWindow::onFilter()
{
    FindDialog filter(FindDialog::FilterMode, this);
    if (filter.exec() != QDialog::Accepted)
        return;
    if (m_find && m_find->isVisible())
        m_find->dismiss();
    m_view->applyFilter(filter.keyword());
}

void MainWindow::onExport()
{
    // Beside the pictures, named after their owner: where the user will look for it.
    const QString folder = absoluteSavePath(controlText(m_savePathBox), QDir::homePath());
    const QString suggested = QDir(folder.isEmpty() ? QDir::homePath() : folder)
                                  .filePath(suggestedCsvName(m_session->owner.name));
    const SaveFileChoice choice = m_shell.chooseSaveFile(this, suggested, csvFileTypes(), QStringLiteral("csv"));
    if (choice.path.isEmpty())
        return;
    const CsvEncoding encoding = choice.fileType == 1 ? CsvEncoding::Utf8WithBom : CsvEncoding::Gbk;
    const QList<int> albums = shownAlbums(*m_grid);
    const QString where = QDir::toNativeSeparators(choice.path);
    if (!writeCsvFile(choice.path, albumListCsv(m_session->albums.all(), albums, encoding))) {
        m_shell.showMessage(this, tr("无法写入 %1").arg(where), tr("导出失败"));
        return;
    }
    setControlText(control(kControlStatus), tr("已导出 %n 个相册到 %1", nullptr, int(albums.size())).arg(where));
}

void MainWindow::openOrOfferCopy(const QString &target)
{
    if (m_shell.open(target))
        return;
    setControlText(control(kControlStatus), tr("无法打开：%1").arg(target));
    if (m_shell.askYesNo(this, tr("系统中没有能打开它的程序：\n%1\n\n是否复制到剪贴板？").arg(target)))
        QGuiApplication::clipboard()->setText(target);
}

bool MainWindow::busy() const
{
    return m_session->listState.load() != ListState::Idle || m_downloader->state() != DownloadState::Idle;
}

bool MainWindow::confirmQuitWhileBusy()
{
    if (!busy() || m_quitConfirmed)
        return true;
    if (!m_shell.askYesNo(this, tr("是否终止当前任务并退出？")))
        return false;
    // The threads are told to end now, so closing does not wait for a whole download.
    m_quitConfirmed = true;
    m_downloadStopRequested = true;
    requestListStop(*m_session);
    m_downloader->requestAbort();
    return true;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!confirmQuitWhileBusy()) {
        event->ignore();
        return;
    }
    // Paints run on this thread, so none can be in progress here; drawing stays off
    // so nothing queued from the engine's threads repaints a closing window.
    m_grid->setRedraw(false);
    // The program ends without tearing the window down: what it keeps for the next
    // start is written now. The save path only when the next start would show
    // another one: a window merely opened and closed leaves "soft.dat" as it was.
    if (isVisible() && !m_session->dataFolder().isEmpty()) {
        saveWindowPlacement(*this, m_session->dataFolder());
        m_view->saveColumnLayout();
        const QString savePath = absoluteSavePath(controlText(m_savePathBox), QDir::homePath());
        const QString kept = m_session->settings().savePathHistory[0];
        if (savePath != (kept.isEmpty() ? m_defaultSaveFolder : kept))
            keepSavePath(savePath);
    }
    // The process ends without waiting for its threads: the stopping run gets a moment
    // to write its last files into the download archive first, or the next run would
    // not know them. A stop reaches every transfer at once, so this is short.
    m_downloader->waitUntilIdle(kQuitWaitMs);
    event->accept();
    Q_EMIT closed();
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    // Esc never ends the program by itself: only while a task runs does it offer to
    // stop it and quit.
    if (event->key() == Qt::Key_Escape) {
        if (busy() && confirmQuitWhileBusy())
            close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace pictrove
