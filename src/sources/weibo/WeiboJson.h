// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Values of Weibo's JSON answers, which give ids and numbers as strings or as
// numbers, depending on the service's mood.

#include <QJsonValue>
#include <QString>
#include <QVariant>

#include <cstdint>

namespace pictrove {

inline QString jsonText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    // Whole numbers read back exactly (QJsonValue keeps 64-bit integers as such).
    if (value.isDouble())
        return value.toVariant().toString();
    return QString();
}

// A count: 0 for anything that is not a number of at least 0.
inline int32_t jsonCount(const QJsonValue &value)
{
    const double number = value.isString() ? value.toString().toDouble() : value.toDouble();
    if (!(number >= 0))
        return 0;
    return number > double(INT32_MAX) ? INT32_MAX : int32_t(number);
}

}  // namespace pictrove
