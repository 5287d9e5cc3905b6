// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/TaskbarProgress.h"

#include <QDBusMessage>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace pictrove {

TaskbarProgress::TaskbarProgress(const QString &desktopFileName, const QDBusConnection &bus)
    : m_appUri(QStringLiteral("application://%1.desktop").arg(desktopFileName))
    , m_bus(bus)
{
}

void TaskbarProgress::setProgress(double fraction)
{
    // Clamped, then floored: 0.999 gives 99, only 1.0 gives 100, and -0.2 gives 0.
    const int percent = int(std::floor(std::clamp(fraction, 0.0, 1.0) * 100));
    if (percent == m_percent)
        return;
    m_percent = percent;
    // The whole percentage goes out as a fraction, 42 as 0.42.
    send({{QStringLiteral("progress"), percent / 100.0}, {QStringLiteral("progress-visible"), true}});
}

void TaskbarProgress::clear()
{
    // With no bar shown nothing is sent. Resetting to -1 makes the next setProgress send even an
    // unchanged percentage.
    if (m_percent < 0)
        return;
    m_percent = -1;
    send({{QStringLiteral("progress-visible"), false}});
}

void TaskbarProgress::send(const QVariantMap &properties)
{
    // Without a bus nothing goes out, but m_percent is still updated by the callers.
    if (!m_bus.isConnected())
        return;
    // Any object path will do: the docks match the entry by the application URI.
    QDBusMessage update = QDBusMessage::createSignal(QStringLiteral("/io/github/pictrove/Pictrove"),
                                                     QStringLiteral("com.canonical.Unity.LauncherEntry"),
                                                     QStringLiteral("Update"));
    update << m_appUri << properties;
    m_bus.send(update);
}

}  // namespace pictrove
