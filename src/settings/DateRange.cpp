// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/DateRange.h"

#include "net/AtomicFile.h"
#include "settings/IniReader.h"

#include <QDateTime>
#include <QFileInfo>

namespace pictrove {

namespace {

const QString kSection = QStringLiteral("range");
const QString kSinceKey = QStringLiteral("since");
const QString kUntilKey = QStringLiteral("until");
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

QString pathIn(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("range.ini");
}

}  // namespace

int64_t DateRange::startTime() const
{
    // startOfDay works in the local time zone, so the same date gives a different second in
    // another zone; an open start gives 0.
    return since.isValid() ? since.startOfDay().toSecsSinceEpoch() : 0;
}

RangeVerdict rangeVerdict(const DateRange &range, int64_t postTime)
{
    if (!range.isSet())
        return RangeVerdict::Inside;
    // Checked after isSet, so with no range even an undated post is Inside; a negative time counts
    // as unknown too.
    if (postTime <= 0)
        return RangeVerdict::Undated;
    // Day boundaries in local time, as the user reads the dates; the end is the start
    // of the day after `until`, so that day counts whole.
    if (range.since.isValid() && postTime < range.startTime())
        return RangeVerdict::Outside;
    // Example: until 2024-03-05 gives the bound 2024-03-06 00:00 local time; a post at 23:59:59 on
    // the 5th is below it and Inside, one at midnight on the 6th is Outside.
    if (range.until.isValid() && postTime >= range.until.addDays(1).startOfDay().toSecsSinceEpoch())
        return RangeVerdict::Outside;
    return RangeVerdict::Inside;
}

std::optional<QDate> parseRangeDate(const QString &text)
{
    // QDate::fromString takes "2024-3-5" too; a script's date should be exactly one form.
    if (text.size() != 10 || text.at(4) != u'-' || text.at(7) != u'-')
        return std::nullopt;
    for (const int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (text.at(i) < u'0' || text.at(i) > u'9')
            return std::nullopt;
    }
    const QDate date = QDate::fromString(text, kDateFormat);
    // The shape test alone lets "2023-02-30" through; fromString gives an invalid date for it,
    // which is refused here.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

DateRange readDateRange(const QString &dataFolder)
{
    DateRange range;
    // An empty folder would make the path a bare relative "range.ini", so it means no range.
    if (dataFolder.isEmpty() || !QFileInfo::exists(pathIn(dataFolder)))
        return range;
    const IniReader ini(pathIn(dataFolder));
    // A date of the wrong form becomes a null QDate, that is an open end, instead of failing the
    // whole read.
    range.since = parseRangeDate(ini.getString(kSection, kSinceKey, QString())).value_or(QDate());
    range.until = parseRangeDate(ini.getString(kSection, kUntilKey, QString())).value_or(QDate());
    return range;
}

bool saveDateRange(const QString &dataFolder, const DateRange &range)
{
    // An open end is written as an empty value, which parseRangeDate refuses on reading, so it
    // comes back open.
    const auto text = [](const QDate &date) { return date.isValid() ? date.toString(kDateFormat) : QString(); };
    const QString file = QStringLiteral("[%1]\n%2=%3\n%4=%5\n")
                             .arg(kSection, kSinceKey, text(range.since), kUntilKey, text(range.until));
    return writeFileAtomically(pathIn(dataFolder), file.toUtf8());
}

}  // namespace pictrove
