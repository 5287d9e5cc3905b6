// SPDX-License-Identifier: GPL-3.0-or-later
#include "sources/Session.h"

#include <chrono>
#include <system_error>
#include <thread>

namespace pictrove {

Session::Session(QString dataFolder, ListEvents &listEvents)
    : sleep([](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); })
    , m_dataFolder(std::move(dataFolder))
    , m_listEvents(listEvents)
{
}

Session::~Session()
{
    // The detached threads capture `this`, so the session must outlive them.
    waitForThreads();
}

QString Session::dataFolder() const
{
    return m_dataFolder;
}

void Session::setDataFolder(const QString &folder)
{
    m_dataFolder = folder;
}

SettingsBlock Session::settings() const
{
    std::lock_guard lock(m_settingsMutex);
    return m_settings;
}

void Session::updateSettings(const std::function<void(SettingsBlock &)> &change)
{
    std::lock_guard lock(m_settingsMutex);
    // `change` runs under the non-recursive settings mutex: calling settings() or another locked
    // accessor from it would deadlock.
    change(m_settings);
}

void Session::setSettings(const SettingsBlock &settings)
{
    std::lock_guard lock(m_settingsMutex);
    m_settings = settings;
}

ExtensionSettings Session::extensionSettings() const
{
    std::lock_guard lock(m_settingsMutex);
    return m_extension;
}

void Session::setExtensionSettings(const ExtensionSettings &values)
{
    std::lock_guard lock(m_settingsMutex);
    m_extension = values;
}

bool Session::startThread(std::function<void()> body)
{
    {
        std::lock_guard lock(m_threadsMutex);
        // Counted before the thread exists, so a waitForThreads called straight after startThread
        // already waits for it.
        ++m_runningThreads;
    }
    try {
        std::thread([this, body = std::move(body)]() mutable {
            body();
            body = nullptr;  // whatever it captured goes before the waiter is released
            std::lock_guard lock(m_threadsMutex);
            // Only the last thread to end wakes the waiters, since they wait for the count to
            // reach zero.
            if (--m_runningThreads == 0)
                m_threadsDone.notify_all();
        }).detach();
        return true;
    } catch (const std::system_error &) {
        std::lock_guard lock(m_threadsMutex);
        --m_runningThreads;
        return false;
    }
}

void Session::waitForThreads()
{
    std::unique_lock lock(m_threadsMutex);
    // Returns at once when no thread runs; the predicate also covers spurious wake-ups.
    m_threadsDone.wait(lock, [this] { return m_runningThreads == 0; });
}

}  // namespace pictrove
