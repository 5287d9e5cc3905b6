// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/Downloader.h"

#include "download/AlbumPipeline.h"
#include "download/ArchivedAlbums.h"
#include "download/DownloadArchive.h"
#include "download/FileNaming.h"
#include "download/Folders.h"
#include "settings/ExtensionSettings.h"
#include "sources/ListAcquisition.h"
#include "sources/Session.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <chrono>
#include <thread>

namespace pictrove {

// Copies the download parameters and name rules kept at the settings index of `type`; every other
// field keeps the defaults DownloadRequest declares (archive on, no refetch, archived albums not
// listed whole).
DownloadRequest downloadRequestFor(const SettingsBlock &settings, SourceType type, const QString &saveRoot,
                                   const QList<int> &albums)
{
    DownloadRequest request;
    request.saveRoot = saveRoot;
    request.albums = albums;
    request.params = settings.downloadParams[size_t(settingsIndex(type))];
    request.rules = settings.nameRules[size_t(settingsIndex(type))];
    return request;
}

// Only references are held: the session and the event sink must outlive the Downloader.
Downloader::Downloader(Session &session, DownloadEvents &events)
    : m_session(session)
    , m_events(events)
{
}

// The thread started by start() or startUpdate() captures `this`, so the session's threads are
// waited for before the members go away.
Downloader::~Downloader()
{
    m_session.waitForThreads();
}

// Only Idle becomes Running. A second start while a run is going (or stopping) asks it to stop
// instead. The request is captured by value, so later changes to the caller's request do not reach
// the run. When no thread starts, the state returns to Idle.
DownloadCommand Downloader::start(const DownloadRequest &request)
{
    DownloadState idle = DownloadState::Idle;
    if (!m_state.compare_exchange_strong(idle, DownloadState::Running)) {
        requestAbort();
        return DownloadCommand::AbortRequested;
    }
    if (!m_session.startThread([this, request] { run(request); })) {
        m_state = DownloadState::Idle;
        return DownloadCommand::ThreadFailed;
    }
    return DownloadCommand::Started;
}

// On failure compare_exchange_weak reloads `current`, so the loop ends either by marking
// AbortRequested or by seeing Idle. An idle downloader is never marked. During an update's listing
// the list is stopped too, since the run has not begun.
void Downloader::requestAbort()
{
    DownloadState current = m_state.load();
    while (current != DownloadState::Idle
           && !m_state.compare_exchange_weak(current, DownloadState::AbortRequested)) {
    }
    if (m_updating.load())
        requestListStop(m_session);
}

// Polls every 10 ms. With limitMs 0 it returns true only when already idle.
bool Downloader::waitUntilIdle(int limitMs) const
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (isRunning()) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void Downloader::pause(int milliseconds)
{
    m_session.sleep(milliseconds);
}

// Guarded by the mutex because openPathFolder may read the folder from another thread while the
// pipeline sets it.
void Downloader::transferring(const QString &folder)
{
    std::lock_guard lock(m_folderMutex);
    m_transferFolder = folder;
}

QString Downloader::openPathFolder(const QString &savePath) const
{
    std::lock_guard lock(m_folderMutex);
    return m_transferFolder.isEmpty() ? savePath : m_transferFolder;
}

// Extension settings are read first so pageIntervalMs below uses this run's values. An empty owner
// folder ends at once with NoSavePath, without DownloadStarted.
DownloadResult Downloader::run(const DownloadRequest &request)
{
    m_session.setExtensionSettings(readExtensionSettings(m_session.dataFolder()));
    QString base = ownerFolderFor(request.saveRoot, m_session.owner);
    if (base.isEmpty()) {
        m_state = DownloadState::Idle;
        m_events.report(event::DownloadFinished{DownloadResult::NoSavePath, {}});
        return DownloadResult::NoSavePath;
    }
    QString failedLevel;
    // The owner's name comes from a remote page: its folder must not lead elsewhere.
    if (!isInsideFolder(request.saveRoot, base))
        failedLevel = base;
    // failedLevel is either set above (the owner folder left the save root) or filled by
    // ensureFolder with the level that could not be made. Either way the run ends before any
    // album.
    if (!failedLevel.isEmpty() || !ensureFolder(base, failedLevel)) {
        m_lastRun = {};
        m_state = DownloadState::Idle;
        m_events.report(event::SaveFolderFailed{failedLevel});
        m_events.report(event::DownloadFinished{DownloadResult::SaveFolderFailed, {}});
        return DownloadResult::SaveFolderFailed;
    }
    stampTimes(base, QDateTime::currentSecsSinceEpoch());
    m_events.report(event::DownloadStarted{});

    PipelineSetup setup;
    setup.saveRoot = QDir::cleanPath(QDir::fromNativeSeparators(request.saveRoot.trimmed())) + u'/';
    setup.baseFolder = base;
    // A data folder that is not there (a test's session, a portable copy being set up)
    // keeps no archive: the archive is never made anywhere else.
    if (request.useArchive && !m_session.dataFolder().isEmpty() && QFileInfo(m_session.dataFolder()).isDir())
        setup.archivePath = downloadArchivePath(m_session.dataFolder());
    setup.listArchivedAlbumsWhole = request.listArchivedAlbumsWhole;
    setup.media = request.media;
    setup.post = request.post;
    setup.range = request.range;
    setup.limits = request.limits;
    setup.refetch = request.refetch;
    const QList<AlbumRecord> listed = m_session.albums.all();
    const int albumCount = int(listed.size());
    const QStringList folderNames = albumFolderNames(listed, request.rules);
    // Positions outside the listed albums are dropped silently. If every position is dropped, n is
    // 0 and the run still reports DownloadStarted, then ends with NoAlbumChosen.
    for (const int index : request.albums) {
        if (index >= 0 && index < albumCount)
            setup.albums.append({listed.at(index), folderNames.at(index)});
    }
    setup.listedAlbumCount = albumCount;
    setup.owner = m_session.owner;
    setup.dataFolder = m_session.dataFolder();
    setup.sleep = m_session.sleep;
    setup.pageIntervalMs = m_session.extensionSettings().weiboPageIntervalMs;
    setup.requestSpacing = m_session.requestSpacing;
    setup.params = request.params;
    setup.rules = request.rules;
    const int n = int(setup.albums.size());

    AlbumPipeline pipeline(std::move(setup), *this, m_events);
    const PictureCounts run = pipeline.run();
    // The previous queue is kept when this run produced none; OpenFolder below reads m_lastQueue.
    if (auto last = pipeline.takeLastQueue())
        m_lastQueue = std::move(last);

    // The stop is read before the state is reset to Idle. m_lastRun is set before Idle, so a
    // caller that sees idle also sees this run's counts.
    const bool stopped = aborted();
    m_lastRun = run;
    m_state = DownloadState::Idle;
    // Precedence: no album, then a full disk, then a stop. For example, a run that stopped because
    // the disk filled reports DiskFull, not Stopped.
    const DownloadResult result = n == 0                 ? DownloadResult::NoAlbumChosen
                                  : pipeline.diskFull() ? DownloadResult::DiskFull
                                  : stopped              ? DownloadResult::Stopped
                                                         : DownloadResult::Finished;
    m_events.report(event::DownloadFinished{result, run});
    // After a stop nobody waits for the folder: the run ends where it was cut off.
    if (result == DownloadResult::Finished && run.listed > 0 && (request.rules.options & kOptionOpenFolder))
        m_events.report(event::OpenFolder{m_lastQueue->folder()});
    return result;
}

// An update needs both the download state and the session's list state. If a listing is already
// running, the download state is handed back and that listing is asked to stop.
DownloadCommand Downloader::startUpdate(const UpdateRequest &request)
{
    DownloadState idle = DownloadState::Idle;
    if (!m_state.compare_exchange_strong(idle, DownloadState::Running)) {
        requestAbort();
        return DownloadCommand::AbortRequested;
    }
    ListState listIdle = ListState::Idle;
    if (!m_session.listState.compare_exchange_strong(listIdle, ListState::Running)) {
        m_state = DownloadState::Idle;
        requestListStop(m_session);
        return DownloadCommand::AbortRequested;
    }
    // The old album list and its lister are cleared so the update's listing starts fresh.
    // m_updating is set before the thread starts, so requestAbort during the listing also stops
    // it.
    m_session.albums.clear();
    m_session.listedBy = nullptr;
    m_updating = true;
    if (!m_session.startThread([this, request] { runUpdate(request); })) {
        // Each claimed state is restored when no thread could start.
        m_updating = false;
        m_session.listState = ListState::Idle;
        m_state = DownloadState::Idle;
        return DownloadCommand::ThreadFailed;
    }
    return DownloadCommand::Started;
}

void Downloader::runUpdate(const UpdateRequest &request)
{
    event::UpdateFinished finished;
    // The list state is released before ListFinished is reported, so a listener may start another
    // listing on hearing it.
    finished.list = runList(m_session, request.list);
    finished.albums = m_session.albums.size();
    m_updating = false;
    m_session.listState = ListState::Idle;
    m_session.listEvents().report(event::ListFinished{finished.list, finished.albums});

    const QString dataFolder = m_session.dataFolder();
    const bool haveArchive = request.download.useArchive && !dataFolder.isEmpty() && QFileInfo(dataFolder).isDir();
    QList<int> chosen;
    QString saveRoot = request.download.saveRoot;
    // Checked in order: a stop, then an empty list, then no usable data folder; only past these is
    // the archive opened.
    if (aborted() || finished.list == ListResult::Stopped) {
        finished.result = UpdateResult::Stopped;
    } else if (finished.albums == 0) {
        finished.result = UpdateResult::NotListed;
    } else if (!haveArchive) {
        finished.result = UpdateResult::NoArchive;
    } else {
        // This thread's connection only chooses the albums; the run opens its own.
        const DownloadArchive archive(downloadArchivePath(dataFolder));
        // Told whether it was moved aside or cannot be used at all: an update without
        // its archive would take every picture for new, so it does nothing then.
        if (!archive.movedAsideTo().isEmpty() || !archive.isOpen())
            m_events.report(event::ArchiveUnusable{downloadArchivePath(dataFolder), archive.movedAsideTo(),
                                                   archive.problem()});
        const QList<AlbumRecord> listed = m_session.albums.all();
        // An empty archived root leaves download.saveRoot in place.
        if (archive.isOpen() && request.saveWhereArchived) {
            const QString archivedRoot = archivedSaveRoot(archive, listed, m_session.owner);
            if (!archivedRoot.isEmpty())
                saveRoot = archivedRoot;
        }
        // With the archive closed, both lists are empty. value() then yields 0 and false, so no
        // album is chosen and the result is NoArchive. withFiles looks under the possibly replaced
        // saveRoot.
        const QList<int> counts =
            archive.isOpen() ? archivedPerAlbum(archive, listed, m_session.owner) : QList<int>();
        // An album with files in its folder but no rows (a killed run lost them) is
        // updated too: its files are adopted, not fetched again.
        const QList<bool> withFiles = archive.isOpen() ? albumsWithFiles(saveRoot, listed, m_session.owner,
                                                                         request.download.rules)
                                                       : QList<bool>();
        for (int index = 0; index < listed.size(); ++index) {
            if (counts.value(index) > 0 || withFiles.value(index))
                chosen.append(index);
        }
        finished.result = !archive.isOpen() ? UpdateResult::NoArchive
                          : chosen.isEmpty() ? UpdateResult::NothingArchived
                                             : UpdateResult::Updated;
    }

    if (finished.result == UpdateResult::Updated) {
        DownloadRequest download = request.download;
        download.saveRoot = saveRoot;
        finished.saveRoot = saveRoot;
        download.albums = chosen;
        // An update fetches what is new: a Thunder list instead would record nothing
        // in the archive, and the next update would find the same pictures new again.
        download.rules.options = uint16_t((download.rules.options | kOptionSkipPrevious) & ~kOptionThunderListOnly);
        download.useArchive = true;
        download.listArchivedAlbumsWhole = true;
        finished.archivedAlbums = int(chosen.size());
        m_events.report(event::UpdateAlbumsChosen{chosen});
        // run() returns the state to Idle; the else branch must do so itself, or the downloader
        // would stay Running. Only Stopped changes the update's result: DiskFull or
        // SaveFolderFailed leave Updated, with `download` saying what happened.
        finished.download = run(download);  // sets the state to idle
        finished.run = m_lastRun;
        if (finished.download == DownloadResult::Stopped)
            finished.result = UpdateResult::Stopped;
    } else {
        m_state = DownloadState::Idle;
    }
    // Reported last, after DownloadFinished and any OpenFolder.
    m_events.report(finished);
}

}  // namespace pictrove
