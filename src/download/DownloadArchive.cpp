// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/DownloadArchive.h"

#include "download/PictureFacts.h"
#include "text/EngineLog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QSysInfo>
#include <QVariant>

#include <atomic>

#include <cerrno>
#include <signal.h>

namespace pictrove {

namespace {

// How long a statement waits for another connection's write (another thread's or
// another process's) before it gives up. Writes are a few hundred rows at most, so a
// wait this long means the other side hangs, not that it is busy.
constexpr int kBusyTimeoutMs = 10000;
// Keys per look-up query; SQLite allows 999 parameters in its older builds.
constexpr int kKeysPerQuery = 400;

// SQLite's result codes that say the file is not a database SQLite can read.
constexpr int kSqliteCorrupt = 11;
// And those that say it cannot be written now, the file itself being sound.
constexpr int kSqlitePermission = 3;
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteFull = 13;
constexpr int kSqliteCantOpen = 14;
constexpr int kSqliteNotADatabase = 26;

// Every statement runs on each writable open; IF NOT EXISTS makes the rerun harmless. The UNIQUE
// (service, owner_id, picture_id) constraints are what the upserts in record and recordFailures,
// and the INSERT OR REPLACE in claim, act upon.
const char *const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS saved_files ("
    " service TEXT NOT NULL, owner_id TEXT NOT NULL, album_id TEXT NOT NULL, album_name TEXT NOT NULL,"
    " post_id TEXT NOT NULL, picture_id TEXT NOT NULL, media_kind TEXT NOT NULL, path TEXT NOT NULL,"
    " size INTEGER NOT NULL, saved_at INTEGER NOT NULL,"
    " UNIQUE (service, owner_id, picture_id))",
    "CREATE INDEX IF NOT EXISTS saved_files_by_album ON saved_files (service, owner_id, album_id)",
    // Added after the first archives were made: IF NOT EXISTS adds it to them.
    "CREATE TABLE IF NOT EXISTS failed_files ("
    " service TEXT NOT NULL, owner_id TEXT NOT NULL, album_id TEXT NOT NULL, picture_id TEXT NOT NULL,"
    " address TEXT NOT NULL, reason TEXT NOT NULL, failed_at INTEGER NOT NULL,"
    " UNIQUE (service, owner_id, picture_id))",
    // Which pictures a running download is fetching: two processes on one owner never
    // both fetch one. `claimed_by` names the process ("host:pid:run").
    "CREATE TABLE IF NOT EXISTS claimed_files ("
    " service TEXT NOT NULL, owner_id TEXT NOT NULL, picture_id TEXT NOT NULL, claimed_by TEXT NOT NULL,"
    " claimed_at INTEGER NOT NULL, UNIQUE (service, owner_id, picture_id))",
    "CREATE INDEX IF NOT EXISTS claimed_files_by_claimer ON claimed_files (claimed_by)",
    // Files found under their names are looked up by path before they are adopted.
    "CREATE INDEX IF NOT EXISTS saved_files_by_path ON saved_files (service, owner_id, path)",
};

// The archive's layout: 2 keys the pictures of Sina's numbered image hosts by their id.
constexpr int kArchiveVersion = 2;

// Qt names database connections process-wide, so each archive object takes a fresh number to get a
// connection of its own. This stays true even when objects are made on several threads at once.
std::atomic<int> connectionNumber{0};

// The native code is SQLite's number as text. An extended code keeps the primary one in its low
// byte: 261 & 0xff gives 5, which is busy. A code that does not parse as a number gives 0, which
// matches none of the constants.
int errorCode(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? code & 0xff : 0;  // the primary code of an extended one
}

// Only these three codes let the constructor move the file aside. Every other failure leaves the
// file untouched.
bool meansBadFile(const QSqlError &error)
{
    const int code = errorCode(error);
    return code == kSqliteCorrupt || code == kSqliteNotADatabase || code == kSqliteCantOpen;
}

// Why the archive cannot be used, never empty: a front end puts it in brackets after
// the file's name.
QString problemText(const QSqlError &error)
{
    // Busy or locked, read-only or no permission, and a full disk each map to a fixed translated
    // message. Any other code falls through to the driver's own text.
    switch (errorCode(error)) {
    case kSqliteBusy:
    case kSqliteLocked:
        return QCoreApplication::translate("pictrove::DownloadArchive", "另一个程序正在写入");
    case kSqliteReadOnly:
    case kSqlitePermission:
        return QCoreApplication::translate("pictrove::DownloadArchive", "没有写入权限");
    case kSqliteFull:
        return QCoreApplication::translate("pictrove::DownloadArchive", "磁盘空间不足");
    default:
        break;
    }
    const QString text = error.text().trimmed();
    // An error with no text still yields a message, keeping the promise that the problem is never
    // empty.
    return text.isEmpty() ? QCoreApplication::translate("pictrove::DownloadArchive", "无法打开") : text;
}

}  // namespace

// A separator is added only when missing: "/data" and "/data/" both give "/data/archive.sqlite".
// An empty folder gives the bare relative name.
QString downloadArchivePath(const QString &dataFolder)
{
    QString folder = dataFolder;
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder + QStringLiteral("archive.sqlite");
}

namespace {

// Sina's numbered image hosts (s1.sinaimg.cn to s16.sinaimg.cn) serve every picture
// under any number, and a blog page names the same picture on another host from one
// day to the next. The picture's id is the last part of the path, before the display
// width after "&". Empty for any other address.
QString numberedHostPictureId(const QString &address)
{
    static const QRegularExpression kNumberedHost(QStringLiteral("^https?://s\\d+\\.sinaimg\\.cn/[^?#]*/([^/?#&]+)"),
                                                  QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = kNumberedHost.match(address);
    return match.hasMatch() ? match.captured(1) : QString();
}

}  // namespace

// The service's own id wins when there is one. Otherwise a numbered-host address is keyed as
// "sinaimg:" plus its picture id, so all host numbers share one key. Any other address serves as
// its own key.
QString archiveKey(const Picture &picture)
{
    if (!picture.pictureId.isEmpty())
        return picture.pictureId;
    const QString id = numberedHostPictureId(picture.address);
    return id.isEmpty() ? picture.address : QStringLiteral("sinaimg:") + id;
}

// Every instance gets its own connection name, freed again in closeConnection.
DownloadArchive::DownloadArchive(const QString &path, Check check, Access access)
    : m_path(path)
    , m_connection(QStringLiteral("pictrove-archive-%1").arg(connectionNumber.fetch_add(1)))
{
    // A read-only archive is opened only when the file already exists, and no schema work is done
    // on it. Reads must therefore cope with an older layout, which is why they tolerate failed
    // prepares.
    if (access == Access::ReadOnly) {
        m_open = QFileInfo(m_path).isFile() && openConnection(true);
        return;
    }
    const bool fullCheck = check == Check::Full;
    if (openConnection() && prepareSchema(fullCheck))
        return;
    // Only an unreadable file is moved aside. A failure for any other reason leaves m_open false
    // for the rest of the run.
    if (!m_badFile)
        return;  // busy, locked or not writable: not used this run, never moved
    // The connection has to be closed before the file can be renamed away from under it.
    closeConnection();
    moveAside();
    // An empty m_movedTo means the rename failed. The archive then stays closed rather than
    // reopening the damaged file.
    if (m_movedTo.isEmpty())
        return;
    // The fresh file skips the full check, since it has just been made. If it still cannot be
    // prepared, the connection is closed and m_open stays false.
    if (!openConnection() || !prepareSchema(false))
        closeConnection();
}

// Closing here also removes the named connection, so a later archive's number never collides with
// a stale one.
DownloadArchive::~DownloadArchive()
{
    closeConnection();
}

namespace {

// The archive tells which owners' pictures the user keeps: only the user may read it,
// as only the user may read the cookie store. SQLite gives its -wal and -shm files the
// database file's permissions, so the file is made before SQLite opens it.
void keepPrivate(const QString &path)
{
    constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
    // NewOnly fails if the file appears between the check and the open, and then the permissions
    // are left as they are. An empty file is accepted by SQLite as a new database.
    if (!QFileInfo::exists(path)) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            file.setPermissions(kOwnerOnly);
        return;
    }
    // Permissions are reset only where they differ from owner read/write, on the main file and on
    // whichever of the -wal and -shm files exist.
    for (const QString &file : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")}) {
        if (QFileInfo(file).isFile() && QFile::permissions(file) != kOwnerOnly)
            QFile::setPermissions(file, kOwnerOnly);
    }
}

}  // namespace

// The write path makes the file private before SQLite opens or creates it. The read-only path
// never creates a file, so it skips that step.
bool DownloadArchive::openConnection(bool readOnly)
{
    if (!readOnly)
        keepPrivate(m_path);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(m_path);
    // The timeout makes a statement wait up to kBusyTimeoutMs for another writer's lock instead of
    // failing at once with busy.
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs);
    if (readOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
    if (!db.open()) {
        const QSqlError error = db.lastError();
        qCDebug(lcEngine) << "archive" << m_path << "cannot be opened:" << error.text();
        m_problem = problemText(error);
        // A failure to open a file that does not exist is never a bad file. Without this, a
        // missing folder would send the constructor to move aside a file that is not there.
        m_badFile = QFileInfo::exists(m_path) && meansBadFile(error);
        return false;
    }
    return true;
}

// Run once per writable open, after openConnection. Each step that fails records m_problem and
// m_badFile through `fail`, and m_open becomes true only when every step has passed.
bool DownloadArchive::prepareSchema(bool fullCheck)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery query(db);
    const auto fail = [&](const QSqlError &error) {
        qCDebug(lcEngine) << "archive" << m_path << "is not usable:" << error.text();
        m_problem = problemText(error);
        m_badFile = meansBadFile(error);
        return false;
    };
    // WAL lets readers in other processes go on while one writes; NORMAL syncing
    // keeps the database whole after a crash, losing at most the last transactions.
    if (!query.exec(QStringLiteral("PRAGMA journal_mode = WAL")))
        return fail(query.lastError());
    if (!query.exec(QStringLiteral("PRAGMA synchronous = NORMAL")))
        return fail(query.lastError());
    if (fullCheck) {
        // quick_check(1) reports at most one problem row. Its single value is "ok" for a sound
        // file; anything else, including no row at all, marks the file bad.
        if (!query.exec(QStringLiteral("PRAGMA quick_check(1)")))
            return fail(query.lastError());
        const QString verdict = query.next() ? query.value(0).toString() : QString();
        if (verdict != QLatin1String("ok")) {
            m_problem = QCoreApplication::translate("pictrove::DownloadArchive", "数据库已损坏：%1").arg(verdict);
            m_badFile = true;
            return false;
        }
    }
    // A failure here, for example because the file turns out not to be a database, goes through
    // `fail` and is classed by its SQLite code.
    for (const char *statement : kSchema) {
        if (!query.exec(QString::fromLatin1(statement)))
            return fail(query.lastError());
    }
    // Archives made before the save folder was kept get the column (another process
    // may add it at the same moment: then it is there all the same).
    const auto hasSaveRoot = [&query] {
        // Column 1 of table_info's rows is the column's name.
        if (!query.exec(QStringLiteral("PRAGMA table_info(saved_files)")))
            return false;
        while (query.next()) {
            if (query.value(1).toString() == QLatin1String("save_root"))
                return true;
        }
        return false;
    };
    // When the ALTER fails, the column is looked for again. If another process added it in the
    // meantime, the failure is ignored.
    if (!hasSaveRoot()
        && !query.exec(QStringLiteral("ALTER TABLE saved_files ADD COLUMN save_root TEXT NOT NULL DEFAULT ''"))) {
        const QSqlError error = query.lastError();
        if (!hasSaveRoot())
            return fail(error);
    }
    // user_version is 0 in a file that has never had it set, so such an archive is re-keyed.
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return fail(query.lastError());
    const int version = query.value(0).toInt();
    query.finish();
    // The version is raised only after the re-keying succeeds. An archive whose re-keying fails is
    // tried again on the next open.
    if (version < kArchiveVersion && !rekeyNumberedHostRows())
        return fail(query.lastError());
    // Also the test that the file can be written: a read-only archive is found now,
    // not when the first picture's row is lost.
    if (!query.exec(QStringLiteral("PRAGMA user_version = %1").arg(kArchiveVersion)))
        return fail(query.lastError());
    // m_open is set only here on the write path, after the version write has shown that the file
    // accepts writes.
    m_open = true;
    return true;
}

