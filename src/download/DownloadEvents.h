// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a front end gives Download and what it hears back. The request is taken once
// when the run starts: changing the settings meanwhile does not change the run.
// The events come from the download's threads, one at a time and in this order:
// DownloadStarted; per album AlbumStarted, PicturesListed, TransferStarted,
// PictureProgress and PictureFailed, AlbumFinished (RunProgress in between, whenever a
// picture ended); then DownloadFinished and, when the options ask for it, OpenFolder.
// Implementations must accept calls from any thread.

#include "settings/DateRange.h"
#include "settings/MediaOptions.h"
#include "settings/PostRecordOptions.h"
#include "settings/SettingsBlock.h"
#include "settings/SourceType.h"
#include "settings/TransferLimits.h"
#include "sources/ListEvents.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace pictrove {

struct DownloadRequest {
    QString saveRoot;   // the save path as typed; surrounding blanks are ignored
    QList<int> albums;  // album-list positions, in the order they are walked
    DownloadParams params;
    NameRules rules;  // file and folder names, and the option bits
    // Pictures in the download archive are not fetched again, wherever their files
    // are now. False: the archive is neither read nor written.
    bool useArchive = true;
    // Every listed picture is fetched again, over the files already there: neither the
    // archive nor the files on disk hold a picture back (one run's choice).
    bool refetch = false;
    // With the archive: every album is listed past its marker, so new pictures
    // anywhere in it are found (an update of the owner, whose albums are those the
    // archive knows or whose files it adopts). False: the marker ends the listing (with
    // skip-previous) as it always did.
    bool listArchivedAlbumsWhole = false;
    // Whether live photos' moving parts and posts' videos are saved beside the
    // pictures (the front ends' stored choice, readMediaOptions, or their flags).
    MediaOptions media;
    // What is kept of each picture's post beside its file: its time as the file's time,
    // the album's "pictrove.jsonl" (readPostRecordOptions, or the front ends' flags).
    PostRecordOptions post;
    // Only pictures posted on these days are fetched (readDateRange, or the CLI's
    // --since and --until); those the service gives no post time are kept and counted.
    DateRange range;
    // The bounds of each transfer: size caps per media kind, the low-speed floor, the
    // speed limit (readTransferLimits, or the CLI's --max-file-size and --limit-rate).
    TransferLimits limits;
};

// A request with the download parameters and name rules `settings` keeps for `type`.
DownloadRequest downloadRequestFor(const SettingsBlock &settings, SourceType type, const QString &saveRoot,
                                   const QList<int> &albums);

// An update of one owner, the run a scheduled job makes: the owner's album list made
// again, then in every listed album the download archive holds something of for this
// owner (or whose folder holds files the archive lost) only what is new is downloaded.
// Albums the archive does not know are left alone: an update keeps what was downloaded
// before current, it starts nothing new.
struct UpdateRequest {
    ListRequest list;
    // The save folder, parameters and name rules. The update chooses the albums,
    // switches on skip-previous, the archive and listing archived albums whole, and
    // leaves out "Thunder list only".
    DownloadRequest download;
    // The new pictures go beside the owner's archived ones, under the save folder the
    // archive recorded them in; download.saveRoot only where it recorded none.
    bool saveWhereArchived = false;
};

enum class UpdateResult {
    Updated,          // the archived albums were walked; DownloadFinished said how
    NotListed,        // the list gave no album; ListFinished said why
    NothingArchived,  // no listed album is in the download archive: nothing to update
    NoArchive,        // the request leaves the archive out, or it cannot be opened
    Stopped,          // a stop request ended the update
};

enum class DownloadResult {
    Finished,          // every chosen album was walked
    NoSavePath,        // the save path was empty; nothing started
    SaveFolderFailed,  // the owner's folder under the save path could not be made
    NoAlbumChosen,     // the request named no listed album
    Stopped,           // a stop request ended the run early
    DiskFull,          // a picture could not be written for lack of space; the run stopped there
};

// Pictures of one run (or, in PictureProgress, of the album being transferred).
struct PictureCounts {
    int listed = 0;   // found by the albums' picture fetchers (run counts only)
    int total = 0;    // queued for transfer
    int done = 0;     // transfers that ended, whatever the outcome
    int saved = 0;    // of those, pictures now in their files
    int failed = 0;   // of those, pictures that did not arrive
    int skipped = 0;  // listed and not transferred on purpose: already there, or Thunder list only
    int alreadyThere = 0;  // of `skipped`: archived before, or found whole under their names
    // Transferred and left out by the user's own size limits (minKB, maxKB): on
    // purpose too, never a failure. Among `done`.
    int sizeSkipped = 0;
    int untried = 0;  // listed and never tried: the run stopped, or the disk filled, before their turn
    qint64 bytes = 0;  // bytes of the saved pictures
    int incompleteAlbums = 0;  // albums whose listing broke off at a failed page (run counts only)
    // Posts the viewer may not see (deleted, or for the owner's friends only), passed
    // over while the albums were listed: no failure, their pictures were never listed.
    int unseenPosts = 0;
    // Posts whose media the listing could not read (a shape of the service the program
    // does not know): each is in the failure list by its page, and the run is not whole.
    int unreadablePosts = 0;
    // Pictures kept although the service gave them no post time, while the request set
    // a date range (0 without one). Those posted outside the range are not counted
    // anywhere: they were never wanted.
    int undated = 0;
    // LoginExpired or LoginNeeded once an album's listing met the service's login
    // answer (run counts only): the run's albums after it are not asked again.
    ListResult loginRefusal = ListResult::Listed;
};

