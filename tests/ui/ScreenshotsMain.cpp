// SPDX-License-Identifier: GPL-3.0-or-later
// pictrove_screenshots OUTDIR [scale2|en]: renders the main window (an owner's albums
// listed; a download under way with every row selected; after a run with a failure;
// the preview pane; a dark palette), the failure list, the two settings dialogs and
// the Weibo login dialog offscreen, against loopback stand-ins of the configuration
// service, the Sina blog and its picture host, and Weibo's passport, and saves them
// as OUTDIR/*.png for the README and the AppStream metadata.
// With "scale2" (run under QT_SCALE_FACTOR=2) only the list, as main-window-scale2.png;
// with "en" every picture in English, as NAME-en.png.
// Run by scripts/screenshots.sh; not a test.

#include "UiTestSupport.h"

#include "../sources/SinaServices.h"

#include "download/Downloader.h"
#include "grid/AlbumGrid.h"
#include "net/NetworkSetup.h"
#include "settings/DataFolder.h"
#include "settings/DateRange.h"
#include "settings/MediaOptions.h"
#include "settings/PostRecordOptions.h"
#include "settings/SettingsBlock.h"
#include "settings/TransferLimits.h"
#include "sources/Session.h"
#include "sources/weibo/WeiboQrAnswers.h"
#include "support/Fixtures.h"
#include "support/LoopbackServer.h"
#include "support/PassportStandIn.h"
#include "support/ScopedRouting.h"
#include "text/Translations.h"
#include "ui/albumview/AlbumListView.h"
#include "ui/mainwindow/ControlAccess.h"
#include "ui/mainwindow/ControlIds.h"
#include "ui/dialogs/DownloadSettingsDialog.h"
#include "ui/dialogs/FailedPicturesDialog.h"
#include "ui/dialogs/FileNameRulesDialog.h"
#include "ui/login/QrLoginDialog.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/startup/StartupAddress.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QClipboard>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QStyleFactory>

#include <cstdio>
#include <optional>

using namespace pictrove;

namespace {

const char *const kOwner = "http://blog.sina.com.cn/u/1234567890";

struct Album {
    int id;
    const char *name;
    int pictures;
};

const Album kAlbums[] = {
    {101, "旅行", 12}, {102, "家人", 8}, {103, "春天的花", 15}, {104, "美食", 6}, {105, "猫", 9}, {106, "老照片", 4},
};

// A real JPEG (so the preview has something to draw), padded to a size that takes a
// moment to arrive: decoders stop at the picture's end marker.
QByteArray pictureBytes(int album, int n)
{
    QImage image(320, 240, QImage::Format_RGB32);
    QPainter painter(&image);
    const QColor base = QColor::fromHsv((album * 53 + n * 17) % 360, 140, 220);
    QLinearGradient gradient(0, 0, 320, 240);
    gradient.setColorAt(0, base.lighter(130));
    gradient.setColorAt(1, base.darker(160));
    painter.fillRect(image.rect(), gradient);
    painter.setBrush(QColor(255, 255, 255, 90));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(90 + n * 13 % 140, 120), 50, 50);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes + QByteArray(std::max<qsizetype>(0, 120000 - bytes.size()), char(n));
}

// A dark palette, as a desktop's dark theme gives the Fusion style.
QPalette darkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 48));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 32));
    dark.setColor(QPalette::AlternateBase, QColor(40, 40, 44));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(55, 55, 60));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Link, QColor(110, 170, 255));
    dark.setColor(QPalette::ToolTipBase, QColor(55, 55, 60));
    dark.setColor(QPalette::ToolTipText, QColor(230, 230, 230));
    dark.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 120, 120));
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    return dark;
}

