// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A desktop notification through the freedesktop notification service on the
// session bus, and the word back when the user clicks it. Where there is no session
// bus or no notification service, notify() does nothing: the program never waits on
// the bus and never says anything about a missing service.

#include <QDBusConnection>
#include <QObject>
#include <QString>

namespace pictrove {

class DesktopNotifier : public QObject {
    Q_OBJECT
public:
    explicit DesktopNotifier(const QDBusConnection &bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);

    // Replaces the program's previous notification when the service still shows it.
    void notify(const QString &summary, const QString &body);

Q_SIGNALS:
    // The user clicked the notification (its default action).
    void activated();

private Q_SLOTS:
    void onActionInvoked(uint id, const QString &action);

private:
    QDBusConnection m_bus;
    uint m_lastId = 0;
};

}  // namespace pictrove
