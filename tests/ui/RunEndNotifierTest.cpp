// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a long run told to the desktop: the notification's words, when it is
// sent, its click bringing the window back, and the taskbar entry's progress, against
// a private session bus with a stand-in notification service.

#include "ui/UiTestSupport.h"
#include "ui/mainwindow/RunEndNotifier.h"
#include "ui/platform/TaskbarProgress.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QWidget>

#include <gtest/gtest.h>

using namespace pictrove;

namespace {

// Compares and prints std::string, not QString, in the EXPECT_EQ checks below.
std::string s(const QString &text) { return text.toStdString(); }

// A dbus-daemon of the test's own, so no test depends on (or disturbs) a desktop's bus.
class PrivateBus {
public:
    PrivateBus()
    {
        // --print-address writes the bus address as the first line on stdout. --nofork keeps the
        // daemon a child process, so kill() in the destructor ends it.
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        // If the daemon neither starts nor prints within 5 s, the address stays empty and
        // running() is false; every test asserts on running().
        if (m_daemon.waitForStarted(5000) && m_daemon.waitForReadyRead(5000))
            m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        // Each connection made through connect() is dropped before the daemon is killed.
        for (const QString &name : m_names)
            QDBusConnection::disconnectFromBus(name);
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }
    bool running() const { return !m_address.isEmpty(); }
    QDBusConnection connect(const QString &name)
    {
        m_names.append(name);
        // Each caller passes a distinct name, so the service, the program and the dock each get
        // their own connection to the one daemon.
        return QDBusConnection::connectToBus(m_address, name);
    }

private:
    QProcess m_daemon;
    QString m_address;
    QStringList m_names;
};

// The notification service's two calls a notifier uses: Notify answers with the
// notification's number, and the test can say the user clicked one.
class StandInNotifications : public QDBusVirtualObject {
public:
    explicit StandInNotifications(QDBusConnection bus)
        : m_bus(bus)
    {
        // The service takes the well-known notification name, and the virtual object receives
        // every message sent to its path through handleMessage.
        m_bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
        m_bus.registerVirtualObject(QStringLiteral("/org/freedesktop/Notifications"), this);
    }
    QString introspect(const QString &) const override { return {}; }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        // Only Notify is answered; returning false for any other member leaves that message
        // unhandled.
        if (message.member() != QLatin1String("Notify"))
            return false;
        calls.append(message.arguments());
        // The id replied is 40 plus the calls so far, so the first Notify gets 41; that is why the
        // test clicks 41 for its own notification and 7 for another's.
        connection.send(message.createReply(QVariant::fromValue(uint(40 + calls.size()))));
        return true;
    }
    void click(uint id, const QString &action)
    {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                         QStringLiteral("org.freedesktop.Notifications"),
                                                         QStringLiteral("ActionInvoked"));
        // ActionInvoked carries the notification's id and the action key, in that order.
        signal << id << action;
        m_bus.send(signal);
    }

    QList<QVariantList> calls;

private:
    QDBusConnection m_bus;
};

// What a dock hears of the program's launcher entry.
class LauncherEntryListener : public QObject {
    Q_OBJECT
public:
    explicit LauncherEntryListener(QDBusConnection bus)
    {
        // The empty service and path match Update signals from any sender on any path.
        bus.connect(QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"),
                    this, SLOT(onUpdate(QString, QVariantMap)));
    }
    QStringList updates;  // "uri progress visible" or "uri - visible"

public Q_SLOTS:
    void onUpdate(const QString &uri, const QVariantMap &properties)
    {
        const QVariant progress = properties.value(QStringLiteral("progress"));
        // For example, progress 0.25 with progress-visible true is recorded as "uri 0.25 shown";
        // an update without progress shows "-".
        updates.append(QStringLiteral("%1 %2 %3")
                           .arg(uri, progress.isValid() ? QString::number(progress.toDouble()) : QStringLiteral("-"),
                                properties.value(QStringLiteral("progress-visible")).toBool() ? QStringLiteral("shown")
                                                                                               : QStringLiteral("hidden")));
    }
};

PictureCounts counts(int saved, int failed)
{
    PictureCounts run;
    run.saved = saved;
    run.failed = failed;
    return run;
}

}  // namespace