bool DownloadArchive::rekeyNumberedHostRows()
{
    // Rows recorded under a numbered host's address take the picture's id as their key,
    // so that the picture is found again whichever host names it now. Where two rows
    // name one picture (saved from two hosts), the one kept is the first.
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // The same re-keying runs on both tables, each in its own transaction. A failure in the second
    // leaves the first one's changes committed.
    for (const char *table : {"saved_files", "failed_files"}) {
        QSqlQuery select(db);
        select.setForwardOnly(true);
        // The LIKE only narrows the rows. numberedHostPictureId decides which rows really belong
        // to a numbered host, and rows that do not match are left alone.
        if (!select.exec(QStringLiteral("SELECT rowid, picture_id FROM %1 WHERE picture_id LIKE 'http%sinaimg.cn/%'")
                             .arg(QLatin1StringView(table))))
            return false;
        // The rows are collected and the select is finished before any update. The updates change
        // the very rows the select walks, and the write transaction needs no open read statement
        // on the connection.
        QList<std::pair<qint64, QString>> rekeyed;
        while (select.next()) {
            const QString id = numberedHostPictureId(select.value(1).toString());
            if (!id.isEmpty())
                rekeyed.append({select.value(0).toLongLong(), QStringLiteral("sinaimg:") + id});
        }
        select.finish();
        if (rekeyed.isEmpty())
            continue;
        const bool ok = writeInTransaction("archive re-keying failed:", [&](QSqlDatabase &db, QSqlError &error) {
            QSqlQuery update(db);
            QSqlQuery drop(db);
            // UPDATE OR IGNORE leaves a row unchanged when its new key would clash with an
            // existing row for the same service and owner. The following delete then removes it,
            // because its key still starts with "http". A row that was re-keyed now starts with
            // "sinaimg:" and survives the delete. For example, rows for s3 and s7 addresses of
            // picture "abc" end as one "sinaimg:abc" row.
            bool ok = update.prepare(QStringLiteral("UPDATE OR IGNORE %1 SET picture_id = ? WHERE rowid = ?")
                                         .arg(QLatin1StringView(table)))
                      && drop.prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = ? AND picture_id LIKE 'http%'")
                                          .arg(QLatin1StringView(table)));
            for (const auto &[rowid, key] : std::as_const(rekeyed)) {
                if (!ok)
                    break;
                // Positional binds accumulate until exec, so each row binds its values just before
                // both statements run.
                update.addBindValue(key);
                update.addBindValue(rowid);
                drop.addBindValue(rowid);
                ok = update.exec() && drop.exec();
            }
            if (!ok)
                error = update.lastError().isValid() ? update.lastError() : drop.lastError();
            return ok;
        });
        if (!ok)
            return false;
    }
    return true;
}

