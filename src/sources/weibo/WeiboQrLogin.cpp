// SPDX-License-Identifier: GPL-3.0-or-later
#include "sources/weibo/WeiboQrLogin.h"

#include "net/CookieStore.h"
#include "net/PageFetcher.h"
#include "net/PageText.h"
#include "sources/SourceFetch.h"
#include "sources/weibo/WeiboQrAnswers.h"
#include "sources/weibo/WeiboViewer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUrl>

#include <chrono>
#include <iterator>
#include <thread>

namespace pictrove {

namespace {

// Where codes are made and polled: Weibo's passport of today, then the Sina
// passport's older pair, which still answers when the newer one does not.
struct QrPassport {
    // The code-making address; it answers a code id and the address of a picture of the code.
    const char16_t *image;
    const char16_t *check;  // "%s": the code's id
};
// Order matters: makeCode tries these from m_passport onward, and poll checks the code at the same
// index that made it.
constexpr QrPassport kQrPassports[] = {
    {u"https://passport.weibo.com/sso/v2/qrcode/image?entry=miniblog&size=180",
     u"https://passport.weibo.com/sso/v2/qrcode/check?entry=miniblog&source=miniblog&qrid=%s"},
    {u"https://login.sina.com.cn/sso/qrcode/image?entry=weibo&size=180",
     u"https://login.sina.com.cn/sso/qrcode/check?entry=weibo&qrid=%s"},
};
constexpr char16_t kPassportHeaders[] =
    u"Accept: application/json, text/plain, */*\r\n"
    u"Referer: https://passport.weibo.com/sso/signin?entry=miniblog&source=miniblog";
constexpr int kPassportTimeoutMs = 20000;
// A poll that got no answer (or a busy server's 5xx) is tried again at the next tick;
// this many in a row and the passport counts as unreachable.
constexpr int kUnansweredPollsAllowed = 3;

// `answered` is what fetch returned; `cancelled` tells a stop from a failure. The text is only
// read for an answered fetch.
struct Fetched {
    bool answered = false;
    bool cancelled = false;
    QString text;
    QString statusLine;
    int status = 0;
};

// Each request asks for gzip and carries the passport headers, joined by CRLF. The stop callback
// goes with the page, so a stop can cancel a fetch in flight. Each fetch waits at most
// kPassportTimeoutMs.
Fetched fetchPassport(const QString &address, const QrLoginRequest &request)
{
    PageRequest page(address, QString(), kPassportTimeoutMs);
    page.headers = QString::fromUtf16(kAcceptGzipHeader) + QStringLiteral("\r\n") + QString::fromUtf16(kPassportHeaders);
    page.stopRequested = request.stopRequested;
    PageResponse response;
    Fetched fetched;
    fetched.answered = fetch(page, response);
    fetched.cancelled = response.cancelled;
    fetched.statusLine = response.statusLine();
    fetched.status = response.statusCode();
    if (fetched.answered)
        fetched.text = getText(response, kTextInflate | kTextUtf8);
    return fetched;
}

// One login attempt: it shows a code, polls it, renews it on expiry while renewals are left, then
// follows the ticket and asks who is logged in. Each way out of run() reports QrLoginFinished once
// through finish(). The object only holds references to the request and events, so it must not
// outlive them.
class QrLoginRun {
public:
    QrLoginRun(const QrLoginRequest &request, QrLoginEvents &events)
        : m_request(request)
        , m_events(events)
    {
    }

