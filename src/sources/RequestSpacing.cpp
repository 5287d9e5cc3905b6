// SPDX-License-Identifier: GPL-3.0-or-later
#include "sources/RequestSpacing.h"

#include <algorithm>

namespace pictrove {

int RequestSpacing::takeTurn(int intervalMs, bool afterRefusal)
{
    std::lock_guard lock(m_mutex);
    const auto now = std::chrono::steady_clock::now();
    // The turn is now for the first request, right after a waited-out refusal, or while blocked;
    // otherwise it is the later of now and the slot the last turn reserved. With a 500 ms
    // interval, a turn taken at t=0 reserves t=500, so a caller at t=200 waits 300 ms.
    const auto turn = m_asked && !afterRefusal && !m_blocked ? std::max(now, m_next) : now;
    m_asked = true;
    m_lastIntervalMs = std::max({intervalMs, m_slowIntervalMs, 0});
    m_next = turn + std::chrono::milliseconds(m_lastIntervalMs);
    // Rounded up, so a wait of a fraction of a millisecond never comes back as 0 before the
    // reserved turn.
    return int(std::chrono::ceil<std::chrono::milliseconds>(turn - now).count());
}

int RequestSpacing::refused()
{
    std::lock_guard lock(m_mutex);
    // The user's own interval stays when it is slower already.
    const int doubled = std::max(m_lastIntervalMs, m_slowIntervalMs) * 2;
    m_slowIntervalMs = std::max(m_slowIntervalMs, std::clamp(doubled, kFirstSlowIntervalMs, kSlowestIntervalMs));
    // From 2 s the waits double: 2, 4, 8, 16, then 30 (capped at the 30 s left), which uses up the
    // 60 s; the next refusal gets 0 and blocks.
    const int wait = std::min(m_nextWaitSec, kRateLimitBudgetSec - m_waitedSec);
    if (wait <= 0) {
        m_blocked = true;
        return 0;
    }
    m_waitedSec += wait;
    m_nextWaitSec *= 2;
    return wait;
}

void RequestSpacing::answered()
{
    std::lock_guard lock(m_mutex);
    // Only the wait budget restarts; the slower interval refusals brought stays.
    m_nextWaitSec = kFirstRateLimitWaitSec;
    m_waitedSec = 0;
    m_blocked = false;
}

}  // namespace pictrove