void DownloadArchive::closeConnection()
{
    m_open = false;
    {
        // The handle lives in its own scope so that it is destroyed before removeDatabase. Qt
        // warns about, and keeps, a connection that is still referenced when it is removed.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isValid())
            db.close();
    }
    // m_open is cleared first, so every read and write returns its empty answer from now on.
    if (QSqlDatabase::contains(m_connection))
        QSqlDatabase::removeDatabase(m_connection);
}

void DownloadArchive::moveAside()
{
    // Never deleted or emptied: the rows may still be read by hand, and the files on
    // disk are adopted again by the next download with skip-previous.
    const QString target =
        m_path + QStringLiteral(".bad-") + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString movedTo = target;
    for (int n = 2; QFileInfo::exists(movedTo); ++n)
        movedTo = target + QStringLiteral("-%1").arg(n);
    // A failed rename leaves m_movedTo as it was, which is empty in both callers, and they take
    // that to mean the move failed.
    if (!QFile::rename(m_path, movedTo)) {
        qCDebug(lcEngine) << "archive" << m_path << "could not be moved aside";
        return;
    }
    // The -wal and -shm files move with the main file under the same new name, so the moved copy
    // stays a readable set. They are not left beside the fresh archive either.
    for (const char *suffix : {"-wal", "-shm"}) {
        if (QFileInfo::exists(m_path + suffix))
            QFile::rename(m_path + suffix, movedTo + suffix);
    }
    m_movedTo = movedTo;
}

