// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/login/LoginBrowserDialog.h"

#include "net/CookieStore.h"
#include "ui/platform/Clipboard.h"
#include "ui/login/LoginWebView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QApplication>
#include <QKeyEvent>

#include <algorithm>

namespace pictrove {

namespace {

constexpr int kMargin = 7;
constexpr int kRowHeight = 24;
// The instruction and 完成 sit in a row of their own under the address row: a window
// manager may draw the title bar, and the caption with it, anywhere or nowhere.
constexpr int kHintTop = kMargin + kRowHeight + kMargin;
constexpr int kBrowserTop = kHintTop + kRowHeight + kMargin;
constexpr int kButtonWidth = 75;
constexpr int kEditGap = 5;  // between the address edit and 打开

}  // namespace

LoginBrowserDialog::LoginBrowserDialog(const QString &address, QWebEngineProfile *profile, QWidget *owner)
    : QDialog(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                         | Qt::WindowCloseButtonHint)
{
    setWindowTitle(tr("登录成功后手动关闭对话框"));
    setSizeGripEnabled(true);

    m_label = new QLabel(tr("网址："), this);
    m_address = new QLineEdit(this);
    m_address->setObjectName(QStringLiteral("ctl1001"));
    m_open = new QPushButton(tr("打开"), this);
    m_open->setObjectName(QStringLiteral("ctl1026"));
    // Default button: Enter in the address edit navigates too.
    m_open->setDefault(true);
    connect(m_open, &QPushButton::clicked, this, &LoginBrowserDialog::onOpen);
    m_browser = new LoginWebView(profile, this);
    m_browser->setObjectName(QStringLiteral("ctl1025"));
    m_hint = new QLabel(tr("登录成功后手动关闭对话框：点“完成”即可"), this);
    m_hint->setObjectName(QStringLiteral("ctl1027"));
    QFont bold = m_hint->font();
    bold.setBold(true);
    m_hint->setFont(bold);
    m_done = new QPushButton(tr("完成(&F)"), this);
    m_done->setObjectName(QStringLiteral("ctl1"));
    m_done->setAutoDefault(false);
    connect(m_done, &QPushButton::clicked, this, &QDialog::accept);
    // Esc closes the window even while the page has the keyboard: the embedded browser
    // claims every key it is given (it answers the shortcut override for Esc too), so
    // neither the dialog's own Esc nor a shortcut would ever see it.
    qApp->installEventFilter(this);

    // The row's fixed parts are placed once; resizing moves only what the rules say.
    m_label->adjustSize();
    m_label->move(kMargin, kMargin + (kRowHeight - m_label->height()) / 2);
    const int editLeft = m_label->geometry().right() + 1 + kEditGap;
    m_address->setGeometry(editLeft, kMargin, 100, kRowHeight);
    m_open->setGeometry(0, kMargin, kButtonWidth, kRowHeight);
    m_hint->adjustSize();
    m_hint->move(kMargin, kHintTop + (kRowHeight - m_hint->height()) / 2);
    m_done->setGeometry(0, kHintTop, kButtonWidth, kRowHeight);
    m_browser->move(0, kBrowserTop);
    resize(705, 619);
    placeControls(width(), height());
    placeOnScreen(owner);

    if (!address.isEmpty()) {
        m_address->setText(address);
        m_browser->navigate(address);
    } else {
        m_address->setText(clipboardText());
    }
}

LoginBrowserDialog::~LoginBrowserDialog()
{
    // The login is in the cookie store already; writing it out now keeps it even if
    // the program is killed before it saves at exit.
    CookieStore::process().save();
}

// Centred on the owner's screen (the primary one without an owner), and small enough
// for its free area with room for a title bar: a window placed at y=0 or larger than the
// screen puts its title bar, the only handle to move it, out of reach.
void LoginBrowserDialog::placeOnScreen(QWidget *owner)
{
    QScreen *display = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!display)
        return;
    const QRect room = display->availableGeometry();
    constexpr int kFrameAllowance = 40;  // a title bar and borders, before the window manager tells
    resize(size().boundedTo(QSize(room.width() - kFrameAllowance, room.height() - kFrameAllowance)));
    QRect placed(QPoint(0, 0), size());
    placed.moveCenter(room.center());
    move(std::max(room.left(), placed.left()), std::max(room.top() + kFrameAllowance / 2, placed.top()));
}

void LoginBrowserDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Now the frame is known: keep all of it, the title bar included, on the screen.
    const QScreen *display = screen();
    if (!display)
        return;
    const QRect room = display->availableGeometry();
    const QRect outer = frameGeometry();
    if (!room.contains(outer))
        move(pos() + QPoint(std::clamp(outer.x(), room.x(), std::max(room.x(), room.right() - outer.width() + 1)) - outer.x(),
                            std::clamp(outer.y(), room.y(), std::max(room.y(), room.bottom() - outer.height() + 1)) - outer.y()));
}

bool LoginBrowserDialog::eventFilter(QObject *watched, QEvent *event)
{
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (!key)
        return QDialog::eventFilter(watched, event);
    // Keys for this window's widgets, whichever has the keyboard, or for the window
    // while it is the active one (the page's own window is no widget).
    const bool ours = (watched->isWidgetType() && isAncestorOf(static_cast<QWidget *>(watched))) || watched == this
                      || isActiveWindow();
    if (!ours)
        return QDialog::eventFilter(watched, event);
    const auto *press = static_cast<QKeyEvent *>(event);
    if (press->key() != Qt::Key_Escape || press->modifiers() != Qt::NoModifier)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress)
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    // Taken here, before the page: the override left unaccepted, the press used up.
    return true;
}

void LoginBrowserDialog::onOpen()
{
    m_browser->navigate(m_address->text());
}

void LoginBrowserDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeControls(event->size().width(), event->size().height());
}

// The browser keeps its top-left corner and reaches the right and bottom edges; 打开
// keeps its size and height and moves to the right edge; the address edit keeps its
// left edge and ends 5 pixels before the button.
void LoginBrowserDialog::placeControls(int width, int height)
{
    const QPoint browserTopLeft = m_browser->pos();
    m_browser->setGeometry(browserTopLeft.x(), browserTopLeft.y(), qMax(0, width - browserTopLeft.x()),
                           qMax(0, height - browserTopLeft.y()));
    m_open->move(width - m_open->width(), m_open->y());
    m_done->move(width - m_done->width() - kMargin, m_done->y());
    const QRect edit = m_address->geometry();
    m_address->setGeometry(edit.left(), edit.top(), qMax(0, m_open->x() - kEditGap - edit.left()), edit.height());
}

}  // namespace pictrove
