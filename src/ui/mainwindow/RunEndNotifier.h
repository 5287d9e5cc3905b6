// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tells the desktop about a run beyond the window: its progress on the taskbar entry
// while it runs, and a notification at its end when the run was long enough for the
// user to have turned to something else and the window is not the active one.
// Clicking the notification brings the window back.

#include "download/DownloadEvents.h"
#include "ui/platform/DesktopNotifier.h"
#include "ui/platform/TaskbarProgress.h"

#include <QElapsedTimer>
#include <QString>

class QWidget;

namespace pictrove {

class RunEndNotifier {
public:
    // Runs shorter than this end under the user's eyes: no notification.
    static constexpr qint64 kDefaultMinimumRunMs = 10'000;

    RunEndNotifier(QWidget &window, const QDBusConnection &bus = QDBusConnection::sessionBus(),
                   qint64 minimumRunMs = kDefaultMinimumRunMs);

    void runStarted();
    void progress(double fraction);
    // ending: the status line's first words ("下载完毕", "下载已终止", ...).
    void runEnded(const QString &ending, const PictureCounts &run);

    static bool worthNotifying(qint64 runMs, qint64 minimumRunMs, bool windowActive);
    // "下载完毕：保存 1,240 张，失败 2 张"
    static QString noticeText(const QString &ending, const PictureCounts &run);

private:
    QWidget &m_window;
    DesktopNotifier m_notifier;
    TaskbarProgress m_taskbar;
    QElapsedTimer m_clock;
    qint64 m_minimumRunMs;
};

}  // namespace pictrove