// Returns the keys, out of `keys`, that already have a saved_files row for this service and owner.
// An empty set means either none are archived or the archive is closed.
QSet<QString> DownloadArchive::archivedAmong(const QString &service, const QString &ownerId,
                                             const QStringList &keys) const
{
    QSet<QString> found;
    if (!m_open || keys.isEmpty())
        return found;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Keys are sent in chunks of kKeysPerQuery. For example, 950 keys take queries of 400, 400 and
    // 150 keys, each with two more parameters for service and owner.
    for (qsizetype from = 0; from < keys.size(); from += kKeysPerQuery) {
        const qsizetype n = std::min<qsizetype>(kKeysPerQuery, keys.size() - from);
        QString sql = QStringLiteral("SELECT picture_id FROM saved_files WHERE service = ? AND owner_id = ?"
                                     " AND picture_id IN (?");
        // The placeholder list is built with n entries: for n = 3, "(?" + ",?,?" + ")" gives
        // "(?,?,?)".
        sql += QStringLiteral(",?").repeated(n - 1) + u')';
        if (!query.prepare(sql))
            return found;
        query.addBindValue(service);
        query.addBindValue(ownerId);
        for (qsizetype i = 0; i < n; ++i)
            query.addBindValue(keys.at(from + i));
        // A failing chunk ends the look-up with what earlier chunks found. It flags the archive as
        // damaged only when the error says the file is bad.
        if (!query.exec()) {
            qCDebug(lcEngine) << "archive look-up failed:" << query.lastError().text();
            m_damaged = m_damaged || meansBadFile(query.lastError());
            return found;
        }
        while (query.next())
            found.insert(query.value(0).toString());
    }
    return found;
}

