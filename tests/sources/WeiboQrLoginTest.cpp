// SPDX-License-Identifier: GPL-3.0-or-later
// The scan-to-log-in against a loopback stand-in of the passport: each return code in
// turn, a renewal after an expiry, a refusal, a confirmation that brings no login, a
// ticket that would leave the passports, a stop; the login's cookies in the shared
// store (and its file, 0600), and the viewer named. Also the answer readers alone.

#include "net/CookieStore.h"
#include "sources/QrMatrix.h"
#include "sources/weibo/WeiboQrAnswers.h"
#include "sources/weibo/WeiboQrLogin.h"
#include "sources/weibo/WeiboViewer.h"
#include "support/Fixtures.h"
#include "support/PassportStandIn.h"
#include "support/PrintQt.h"
#include "support/ScopedRouting.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <atomic>

#include <sys/stat.h>

namespace pictrove {

namespace {

// The events of one run as short words, the code texts kept aside.
struct RecordingQrEvents : QrLoginEvents {
    // Each event is recorded twice: as a short name from the Name visitor and as the user-facing
    // text from qrLoginText. It is then passed to onEvent when a test has set one.
    void report(const QrLoginEvent &event) override
    {
        // Name holds a reference to the recorder, so its overloads can store code texts, matrix
        // sizes and the final event as they produce the name.
        struct Name {
            RecordingQrEvents &self;
            QString operator()(const event::QrCodeReady &code)
            {
                self.codeTexts.append(code.encodedText);
                self.matrixSizes.append(code.matrix.size());
                return code.renewed ? QStringLiteral("code(renewed)") : QStringLiteral("code");
            }
            QString operator()(const event::QrScanned &) { return QStringLiteral("scanned"); }
            QString operator()(const event::QrConfirmed &) { return QStringLiteral("confirmed"); }
            QString operator()(const event::QrExpired &e)
            {
                return e.renewing ? QStringLiteral("expired(renewing)") : QStringLiteral("expired");
            }
            QString operator()(const event::QrLoginFinished &f)
            {
                self.finished = f;
                return QStringLiteral("finished");
            }
        };
        // std::visit needs an overload for every alternative of QrLoginEvent, so a new event kind
        // without one here fails to compile.
        names.append(std::visit(Name{*this}, event));
        texts.append(qrLoginText(event));
        if (onEvent)
            onEvent(event);
    }
    QStringList names;
    QStringList texts;
    QStringList codeTexts;
    QList<int> matrixSizes;
    // Stays default-constructed until a QrLoginFinished event arrives, so its uid and name are
    // empty if the run never finishes.
    event::QrLoginFinished finished;
    std::function<void(const QrLoginEvent &)> onEvent;
};

// These short aliases keep the script tables readable. kRefused is taken from PassportStandIn
// rather than from the login's own constants.
constexpr int kNotScanned = kQrRetcodeNotScanned;
constexpr int kScanned = kQrRetcodeScanned;
constexpr int kExpired = kQrRetcodeExpired;
constexpr int kConfirmed = kQrRetcodeSuccess;
constexpr int kRefused = PassportStandIn::kRefusedRetcode;

class WeiboQrLoginTest : public ::testing::Test {
protected:
    // The cookie store is process-wide, so it is cleared before each test; otherwise a login saved
    // by an earlier test would pass hasSavedWeiboLogin checks. The store is then opened on a fresh
    // file in the temporary directory, and sleep records each pause instead of waiting.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        CookieStore::process().clear();
        cookieFile = dir.filePath(QStringLiteral("cookies.txt"));
        ASSERT_EQ(CookieStore::process().open(cookieFile), CookieFileStatus::Opened);
        request.sleep = [this](int ms) { pauses.append(ms); };
    }
    // Clearing again keeps this test's login out of the tests that follow.
    void TearDown() override { CookieStore::process().clear(); }

    QrLoginResult runLogin() { return runQrLogin(request, events); }