TEST(RunEndNotifier, SaysHowTheRunEndedOnlyAfterALongRunOutOfSight)
{
    // The count is grouped by thousands, and the failed part is left out when it is zero.
    EXPECT_EQ(s(RunEndNotifier::noticeText(QStringLiteral("下载完毕"), counts(1240, 2))), "下载完毕：保存 1,240 张，失败 2 张");
    EXPECT_EQ(s(RunEndNotifier::noticeText(QStringLiteral("下载已终止"), counts(7, 0))), "下载已终止：保存 7 张");

    struct Case {
        qint64 ranMs;
        bool active;
        bool notifies;
    };
    // 10,000 ms out of sight notifies and 9,999 ms does not, so the default minimum counts a run
    // that lasts exactly 10,000 ms. An active window is never notified, however long the run.
    for (const Case &c : {Case{10'000, false, true}, Case{9'999, false, false}, Case{600'000, true, false},
                          Case{0, true, false}}) {
        SCOPED_TRACE(c.ranMs);
        EXPECT_EQ(RunEndNotifier::worthNotifying(c.ranMs, RunEndNotifier::kDefaultMinimumRunMs, c.active), c.notifies);
    }
}

TEST(RunEndNotifier, NotifiesThroughTheServiceAndItsClickBringsTheWindowBack)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.running()) << "dbus-daemon did not start";
    StandInNotifications service(bus.connect(QStringLiteral("service")));

    QWidget window;  // never shown: not the active window
    // A minimum of 0 makes any run long enough.
    RunEndNotifier longRuns(window, bus.connect(QStringLiteral("program")), 0);
    longRuns.runStarted();
    longRuns.runEnded(QStringLiteral("下载完毕"), counts(3, 1));
    ASSERT_TRUE(waitUntil([&] { return service.calls.size() == 1; }, 5000));
    const QVariantList call = service.calls.first();
    // Notify takes the notification specification's eight arguments; index 3 is the summary, 4 the
    // body and 5 the action list.
    ASSERT_EQ(call.size(), 8);
    EXPECT_EQ(s(call.at(3).toString()), "Pictrove");
    EXPECT_EQ(s(call.at(4).toString()), "下载完毕：保存 3 张，失败 1 张");
    EXPECT_TRUE(call.at(5).toStringList().contains(QStringLiteral("default")));

    // A click on someone else's notification is not ours; a click on ours shows the window.
    service.click(7, QStringLiteral("default"));
    // A wait with no condition gives a wrongly accepted click time to show the window.
    waitUntil([] { return false; }, 200);
    EXPECT_FALSE(window.isVisible());
    service.click(41, QStringLiteral("default"));
    EXPECT_TRUE(waitUntil([&] { return window.isVisible(); }, 5000));

    // A short run, and a run end without a start, say nothing.
    RunEndNotifier shortRuns(window, bus.connect(QStringLiteral("short")), 60'000);
    shortRuns.runStarted();
    shortRuns.runEnded(QStringLiteral("下载完毕"), counts(3, 0));
    // longRuns already ended its run, and this end has no start before it; shortRuns ran for far
    // less than its 60,000 ms.
    longRuns.runEnded(QStringLiteral("下载完毕"), counts(3, 0));
    waitUntil([] { return false; }, 300);
    EXPECT_EQ(service.calls.size(), 1);
}

TEST(RunEndNotifier, WithoutAServiceOrABusNothingWaitsAndNothingBreaks)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.running());
    QWidget window;
    RunEndNotifier noService(window, bus.connect(QStringLiteral("alone")), 0);
    noService.runStarted();
    noService.runEnded(QStringLiteral("下载完毕"), counts(1, 0));

    // A connection by a name that was never connected has no bus at all; progress and runEnded
    // must still return.
    RunEndNotifier noBus(window, QDBusConnection(QStringLiteral("never connected")), 0);
    noBus.runStarted();
    noBus.progress(0.5);
    noBus.runEnded(QStringLiteral("下载完毕"), counts(1, 0));
    waitUntil([] { return false; }, 300);
    EXPECT_FALSE(window.isVisible());
}

TEST(TaskbarProgress, SendsWholePercentagesToTheLauncherEntryAndHidesTheBarAtTheEnd)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.running());
    LauncherEntryListener dock(bus.connect(QStringLiteral("dock")));
    TaskbarProgress entry(QStringLiteral("io.example.App"), bus.connect(QStringLiteral("program")));
    // 0.004 and 0.005 both give 0%, 0.25 and 0.251 both give 25%, and 1.0 and 1.5 both give 1.
    // Only a changed value is sent, so the six calls make three updates; of the two clears, only
    // the first sends the hidden update.
    for (const double fraction : {0.004, 0.005, 0.25, 0.251, 1.0, 1.5})
        entry.setProgress(fraction);
    entry.clear();
    entry.clear();
    // After four updates the test waits 200 ms more, so any extra update would show up in the
    // list.
    ASSERT_TRUE(waitUntil([&] { return dock.updates.size() >= 4; }, 5000));
    waitUntil([] { return false; }, 200);
    EXPECT_EQ(dock.updates, (QStringList{
                                QStringLiteral("application://io.example.App.desktop 0 shown"),
                                QStringLiteral("application://io.example.App.desktop 0.25 shown"),
                                QStringLiteral("application://io.example.App.desktop 1 shown"),
                                QStringLiteral("application://io.example.App.desktop - hidden"),
                            }));
}

#include "RunEndNotifierTest.moc"