// Maps each path that has a saved_files row for this service and owner to that row's picture key.
// Paths with no row are left out, and chunking and failure work as in archivedAmong.
QHash<QString, QString> DownloadArchive::keysAtPaths(const QString &service, const QString &ownerId,
                                                     const QStringList &paths) const
{
    QHash<QString, QString> keys;
    if (!m_open || paths.isEmpty())
        return keys;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.setForwardOnly(true);
    for (qsizetype from = 0; from < paths.size(); from += kKeysPerQuery) {
        const qsizetype n = std::min<qsizetype>(kKeysPerQuery, paths.size() - from);
        QString sql = QStringLiteral("SELECT path, picture_id FROM saved_files WHERE service = ? AND owner_id = ?"
                                     " AND path IN (?");
        sql += QStringLiteral(",?").repeated(n - 1) + u')';
        if (!query.prepare(sql))
            return keys;
        query.addBindValue(service);
        query.addBindValue(ownerId);
        for (qsizetype i = 0; i < n; ++i)
            query.addBindValue(paths.at(from + i));
        if (!query.exec()) {
            m_damaged = m_damaged || meansBadFile(query.lastError());
            return keys;
        }
        while (query.next())
            keys.insert(query.value(0).toString(), query.value(1).toString());
    }
    return keys;
}

// Returns the save root of the owner's newest row that has one. Rows saved in the same second are
// ordered by insertion, so the last one recorded wins.
QString DownloadArchive::ownerSaveRoot(const QString &service, const QString &ownerId) const
{
    if (!m_open)
        return QString();
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    // An archive opened only to read may be older than the column: no answer then.
    if (!query.prepare(QStringLiteral("SELECT save_root FROM saved_files WHERE service = ? AND owner_id = ?"
                                      " AND save_root != '' ORDER BY saved_at DESC, rowid DESC LIMIT 1")))
        return QString();
    query.addBindValue(service);
    query.addBindValue(ownerId);
    if (!query.exec()) {
        m_damaged = m_damaged || meansBadFile(query.lastError());
        return QString();
    }
    return query.next() ? query.value(0).toString() : QString();
}

// Returns true as soon as one saved_files row exists for the album. A closed archive or a failed
// query answers false.
bool DownloadArchive::hasAlbum(const QString &service, const QString &ownerId, const QString &albumId) const
{
    if (!m_open)
        return false;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(QStringLiteral(
        "SELECT 1 FROM saved_files WHERE service = ? AND owner_id = ? AND album_id = ? LIMIT 1"));
    query.addBindValue(service);
    query.addBindValue(ownerId);
    query.addBindValue(albumId);
    if (!query.exec()) {
        m_damaged = m_damaged || meansBadFile(query.lastError());
        return false;
    }
    return query.next();
}

// Counts are keyed by album id. Albums with no rows are absent, so callers read them with a
// default of 0.
QHash<QString, int> DownloadArchive::albumCounts(const QString &service, const QString &ownerId) const
{
    QHash<QString, int> counts;
    if (!m_open)
        return counts;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT album_id, count(*) FROM saved_files WHERE service = ? AND owner_id = ?"
                                 " GROUP BY album_id"));
    query.addBindValue(service);
    query.addBindValue(ownerId);
    if (!query.exec()) {
        m_damaged = m_damaged || meansBadFile(query.lastError());
        return counts;
    }
    while (query.next())
        counts.insert(query.value(0).toString(), query.value(1).toInt());
    return counts;
}

// All of the owner's saved paths, grouped by album id in whatever order SQLite returns them. The
// paths are as they were recorded, relative to the save root.
QHash<QString, QStringList> DownloadArchive::albumPaths(const QString &service, const QString &ownerId) const
{
    QHash<QString, QStringList> paths;
    if (!m_open)
        return paths;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT album_id, path FROM saved_files WHERE service = ? AND owner_id = ?"));
    query.addBindValue(service);
    query.addBindValue(ownerId);
    if (!query.exec()) {
        m_damaged = m_damaged || meansBadFile(query.lastError());
        return paths;
    }
    while (query.next())
        paths[query.value(0).toString()].append(query.value(1).toString());
    return paths;
}

// Returns the paths of one album only; an empty list covers both a closed archive and an album
// with no rows.
QStringList DownloadArchive::albumFilesNewestFirst(const QString &service, const QString &ownerId,
                                                  const QString &albumId) const
{
    QStringList paths;
    if (!m_open)
        return paths;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.setForwardOnly(true);
    // Files saved in the same second come out in the order they were recorded.
    query.prepare(QStringLiteral("SELECT path FROM saved_files WHERE service = ? AND owner_id = ? AND album_id = ?"
                                 " ORDER BY saved_at DESC, rowid DESC"));
    query.addBindValue(service);
    query.addBindValue(ownerId);
    query.addBindValue(albumId);
    if (!query.exec()) {
        m_damaged = m_damaged || meansBadFile(query.lastError());
        return paths;
    }
    while (query.next())
        paths.append(query.value(0).toString());
    return paths;
}