    QrLoginResult run()
    {
        // `code` counts the codes shown. With renewals = 2, codes 0 and 1 are renewed when they
        // expire, and code 2's expiry ends the run as Expired, so at most renewals + 1 codes are
        // shown.
        for (int code = 0;; ++code) {
            QString qrid;
            if (!makeCode(code > 0, qrid))
                return m_finished.result;
            // makeCode and poll have already reported the finish on every path that reaches
            // `default`, so only its result is returned here.
            switch (poll(qrid)) {
            case QrCheckState::Expired: {
                const bool renewing = code < m_request.renewals;
                m_events.report(event::QrExpired{renewing});
                if (!renewing)
                    return finish(QrLoginResult::Expired);
                break;
            }
            case QrCheckState::Confirmed:
                return logIn();
            default:
                return m_finished.result;
            }
        }
    }

private:
    // Without a stop callback the run is never stopped.
    bool stopped() const { return m_request.stopRequested && m_request.stopRequested(); }

    // The finish keeps any name and uid that logIn put into m_finished before it.
    QrLoginResult finish(QrLoginResult result, const QString &detail = QString())
    {
        m_finished.result = result;
        m_finished.detail = detail;
        m_events.report(m_finished);
        return result;
    }

    // A stop, whether seen by the fetch or by the callback, wins over "unreachable". Otherwise the
    // status line, or "no answer", is the detail.
    QrLoginResult finishUnanswered(const Fetched &fetched)
    {
        if (fetched.cancelled || stopped())
            return finish(QrLoginResult::Stopped);
        return finish(QrLoginResult::Unreachable,
                      fetched.statusLine.isEmpty() ? QStringLiteral("no answer") : fetched.statusLine);
    }

    // An injected sleep returns at once, so its waits are added to m_sleptMs and the code still
    // ages. For example, 90 polls at 2000 ms come to 180000 ms of age.
    void pause()
    {
        if (m_request.sleep) {
            m_request.sleep(m_request.pollIntervalMs);
            m_sleptMs += m_request.pollIntervalMs;
            return;
        }
        // A real wait, in small steps so that a stop ends it at once.
        for (int waited = 0; waited < m_request.pollIntervalMs && !stopped(); waited += 50)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }

    bool makeCode(bool renewed, QString &qrid)
    {
        if (stopped()) {
            finish(QrLoginResult::Stopped);
            return false;
        }
        // The passport that made the last code makes the next one; when one gives no
        // code the next is asked, and the first one's answer is what the user hears.
        Fetched first;
        bool haveFirst = false;
        QrCodeAnswer answer;
        QrMatrix matrix;
        // The search starts at m_passport, not at 0, so a renewal first asks the passport that
        // made the last code. A code counts only when the answer is valid and its text encodes to
        // a non-empty matrix.
        for (; m_passport < int(std::size(kQrPassports)); ++m_passport) {
            const Fetched fetched = fetchPassport(QString::fromUtf16(kQrPassports[m_passport].image), m_request);
            if (fetched.cancelled || stopped()) {
                finish(QrLoginResult::Stopped);
                return false;
            }
            if (!haveFirst)
                first = fetched;
            haveFirst = true;
            answer = fetched.answered ? readQrCodeAnswer(fetched.text) : QrCodeAnswer();
            matrix = QrMatrix::encode(answer.encodedText.toUtf8());
            if (answer.valid() && !matrix.isEmpty())
                break;
        }
        // Every passport failed. The search restarts at 0 next time, and the first answer decides
        // the result: no answer gives Unreachable or Stopped; an answer with a message gives
        // Refused with that message; an answer with no message gives ServiceChanged with the
        // status line.
        if (m_passport == int(std::size(kQrPassports))) {
            m_passport = 0;
            if (!first.answered) {
                finishUnanswered(first);
                return false;
            }
            const QrCodeAnswer said = readQrCodeAnswer(first.text);
            finish(said.message.isEmpty() ? QrLoginResult::ServiceChanged : QrLoginResult::Refused,
                   said.message.isEmpty() ? first.statusLine : said.message);
            return false;
        }
        qrid = answer.qrid;
        // The code's age starts when it is shown, and the skipped waits of the last code are
        // dropped.
        m_codeClock.start();
        m_sleptMs = 0;
        m_events.report(event::QrCodeReady{answer.encodedText, matrix, renewed});
        return true;
    }

