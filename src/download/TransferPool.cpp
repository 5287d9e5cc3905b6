// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/TransferPool.h"

#include <system_error>

namespace pictrove {

int TransferPool::start(int count)
{
    {
        std::lock_guard lock(m_mutex);
        // Every slot starts idle (index -1). The slots are sized before any thread starts, because
        // run() reads its slot right away.
        m_pending.assign(size_t(count), PictureTask{});
    }
    for (int r = 0; r < count; ++r) {
        try {
            m_threads.emplace_back([this, r] { run(r); });
        } catch (const std::system_error &) {
            // Thread creation can throw std::system_error when the system refuses more threads;
            // creation stops there, and the caller only ever uses the returned count.
            break;  // the ones running take over the rest
        }
    }
    return int(m_threads.size());
}

void TransferPool::assign(int slot, PictureTask task)
{
    std::lock_guard lock(m_mutex);
    // The previous task is overwritten, which is why the slot must be idle.
    m_pending[size_t(slot)] = std::move(task);
    // All workers wait on one condition variable, so every worker is woken; only the one whose
    // slot now holds a task proceeds.
    m_work.notify_all();
}

std::optional<TransferPool::Ended> TransferPool::waitForEnd(std::optional<std::chrono::milliseconds> limit)
{
    std::unique_lock lock(m_mutex);
    const auto ready = [this] { return !m_endedTasks.empty() || m_woken; };
    if (!limit)
        m_ended.wait(lock, ready);
    else if (!m_ended.wait_for(lock, *limit, ready))
        return std::nullopt;
    // Woken with no result: the flag is cleared, so the next wait blocks again. A ready result is
    // returned first, and the flag is then kept for a later call.
    if (m_endedTasks.empty()) {
        m_woken = false;
        return std::nullopt;
    }
    Ended ended = std::move(m_endedTasks.front());
    m_endedTasks.pop_front();
    return ended;
}

void TransferPool::wake()
{
    std::lock_guard lock(m_mutex);
    m_woken = true;
    m_ended.notify_all();
}

void TransferPool::stopAndJoin()
{
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
        m_work.notify_all();
    }
    for (std::thread &t : m_threads)
        t.join();
    m_threads.clear();
}

void TransferPool::run(int slot)
{
    std::unique_lock lock(m_mutex);
    while (true) {
        m_work.wait(lock, [&] { return m_quit || m_pending[size_t(slot)].index >= 0; });
        // Quitting is checked before the slot, so a task assigned but not yet started is dropped.
        if (m_quit)
            return;
        PictureTask task = std::move(m_pending[size_t(slot)]);
        // The slot reads idle again, so the coordinator may assign to it once it sees this end.
        m_pending[size_t(slot)] = PictureTask{};
        // The lock is released during the transfer, letting the other workers, assign() and
        // waitForEnd() proceed.
        lock.unlock();
        PictureOutcome outcome = transferPicture(*task.job, task.index);
        lock.lock();
        m_endedTasks.push_back({slot, std::move(task), std::move(outcome)});
        // Only the coordinator waits on `m_ended`, so waking one waiter is enough.
        m_ended.notify_one();
    }
}

}  // namespace pictrove
