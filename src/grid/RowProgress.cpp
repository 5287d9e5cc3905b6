// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid/RowProgress.h"

#include <algorithm>

namespace pictrove {

namespace {

// Picks the largest 1024-based unit the value reaches, with two decimals for G, one for M and none
// for K; the unit text is appended, so "B" gives "MB" and "B/s" gives "MB/s". For example,
// 1,572,864 gives "1.5 MB" and 850,000 gives 850000/1024 = 830.08, shown as "830 KB".
QString scaled(double value, const char *unit)
{
    if (value >= 1024.0 * 1024.0 * 1024.0)
        return QStringLiteral("%1 G%2").arg(value / (1024.0 * 1024.0 * 1024.0), 0, 'f', 2).arg(QLatin1String(unit));
    if (value >= 1024.0 * 1024.0)
        return QStringLiteral("%1 M%2").arg(value / (1024.0 * 1024.0), 0, 'f', 1).arg(QLatin1String(unit));
    if (value >= 1024.0)
        return QStringLiteral("%1 K%2").arg(value / 1024.0, 0, 'f', 0).arg(QLatin1String(unit));
    // Below 1024 the value is cut to a whole number, not rounded.
    return QStringLiteral("%1 %2").arg(qint64(value)).arg(QLatin1String(unit));
}

}  // namespace

double rowFraction(const RowProgress &row)
{
    // Done overrides the counts, so a finished album shows a full bar even when its total is still
    // -1.
    if (row.state == RowState::Done)
        return 1.0;
    // An unknown total (-1) or a zero total gives 0, so the division below never divides by zero
    // or a negative number.
    if (row.total <= 0)
        return 0.0;
    return std::clamp(double(row.done) / row.total, 0.0, 1.0);
}

QString rowProgressText(const RowProgress &row)
{
    // A known state with an unknown total (-1) also gives no text.
    if (row.state == RowState::None || row.total < 0)
        return {};
    const QString counts = QStringLiteral("%1/%2").arg(row.done).arg(row.total);
    // A waiting album has done nothing yet: a percentage would only repeat the zero.
    if (row.state == RowState::Waiting)
        return counts;
    // The percentage is truncated: 2/3 shows "2/3 · 66%". Because it goes through rowFraction, a
    // Done row at 7/10 shows "7/10 · 100%".
    return counts + QStringLiteral(" · %1%").arg(int(rowFraction(row) * 100.0));
}

QString rowBytesText(const RowProgress &row)
{
    if (row.state == RowState::None || row.state == RowState::Waiting)
        return {};
    return scaled(double(row.bytes), "B");
}

QString rowSpeedText(const RowProgress &row)
{
    if (row.state != RowState::Transferring || row.bytesPerSecond <= 0)
        return {};
    return scaled(row.bytesPerSecond, "B/s");
}

QString rowTimeLeftText(const RowProgress &row)
{
    if (row.state != RowState::Transferring || row.secondsLeft < 0)
        return {};
    const int s = row.secondsLeft;
    // 3723 s gives "1:02:03" and 35 s gives "0:35". Below an hour the minutes are not padded.
    if (s >= 3600)
        return QStringLiteral("%1:%2:%3").arg(s / 3600).arg(s / 60 % 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace pictrove
