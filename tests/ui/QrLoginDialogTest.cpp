// SPDX-License-Identifier: GPL-3.0-or-later
// 扫码登录微博 offscreen against a loopback stand-in of the passport: the states in
// words, a renewed code, closing after the login; closing the dialog ends the poll; the
// menu entry opens it and the window's line then names the account, and says so when
// the saved login has run out.

#include "UiTestSupport.h"

#include "net/CookieStore.h"
#include "sources/Session.h"
#include "support/PassportStandIn.h"
#include "support/ScopedRouting.h"
#include "ui/login/QrCodeView.h"
#include "ui/login/QrLoginDialog.h"
#include "ui/login/WeiboLoginLabel.h"
#include "ui/albumview/AlbumListView.h"
#include "ui/mainwindow/CommandIds.h"
#include "ui/mainwindow/DesktopEngineEvents.h"
#include "ui/mainwindow/ControlIds.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/MenuCommands.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>
#include <thread>

namespace pictrove {

namespace {

constexpr int kNotScanned = 50114001;
constexpr int kScanned = 50114002;
constexpr int kExpired = 50114004;
constexpr int kConfirmed = 20000000;

class QrLoginDialogTest : public ::testing::Test {
protected:
    // The cookie store is process-wide, so it is cleared before and after each test; a login in
    // one test cannot then be seen by the next.
    void SetUp() override { CookieStore::process().clear(); }
    void TearDown() override { CookieStore::process().clear(); }

    // Polls without the second's pause between them.
    static QrLoginRequest quickPolls()
    {
        QrLoginRequest request;
        // Ten milliseconds between polls keeps each scripted sequence to a fraction of a second.
        request.pollIntervalMs = 10;
        return request;
    }

    PassportStandIn passport;
    // Members are built in declaration order, so the passport exists before the routing that sends
    // its hosts to the passport's server, and it outlives that routing.
    ScopedRouting routing{passport.server(), PassportStandIn::hosts()};
};

}  // namespace

TEST_F(QrLoginDialogTest, SaysEachStateRenewsAnExpiredCodeAndClosesOnceLoggedIn)
{
    // The first code answers not-scanned, then expired, and the dialog makes a second code. That
    // one answers scanned twice and then confirmed. The expected states hold 已扫描 only once, so a
    // repeated answer adds no state.
    passport.setScripts({{kNotScanned, kExpired}, {kScanned, kScanned, kConfirmed}});
    // With WA_DeleteOnClose the dialog deletes itself when it closes after the login; the QPointer
    // turns null, which is what the wait below looks for.
    QPointer<QrLoginDialog> dialog = new QrLoginDialog(nullptr, quickPolls());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QStringList states;
    QString name;
    // The dialog is the context object, so the connection ends with it; the lambdas write to
    // locals captured by reference.
    QObject::connect(dialog, &QrLoginDialog::stateChanged, dialog, [&](const QString &text) {
        states.append(text);
        if (text == QStringLiteral("已扫描，请在手机上确认"))
            saveScreenshot(dialog, QStringLiteral("qr-login-scanned"));
    });
    QObject::connect(dialog, &QrLoginDialog::loggedIn, dialog, [&](const QString &who) { name = who; });
    dialog->show();

    // On a timeout the states seen so far, joined by '|', are added to the failure message.
    ASSERT_TRUE(waitUntil([&] { return dialog.isNull(); })) << states.join(u'|').toStdString();
    EXPECT_EQ(states, (QStringList{QStringLiteral("请用微博手机客户端扫描二维码"),
                                   QStringLiteral("二维码已过期，已换新的二维码"),
                                   QStringLiteral("请用微博手机客户端扫描二维码"),
                                   QStringLiteral("已扫描，请在手机上确认"),
                                   QStringLiteral("已确认，正在登录……"),
                                   QStringLiteral("登录成功：小明Ming")}));
    EXPECT_EQ(name, QStringLiteral("小明Ming"));
    // Two codes were made: the first one and the one that replaced it after it expired.
    EXPECT_EQ(passport.codesMade(), 2);
}

TEST_F(QrLoginDialogTest, TheCodeShownIsTheOneThePassportMadeAndTheLastStateStays)
{
    // Both codes expire. The first expiry renews the code; the second leaves the dialog open with
    // a final "登录未完成" state and the second code still shown.
    passport.setScripts({{kExpired}, {kExpired}});
    QrLoginDialog dialog(nullptr, quickPolls());
    dialog.show();
    ASSERT_TRUE(waitUntil([&] { return dialog.stateText() == QStringLiteral("二维码已过期，登录未完成"); }))
        << dialog.stateText().toStdString();
    EXPECT_EQ(dialog.codeText(), PassportStandIn::codeText(2));
    const QrCodeView *view = dialog.findChild<QrCodeView *>();
    ASSERT_NE(view, nullptr);
    // Only the matrix's size is compared with an encoding of the same text.
    EXPECT_EQ(view->matrix().size(), QrMatrix::encode(PassportStandIn::codeText(2).toUtf8()).size());
    EXPECT_TRUE(dialog.isVisible());
    // A picture of the dialog reads back as the code's text, as a phone would read it.
    const QString screenshot = saveScreenshot(&dialog, QStringLiteral("qr-login-expired"));
    // zbarimg is optional: without it the test ends here and passes on the checks above.
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        return;
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), screenshot});
    ASSERT_TRUE(zbar.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), PassportStandIn::codeText(2));
}