// The blog on loopback: an owner with the albums above, each holding one page of
// pictures that arrive slowly enough for a download to be photographed under way;
// one picture of 老照片 is gone from the service.
void serveBlog(SinaServices &blog)
{
    blog.routeFixture("blog.sina.com.cn", "/u/1234567890", QStringLiteral("sina_blog_owner.html"));
    QStringList categories;
    for (const Album &album : kAlbums) {
        // In the service's field order, which the list reads in sequence, with "/"
        // escaped as the service's encoder writes it.
        categories.append(
            QStringLiteral(R"({"ctg_id":"%1","category":"%2","pic_cnt":"%3",)"
                           R"("ctg_url":"http:\/\/photo.blog.sina.com.cn\/category\/u\/1234567890\/s\/%1",)"
                           R"("big_url":"","ctime":"1290000000"})")
                .arg(album.id)
                .arg(QString::fromUtf8(album.name))
                .arg(album.pictures));
        const QByteArray path = "/category/u/1234567890/s/" + QByteArray::number(album.id);
        QByteArray page = "<html><head><meta charset=\"utf-8\"><title>相册_新浪博客</title></head><body>"
                          "<div class=\"photoList\">\n";
        for (int n = 1; n <= album.pictures; ++n) {
            const QByteArray id = "c" + QByteArray::number(album.id) + "p" + QByteArray::number(n);
            page += "<div class=\"pt_border\"><a href=\"http://photo.blog.sina.com.cn/photo/" + id
                    + "\"><img src=\"http://s1.sinaimg.cn/small/" + id + "\" title=\"照片 " + QByteArray::number(n)
                    + "\" alt=\"\" /></a></div>\n";
            // Every third picture arrives at once; of the others half arrives, the rest a
            // few seconds later.
            CannedResponse answer = CannedResponse::ok(pictureBytes(album.id, n), "image/jpeg");
            if (album.id == 106 && n == 3)
                answer = CannedResponse::error(404);
            else if (n % 3 != 1)
                answer.withStall(60000, 4000);
            blog.route("s1.sinaimg.cn", "/orignal/" + id, answer);
        }
        page += "</div>\n<div class=\"SG_page\"></div></body></html>\n";
        blog.route("photo.blog.sina.com.cn", path + "/page1", CannedResponse::ok(page));
    }
    const QString answer = QStringLiteral(R"({"code":"A00006","data":{"total":%1,"list":[%2]}})")
                               .arg(categories.size())
                               .arg(categories.join(u','));
    blog.route("photo.blog.sina.com.cn", "/services/ctg_list_ctg.php",
               CannedResponse::ok(answer.toUtf8(), "application/json"));
}

bool save(QWidget *widget, const QString &path)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
    const bool saved = widget->grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "cannot write", qPrintable(path));
    return saved;
}

