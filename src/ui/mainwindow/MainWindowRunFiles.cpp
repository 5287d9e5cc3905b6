// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's run files, from the <导入/导出> menu: an owners file read and each
// of its owners updated in turn, the failed list written, and a Thunder list made for
// the selected albums.
#include "ui/mainwindow/MainWindow.h"

#include "download/Downloader.h"
#include "download/FailedList.h"
#include "settings/DataFolder.h"
#include "settings/OwnersFile.h"
#include "settings/SettingsBlock.h"
#include "sources/Session.h"
#include "ui/albumview/AlbumListView.h"
#include "ui/mainwindow/ControlAccess.h"
#include "ui/mainwindow/ControlIds.h"
#include "ui/mainwindow/HistoryComboBox.h"
#include "ui/platform/ShellServices.h"

#include <QDir>
#include <QTimer>

#include <algorithm>

namespace pictrove {

void MainWindow::importOwnersFile()
{
    if (!m_ready)
        return;
    if (busy()) {
        setControlText(control(kControlStatus), tr("请等当前的任务结束后再导入"));
        return;
    }
    const QString path =
        m_shell.chooseOpenFile(this, tr("导入下载文件"), {tr("相册主人列表 (*.txt)"), tr("所有文件 (*)")});
    if (path.isEmpty())
        return;
    const QString where = QDir::toNativeSeparators(path);
    QString error;
    const std::optional<QStringList> owners = readOwnersFile(path, error);
    if (!owners) {
        setControlText(control(kControlStatus), tr("无法读取 %1：%2").arg(where, error));
        return;
    }
    if (owners->isEmpty()) {
        setControlText(control(kControlStatus), tr("%1 里没有相册主人的网址").arg(where));
        return;
    }
    m_importedOwners = *owners;
    m_importedCount = int(owners->size());
    updateNextImportedOwner();
}

void MainWindow::updateEnded()
{
    if (m_importedCount == 0)
        return;
    // A stop ends the whole import, not only the owner it reached.
    if (m_downloadStopRequested)
        m_importedOwners.clear();
    // Once this update's own end has been shown.
    QTimer::singleShot(0, this, &MainWindow::updateNextImportedOwner);
}

void MainWindow::updateNextImportedOwner()
{
    while (!m_importedOwners.isEmpty()) {
        m_ownerBox->setEditText(m_importedOwners.takeFirst());
        onUpdate();
        // An address no list takes was said on the status line; the next one goes on.
        if (m_downloader->state() != DownloadState::Idle)
            return;
    }
    const int count = std::exchange(m_importedCount, 0);
    if (count > 0 && !m_downloadStopRequested)
        setControlText(control(kControlStatus), tr("导入的 %n 个相册主人已更新完毕", nullptr, count));
}

void MainWindow::exportFailedList()
{
    if (m_failedPictures.isEmpty()) {
        setControlText(control(kControlStatus), tr("没有失败的图片可以导出"));
        return;
    }
    const QString folder = absoluteSavePath(controlText(m_savePathBox), QDir::homePath());
    const QString suggested = QDir(folder.isEmpty() ? QDir::homePath() : folder).filePath(tr("失败列表.txt"));
    const SaveFileChoice choice =
        m_shell.chooseSaveFile(this, suggested, {tr("失败列表 (*.txt)")}, QStringLiteral("txt"));
    if (choice.path.isEmpty())
        return;
    QStringList lines;
    for (const FailedPicture &failure : std::as_const(m_failedPictures))
        lines.append(failedListLine(failure.address, failure.reason));
    const QString where = QDir::toNativeSeparators(choice.path);
    setControlText(control(kControlStatus), writeFailedList(choice.path, lines)
                                                ? tr("已导出 %n 张失败的图片到 %1", nullptr, int(lines.size())).arg(where)
                                                : tr("无法写入 %1").arg(where));
}

void MainWindow::exportThunderList()
{
    if (busy()) {
        setControlText(control(kControlStatus), tr("请等当前的任务结束后再导出"));
        return;
    }
    QList<int> albums = m_view->selectedAlbums();
    if (albums.isEmpty()) {
        setControlText(control(kControlStatus), tr("没有导出：请先选择相册"));
        return;
    }
    std::sort(albums.begin(), albums.end());
    const QString saveRoot = absoluteSavePath(controlText(m_savePathBox), QDir::homePath());
    // A download that lists the albums' pictures and writes their addresses beside
    // them, one list per album, instead of fetching them: the same run the option
    // 只生成迅雷下载列表 makes, for this once. Nothing is fetched, so nothing goes into
    // the download archive.
    DownloadRequest request = downloadRequestFor(m_session->settings(), m_session->sourceType.load(), saveRoot, albums);
    request.rules.options |= kOptionThunderListOnly;
    request.useArchive = false;
    m_runAlbums = request.albums;
    m_downloadStopRequested = false;
    if (m_downloader->start(request) == DownloadCommand::ThreadFailed)
        m_shell.showMessage(this, QStringLiteral("Create thread:DownPicFunc failed."), QString());
}

}  // namespace pictrove