// Counts failed_files rows per album id. A picture that was later saved has its failure row
// removed by record, so it no longer counts.
QHash<QString, int> DownloadArchive::albumFailures(const QString &service, const QString &ownerId) const
{
    QHash<QString, int> counts;
    if (!m_open)
        return counts;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT album_id, count(*) FROM failed_files WHERE service = ? AND owner_id = ?"
                                 " GROUP BY album_id"));
    query.addBindValue(service);
    query.addBindValue(ownerId);
    if (!query.exec()) {
        m_damaged = m_damaged || meansBadFile(query.lastError());
        return counts;
    }
    while (query.next())
        counts.insert(query.value(0).toString(), query.value(1).toInt());
    return counts;
}

// Every write goes through here: `writes` runs its statements on the open transaction and fills
// `error` when it returns false. Failure of BEGIN itself, for example after the busy timeout,
// returns false without marking the archive damaged.
bool DownloadArchive::writeInTransaction(const char *what, const std::function<bool(QSqlDatabase &, QSqlError &)> &writes)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery begin(db);
    // IMMEDIATE takes the write lock at once: a transaction that starts reading and
    // then wants to write could meet another writer and fail instead of waiting.
    if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        qCDebug(lcEngine) << "archive busy:" << begin.lastError().text();
        return false;
    }
    QSqlError error;
    // Only errors from the writes themselves can mark the archive damaged; a failed commit is
    // logged but not classed.
    bool ok = writes(db, error);
    if (!ok) {
        qCDebug(lcEngine) << what << error.text();
        m_damaged = m_damaged || meansBadFile(error);
    }
    QSqlQuery end(db);
    if (ok && !end.exec(QStringLiteral("COMMIT"))) {
        qCDebug(lcEngine) << "archive commit failed:" << end.lastError().text();
        ok = false;
    }
    // A failed write or commit is rolled back, so none of the batch's rows remain.
    if (!ok)
        end.exec(QStringLiteral("ROLLBACK"));
    return ok;
}

bool DownloadArchive::record(const QList<ArchivedFile> &files)
{
    // An empty batch counts as success on an open archive and as failure on a closed one.
    if (!m_open || files.isEmpty())
        return m_open;
    // In one transaction, each file's failure row and claim are deleted and its saved row is
    // upserted. A picture saved again keeps one row, which now points at the new path, size and
    // time.
    return writeInTransaction("archive record failed:", [&files](QSqlDatabase &db, QSqlError &error) {
        QSqlQuery query(db);
        bool ok = query.prepare(QStringLiteral(
            "INSERT INTO saved_files (service, owner_id, album_id, album_name, post_id, picture_id, media_kind, path,"
            " size, saved_at, save_root)"
            // Qt binds a null string as NULL; a field the service left out is an empty one.
            " VALUES (coalesce(?, ''), coalesce(?, ''), coalesce(?, ''), coalesce(?, ''), coalesce(?, ''), ?, ?, ?, ?, ?,"
            " coalesce(?, ''))"
            " ON CONFLICT (service, owner_id, picture_id) DO UPDATE SET album_id = excluded.album_id,"
            " album_name = excluded.album_name, post_id = excluded.post_id, media_kind = excluded.media_kind,"
            " path = excluded.path, size = excluded.size, saved_at = excluded.saved_at, save_root = excluded.save_root"));
        QSqlQuery forget(db);
        // `ok` is chained so a failed prepare skips the loop entirely; the error then comes from
        // whichever statement last has one.
        ok = ok
             && forget.prepare(QStringLiteral("DELETE FROM failed_files WHERE service = coalesce(?, '') AND owner_id = "
                                              "coalesce(?, '') AND picture_id = ?"));
        QSqlQuery unclaim(db);
        ok = ok
             && unclaim.prepare(QStringLiteral("DELETE FROM claimed_files WHERE service = coalesce(?, '') AND owner_id = "
                                               "coalesce(?, '') AND picture_id = ?"));
        // Any failing statement stops the loop, and the rollback undoes the rows already written
        // in this batch.
        for (const ArchivedFile &file : files) {
            if (!ok)
                break;
            forget.addBindValue(file.service);
            forget.addBindValue(file.ownerId);
            forget.addBindValue(file.pictureId);
            if (!forget.exec()) {
                ok = false;
                break;
            }
            unclaim.addBindValue(file.service);
            unclaim.addBindValue(file.ownerId);
            unclaim.addBindValue(file.pictureId);
            if (!unclaim.exec()) {
                ok = false;
                break;
            }
            query.addBindValue(file.service);
            query.addBindValue(file.ownerId);
            query.addBindValue(file.albumId);
            query.addBindValue(file.albumName);
            query.addBindValue(file.postId);
            query.addBindValue(file.pictureId);
            query.addBindValue(mediaKindName(file.kind));
            query.addBindValue(file.path);
            // size and savedAt are bound as they are; coalesce guards only the text columns, so a
            // null picture key, kind, path, size or time fails the NOT NULL constraint and the
            // batch.
            query.addBindValue(file.size);
            query.addBindValue(file.savedAt);
            query.addBindValue(file.saveRoot);
            ok = query.exec();
        }
        if (!ok)
            error = query.lastError().isValid() ? query.lastError() : forget.lastError();
        return ok;
    });
}