// A passport that answers nothing usable: the square says no code came instead of
// staying grey, and a second line says what to do beside the passport's own words.
TEST(QrLoginFailureTest, SaysWhatFailedAndWhatToDo)
{
    LoopbackServer nothing{LoopbackServer::Https};  // every address answers 404
    ScopedRouting routing{nothing, PassportStandIn::hosts()};
    QrLoginRequest request;
    request.pollIntervalMs = 10;
    QrLoginDialog dialog(nullptr, request);
    const QrCodeView *view = dialog.findChild<QrCodeView *>();
    ASSERT_NE(view, nullptr);
    // Before show() the square already carries the fetching message.
    EXPECT_EQ(view->message(), QStringLiteral("正在获取二维码……"));
    dialog.show();
    // The wait is on the hint because it appears once the fetch has failed; the state line then
    // holds the passport's 404.
    ASSERT_TRUE(waitUntil([&] { return !dialog.hintText().isEmpty(); })) << dialog.stateText().toStdString();
    EXPECT_TRUE(dialog.stateText().contains(QStringLiteral("404"))) << dialog.stateText().toStdString();
    EXPECT_TRUE(dialog.hintText().contains(QStringLiteral("新浪微博"))) << dialog.hintText().toStdString();
    EXPECT_TRUE(view->matrix().isEmpty());
    EXPECT_EQ(view->message(), QStringLiteral("没有拿到二维码"));
    bool againEnabled = false;
    // The retry button is found by its text, and it must be enabled after the failure.
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        againEnabled = againEnabled || (button->text() == QStringLiteral("重新获取二维码") && button->isEnabled());
    EXPECT_TRUE(againEnabled);
    saveScreenshot(&dialog, QStringLiteral("qr-login-failed"));
}

TEST_F(QrLoginDialogTest, ClosingTheDialogEndsThePoll)
{
    passport.setScripts({{kNotScanned}});
    auto dialog = std::make_unique<QrLoginDialog>(nullptr, quickPolls());
    dialog->show();
    // Waiting for three checks makes sure polling is running before the dialog is rejected.
    ASSERT_TRUE(waitUntil([&] { return passport.checkCount() >= 3; }));
    dialog->reject();
    dialog.reset();  // waits for the login's thread
    const int checks = passport.checkCount();
    waitUntil([] { return false; }, 300);
    // An unchanged count after 300 ms shows that no poll outlived the dialog.
    EXPECT_EQ(passport.checkCount(), checks);
}

TEST_F(QrLoginDialogTest, TheMenuEntryLogsInAndTheWindowNamesTheAccount)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    RecordingShell shell;
    MainWindow window(shell);
    window.session().setDataFolder(data.path() + u'/');
    auto *label = qobject_cast<WeiboLoginLabel *>(window.control(kControlWeiboLogin));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("微博：未登录"));
    auto *commands = window.findChild<MenuCommands *>();
    ASSERT_NE(commands, nullptr);

    passport.setScripts({{kScanned, kConfirmed}});
    // qrLogin() is non-null while the dialog exists and null once it has closed after the scripted
    // scan and confirmation.
    commands->run(kCommandLoginWeiboScan);
    ASSERT_NE(commands->qrLogin(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return commands->qrLogin() == nullptr; }));
    EXPECT_EQ(label->text(), QStringLiteral("微博：小明Ming"));

    // At the next start the saved login is asked after; and when it has run out, said so.
    label->refresh();
    // refresh() asks the passport about the saved login again; while it is valid, the label keeps
    // the account's name.
    ASSERT_TRUE(waitUntil([&] { return label->text() == QStringLiteral("微博：小明Ming"); }));
    passport.setLoginRunOut();
    label->refresh();
    ASSERT_TRUE(waitUntil([&] { return label->text() == QStringLiteral("微博登录已失效：请重新登录"); }))
        << label->text().toStdString();
}

TEST_F(QrLoginDialogTest, AListThatMetARunOutLoginSaysSoInTheWindowsLine)
{
    RecordingShell shell;
    MainWindow window(shell);
    window.albumView().resetGrid();
    // The events are reported from a thread that is not the GUI one, as an engine would report
    // them; the test then waits for the banner instead of reading it at once.
    std::thread engine([&] {
        window.events().report(event::ListStarted{});
        window.events().report(event::ListFinished{ListResult::LoginExpired, 0});
    });
    engine.join();
    // Said in the banner, with its login button, instead of a box.
    ASSERT_TRUE(waitUntil([&] { return !window.control(kControlNoticeBanner)->isHidden(); }));
    // The shell records no message box: the expired login is told only in the banner and the login
    // line.
    EXPECT_TRUE(shell.messages().isEmpty());
    EXPECT_EQ(window.control(kControlWeiboLogin)->property("text").toString(),
              QStringLiteral("微博登录已失效：请重新登录"));
}

TEST_F(QrLoginDialogTest, ADownloadWhoseAlbumsMetARunOutLoginSaysSoInTheWindowsLine)
{
    RecordingShell shell;
    MainWindow window(shell);
    window.albumView().resetGrid();
    PictureCounts run;
    // One incomplete album whose refusal was an expired login changes the login line just as an
    // expired listing does.
    run.incompleteAlbums = 1;
    run.loginRefusal = ListResult::LoginExpired;
    std::thread engine([&] { window.events().report(event::DownloadFinished{DownloadResult::Finished, run}); });
    engine.join();
    ASSERT_TRUE(waitUntil([&] {
        return window.control(kControlWeiboLogin)->property("text").toString()
            == QStringLiteral("微博登录已失效：请重新登录");
    }));
}

}  // namespace pictrove
