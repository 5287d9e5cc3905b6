// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the main window shows what the engine reports: the status lines, the button
// texts, the controls greyed while a list or a download runs, the message boxes, the
// grid and the owner history. GUI thread only: DesktopEngineEvents brings the events
// here.

#include "download/EngineEvents.h"
#include "ui/mainwindow/RunEndNotifier.h"
#include "ui/mainwindow/ArchivedCountsCheck.h"

#include <QString>

namespace pictrove {

class AlbumProgressRows;
class MainWindow;
class RunModel;

class MainWindowEvents : public EngineEvents {
public:
    explicit MainWindowEvents(MainWindow &window);

    void report(const ListEvent &event) override;
    void report(const DownloadEvent &event) override;

    // The 已存档 counts of the last list or download are still being worked out.
    bool archivedCountsPending() const { return m_archivedCheck.pending(); }
    // The list's rows are gone (a new list, an update started): every count, the
    // caption's total, the last run's end and the banner go with them.
    void forgetList();

private:
    // One overload per kind of event shown.
    void on(const event::ListStarted &e);
    void on(const event::AlbumAdded &e);
    void on(const event::AlbumLost &e);
    void on(const event::OwnerAddressRemembered &e);
    void on(const event::ListWaiting &e);
    void on(const event::ListFailureDetail &e);
    void on(const event::ListFinished &e);
    void on(const event::DownloadStarted &e);
    void on(const event::SaveFolderFailed &e);
    void on(const event::AlbumStarted &e);
    void on(const event::PicturesListed &e);
    void on(const event::TransferStarted &e);
    void on(const event::PictureProgress &e);
    void on(const event::RunProgress &e);
    void on(const event::PictureFailed &e);
    void on(const event::AlbumListingWaiting &e);
    void on(const event::AlbumListingFellBack &e);
    void on(const event::AlbumIncomplete &e);
    void on(const event::AlbumFinished &e);
    void on(const event::DiskFull &e);
    void on(const event::ArchiveUnusable &e);
    void on(const event::DownloadFinished &e);
    void on(const event::OpenFolder &e);
    void on(const event::UpdateAlbumsChosen &e);
    void on(const event::UpdateFinished &e);

    void endList(int albumCount);
    RunModel &model();
    void archivedCountsArrived(const QList<ArchivedCounts> &counts);
    // The run's end, in the status lines and a notification, from the model's counts.
    void runEnded(const QString &ending, const PictureCounts &run, bool cutShort);
    // The album list's 已存档 column, from the download archive, once a worker has
    // counted it.
    void showArchivedCounts();
    // The buttons back, the run's end in the status line and its counts beside it.
    void endDownload(const QString &status, const QString &detail);
    // The progress bar and the window title's percentage, from the model.
    void showProgress();
    // The album rows, drawn from the model.
    AlbumProgressRows &rows();
    void setText(int id, const QString &text);
    void setEnabled(int id, bool enabled);
    void showMessage(const QString &text);

    MainWindow &m_window;
    RunEndNotifier m_runEnd;
    QString m_listDetail;  // why the list that is ending found nothing, when known
    QString m_title;  // the window's title without the run's percentage
    bool m_running = false;  // between DownloadStarted and the run's end
    // The album being reported, for the failure list and the preview (also after a
    // stop, when the model no longer moves on).
    int m_album = -1;
    QString m_albumName;
    ArchivedCountsCheck m_archivedCheck;
};

}  // namespace pictrove
