// SPDX-License-Identifier: GPL-3.0-or-later
// The login browser with a real embedded browser against a loopback site: the
// clipboard address, 打开 and Enter, the resize rule, cookies reaching the engine's
// fetches, and the login entries' modeless and modal forms.

#include "ModalHelper.h"
#include "UiTestSupport.h"

#include "net/CookieStore.h"
#include "net/PageFetcher.h"
#include "sources/Session.h"
#include "support/LoopbackServer.h"
#include "support/ScopedRouting.h"
#include "ui/mainwindow/CommandIds.h"
#include "ui/mainwindow/ControlIds.h"
#include "ui/login/LoginBrowserDialog.h"
#include "ui/login/LoginWebView.h"
#include "ui/mainwindow/ControlAccess.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/NoticeBanner.h"
#include "ui/login/LoginProfile.h"
#include "ui/mainwindow/MenuCommands.h"
#include "ui/startup/StoredTexts.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace pictrove {

namespace {

// Drives LoginBrowserDialog with a real embedded browser against a LoopbackServer. The address is
// loaded only by 打开 or Enter, the window fits the screen and closes by 完成 or Esc, and resizing
// pins the button to the right edge. Cookies set in the browser reach CookieStore::process() and
// the engine's own fetch, and MenuCommands opens one modeless browser or a modal one. Every dialog
// shares one login profile built on a single per-process temporary folder. The fixture routes two
// plain pages, and LoadCounter lets each test wait for a navigation to finish before it checks
// requests or cookies.
std::string s(const QString &text) { return text.toStdString(); }

// One data folder for the whole run: the profile is made once per process.
QString dataFolder()
{
    // Static, so the folder lasts until the process exits and every call returns the same path.
    // The trailing slash lets callers append names directly, as dataFolder() + "browser" does.
    static QTemporaryDir folder;
    return folder.path() + u'/';
}

QWebEngineProfile *profile() { return loginProfile(dataFolder()); }

// A minimal page, served at both /page and /page2, so loads end quickly and succeed.
const QByteArray kPage = "<html><head><title>t</title></head><body><h1>Login</h1></body></html>";

// Counts the loads the browser finished, successful or not.
struct LoadCounter {
    // The browser is the connection's context object, so the connection ends with it. succeeded
    // and failed let a test wait for the nth finished load.
    explicit LoadCounter(LoginBrowserDialog &dialog)
    {
        QObject::connect(dialog.browser(), &QWebEngineView::loadFinished, dialog.browser(),
                         [this](bool ok) { (ok ? succeeded : failed)++; });
    }
    int succeeded = 0;
    int failed = 0;
};

// Reads the header the process-wide CookieStore would send to url. Tests use it to see whether the
// browser's cookies have been mirrored into the engine's store.
QString cookieHeader(const QString &url) { return CookieStore::process().cookieHeaderFor(url); }

class LoginBrowserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every test gets these two pages, and tests add their own routes on top.
        server.route("", "/page", CannedResponse::ok(kPage));
        server.route("", "/page2", CannedResponse::ok(kPage));
    }

    // baseUrl is joined to the path with nothing between them, so the path must start with a
    // slash.
    QString url(const char *path) const { return server.baseUrl() + QString::fromLatin1(path); }
    // Counts recorded requests by exact path, adding 0 or 1 per request.
    int requestsFor(const QByteArray &path) const
    {
        int count = 0;
        for (const RecordedRequest &request : server.requests())
            count += request.path() == path;
        return count;
    }

    LoopbackServer server;
};

TEST_F(LoginBrowserTest, ClipboardAddressIsShownButLoadedOnlyByOpenOrEnter)
{
    // The clipboard holds an address before the dialog exists, and the dialog gets an empty
    // address, so the edit's text can only come from the clipboard.
    QGuiApplication::clipboard()->setText(url("/page"));
    LoginBrowserDialog dialog(QString(), profile());
    LoadCounter loads(dialog);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(s(dialog.windowTitle()), "登录成功后手动关闭对话框");
    EXPECT_EQ(s(dialog.addressEdit()->text()), s(url("/page")));
    // Showing the address must not load it: the view has no URL yet and the server has seen no
    // request.
    EXPECT_TRUE(dialog.browser()->url().isEmpty());
    EXPECT_EQ(server.requestCount(), 0);

    // The click loads the page. Waiting for one successful load before counting requests keeps the
    // check from racing the network.
    dialog.openButton()->click();
    ASSERT_TRUE(waitUntil([&] { return loads.succeeded == 1; }));
    EXPECT_EQ(requestsFor("/page"), 1);

    // Enter in the address edit presses the default button 打开.
    EXPECT_TRUE(dialog.openButton()->isDefault());
    dialog.addressEdit()->setText(url("/page2"));
    // Return in the edit triggers the default button. isVisible afterwards shows that Enter did
    // not also accept and close the dialog.
    QTest::keyClick(dialog.addressEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return loads.succeeded == 2; }));
    EXPECT_EQ(requestsFor("/page2"), 1);
    EXPECT_TRUE(dialog.isVisible());
}