int fail(const char *what)
{
    std::fprintf(stderr, "pictrove_screenshots: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char *argv[])
{
    if (argc != 2 && !(argc == 3 && (qstrcmp(argv[2], "scale2") == 0 || qstrcmp(argv[2], "en") == 0)))
        return fail("usage: pictrove_screenshots OUTDIR [scale2|en]");
    const bool scale2 = argc == 3 && qstrcmp(argv[2], "scale2") == 0;
    const bool english = argc == 3 && qstrcmp(argv[2], "en") == 0;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    initNetwork();
    QApplication app(argc, argv);
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + u'/';
    QDir().mkpath(folder);
    if (english && !installTranslations(app, UiLanguage::English))
        return fail("the English translation could not be loaded");
    // The waits below look at the window's state, never at its words: they hold in
    // either language.
    const auto picture = [&](const char *name) {
        return folder + QString::fromLatin1(name) + (english ? QStringLiteral("-en.png") : QStringLiteral(".png"));
    };

    // A first start of a new user in a folder of its own, the same every run so the
    // pictures show the same save path: nothing of the machine's own user shows or
    // changes.
    QDir home(QDir::tempPath() + QStringLiteral("/pictrove-screenshots"));
    home.removeRecursively();
    qputenv("HOME", home.path().toUtf8());
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    const QString dataFolder = perUserDataFolder();
    QDir().mkpath(dataFolder);
    // Gone before the passport's stand-in comes: the hosts' routing is one at a time.
    std::optional<SinaServices> blog;
    blog.emplace();
    serveBlog(*blog);
    LoopbackServer config;
    config.route("", "/config",
                 CannedResponse::ok(readFixture(QStringLiteral("sources/config-answer.txt")),
                                    "text/plain; charset=utf-8"));
    QGuiApplication::clipboard()->clear();

    RecordingShell shell;
    MainWindow window(shell);
    window.session().sleep = [](int) {};
    MainWindow::StartupOptions startup;
    startup.dataFolder = dataFolder;
    startup.configEndpoints = {config.baseUrl() + QStringLiteral("/config")};
    window.initialise(startup);
    listOwnerAtStart(window, QString::fromLatin1(kOwner));
    if (!waitUntil([&] {
            return window.grid().gridRowCount() > 1 && window.session().listState.load() == ListState::Idle
                   && window.control(kControlDownload)->isEnabled();
        }))
        return fail("the owner's albums were not listed");
    if (scale2) {
        // The offscreen screen is small at scale 2: the window keeps its usual size.
        window.resize(860, 620);
        const bool saved = save(&window, picture("main-window-scale2"));
        window.session().waitForThreads();
        home.removeRecursively();
        return saved ? 0 : 1;
    }
    int ok = save(&window, picture("main-window"));

    qobject_cast<QAbstractButton *>(window.control(kControlSelectAll))->click();
    qobject_cast<QAbstractButton *>(window.control(kControlDownload))->click();
    if (!waitUntil([&] { return window.albumView().rowProgress(window.grid().fixedRowCount()).done > 0; }))
        return fail("no picture of the download arrived");
    ok += save(&window, picture("downloading"));
    window.downloader().requestAbort();
    // Over once the window has shown its end, as a user sees it: 获取相册 works again.
    if (!waitUntil([&] { return !window.downloader().isRunning() && window.control(kControlGetList)->isEnabled(); }))
        return fail("the download did not stop");

    // 老照片 alone, to its end: one of its pictures is gone, and the banner says so.
    AlbumGrid &grid = window.grid();
    grid.clearSelectionAndFocus();
    grid.selectWholeRow(grid.fixedRowCount() + 5);
    qobject_cast<QAbstractButton *>(window.control(kControlDownload))->click();
    if (!waitUntil([&] { return !window.downloader().isRunning() && window.control(kControlFailedList)->isVisible(); },
                   60000))
        return fail("the run with a failure did not end");
    waitUntil([] { return false; }, 300);  // the rows' last figures are drawn
    ok += save(&window, picture("after-failure"));
    FailedPicturesDialog failures(window.failedPictures(), &window);
    failures.show();
    ok += save(&failures, picture("failed-pictures"));
    failures.reject();

    // The preview of the first album, with what arrived of it.
    grid.setCurrentCell(0, 1);
    window.setPreviewShown(true);
    if (!waitUntil([&] { return window.previewShown() && !controlText(window.control(kControlStatus)).isEmpty(); }))
        return fail("no preview");
    waitUntil([] { return false; }, 1500);  // the look-up and the first thumbnails
    ok += save(&window, picture("preview-pane"));
    window.setPreviewShown(false);

    // The list in a dark palette.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(darkPalette());
    waitUntil([] { return false; }, 200);
    ok += save(&window, picture("dark"));
    QApplication::setPalette(QApplication::style()->standardPalette());

    SettingsBlock settings = window.session().settings();
    const int sina = settingsIndex(SourceType::Sina);
    // With every section, as 设置 → 下载参数 opens it.
    const QString data = window.session().dataFolder();
    MediaOptions media = readMediaOptions(data);
    PostRecordOptions post = readPostRecordOptions(data);
    DateRange range = readDateRange(data);
    TransferLimits limits = readTransferLimits(data);
    bool refetchOnce = false;
    DownloadSettingsDialog downloadSettings(settings.downloadParams[sina], &window, &media, &post, &range, &limits,
                                            &refetchOnce);
    downloadSettings.show();
    ok += save(&downloadSettings, picture("download-settings"));
    downloadSettings.reject();
    FileNameRulesDialog nameRules(settings.nameRules[sina], &window);
    nameRules.show();
    ok += save(&nameRules, picture("file-name-settings"));
    nameRules.reject();
    window.session().waitForThreads();

    // 扫码登录微博 with its code shown, waiting for the phone.
    blog.reset();
    PassportStandIn passport;
    passport.setScripts({QList<int>(200, kQrRetcodeNotScanned)});
    ScopedRouting passportRouting(passport.server(), PassportStandIn::hosts());
    {
        QrLoginRequest polls;
        polls.pollIntervalMs = 100;
        QrLoginDialog login(&window, polls);
        login.show();
        if (!waitUntil([&] { return !login.codeText().isEmpty() && passport.checkCount() > 0; }))
            return fail("the login dialog showed no code");
        waitUntil([] { return false; }, 200);
        ok += save(&login, picture("qr-login"));
        login.reject();
    }

    home.removeRecursively();
    return ok == 9 ? 0 : 1;
}