    QTemporaryDir dir;
    QString cookieFile;
    // passport must be declared before routing, because routing's initializer calls
    // passport.server() and members are built in declaration order.
    PassportStandIn passport;
    ScopedRouting routing{passport.server(), PassportStandIn::hosts()};
    QrLoginRequest request;
    RecordingQrEvents events;
    QList<int> pauses;
    // Counts pauses in the stop test so the stop can be raised on the third one.
    int stopAfterPauses = 0;
};

}  // namespace

// The script's five return codes are five polls. The 502 counts as a poll that is asked again,
// which is why there are five checks and five 1000 ms pauses but only "scanned" once in the
// events.
TEST_F(WeiboQrLoginTest, EachReturnCodeInTurnEndsLoggedInAsTheViewer)
{
    // A busy passport's 502 is asked again at the next tick.
    passport.setScripts({{kNotScanned, PassportStandIn::kBusyServer, kScanned, kScanned, kConfirmed}});
    EXPECT_EQ(runLogin(), QrLoginResult::LoggedIn);

    EXPECT_EQ(events.names, (QStringList{"code", "scanned", "confirmed", "finished"}));
    EXPECT_EQ(events.texts.first(), QStringLiteral("请用微博手机客户端扫描二维码"));
    EXPECT_EQ(events.texts.at(1), QStringLiteral("已扫描，请在手机上确认"));
    EXPECT_EQ(events.texts.last(), QStringLiteral("登录成功：小明Ming"));
    EXPECT_EQ(events.finished.uid, QString::fromUtf16(PassportStandIn::kViewerUid));
    // A run that never expires makes exactly one code.
    EXPECT_EQ(events.codeTexts, QStringList{PassportStandIn::codeText(1)});
    // 21 modules is the width of the smallest QR version, so any usable matrix is at least that
    // wide.
    EXPECT_GE(events.matrixSizes.value(0), 21);
    // One pause of about a second before each of the five polls.
    EXPECT_EQ(pauses, QList<int>(5, 1000));
    EXPECT_EQ(passport.checkCount(), 5);

    // The login is in the shared store and its file, readable by the user alone.
    EXPECT_TRUE(hasSavedWeiboLogin());
    QFile file(cookieFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    // The cookie file holds name and value separated by a tab, so this checks that both login
    // cookies were written with the passport's value.
    EXPECT_TRUE(saved.contains(QByteArray("SUB\t") + PassportStandIn::kLoginCookieValue));
    EXPECT_TRUE(saved.contains(QByteArray("SUBP\t") + PassportStandIn::kLoginCookieValue));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(cookieFile).constData(), &info), 0);
    // Masking with 0777 keeps only the permission bits; 0600 means read and write for the owner
    // alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Nothing of the login travels in an event.
    for (const QString &text : events.texts)
        EXPECT_FALSE(text.contains(QLatin1String(PassportStandIn::kLoginCookieValue)) || text.contains(u"ALT-TICKET"))
            << text.toStdString();
}