    // Polls until the code expired or was confirmed; any other state returned means the
    // run has ended, and its QrLoginFinished was reported.
    QrCheckState poll(const QString &qrid)
    {
        // The code id is percent-encoded into the check address of the passport that made it.
        const QString address =
            fillAddress(kQrPassports[m_passport].check, {QString::fromLatin1(QUrl::toPercentEncoding(qrid))});
        bool scanned = false;
        int unanswered = 0;
        for (;;) {
            // The wait comes before each poll, so the first poll is one interval after the code is
            // shown. A stop during the wait ends the run before any request.
            pause();
            if (stopped()) {
                finish(QrLoginResult::Stopped);
                return QrCheckState::Refused;
            }
            // Expiry is also judged locally: once the code's age passes codeLifetimeMs, it is
            // treated as expired without asking the passport.
            if (m_codeClock.elapsed() + m_sleptMs > m_request.codeLifetimeMs)
                return QrCheckState::Expired;
            Fetched fetched = fetchPassport(address, m_request);
            // A 5xx answer counts as no answer, so a busy server is asked again rather than read.
            if (fetched.answered && fetched.status >= 500)
                fetched.answered = false;
            if (!fetched.answered) {
                // Only failures in a row count, because any answer resets `unanswered` to 0. The
                // third failure ends the run, unless a stop ended it first.
                if (fetched.cancelled || stopped() || ++unanswered >= kUnansweredPollsAllowed) {
                    finishUnanswered(fetched);
                    return QrCheckState::Refused;
                }
                continue;
            }
            unanswered = 0;
            const QrCheckAnswer answer = readQrCheckAnswer(fetched.text);
            switch (answer.state) {
            case QrCheckState::NotScanned:
                break;
            case QrCheckState::Scanned:
                // QrScanned is reported once per code, however many polls say scanned.
                if (!scanned)
                    m_events.report(event::QrScanned{});
                scanned = true;
                break;
            case QrCheckState::Expired:
                return answer.state;
            case QrCheckState::Confirmed:
                m_loginAddress = answer.loginAddress;
                return answer.state;
            case QrCheckState::Refused:
                // Without the passport's words, the numeric return code is the detail.
                finish(QrLoginResult::Refused, answer.message.isEmpty() ? QString::number(answer.retcode) : answer.message);
                return answer.state;
            case QrCheckState::Unreadable:
                finish(QrLoginResult::ServiceChanged, fetched.statusLine);
                return answer.state;
            }
        }
    }

    // The landing fetch must answer. A failed cross-domain visit ends the run only when it was
    // stopped; otherwise the remaining addresses are still visited, and the cookies decide.
    QrLoginResult logIn()
    {
        m_events.report(event::QrConfirmed{});
        // The ticket's address redirects through the passports, each setting its
        // cookies; a cross-domain page may list more addresses to visit.
        const Fetched landed = fetchPassport(m_loginAddress, m_request);
        if (!landed.answered)
            return finishUnanswered(landed);
        for (const QString &address : crossDomainAddressesOf(landed.text)) {
            const Fetched visited = fetchPassport(address, m_request);
            if (!visited.answered && (visited.cancelled || stopped()))
                return finish(QrLoginResult::Stopped);
        }
        // The cookies are saved only after a Weibo login is found among them.
        if (!hasSavedWeiboLogin())
            return finish(QrLoginResult::NoLogin);
        CookieStore::process().save();

        // The viewer's name and uid go into the finish only when the web API confirms the login.
        // An Unknown viewer gives ServiceChanged with its detail, or Unreachable with "no answer"
        // when there is no detail.
        const WeiboViewer viewer = askWeiboViewer(m_request.stopRequested);
        if (stopped())
            return finish(QrLoginResult::Stopped);
        switch (viewer.state) {
        case WeiboViewer::State::LoggedIn:
            m_finished.name = viewer.name;
            m_finished.uid = viewer.uid;
            return finish(QrLoginResult::LoggedIn);
        case WeiboViewer::State::NotLoggedIn:
            return finish(QrLoginResult::NoLogin);
        case WeiboViewer::State::Unknown:
            break;
        }
        return finish(viewer.detail.isEmpty() ? QrLoginResult::Unreachable : QrLoginResult::ServiceChanged,
                      viewer.detail.isEmpty() ? QStringLiteral("no answer") : viewer.detail);
    }

