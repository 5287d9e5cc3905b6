// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The days whose pictures a download takes: from `since` to `until`, both days whole
// in local time, either end open when its date is null. Kept in "range.ini" in the
// data folder, beside "soft.dat" (whose fixed record has no room for it), for every
// download and update; the CLI's --since and --until replace it for one run.

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

namespace pictrove {

struct DateRange {
    QDate since;  // null: open at the start
    QDate until;  // null: open at the end

    bool isSet() const { return since.isValid() || until.isValid(); }
    // The ends are in order (an open end always is).
    bool isOrdered() const { return !since.isValid() || !until.isValid() || since <= until; }
    // The first second of `since` (local time), seconds since the epoch; 0 when open.
    int64_t startTime() const;

    bool operator==(const DateRange &) const = default;
};

enum class RangeVerdict {
    Inside,   // posted within the range (or no range is set)
    Outside,  // posted before `since` or after `until`
    Undated,  // the service gave no post time: kept, and counted
};

// Where a picture posted at `postTime` (seconds since the epoch, UTC; 0: unknown)
// stands with respect to `range`.
RangeVerdict rangeVerdict(const DateRange &range, int64_t postTime);

// A date written YYYY-MM-DD, exactly: ten characters, a real day. Nothing else.
std::optional<QDate> parseRangeDate(const QString &text);

// The range stored in `dataFolder` + "range.ini" (`dataFolder` ends in "/"); no range
// for a missing file, and an open end for a missing or unreadable date.
DateRange readDateRange(const QString &dataFolder);

// Replaces "range.ini" whole (AtomicFile). False when it could not be written.
bool saveDateRange(const QString &dataFolder, const DateRange &range);

}  // namespace pictrove