// A picture that fails again keeps one row per service, owner and key, updated to the latest
// album, address, reason and time.
bool DownloadArchive::recordFailures(const QList<FailedFile> &failures)
{
    if (!m_open || failures.isEmpty())
        return m_open;
    return writeInTransaction("archive failure record failed:", [&failures](QSqlDatabase &db, QSqlError &error) {
        QSqlQuery query(db);
        bool ok = query.prepare(QStringLiteral(
            "INSERT INTO failed_files (service, owner_id, album_id, picture_id, address, reason, failed_at)"
            " VALUES (coalesce(?, ''), coalesce(?, ''), coalesce(?, ''), ?, coalesce(?, ''), coalesce(?, ''), ?)"
            " ON CONFLICT (service, owner_id, picture_id) DO UPDATE SET album_id = excluded.album_id,"
            " address = excluded.address, reason = excluded.reason, failed_at = excluded.failed_at"));
        for (const FailedFile &failure : failures) {
            if (!ok)
                break;
            query.addBindValue(failure.service);
            query.addBindValue(failure.ownerId);
            query.addBindValue(failure.albumId);
            query.addBindValue(failure.pictureId);
            query.addBindValue(failure.address);
            query.addBindValue(failure.reason);
            query.addBindValue(failure.failedAt);
            ok = query.exec();
        }
        if (!ok)
            error = query.lastError();
        return ok;
    });
}

// Maps each of `keys` that has a failure row to its recorded reason. Chunking and early return on
// failure work as in archivedAmong.
QHash<QString, QString> DownloadArchive::failureReasons(const QString &service, const QString &ownerId,
                                                        const QStringList &keys) const
{
    QHash<QString, QString> reasons;
    if (!m_open || keys.isEmpty())
        return reasons;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.setForwardOnly(true);
    for (qsizetype from = 0; from < keys.size(); from += kKeysPerQuery) {
        const qsizetype n = std::min<qsizetype>(kKeysPerQuery, keys.size() - from);
        QString sql = QStringLiteral("SELECT picture_id, reason FROM failed_files WHERE service = ? AND owner_id = ?"
                                     " AND picture_id IN (?");
        sql += QStringLiteral(",?").repeated(n - 1) + u')';
        // An archive made by an older program, opened only to read, has no such table.
        if (!query.prepare(sql))
            return reasons;
        query.addBindValue(service);
        query.addBindValue(ownerId);
        for (qsizetype i = 0; i < n; ++i)
            query.addBindValue(keys.at(from + i));
        if (!query.exec()) {
            m_damaged = m_damaged || meansBadFile(query.lastError());
            return reasons;
        }
        while (query.next())
            reasons.insert(query.value(0).toString(), query.value(1).toString());
    }
    return reasons;
}

// Host name and process id are read once per process. Every claim this process makes, and every
// release, uses this same text.
QString DownloadArchive::claimer()
{
    static const QString name = QSysInfo::machineHostName() + u':' + QString::number(QCoreApplication::applicationPid());
    return name;
}

namespace {

// A claim older than this, made on another machine sharing the data folder, is taken
// for a download that died there.
constexpr qint64 kForeignClaimLifetimeSeconds = 3600;

// Answers whether a claim found in the table still belongs to a running download elsewhere. The
// host is everything before the last colon and the pid everything after it.
bool claimStillHeld(const QString &claimedBy, qint64 claimedAt, qint64 now)
{
    // A claim bearing this process's own name counts as free, so it is simply taken over again.
    if (claimedBy == DownloadArchive::claimer())
        return false;  // this process's own, from a run that ended without giving it up
    const qsizetype colon = claimedBy.lastIndexOf(u':');
    const QString host = claimedBy.left(colon);
    bool numeric = false;
    const qint64 pid = claimedBy.mid(colon + 1).toLongLong(&numeric);
    if (host == QSysInfo::machineHostName() && numeric && pid > 0)
        return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
    // A claim from another host, or one whose pid cannot be read, holds for
    // kForeignClaimLifetimeSeconds after claimed_at. For example, a claim made 3599 seconds ago
    // still holds, and one made 3600 seconds ago does not.
    return now - claimedAt < kForeignClaimLifetimeSeconds;
}

}  // namespace

