// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/login/QrLoginDialog.h"

#include "ui/login/QrCodeView.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace pictrove {

namespace {

// Long enough to read "登录成功：NAME" before the dialog closes.
constexpr int kCloseAfterLoginMs = 1500;

// Hands each event to the dialog on the GUI thread. A queued call to a dialog that
// is gone by then is dropped by Qt with the dialog's other posted events.
class QueuedQrEvents : public QrLoginEvents {
public:
    explicit QueuedQrEvents(QObject *dialog, std::function<void(const QrLoginEvent &)> show)
        : m_dialog(dialog)
        , m_show(std::move(show))
    {
    }
    void report(const QrLoginEvent &event) override
    {
        QMetaObject::invokeMethod(m_dialog, [show = m_show, event] { show(event); }, Qt::QueuedConnection);
    }

private:
    QObject *m_dialog;
    std::function<void(const QrLoginEvent &)> m_show;
};

// The state line says what happened, in the passport's words where it gave any
// ("HTTP/1.1 404 Not Found"); this says what the user can do about it.
QString failureHint(QrLoginResult result)
{
    switch (result) {
    case QrLoginResult::Unreachable:
        return QrLoginDialog::tr("请检查网络连接，然后点“重新获取二维码”。也可以用菜单 <登录> 里的“新浪微博”在网页上登录。");
    case QrLoginResult::ServiceChanged:
        return QrLoginDialog::tr("微博的扫码登录可能已经改变，本程序暂时读不懂它的回答。请用菜单 <登录> 里的“新浪微博”在网页上登录。");
    case QrLoginResult::Expired:
    case QrLoginResult::Refused:
    case QrLoginResult::NoLogin:
        return QrLoginDialog::tr("请点“重新获取二维码”，再用手机扫描一次。");
    case QrLoginResult::LoggedIn:
    case QrLoginResult::Stopped:
        break;
    }
    return QString();
}

}  // namespace

QrLoginDialog::QrLoginDialog(QWidget *parent, QrLoginRequest request)
    : QDialog(parent)
    , m_request(std::move(request))
{
    setWindowTitle(tr("扫码登录微博"));
    m_code = new QrCodeView;
    m_state = new QLabel(tr("正在获取二维码……"));
    m_state->setAlignment(Qt::AlignCenter);
    m_state->setWordWrap(true);
    m_state->setObjectName(QStringLiteral("qrLoginState"));
    m_hint = new QLabel;
    m_hint->setObjectName(QStringLiteral("qrLoginHint"));
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->setWordWrap(true);
    m_hint->setTextFormat(Qt::PlainText);
    m_hint->hide();
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->setText(tr("关闭"));
    m_again = buttons->addButton(tr("重新获取二维码"), QDialogButtonBox::ActionRole);
    m_again->setEnabled(false);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_again, &QPushButton::clicked, this, [this] {
        stop();
        start();
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_code, 1);
    layout->addWidget(m_state);
    layout->addWidget(m_hint);
    layout->addWidget(buttons);
    // The title bar shows the whole title: the English one is long, and a title bar
    // shortens a title it has no room for in the middle ("Log in to W… a QR code").
    QFont titleFont = font();
    titleFont.setBold(true);
    const int titleRoom = QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + 160;
    setMinimumWidth(std::max(layout->minimumSize().width(), titleRoom));
    start();
}

QString QrLoginDialog::hintText() const
{
    return m_hint->text();
}

QrLoginDialog::~QrLoginDialog()
{
    stop();
}

QString QrLoginDialog::stateText() const
{
    return m_state->text();
}

void QrLoginDialog::done(int result)
{
    // The poll ends with the dialog, whichever way it closes.
    m_stop = true;
    QDialog::done(result);
}

void QrLoginDialog::start()
{
    m_stop = false;
    m_again->setEnabled(false);
    m_hint->clear();
    m_hint->hide();
    m_code->setMatrix(QrMatrix());  // a code from before no longer logs anyone in
    m_code->setMessage(tr("正在获取二维码……"));
    QrLoginRequest request = m_request;
    request.stopRequested = [this] { return m_stop.load(); };
    // Events of an earlier run still queued when 重新获取二维码 started this one are
    // left out.
    const int run = ++m_run;
    m_worker = std::thread([this, request, run] {
        QueuedQrEvents events(this, [this, run](const QrLoginEvent &event) {
            if (run == m_run)
                present(event);
        });
        runQrLogin(request, events);
    });
}

void QrLoginDialog::stop()
{
    m_stop = true;
    if (m_worker.joinable())
        m_worker.join();
}

void QrLoginDialog::present(const QrLoginEvent &event)
{
    if (const auto *code = std::get_if<event::QrCodeReady>(&event)) {
        m_code->setMatrix(code->matrix);
        m_codeText = code->encodedText;
    }
    const QString text = qrLoginText(event);
    m_state->setText(text);
    Q_EMIT stateChanged(text);
    const auto *finished = std::get_if<event::QrLoginFinished>(&event);
    if (!finished)
        return;
    if (finished->result == QrLoginResult::LoggedIn) {
        Q_EMIT loggedIn(finished->name);
        QTimer::singleShot(kCloseAfterLoginMs, this, &QDialog::accept);
        return;
    }
    if (finished->result == QrLoginResult::Stopped)
        return;
    m_again->setEnabled(true);
    m_hint->setText(failureHint(finished->result));
    m_hint->setVisible(!m_hint->text().isEmpty());
    if (m_code->matrix().isEmpty())
        m_code->setMessage(tr("没有拿到二维码"));
}

}  // namespace pictrove