// The events of a run, one struct each, in the order described at the top.
namespace event {
// The owner's folder exists and the albums are about to be walked.
struct DownloadStarted {};
// `level` of the owner's folder could neither be found nor created; the run ends
// with SaveFolderFailed.
struct SaveFolderFailed {
    QString level;
};
// Album `number` (1-based) of `count` is being listed.
struct AlbumStarted {
    int number = 0;
    int count = 0;
    QString name;
};
// The album's pictures listed so far.
struct PicturesListed {
    int count = 0;
};
// The album's `total` pictures start transferring.
struct TransferStarted {
    int total = 0;
};
struct PictureProgress {
    PictureCounts album;
};
// One album whose pictures are transferring: its walk position (1-based, as in
// AlbumStarted) and its counts so far.
struct AlbumTransfer {
    int number = 0;
    PictureCounts album;
};
// The whole run so far, after each picture that ended: pictures ended, saved and
// failed and their bytes, in every album, also those transferring ahead of the one
// being reported. Comes at once, between that album's events. `albums` are the
// albums with pictures handed out whose end has not been told yet, in walk order:
// while albums overlap, each one's own figures, whichever album is being reported.
// Every event carries all of them, so a front end may keep only the latest event.
struct RunProgress {
    PictureCounts run;
    QList<AlbumTransfer> albums;
};
struct PictureFailed {
    QString address;
    QString reason;
};
// The service refused to be asked this fast while an album was listed: the listing
// waits `seconds`, then asks again. Comes at once, whichever album is reported.
struct AlbumListingWaiting {
    int seconds = 0;
};
// Album `name`'s usual listing was refused (`reason`: the refusal and what came back)
// and it is listed another way, slower or with less: the Weibo owner's timeline by its
// picture wall. The listing goes on.
struct AlbumListingFellBack {
    QString name;
    QString reason;
};
// Album `name`'s listing broke off: a page failed after its retries (`reason` names
// the page and its answer). Its pictures listed before that still transfer; the
// album gets no marker, so skip-previous never takes it for done.
// `loginRefusal` is LoginExpired or LoginNeeded when that answer was the service's
// login (the saved login has run out, or there is none); Listed otherwise.
struct AlbumIncomplete {
    QString name;
    QString reason;
    ListResult loginRefusal = ListResult::Listed;
};
// The album is done: every album that started ends here, also one that listed
// nothing or was stopped; `folder` is where its pictures went (the owner's folder
// when it got none of its own), `album` its final counts (untried among them).
// `stopped`: the run stopped (asked to, or the disk filled) before the album was
// whole, so some of its pictures, or the rest of its listing, never got their turn.
// An album listed ahead ends so right after the stop, with nothing transferred.
struct AlbumFinished {
    int number = 0;
    int count = 0;
    QString folder;
    PictureCounts album;
    bool stopped = false;
};
// The download archive `file` could not be used (`detail` says why). When `movedTo`
// is set, the file was moved there and a new, empty archive started; otherwise the
// run goes on without the archive. Comes after DownloadStarted, before any album; or,
// for damage a look-up or a record met during the run, after the last album ended. An
// update also tells it before it chooses its albums, when the archive it reads then
// had to be moved aside.
struct ArchiveUnusable {
    QString file;
    QString movedTo;
    QString detail;
};
// The disk holding `folder` is full: the run stops at once and ends with DiskFull.
struct DiskFull {
    QString folder;
};
struct DownloadFinished {
    DownloadResult result = DownloadResult::Finished;
    PictureCounts run;
};
// The options ask to show the last album's folder once the run is over: only after
// a run that walked every chosen album (Finished), never after a stop or a full disk.
struct OpenFolder {
    QString folder;
};
// An update chose the listed albums it walks (album-list positions, in walk order):
// those the archive holds something of. Comes after ListFinished, before
// DownloadStarted, only when there are some.
struct UpdateAlbumsChosen {
    QList<int> albums;
};
// An update ended: after its ListFinished, and after DownloadFinished (and OpenFolder)
// when it downloaded. `albums` were listed, `archivedAlbums` of them walked.
struct UpdateFinished {
    UpdateResult result = UpdateResult::Updated;
    QString saveRoot;  // the save folder the download used; set when it ran
    ListResult list = ListResult::Listed;
    std::optional<DownloadResult> download;  // set when the download ran
    int albums = 0;
    int archivedAlbums = 0;
    PictureCounts run;  // the download's, as DownloadFinished counted them
};
}  // namespace event

using DownloadEvent =
    std::variant<event::DownloadStarted, event::SaveFolderFailed, event::AlbumStarted, event::PicturesListed,
                 event::TransferStarted, event::PictureProgress, event::RunProgress, event::PictureFailed,
                 event::AlbumListingWaiting, event::AlbumListingFellBack, event::AlbumIncomplete, event::AlbumFinished, event::DiskFull,
                 event::ArchiveUnusable, event::DownloadFinished, event::OpenFolder,
                 event::UpdateAlbumsChosen, event::UpdateFinished>;

// Every download event arrives through this one call (see ListEvents for why). A
// plain DownloadEvents hears nothing.
class DownloadEvents {
public:
    virtual ~DownloadEvents() = default;
    virtual void report(const DownloadEvent & /*event*/) {}
};

}  // namespace pictrove
