// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/startup/SplashScreen.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>

namespace pictrove {

namespace {

constexpr int kFadeInMs = 500;
constexpr int kFadeOutMs = 200;
// This is the area for the text from setText, between the title and the line drawn at y 168 in
// defaultPicture.
const QRect kTextRect(QPoint(30, 50), QPoint(291, 160));

}  // namespace

// The fixed size and the mask both come from the picture. Only pixels that differ from kColourKey
// stay visible, which lets the card's rounded corners show what is behind it.
SplashScreen::SplashScreen(QWidget *owner, int style, int timeoutMs)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_owner(owner)
    , m_style(style)
    , m_timeoutMs(timeoutMs)
    , m_picture(defaultPicture())
{
    setObjectName(QStringLiteral("SplashScreen"));
    // With this attribute, close() in hideSplash also deletes the object, so no plain pointer to
    // it may be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    // The splash must be able to take the keyboard, or Esc and HideOnInput keys would never reach
    // keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::ArrowCursor);
    setFixedSize(m_picture.size());
    setMask(m_picture.createMaskFromColor(kColourKey, Qt::MaskInColor));
}

void SplashScreen::setText(const QString &text)
{
    m_text = text;
    update();
}

QPixmap SplashScreen::defaultPicture()
{
    QPixmap picture(320, 200);
    picture.fill(QColor(kColourKey));
    QPainter painter(&picture);
    // No antialiasing at the edge: a blended pixel next to the key would stay as a
    // pink fringe once the key is cut away.
    QPainterPath card;
    // The card covers the whole picture, so only the four corners keep the key colour and get cut
    // away.
    card.addRoundedRect(QRectF(0, 0, 320, 200), 18, 18);
    QLinearGradient fill(0, 0, 0, 200);
    fill.setColorAt(0.0, QColor(38, 92, 150));
    fill.setColorAt(1.0, QColor(18, 46, 84));
    painter.fillPath(card, fill);

    // Antialiasing is switched on only after the card, because the frames and the text lie fully
    // inside it, away from the key.
    painter.setRenderHint(QPainter::Antialiasing);
    // A stack of three photo frames, the program's mark.
    for (int i = 0; i < 3; ++i) {
        // The frames step 10 right and 8 down, from (232,14) to (252,30), ending at x 306 and y
        // 70. Their fills grow more opaque, with alpha 40, 80 and 120.
        const QRectF frame(232 + i * 10, 14 + i * 8, 54, 40);
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(QColor(255, 255, 255, 40 + i * 40));
        painter.drawRoundedRect(frame, 4, 4);
    }
    QFont title(QStringLiteral("Sans Serif"), 20, QFont::Bold);
    painter.setFont(title);
    painter.setPen(QColor(255, 255, 255, 230));
    painter.drawText(QRect(30, 14, 200, 34), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Pictrove"));
    painter.setPen(QColor(255, 255, 255, 90));
    painter.drawLine(30, 168, 290, 168);
    return picture;
}

void SplashScreen::showSplash()
{
    QRect area;
    // The splash centres on the owner only with CenterOnOwner and a visible owner. Otherwise it
    // centres on the primary screen's available area, and with neither the position is left as it
    // is.
    if ((m_style & CenterOnOwner) && m_owner && m_owner->isVisible())
        area = m_owner->frameGeometry();
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid()) {
        QRect placed(QPoint(0, 0), size());
        placed.moveCenter(area.center());
        move(placed.topLeft());
    }

    if (m_style & FadeIn) {
        // Opacity is set to 0 before show(), so the first frame does not flash at full strength.
        setWindowOpacity(0.0);
        show();
        // The animation is kept in m_fade so hideSplash can stop it. Being parented to this, it is
        // deleted with the splash.
        m_fade = new QPropertyAnimation(this, "windowOpacity", this);
        m_fade->setDuration(kFadeInMs);
        m_fade->setStartValue(0.0);
        m_fade->setEndValue(1.0);
        m_fade->start();
    } else {
        show();
    }
    // The splash takes the keyboard so Esc reaches it without a click.
    activateWindow();
    setFocus();

    // Because the timer is bound to this, it never fires after the splash has been deleted. A
    // timeout of 0 or less waits for hideSplash().
    if (m_timeoutMs > 0)
        QTimer::singleShot(m_timeoutMs, this, &SplashScreen::hideSplash);
}

void SplashScreen::hideSplash()
{
    // m_hiding makes later calls from the timer, from input or from a caller do nothing, so only
    // the first call starts a fade or closes the splash.
    if (m_hiding)
        return;
    m_hiding = true;
    // A fade-in that is still running would keep animating the same windowOpacity against the
    // fade-out.
    if (m_fade)
        m_fade->stop();
    // Without FadeOut, or when the splash is hidden, it closes at once, and WA_DeleteOnClose
    // deletes it.
    if (!(m_style & FadeOut) || !isVisible()) {
        close();
        return;
    }
    auto *fade = new QPropertyAnimation(this, "windowOpacity", this);
    fade->setDuration(kFadeOutMs);
    // The fade-out starts from the current opacity, so a fade-in cut short fades out from where it
    // stopped.
    fade->setStartValue(windowOpacity());
    fade->setEndValue(0.0);
    // close runs only when the fade ends, and that is when the splash is deleted.
    connect(fade, &QPropertyAnimation::finished, this, &QWidget::close);
    fade->start();
}

void SplashScreen::paintEvent(QPaintEvent *)
{
    // Each paint draws the picture and then the text, word-wrapped and vertically centred in
    // kTextRect. The mask already hides the key pixels.
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
    QFont font(QStringLiteral("Sans Serif"));
    font.setPointSize(10);
    font.setWeight(QFont::Normal);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(kTextRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, m_text);
}

void SplashScreen::keyPressEvent(QKeyEvent *event)
{
    // Esc only emits the signal and does not hide the splash. It returns before the base class
    // sees the key.
    if (event->key() == Qt::Key_Escape) {
        Q_EMIT escapePressed();
        return;
    }
    // Any other key hides the splash under HideOnInput and is still passed on to the base class.
    if (m_style & HideOnInput)
        hideSplash();
    QWidget::keyPressEvent(event);
}

void SplashScreen::mousePressEvent(QMouseEvent *event)
{
    if (m_style & HideOnInput)
        hideSplash();
    QWidget::mousePressEvent(event);
}

}  // namespace pictrove