// The second script answers the renewed code. In both cases exactly two codes are made: one
// renewal is allowed, and a second expiry ends the run with Expired.
TEST_F(WeiboQrLoginTest, ExpiriesRenewTheCodeOnceThenGiveUp)
{
    struct Case {
        const char *name;
        QList<QList<int>> scripts;
        QrLoginResult result;
        QStringList names;
    };
    const Case cases[] = {
        {"renewed once, then confirmed",
         {{kNotScanned, kExpired}, {kScanned, kConfirmed}},
         QrLoginResult::LoggedIn,
         {"code", "expired(renewing)", "code(renewed)", "scanned", "confirmed", "finished"}},
        {"expired twice",
         {{kScanned, kExpired}, {kExpired}},
         QrLoginResult::Expired,
         {"code", "scanned", "expired(renewing)", "code(renewed)", "expired", "finished"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case so that hasSavedWeiboLogin reflects this case's run only.
        CookieStore::process().clear();
        PassportStandIn fresh;
        // Requests in this case reach fresh, as its code count and code texts show, and not the
        // fixture's passport.
        ScopedRouting freshRouting(fresh.server(), PassportStandIn::hosts());
        fresh.setScripts(c.scripts);
        RecordingQrEvents recorded;
        EXPECT_EQ(runQrLogin(request, recorded), c.result);
        EXPECT_EQ(recorded.names, c.names);
        EXPECT_EQ(fresh.codesMade(), 2);
        EXPECT_EQ(recorded.codeTexts, (QStringList{PassportStandIn::codeText(1), PassportStandIn::codeText(2)}));
        // A login is saved only when the run ends LoggedIn.
        EXPECT_EQ(hasSavedWeiboLogin(), c.result == QrLoginResult::LoggedIn);
    }
}

// A passport that never says its code expired is not polled for ever: past the code's
// lifetime the code counts as expired, is renewed as usual, and the login then gives up.
TEST_F(WeiboQrLoginTest, ACodeThatNeverExpiresIsGivenUpAfterItsLifetime)
{
    // Each script's last code repeats, so neither code ever reports its own expiry; the 10 s
    // lifetime is what ends each one.
    passport.setScripts({{kNotScanned}, {kScanned}});  // each repeats for ever
    request.codeLifetimeMs = 10 * 1000;
    EXPECT_EQ(runLogin(), QrLoginResult::Expired);
    EXPECT_EQ(events.names, (QStringList{"code", "expired(renewing)", "code(renewed)", "scanned", "expired", "finished"}));
    EXPECT_EQ(passport.codesMade(), 2);
    // About one poll a second for each code's ten seconds, not for ever.
    EXPECT_GE(passport.checkCount(), 2 * 9);
    EXPECT_LE(passport.checkCount(), 2 * 11);
}

TEST_F(WeiboQrLoginTest, RefusalsAndConfirmationsWithoutALoginEndWithTheirReason)
{
    struct Case {
        const char *name;
        std::function<void(PassportStandIn &)> setUp;
        QrLoginResult result;
        QString text;
    };
    const Case cases[] = {
        {"the passport refuses", [](PassportStandIn &p) { p.setScripts({{kScanned, kRefused}}); },
         QrLoginResult::Refused, QStringLiteral("微博拒绝了登录：登录请求已被拒绝")},
        {"the ticket's address sets no login",
         [](PassportStandIn &p) {
             // A confirmation is scripted, but the ticket's address sets no login cookies, so the
             // run ends NoLogin.
             p.setScripts({{kConfirmed}});
             p.setConfirmationWithoutLogin();
         },
         QrLoginResult::NoLogin, QStringLiteral("登录未完成：微博没有给出登录信息")},
        {"the web API does not see the login",
         [](PassportStandIn &p) {
             p.setScripts({{kConfirmed}});
             // The confirmation sets cookies, but the web API then does not recognise the login;
             // this is reported the same way as no login at all.
             p.setLoginRunOut();
         },
         QrLoginResult::NoLogin, QStringLiteral("登录未完成：微博没有给出登录信息")},
        {"the ticket would leave the passports",
         [](PassportStandIn &p) {
             p.setScripts({{kConfirmed}});
             // A confirmation pointing off the passport hosts is treated as an unrecognised
             // answer, and the check below shows the ticket was never sent there.
             p.setConfirmationHost(QStringLiteral("example.test"));
         },
         QrLoginResult::ServiceChanged, QStringLiteral("微博登录服务的回答无法识别：HTTP/1.1 200 OK")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CookieStore::process().clear();
        PassportStandIn fresh;
        ScopedRouting freshRouting(fresh.server(), PassportStandIn::hosts());
        c.setUp(fresh);
        RecordingQrEvents recorded;
        EXPECT_EQ(runQrLogin(request, recorded), c.result);
        // value() returns an empty string when nothing was recorded, so an empty run fails the
        // comparison instead of reading past the end as last() would.
        EXPECT_EQ(recorded.texts.value(recorded.texts.size() - 1), c.text);
        for (const RecordedRequest &r : fresh.server().requests())
            EXPECT_NE(r.host(), QByteArray("example.test")) << "the ticket went to another host";
    }
}

// With the newer passport gone, the login falls back to the login.sina.com.cn pair and still ends
// logged in as the same viewer.
TEST_F(WeiboQrLoginTest, WithoutWeibosPassportTheSinaPassportsOlderPairLogsIn)
{
    passport.setNewerPassportGone();
    passport.setScripts({{kNotScanned, kScanned, kConfirmed}});
    EXPECT_EQ(runLogin(), QrLoginResult::LoggedIn);
    EXPECT_EQ(events.names, (QStringList{"code", "scanned", "confirmed", "finished"}));
    EXPECT_EQ(events.codeTexts, QStringList{PassportStandIn::codeText(1)});
    EXPECT_EQ(events.finished.name, QString::fromUtf16(PassportStandIn::kViewerName));
    EXPECT_TRUE(hasSavedWeiboLogin());
    // Host and path of every request are collected so the pair actually used can be checked.
    QStringList asked;
    for (const RecordedRequest &r : passport.server().requests())
        asked.append(QString::fromLatin1(r.host() + r.path()));
    EXPECT_TRUE(asked.contains(QStringLiteral("login.sina.com.cn/sso/qrcode/check")));
    EXPECT_FALSE(asked.contains(QStringLiteral("passport.weibo.com/sso/v2/qrcode/check")));
    // Only passport addresses of the cross-domain list were visited.
    EXPECT_FALSE(asked.contains(QStringLiteral("example.test/steal")));
}

TEST_F(WeiboQrLoginTest, AStopEndsThePollAtOnce)
{
    passport.setScripts({{kNotScanned}});
    std::atomic<bool> stop{false};
    // The flag is atomic, so the check stays well-defined even if the stop is set from another
    // thread, as a closing dialog would.
    request.stopRequested = [&] { return stop.load(); };
    // The user closes the dialog during the third pause.
    request.sleep = [&](int) {
        // The first two pauses are each followed by a poll. After the third, the stop is seen
        // before polling, hence two checks and no "scanned".
        if (++stopAfterPauses == 3)
            stop = true;
    };
    EXPECT_EQ(runLogin(), QrLoginResult::Stopped);
    EXPECT_EQ(passport.checkCount(), 2);
    EXPECT_EQ(events.names, (QStringList{"code", "finished"}));
    EXPECT_EQ(events.texts.last(), QStringLiteral("登录已取消"));
}

TEST(WeiboQrAnswersTest, ReadsTheCodeAndEachPoll)
{
    const QrCodeAnswer code = readQrCodeAnswer(QStringLiteral(
        R"({"retcode":20000000,"data":{"qrid":"Q1","image":"https://v2.qr.weibo.cn/inf/gen?data=https%3A%2F%2Fpassport.weibo.cn%2Fsignin%2Fqrcode%2Fscan%3Fqr%3DQ1%26a%3Db&x=1"}})"));
    EXPECT_EQ(code.qrid, QStringLiteral("Q1"));
    EXPECT_EQ(code.encodedText, QStringLiteral("https://passport.weibo.cn/signin/qrcode/scan?qr=Q1&a=b"));
    // A retcode other than success leaves the answer invalid.
    EXPECT_FALSE(readQrCodeAnswer(QStringLiteral(R"({"retcode":50114010,"msg":"no"})")).valid());
    // As the passport answers, a JSONP poll among them.
    const QrCodeAnswer made = readQrCodeAnswer(QString::fromUtf8(readFixture(QStringLiteral("sources/weibo_qr_code.json"))));
    EXPECT_EQ(made.qrid, QStringLiteral("Q1aBc"));
    EXPECT_EQ(made.encodedText, QStringLiteral("https://passport.weibo.cn/signin/qrcode/scan?qr=Q1aBc&sinainternalbrowser=topnav"));
    const QrCheckAnswer confirmed =
        readQrCheckAnswer(QString::fromUtf8(readFixture(QStringLiteral("sources/weibo_qr_check_confirmed.txt"))));
    // The states are compared as ints, so a failure prints a number rather than raw bytes.
    EXPECT_EQ(int(confirmed.state), int(QrCheckState::Confirmed));
    EXPECT_TRUE(confirmed.loginAddress.startsWith(QStringLiteral("https://login.sina.com.cn/sso/login.php?")));
    EXPECT_TRUE(confirmed.loginAddress.contains(QStringLiteral("alt=ALT-1")));

    struct Case {
        const char *answer;
        QrCheckState state;
    };
    // Retcodes are read as numbers or as strings, and a JSONP wrapper is unwrapped. A confirmation
    // needs a login address on the login.sina.com.cn host or an alt value. Another host, empty
    // data or HTML all read as Unreadable.
    const Case cases[] = {
        {R"({"retcode":50114001,"data":null})", QrCheckState::NotScanned},
        {R"({"retcode":"50114002"})", QrCheckState::Scanned},
        {R"(cb({"retcode":50114004});)", QrCheckState::Expired},
        {R"({"retcode":20000000,"data":{"url":"https://login.sina.com.cn/sso/login.php?alt=X"}})", QrCheckState::Confirmed},
        {R"({"retcode":20000000,"data":{"url":"https://evil.example.test/?alt=X"}})", QrCheckState::Unreadable},
        {R"({"retcode":20000000,"data":{"alt":"ALT-1"}})", QrCheckState::Confirmed},
        {R"({"retcode":20000000,"data":{}})", QrCheckState::Unreadable},
        {R"({"retcode":50114015,"msg":"拒绝"})", QrCheckState::Refused},
        {"<html>passport</html>", QrCheckState::Unreadable},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(int(readQrCheckAnswer(QString::fromUtf8(c.answer)).state), int(c.state));
    }
    // Only addresses on the passport host are kept from the cross-domain list; the others are
    // dropped.
    EXPECT_EQ(crossDomainAddressesOf(QStringLiteral(
                  R"({"retcode":0,"crossDomainUrlList":["https://passport.weibo.com/a","https://evil.test/b"]})")),
              QStringList{QStringLiteral("https://passport.weibo.com/a")});
}

TEST(QrMatrixTest, EncodesTextIntoASquareWithALightOutside)
{
    const QrMatrix matrix = QrMatrix::encode("https://passport.weibo.cn/signin/qrcode/scan?qr=Q1");
    ASSERT_FALSE(matrix.isEmpty());
    // QR version v is 17 + 4v modules wide, so every valid size leaves remainder 0 after
    // subtracting 17.
    EXPECT_EQ((matrix.size() - 17) % 4, 0);  // versions are 21, 25, 29, ... modules wide
    // The finder pattern's corner is dark; the quiet zone is light.
    EXPECT_TRUE(matrix.dark(0, 0));
    // dark() answers light for any module outside the matrix, in either direction, so the quiet
    // zone can be drawn without bounds checks.
    EXPECT_FALSE(matrix.dark(-1, 0));
    EXPECT_FALSE(matrix.dark(matrix.size(), 0));
    EXPECT_TRUE(QrMatrix::encode(QByteArray()).isEmpty());
    // 8000 bytes is more than the largest QR version holds in byte mode (2953), so encode gives an
    // empty matrix, as it does for empty input.
    EXPECT_TRUE(QrMatrix::encode(QByteArray(8000, 'x')).isEmpty());
}

}  // namespace pictrove
