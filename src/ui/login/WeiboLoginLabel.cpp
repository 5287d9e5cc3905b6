// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/login/WeiboLoginLabel.h"

#include "sources/weibo/WeiboViewer.h"

#include <QCoreApplication>

namespace pictrove {

namespace {

// Unknown breaks out of the switch and gets the could-not-confirm text at the end.
QString textOf(const WeiboViewer &viewer)
{
    switch (viewer.state) {
    case WeiboViewer::State::LoggedIn:
        return QCoreApplication::translate("pictrove::WeiboLoginLabel", "微博：") + viewer.name;
    case WeiboViewer::State::NotLoggedIn:
        return QCoreApplication::translate("pictrove::WeiboLoginLabel", "微博登录已失效：请重新登录");
    case WeiboViewer::State::Unknown:
        break;
    }
    return QCoreApplication::translate("pictrove::WeiboLoginLabel", "微博：无法确认登录");
}

}  // namespace

WeiboLoginLabel::WeiboLoginLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(tr("微博：未登录"));
}

WeiboLoginLabel::~WeiboLoginLabel()
{
    stop();
}

void WeiboLoginLabel::stop()
{
    m_stop = true;
    if (m_worker.joinable())
        m_worker.join();
}

void WeiboLoginLabel::refresh()
{
    // Joins any earlier worker first, so at most one thread asks at a time; assigning over a
    // joinable std::thread would terminate the program.
    stop();
    // Bumped even when no login is saved, so an earlier refresh's answer still queued is dropped
    // at the run check below.
    const int run = ++m_run;
    if (!hasSavedWeiboLogin()) {
        setText(tr("微博：未登录"));
        Q_EMIT answered(text());
        return;
    }
    setText(tr("微博：正在确认登录……"));
    // Cleared only after the join, so the new worker does not start out already stopped.
    m_stop = false;
    m_worker = std::thread([this, run] {
        const WeiboViewer viewer = askWeiboViewer([this] { return m_stop.load(); });
        const QString text = textOf(viewer);
        QMetaObject::invokeMethod(
            this,
            [this, run, text] {
                if (run != m_run)
                    return;
                setText(text);
                Q_EMIT answered(text);
            },
            Qt::QueuedConnection);
    });
}

void WeiboLoginLabel::showLoggedIn(const QString &name)
{
    // The known name wins: stopping and bumping the run drop any answer still on its way.
    stop();
    ++m_run;
    setText(tr("微博：") + name);
}

}  // namespace pictrove
