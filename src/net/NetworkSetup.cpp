// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/NetworkSetup.h"
#include "net/NetworkSetupPrivate.h"

#include <QFile>

#include <curl/curl.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace pictrove {

namespace {

// One mutex guards all three hooks; readers copy a hook out under the lock and call it only after
// releasing it.
struct Hooks {
    std::mutex mutex;
    RoutingHooks routing;
    std::function<void(qsizetype)> uploadObserver;
    std::function<void(int)> retryPause;
};

Hooks &hooks()
{
    // Never destroyed: detached worker threads may still fetch while the process exits.
    static Hooks *instance = new Hooks;
    return *instance;
}

// Trims each entry and drops blank ones, so {" a:443:b:1 ", ""} gives one entry, and a list of
// blanks switches the hook off (RoutingHooks::active() sees no entries).
QList<QByteArray> connectToEntries(const QStringList &entries)
{
    QList<QByteArray> out;
    for (const QString &entry : entries) {
        const QString trimmed = entry.trimmed();
        if (!trimmed.isEmpty())
            out.append(trimmed.toUtf8());
    }
    return out;
}

void readEnvironmentHooks()
{
    const QByteArray connectTo = qgetenv("PICTROVE_TEST_CONNECT_TO");
    if (!connectTo.isEmpty())
        setConnectTo(QString::fromUtf8(connectTo).split(QLatin1Char(',')));
    const QByteArray caFile = qgetenv("PICTROVE_TEST_CA_FILE");
    if (!caFile.isEmpty())
        setCaFile(QFile::decodeName(caFile));
}

}  // namespace

void initNetwork()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // libcurl's global set-up is not safe to race with other threads' transfers;
        // call_once makes the lazy path from Fetch as safe as the front ends' early call.
        curl_global_init(CURL_GLOBAL_DEFAULT);
        readEnvironmentHooks();
    });
}

void setConnectTo(const QStringList &entries)
{
    std::lock_guard lock(hooks().mutex);
    hooks().routing.connectTo = connectToEntries(entries);
}

void setCaFile(const QString &path)
{
    std::lock_guard lock(hooks().mutex);
    hooks().routing.caFile = QFile::encodeName(path);
}

void setUploadChunkObserver(std::function<void(qsizetype)> observer)
{
    std::lock_guard lock(hooks().mutex);
    hooks().uploadObserver = std::move(observer);
}

void setRetryPauseHook(std::function<void(int)> hook)
{
    std::lock_guard lock(hooks().mutex);
    hooks().retryPause = std::move(hook);
}

RoutingHooks currentRoutingHooks()
{
    std::lock_guard lock(hooks().mutex);
    return hooks().routing;
}

void reportUploadChunk(qsizetype size)
{
    // Calling the observer outside the lock keeps a slow observer from blocking other fetches. It
    // also lets an observer call a setter without deadlocking on the non-recursive std::mutex.
    std::function<void(qsizetype)> observer;
    {
        std::lock_guard lock(hooks().mutex);
        observer = hooks().uploadObserver;
    }
    if (observer)
        observer(size);
}

void pauseBeforeRetry(int seconds)
{
    // Copied out of the lock for the same reason, so a pause of many seconds never holds the
    // mutex.
    std::function<void(int)> hook;
    {
        std::lock_guard lock(hooks().mutex);
        hook = hooks().retryPause;
    }
    // A hook gets every value, 0 included; without one, 0 or less means no sleep.
    if (hook)
        hook(seconds);
    else if (seconds > 0)
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
}

}  // namespace pictrove
