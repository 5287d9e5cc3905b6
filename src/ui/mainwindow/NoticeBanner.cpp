// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/NoticeBanner.h"

#include "ui/mainwindow/ControlAccess.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace pictrove {

namespace {

struct BannerColours {
    QColor background, border, text;
};

// A warm strip with a border: it must catch the eye among the window's grey. On a
// dark palette a bright yellow strip glares and its dark text is the only dark thing
// left, so the strip turns to a deep amber with light text.
BannerColours bannerColours(const QPalette &palette)
{
    if (palette.color(QPalette::Window).lightness() < 128)
        return {QColor(0x4a, 0x3c, 0x0c), QColor(0xa0, 0x7c, 0x00), QColor(0xff, 0xe0, 0x8a)};
    return {QColor(0xff, 0xf4, 0xce), QColor(0xe0, 0xb4, 0x00), QColor(0x5c, 0x44, 0x00)};
}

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
    m_message = new QLabel;
    m_message->setTextFormat(Qt::PlainText);
    QFont bold = m_message->font();
    bold.setBold(true);
    m_message->setFont(bold);
    followPalette();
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

// Drawn and coloured from the palette rather than by a style sheet: a sheet is fixed
// when set, and the banner must follow a palette that changes while it is shown.
void NoticeBanner::paintEvent(QPaintEvent *)
{
    const BannerColours colours = bannerColours(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colours.border);
    painter.setBrush(colours.background);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

void NoticeBanner::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        followPalette();
}

void NoticeBanner::followPalette()
{
    // The label's own palette, never the banner's: the banner keeps inheriting the
    // window's, which is how it learns of the next change.
    QPalette text = m_message->palette();
    text.setColor(QPalette::WindowText, bannerColours(palette()).text);
    m_message->setPalette(text);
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