// Returns the keys some other live download holds; this process claims every other key. The
// look-up and the inserts share one IMMEDIATE transaction, so two processes cannot both see a key
// as free and both take it.
QSet<QString> DownloadArchive::claim(const QString &service, const QString &ownerId, const QStringList &keys)
{
    QSet<QString> heldElsewhere;
    if (!m_open || keys.isEmpty())
        return heldElsewhere;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // The transaction's result is not checked. When it fails, no claim is kept, yet the returned
    // set still holds whatever the look-up had found by then.
    writeInTransaction("archive claim failed:", [&](QSqlDatabase &db, QSqlError &error) {
        QSqlQuery look(db);
        look.setForwardOnly(true);
        for (qsizetype from = 0; from < keys.size(); from += kKeysPerQuery) {
            const qsizetype n = std::min<qsizetype>(kKeysPerQuery, keys.size() - from);
            QString sql = QStringLiteral("SELECT picture_id, claimed_by, claimed_at FROM claimed_files"
                                         " WHERE service = ? AND owner_id = ? AND picture_id IN (?");
            sql += QStringLiteral(",?").repeated(n - 1) + u')';
            if (!look.prepare(sql)) {
                error = look.lastError();
                return false;
            }
            look.addBindValue(service);
            look.addBindValue(ownerId);
            for (qsizetype i = 0; i < n; ++i)
                look.addBindValue(keys.at(from + i));
            if (!look.exec()) {
                error = look.lastError();
                return false;
            }
            while (look.next()) {
                if (claimStillHeld(look.value(1).toString(), look.value(2).toLongLong(), now))
                    heldElsewhere.insert(look.value(0).toString());
            }
        }
        QSqlQuery take(db);
        // INSERT OR REPLACE overwrites stale claims and this process's own, stamping them with the
        // current time.
        if (!take.prepare(QStringLiteral("INSERT OR REPLACE INTO claimed_files (service, owner_id, picture_id,"
                                         " claimed_by, claimed_at) VALUES (coalesce(?, ''), coalesce(?, ''), ?, ?, ?)"))) {
            error = take.lastError();
            return false;
        }
        for (const QString &key : keys) {
            if (heldElsewhere.contains(key))
                continue;
            take.addBindValue(service);
            take.addBindValue(ownerId);
            take.addBindValue(key);
            take.addBindValue(claimer());
            take.addBindValue(now);
            if (!take.exec()) {
                error = take.lastError();
                return false;
            }
        }
        return true;
    });
    return heldElsewhere;
}

// Drops every claim this process holds, for any service or owner; claims made by other processes
// stay.
void DownloadArchive::releaseClaims()
{
    if (!m_open)
        return;
    writeInTransaction("archive claim release failed:", [](QSqlDatabase &db, QSqlError &error) {
        QSqlQuery release(db);
        release.prepare(QStringLiteral("DELETE FROM claimed_files WHERE claimed_by = ?"));
        release.addBindValue(claimer());
        if (!release.exec()) {
            error = release.lastError();
            return false;
        }
        return true;
    });
}

// Moves the current file aside whatever state it is in, then clears the damage flags and tries a
// fresh archive. The return is the moved-to path, which is empty when the rename failed. In that
// case the same file is opened again, and m_open reports whether that worked.
QString DownloadArchive::startAnew()
{
    closeConnection();
    m_movedTo.clear();
    moveAside();
    m_damaged = false;
    m_badFile = false;
    if (!openConnection() || !prepareSchema(false))
        closeConnection();
    return m_movedTo;
}

// An empty owner id counts rows across the whole table. Unlike the other reads, a failure here
// sets m_problem. A closed archive, a failed query or a missing row all give -1.
int DownloadArchive::count(const QString &service, const QString &ownerId) const
{
    if (!m_open)
        return -1;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    bool ok = false;
    if (ownerId.isEmpty()) {
        ok = query.exec(QStringLiteral("SELECT count(*) FROM saved_files"));
    } else {
        query.prepare(QStringLiteral("SELECT count(*) FROM saved_files WHERE service = ? AND owner_id = ?"));
        query.addBindValue(service);
        query.addBindValue(ownerId);
        ok = query.exec();
    }
    if (!ok) {
        m_problem = problemText(query.lastError());
        return -1;
    }
    return query.next() ? query.value(0).toInt() : -1;
}

}  // namespace pictrove
