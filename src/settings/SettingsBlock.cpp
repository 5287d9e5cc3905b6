// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsBlock.h"

#include <algorithm>

namespace pictrove {

namespace {

// Block is SettingsBlock or const SettingsBlock; the answer keeps its constness.
template <typename Block>
auto historyOf(Block &block, int kind) -> decltype(&block.ownerHistory)
{
    // Any kind other than the two HistoryKind values gives nullptr, which each caller below checks
    // before use.
    switch (kind) {
    case kHistoryOwner: return &block.ownerHistory;
    case kHistorySavePath: return &block.savePathHistory;
    default: return nullptr;
    }
}

}  // namespace

bool addHistory(SettingsBlock &block, int kind, const QString &text)
{
    // The length limit matches the stored array: kHistoryLength code units include the terminator,
    // so 399 units is the longest text that saves whole.
    auto *history = historyOf(block, kind);
    // An empty text would push a real entry out for a slot the combo box never shows.
    if (!history || text.isEmpty() || text.size() >= kHistoryLength)
        return false;
    // The duplicate test ignores case: with "C:/Pics/" stored, "c:/pics/" is refused.
    for (const QString &entry : *history) {
        if (entry.compare(text, Qt::CaseInsensitive) == 0)
            return false;
    }
    // Shifts entries 0..3 into 1..4, overwriting the oldest entry 4; empty slots shift along,
    // since the array always keeps its five slots.
    std::move_backward(history->begin(), history->end() - 1, history->end());
    history->front() = text;
    return true;
}

bool putHistoryFirst(SettingsBlock &block, int kind, const QString &text)
{
    auto *history = historyOf(block, kind);
    if (!history || text.isEmpty() || text.size() >= kHistoryLength)
        return false;
    auto found = std::find_if(history->begin(), history->end(),
                              [&text](const QString &entry) { return entry.compare(text, Qt::CaseInsensitive) == 0; });
    if (found == history->end())
        return addHistory(block, kind, text);
    // Already first and spelled the same means nothing to do; already first but differing in case
    // falls through and is rewritten as `text`.
    if (found == history->begin() && *found == text)
        return false;
    // Moves the entries before the match down one slot, over the match, so nothing is dropped:
    // with "a","b","c" and a match at index 2 the history becomes text,"a","b".
    std::move_backward(history->begin(), found, found + 1);
    history->front() = text;
    return true;
}

QStringList historyEntries(const SettingsBlock &block, int kind)
{
    QStringList entries;
    const auto *history = historyOf(block, kind);
    if (!history)
        return entries;
    // Empty slots are skipped, so the list can be shorter than kHistoryCount.
    for (const QString &entry : *history) {
        if (!entry.isEmpty())
            entries.append(entry);
    }
    return entries;
}

}  // namespace pictrove
