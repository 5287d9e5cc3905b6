// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/RunEndNotifier.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QWidget>

namespace pictrove {

RunEndNotifier::RunEndNotifier(QWidget &window, const QDBusConnection &bus, qint64 minimumRunMs)
    : m_window(window)
    , m_notifier(bus)
    , m_taskbar(QGuiApplication::desktopFileName(), bus)
    , m_minimumRunMs(minimumRunMs)
{
    // Clicking the notification brings the window back from minimised, raises it and asks for
    // focus; the window is the connection's context, so the connection ends with it.
    QObject::connect(&m_notifier, &DesktopNotifier::activated, &window, [&window] {
        window.showNormal();
        window.raise();
        window.activateWindow();
    });
}

void RunEndNotifier::runStarted()
{
    // Only a started clock lets runEnded notify; a run whose start was never reported ends without
    // a notification.
    m_clock.start();
}

void RunEndNotifier::progress(double fraction)
{
    m_taskbar.setProgress(fraction);
}

void RunEndNotifier::runEnded(const QString &ending, const PictureCounts &run)
{
    // The taskbar entry is cleared before the clock check, so it is cleared even when no start was
    // recorded.
    m_taskbar.clear();
    if (!m_clock.isValid())
        return;
    const qint64 ran = m_clock.elapsed();
    // Invalidated so that a second runEnded for the same run notifies nothing.
    m_clock.invalidate();
    if (worthNotifying(ran, m_minimumRunMs, m_window.isActiveWindow()))
        m_notifier.notify(QStringLiteral("Pictrove"), noticeText(ending, run));
}

bool RunEndNotifier::worthNotifying(qint64 runMs, qint64 minimumRunMs, bool windowActive)
{
    // With the 10,000 ms default, a 12,000 ms run behind another active window notifies; 9,999 ms,
    // or the window active, does not.
    return runMs >= minimumRunMs && !windowActive;
}

QString RunEndNotifier::noticeText(const QString &ending, const PictureCounts &run)
{
    // Grouped digits read at a glance in a notification's few words.
    const QLocale digits(QLocale::English);
    // The English locale groups digits with commas: 1240 saved reads "1,240".
    QString text = QCoreApplication::translate("pictrove::RunEndNotifier", "%1：保存 %2 张").arg(ending, digits.toString(run.saved));
    // The failure part appears only when something failed.
    if (run.failed > 0)
        text += QCoreApplication::translate("pictrove::RunEndNotifier", "，失败 %1 张").arg(digits.toString(run.failed));
    return text;
}

}  // namespace pictrove