// The window opens whole on the screen, title bar included, says what to do inside
// itself, and closes with 完成 or with Esc even while the page has the keyboard.
TEST_F(LoginBrowserTest, OpensOnScreenWithItsInstructionAndClosesWithDoneOrEsc)
{
    // Runs the same checks twice with a fresh dialog each time, closing first by 完成 and then by
    // Esc.
    for (const bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape);
        LoginBrowserDialog dialog(url("/page"), profile());
        LoadCounter loads(dialog);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // availableGeometry leaves out panels and docks. frameGeometry inside it means the title
        // bar is on screen, and a client top strictly below room.top() shows the frame sits above
        // the client area.
        const QRect room = dialog.screen()->availableGeometry();
        EXPECT_TRUE(room.contains(dialog.frameGeometry())) << dialog.frameGeometry().y();
        EXPECT_GT(dialog.geometry().top(), room.top());
        ASSERT_NE(dialog.instruction(), nullptr);
        EXPECT_TRUE(dialog.instruction()->isVisible());
        EXPECT_TRUE(dialog.instruction()->text().contains(QStringLiteral("登录成功后手动关闭对话框")));
        ASSERT_TRUE(dialog.doneButton()->isVisible());
        // 完成 must lie inside the dialog's own rect, not be clipped at an edge.
        EXPECT_TRUE(dialog.rect().contains(dialog.doneButton()->geometry()));
        ASSERT_TRUE(waitUntil([&] { return loads.succeeded == 1; }));
        if (!byEscape) {
            saveScreenshot(&dialog, QStringLiteral("login-browser-done"));
            dialog.doneButton()->click();
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        } else {
            dialog.activateWindow();
            dialog.browser()->setFocus();
            // Keys go to the focus proxy when there is one, since that widget, not the view, takes
            // the keyboard for the page. Esc must still close the dialog from there.
            QWidget *keys = dialog.browser()->focusProxy() ? dialog.browser()->focusProxy() : dialog.browser();
            QTest::keyClick(keys, Qt::Key_Escape);
            // The close after Esc is awaited, not assumed to have happened at once.
            ASSERT_TRUE(waitUntil([&] { return !dialog.isVisible(); }));
        }
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST_F(LoginBrowserTest, ResizingKeepsOpenAtTheRightEdgeAndWidensTheAddress)
{
    LoginBrowserDialog dialog(url("/page"), profile());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Geometry before any resize is the reference: the button's size and top and the edit's left,
    // top and height must stay the same at every size.
    const QRect edit = dialog.addressEdit()->geometry();
    const QRect button = dialog.openButton()->geometry();
    const QPoint browser = dialog.browser()->pos();

    // Sizes wider than, narrower than and odd-sized against the starting size.
    for (const QSize size : {QSize(1000, 720), QSize(520, 400), QSize(705, 619)}) {
        SCOPED_TRACE(size.width());
        dialog.resize(size);
        // Resizes are applied asynchronously by the windowing system, so the test waits for the
        // new size before measuring.
        ASSERT_TRUE(waitUntil([&] { return dialog.size() == size; }));
        const int w = dialog.width();
        const int h = dialog.height();
        const QRect newButton = dialog.openButton()->geometry();
        EXPECT_EQ(newButton.size(), button.size());
        EXPECT_EQ(newButton.top(), button.top());
        // right() + 1 is the exclusive right edge, so the button ends flush with the dialog's
        // width.
        EXPECT_EQ(newButton.right() + 1, w);
        const QRect newEdit = dialog.addressEdit()->geometry();
        EXPECT_EQ(newEdit.left(), edit.left());
        EXPECT_EQ(newEdit.top(), edit.top());
        EXPECT_EQ(newEdit.height(), edit.height());
        // The edit ends 5 pixels left of the button. With a button starting at x = 900, the edit's
        // last pixel column is 894.
        EXPECT_EQ(newEdit.right() + 1, newButton.left() - 5);
        // The browser keeps its top-left corner and stretches to the dialog's bottom-right.
        // QRect(QPoint, QPoint) is inclusive, hence w - 1 and h - 1.
        EXPECT_EQ(dialog.browser()->geometry(), QRect(browser, QPoint(w - 1, h - 1)));
    }
}

TEST_F(LoginBrowserTest, CookiesOfTheBrowserTravelWithTheNextFetch)
{
    // The login answers with a redirect that sets an HttpOnly session cookie and a
    // lasting one; renewing replaces it, the logout deletes it.
    server.route("", "/login",
                 CannedResponse::redirect("/home")
                     .withCookie("SID=s3cret; Path=/; HttpOnly")
                     .withCookie("keep=1; Path=/; Max-Age=3600"));
    server.route("", "/home", CannedResponse::ok(kPage));
    server.route("", "/renew", CannedResponse::ok(kPage).withCookie("SID=renewed; Path=/; HttpOnly"));
    server.route("", "/logout", CannedResponse::ok(kPage).withCookie("SID=; Path=/; Max-Age=0"));
    // /check returns plain text. It only serves as the address whose Cookie header is read, both
    // from the store and from the recorded fetch.
    server.route("", "/check", CannedResponse::ok("checked", "text/plain"));

    LoginBrowserDialog dialog(url("/login"), profile());
    LoadCounter loads(dialog);
    dialog.show();
    // The first finished load must already be at /home, so the redirect was followed within one
    // navigation.
    ASSERT_TRUE(waitUntil([&] { return loads.succeeded == 1; }));
    EXPECT_EQ(dialog.browser()->url().path(), QStringLiteral("/home"));
    // The cookies reach CookieStore after the load has finished, so the test polls until both
    // appear.
    ASSERT_TRUE(waitUntil([&] {
        const QString header = cookieHeader(url("/check"));
        return header.contains(QStringLiteral("SID=s3cret")) && header.contains(QStringLiteral("keep=1"));
    }));
    saveScreenshot(&dialog, QStringLiteral("login-browser"));

    for (const CookieFields &cookie : CookieStore::process().cookies()) {
        if (cookie.name != QStringLiteral("SID"))
            continue;
        EXPECT_TRUE(cookie.httpOnly);
        EXPECT_TRUE(cookie.hostOnly);
        EXPECT_EQ(cookie.expiry, 0);
        EXPECT_EQ(s(cookie.domain), "127.0.0.1");
    }

    {
        // No proxy from the environment may come between the fetch and the server.
        ScopedRouting routing(server, {QStringLiteral("127.0.0.1")}, server.port());
        // The fetch goes through the engine's fetch, not the browser, so the server's record of it
        // shows which cookies the engine itself attaches.
        PageRequest request(url("/check"), QString());
        PageResponse response;
        ASSERT_TRUE(fetch(request, response));
    }
    // The last recorded request must be this fetch, so its Cookie header is the engine's.
    const RecordedRequest check = server.requests().constLast();
    ASSERT_EQ(check.path(), "/check");
    EXPECT_TRUE(check.header("Cookie").contains("SID=s3cret")) << check.header("Cookie").toStdString();
    EXPECT_TRUE(check.header("Cookie").contains("keep=1")) << check.header("Cookie").toStdString();

    // A cookie set again replaces the old value: the browser reports the old one
    // removed before the new one added, so the engine ends up with the new one.
    dialog.browser()->navigate(url("/renew"));
    ASSERT_TRUE(waitUntil([&] { return loads.succeeded == 2; }));
    // The store can update after loadFinished, so the test waits for the renewed value.
    ASSERT_TRUE(waitUntil([&] { return cookieHeader(url("/check")).contains(QStringLiteral("SID=renewed")); }));
    // One more load shows that the renewed value stays rather than reverting to the old one.
    dialog.browser()->navigate(url("/page"));
    ASSERT_TRUE(waitUntil([&] { return loads.succeeded == 3; }));
    EXPECT_TRUE(cookieHeader(url("/check")).contains(QStringLiteral("SID=renewed")));

    dialog.browser()->navigate(url("/logout"));
    // After the logout, "SID=" no longer appears at all, while keep, with its hour-long Max-Age,
    // remains.
    ASSERT_TRUE(waitUntil([&] { return !cookieHeader(url("/check")).contains(QStringLiteral("SID=")); }));
    EXPECT_TRUE(cookieHeader(url("/check")).contains(QStringLiteral("keep=1")));
    // The profile keeps its on-disk browser data in a browser subfolder of the shared data folder.
    EXPECT_TRUE(QDir(dataFolder() + QStringLiteral("browser")).exists());
}

TEST_F(LoginBrowserTest, LoginEntriesOpenOneModelessBrowserOrAModalOne)
{
    RecordingShell shell;
    MainWindow window(shell);
    // The session's data folder is the same one the shared profile uses.
    window.session().setDataFolder(dataFolder());
    // MenuCommands is found among the window's children. It holds the current login browser, which
    // the test reads through loginBrowser().
    auto *commands = window.findChild<MenuCommands *>();
    ASSERT_NE(commands, nullptr);
    // Menu actions are found by the object name cmd followed by the command id, and triggered as a
    // menu click would trigger them.
    auto trigger = [&](int command) {
        window.findChild<QAction *>(QStringLiteral("cmd%1").arg(command))->trigger();
    };

    // Mode 1 starts on, and while it is on a login opens a modeless browser parented to the
    // window.
    ASSERT_TRUE(commands->loginMode1());
    trigger(kCommandLoginSinaWeibo);
    // A QPointer, so the test can see the first browser destroyed once it has been replaced.
    QPointer<LoginBrowserDialog> first = commands->loginBrowser();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->parentWidget(), &window);
    EXPECT_FALSE(first->isModal());
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(s(first->addressEdit()->text()), "https://weibo.com/login.php");

    // A second login replaces the first browser.
    trigger(kCommandLoginCustom);
    // The first browser is deleted, not merely hidden.
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(commands->loginBrowser(), nullptr);
    // The custom login opens at homePageAddress().
    EXPECT_EQ(commands->loginBrowser()->addressEdit()->text(), homePageAddress());

    auto *owner = qobject_cast<QComboBox *>(window.control(kControlOwnerAddress));
    auto *subType = qobject_cast<QComboBox *>(window.control(kControlSubType));
    owner->setEditText(QStringLiteral(" 10001 "));
    subType->addItems({QStringLiteral("QQ号"), QStringLiteral("群号")});
    subType->setCurrentIndex(0);
    trigger(kCommandLoginQqZone);
    EXPECT_EQ(s(commands->loginBrowser()->addressEdit()->text()), "https://user.qzone.qq.com/10001");

    // Closing the browser says on the status line whether anyone is logged in.
    commands->loginBrowser()->doneButton()->click();
    // After 完成, MenuCommands drops the browser. The status line then reports the close followed by
    // the Weibo login state, 未登录 here because nobody has logged in.
    ASSERT_TRUE(waitUntil([&] { return commands->loginBrowser() == nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return controlText(window.control(kControlStatus)).startsWith(QStringLiteral("登录窗口已关闭。")); }));
    EXPECT_EQ(controlText(window.control(kControlStatus)), QStringLiteral("登录窗口已关闭。微博：未登录"));

    // The banner's button for an owner that needs a login opens the Weibo login.
    window.noticeBanner().showLoginNeeded(false);
    // The banner's login button opens the Weibo login page, just as the menu entry did.
    window.noticeBanner().loginButton()->click();
    ASSERT_NE(commands->loginBrowser(), nullptr);
    EXPECT_EQ(s(commands->loginBrowser()->addressEdit()->text()), "https://weibo.com/login.php");
    commands->loginBrowser()->close();

    // Turning mode 1 off makes the next login modal and without a parent. runModal triggers the
    // Taobao login, inspects the dialog while its modal loop runs, and reject ends that loop.
    trigger(kCommandLoginMode1);
    EXPECT_FALSE(commands->loginMode1());
    EXPECT_TRUE(runModal<LoginBrowserDialog>([&] { trigger(kCommandLoginTaobao); }, [](LoginBrowserDialog &browser) {
        EXPECT_EQ(browser.parentWidget(), nullptr);
        EXPECT_TRUE(browser.isModal());
        EXPECT_EQ(s(browser.addressEdit()->text()), "https://login.taobao.com/member/login.jhtml");
        browser.reject();
    }));
}

}  // namespace

}  // namespace pictrove
