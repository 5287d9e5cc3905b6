// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's bottom bar, in fixed sections from left to right: the running
// download's line ("相册 5/30 · 图片 48/300 · 636 KB/s · 剩余 1:20"), its bar with the
// percentage as a label beside it (a percentage drawn over the bar sits half on the
// fill and half off, unreadable on either), the end text of the last run with its
// counts, and who is logged in to Weibo. Nothing is shown as a temporary message,
// so no section ever covers another.

#include <QStatusBar>

class QLabel;
class QProgressBar;

namespace pictrove {

class RunModel;

class MainStatusBar : public QStatusBar {
    Q_OBJECT
public:
    // Takes the window's progress bar and login label into their sections.
    MainStatusBar(QProgressBar *bar, QWidget *login, QWidget *parent = nullptr);

    // A run starts: its line and bar at nought; the last run's end text goes.
    void startRun();
    void showRun(const RunModel &run);
    // The run ended: its line and bar go, `endText` stays until the next run or list
    // (empty: the bar says nothing of a run).
    void endRun(const QString &endText);

    QLabel *runLine() const { return m_runLine; }
    QProgressBar *bar() const { return m_bar; }
    QLabel *percent() const { return m_percent; }
    QLabel *endText() const { return m_endText; }

private:
    QLabel *m_runLine;
    QProgressBar *m_bar;
    QLabel *m_percent;
    QLabel *m_endText;
};

}  // namespace pictrove
