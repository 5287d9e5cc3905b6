// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The run's progress on the program's taskbar or dock entry, through the launcher
// entry signal that Unity introduced and KDE Plasma's task manager and GNOME's docks
// read. A signal, not a call: with nobody listening it costs one message on the
// session bus, and with no session bus nothing at all.

#include <QDBusConnection>
#include <QString>

namespace pictrove {

class TaskbarProgress {
public:
    // desktopFileName: the menu entry's file name without ".desktop".
    explicit TaskbarProgress(const QString &desktopFileName,
                             const QDBusConnection &bus = QDBusConnection::sessionBus());

    // fraction in [0, 1]. Sent only when the whole percentage changes, so a run's
    // hundreds of progress events become at most a hundred messages.
    void setProgress(double fraction);
    // The entry without a bar, at the end of a run.
    void clear();

private:
    void send(const QVariantMap &properties);

    QString m_appUri;
    QDBusConnection m_bus;
    int m_percent = -1;
};

}  // namespace pictrove