    const QrLoginRequest &m_request;
    QrLoginEvents &m_events;
    QString m_loginAddress;
    int m_passport = 0;  // of kQrPassports: the one whose code is shown
    // Collects name and uid across steps; finish() fills the result and detail and reports it.
    event::QrLoginFinished m_finished;
    // The shown code's age: the time since it came, and the waits a test's sleep skipped.
    QElapsedTimer m_codeClock;
    qint64 m_sleptMs = 0;
};

// The detail, prefixed by its translated separator, follows the message only for Refused,
// Unreachable and ServiceChanged. LoggedIn shows the name instead.
QString finishedText(const event::QrLoginFinished &finished)
{
    const QString detail = finished.detail.isEmpty() ? QString() : QCoreApplication::translate("pictrove::WeiboQrLogin", "：%1").arg(finished.detail);
    switch (finished.result) {
    case QrLoginResult::LoggedIn:
        return QCoreApplication::translate("pictrove::WeiboQrLogin", "登录成功：%1").arg(finished.name);
    case QrLoginResult::Expired:
        return QCoreApplication::translate("pictrove::WeiboQrLogin", "二维码已过期，登录未完成");
    case QrLoginResult::Refused:
        return QCoreApplication::translate("pictrove::WeiboQrLogin", "微博拒绝了登录") + detail;
    case QrLoginResult::NoLogin:
        return QCoreApplication::translate("pictrove::WeiboQrLogin", "登录未完成：微博没有给出登录信息");
    case QrLoginResult::Stopped:
        return QCoreApplication::translate("pictrove::WeiboQrLogin", "登录已取消");
    case QrLoginResult::Unreachable:
        return QCoreApplication::translate("pictrove::WeiboQrLogin", "无法连接微博登录服务") + detail;
    case QrLoginResult::ServiceChanged:
        return QCoreApplication::translate("pictrove::WeiboQrLogin", "微博登录服务的回答无法识别") + detail;
    }
    return QString();
}

}  // namespace

// Blocks until the run ends, calling back into `events` as it goes; the returned result is the one
// reported in QrLoginFinished.
QrLoginResult runQrLogin(const QrLoginRequest &request, QrLoginEvents &events)
{
    return QrLoginRun(request, events).run();
}

// std::visit picks the overload for the event's kind, so each alternative of QrLoginEvent needs an
// operator() in Text.
QString qrLoginText(const QrLoginEvent &event)
{
    struct Text {
        QString operator()(const event::QrCodeReady &) const { return QCoreApplication::translate("pictrove::WeiboQrLogin", "请用微博手机客户端扫描二维码"); }
        QString operator()(const event::QrScanned &) const { return QCoreApplication::translate("pictrove::WeiboQrLogin", "已扫描，请在手机上确认"); }
        QString operator()(const event::QrConfirmed &) const { return QCoreApplication::translate("pictrove::WeiboQrLogin", "已确认，正在登录……"); }
        QString operator()(const event::QrExpired &expired) const
        {
            return expired.renewing ? QCoreApplication::translate("pictrove::WeiboQrLogin", "二维码已过期，已换新的二维码") : QCoreApplication::translate("pictrove::WeiboQrLogin", "二维码已过期");
        }
        QString operator()(const event::QrLoginFinished &finished) const { return finishedText(finished); }
    };
    return std::visit(Text{}, event);
}

}  // namespace pictrove
