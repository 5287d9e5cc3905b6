// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliLogin.h"

#include "cli/ExitStatus.h"
#include "cli/TerminalQrCode.h"
#include "text/PrintableText.h"
#include "net/CookieStore.h"
#include "sources/weibo/WeiboQrLogin.h"
#include "sources/weibo/WeiboViewer.h"

#include <QCoreApplication>

#include <cstdio>

namespace pictrove {

namespace {

// No newline is added, so callers supply their own. The flush makes each state and the drawn code
// appear at once even when stdout is a pipe, where the C library buffers it fully.
void out(const QString &text)
{
    std::fputs(text.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

void err(const QString &line)
{
    // Each message is one line with a newline appended. stderr is unbuffered by default, so no
    // flush is needed.
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
}

// Prints the code and each state change; nothing of the login itself.
class TerminalQrLogin : public QrLoginEvents {
public:
    void report(const QrLoginEvent &event) override
    {
        // The code is drawn between blank lines. The event still goes on to print its own text
        // below.
        if (const auto *code = std::get_if<event::QrCodeReady>(&event))
            out(QStringLiteral("\n") + terminalQrCode(code->matrix) + QStringLiteral("\n"));
        const auto *finished = std::get_if<event::QrLoginFinished>(&event);
        // "登录成功：<name>" carries the nick as Weibo gave it.
        const QString text = printableText(qrLoginText(event));
        // Only a finish other than LoggedIn goes to stderr. Every other state, the success line
        // included, goes to stdout.
        if (finished && finished->result != QrLoginResult::LoggedIn)
            err(text);
        else
            out(text + QStringLiteral("\n"));
    }
};

int exitCodeOf(QrLoginResult result)
{
    // Unreachable and ServiceChanged leave the switch and fall to status 6.
    switch (result) {
    case QrLoginResult::LoggedIn:
        return kExitDone;
    case QrLoginResult::Expired:
    case QrLoginResult::Refused:
    case QrLoginResult::NoLogin:
        return kExitLoginNeeded;
    case QrLoginResult::Stopped:
        return kExitInterrupted;
    case QrLoginResult::Unreachable:
    case QrLoginResult::ServiceChanged:
        break;
    }
    return kExitLoginUnanswered;
}

}  // namespace

int loginCommand(const std::atomic<bool> &interrupted)
{
    QrLoginRequest request;
    // The lambda captures the atomic by reference, so a signal handler's later store is seen on
    // each poll during runQrLogin.
    request.stopRequested = [&interrupted] { return interrupted.load(); };
    TerminalQrLogin events;
    const QrLoginResult result = runQrLogin(request, events);
    // The store is saved whatever the result, and a failed save does not change the exit status.
    CookieStore::process().save();
    return exitCodeOf(result);
}

int whoamiCommand()
{
    // This is checked before any network request. With no saved login, whoami returns 4 without
    // asking Weibo.
    if (!hasSavedWeiboLogin()) {
        err(QCoreApplication::translate("pictrove::CliLogin", "没有保存的微博登录：请用 pictrove-cli login 登录"));
        return kExitLoginNeeded;
    }
    const WeiboViewer viewer = askWeiboViewer();
    switch (viewer.state) {
    case WeiboViewer::State::LoggedIn:
        out(QStringLiteral("%1 (uid %2)\n").arg(printableText(viewer.name), printableText(viewer.uid)));
        return kExitDone;
    case WeiboViewer::State::NotLoggedIn:
        err(QCoreApplication::translate("pictrove::CliLogin", "微博登录已失效：请重新登录（pictrove-cli login）"));
        return kExitLoginNeeded;
    case WeiboViewer::State::Unknown:
        break;
    }
    // When Weibo gave no detail, a fixed "no answer" text takes its place.
    err(QCoreApplication::translate("pictrove::CliLogin", "微博没有回答是谁登录了：%1").arg(viewer.detail.isEmpty() ? QCoreApplication::translate("pictrove::CliLogin", "没有回答") : printableText(viewer.detail)));
    return kExitLoginUnanswered;
}

int logoutCommand()
{
    // The count decides only the message, not the status. Zero means nothing was saved to forget,
    // and the result is still 0.
    const int forgotten = forgetWeiboLogin();
    // The save comes before the success message. On failure the login is gone only in memory, so
    // status 3 is returned and nothing goes to stdout.
    if (!CookieStore::process().save()) {
        err(QCoreApplication::translate("pictrove::CliLogin", "无法写入登录信息文件：微博登录只在本次运行中退出"));
        return kExitSaveFolder;
    }
    out(forgotten > 0 ? QCoreApplication::translate("pictrove::CliLogin", "已退出微博登录\n") : QCoreApplication::translate("pictrove::CliLogin", "没有保存的微博登录\n"));
    return kExitDone;
}

}  // namespace pictrove
