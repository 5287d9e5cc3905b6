// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/NoticeBanner.h"

#include "ui/mainwindow/ControlAccess.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace pictrove {

namespace {

QPushButton *bannerButton(const QString &caption)
{
    auto *button = new QPushButton(caption);
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace

NoticeBanner::NoticeBanner(QWidget *parent)
    : QFrame(parent)
{
    // A warm strip with a border: it must catch the eye among the window's grey. The
    // window names its controls by id, so the style goes by class.
    setStyleSheet(QStringLiteral("pictrove--NoticeBanner { background: #fff4ce; border: 1px solid #e0b400;"
                                 " border-radius: 3px; }"
                                 "QLabel { color: #5c4400; font-weight: bold; }"));
    m_message = new QLabel;
    m_message->setTextFormat(Qt::PlainText);
    m_view = bannerButton(tr("查看(&V)"));
    m_retry = bannerButton(tr("重试(&R)"));
    m_login = bannerButton(tr("登录微博(&W)"));
    connect(m_view, &QPushButton::clicked, this, &NoticeBanner::viewFailuresRequested);
    connect(m_retry, &QPushButton::clicked, this, &NoticeBanner::retryFailuresRequested);
    connect(m_login, &QPushButton::clicked, this, &NoticeBanner::loginRequested);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 3, 8, 3);
    layout->addWidget(m_message);
    layout->addWidget(m_view);
    layout->addWidget(m_retry);
    layout->addWidget(m_login);
    layout->addStretch();
    hide();
}

void NoticeBanner::showOnly(std::initializer_list<QPushButton *> buttons)
{
    for (QPushButton *button : {m_view, m_retry, m_login})
        button->setVisible(std::find(buttons.begin(), buttons.end(), button) != buttons.end());
    show();
}

void NoticeBanner::showFailures(int count)
{
    m_message->setText(tr("%n 张失败 —", nullptr, count));
    showOnly({m_view, m_retry});
}

void NoticeBanner::showLoginNeeded(bool expired)
{
    m_message->setText(expired ? tr("微博登录已失效 —") : tr("需要登录 —"));
    showOnly({m_login});
}

void NoticeBanner::clear()
{
    m_message->clear();
    hide();
}

QString NoticeBanner::text() const
{
    if (isHidden())
        return QString();
    QStringList buttons;
    for (const QPushButton *button : {m_view, m_retry, m_login}) {
        if (!button->isHidden())
            buttons.append(withoutAccessKey(button->text()));
    }
    return m_message->text() + QLatin1Char(' ') + buttons.join(QStringLiteral(" / "));
}

}  // namespace pictrove
