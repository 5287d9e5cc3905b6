// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/MainMenu.h"

#include "ui/mainwindow/CommandIds.h"

#include <QCoreApplication>
#include <QMenuBar>
#include <QWidgetAction>

#include <cstring>

namespace pictrove {

namespace {

struct SubMenu {
    const char *objectName;
    const char *caption;  // source text
};

struct MenuEntry {
    int id;  // 0: separator
    const char *caption;  // source text, translated when the menu is built
    bool checkable;
    // The sub-menu the entry sits in; null: the pop-up itself. Entries of one
    // sub-menu follow each other.
    const SubMenu *subMenu = nullptr;
};

// The login pages of the sites whose albums the program no longer lists: kept for
// whoever still needs a cookie there, out of the way of the Weibo logins.
const SubMenu kOtherSitesMenu{"otherSitesMenu", QT_TRANSLATE_NOOP("pictrove::MainMenu", "其他网站")};
const SubMenu *const kOtherSites = &kOtherSitesMenu;

struct MenuPopup {
    // Source text with its access key as "(&L)"; the English gives each word its own "&".
    const char *caption;
    std::initializer_list<MenuEntry> entries;
};

const char *const kHelpMenu = QT_TRANSLATE_NOOP("pictrove::MainMenu", "<帮助>(&H)");

const MenuPopup kMenus[] = {
    {QT_TRANSLATE_NOOP("pictrove::MainMenu", "<登录>(&L)"),
     {
         {kCommandLoginSinaWeibo, QT_TRANSLATE_NOOP("pictrove::MainMenu", "新浪微博（登录时勾上下次自动登录）"), false},
         {kCommandLoginWeiboScan, QT_TRANSLATE_NOOP("pictrove::MainMenu", "扫码登录微博"), false},
         {0, nullptr, false},
         {kCommandLoginQqZone, QT_TRANSLATE_NOOP("pictrove::MainMenu", "QQ空间/QQ群"), false, kOtherSites},
         {kCommandLoginTencentWeibo, QT_TRANSLATE_NOOP("pictrove::MainMenu", "腾讯微博（登录时勾上下次自动登录）"), false, kOtherSites},
         {kCommandLoginBaidu, QT_TRANSLATE_NOOP("pictrove::MainMenu", "百度"), false, kOtherSites},
         {kCommandLoginNetEase, QT_TRANSLATE_NOOP("pictrove::MainMenu", "网易"), false, kOtherSites},
         {kCommandLoginRenren, QT_TRANSLATE_NOOP("pictrove::MainMenu", "人人"), false, kOtherSites},
         {kCommandLoginYupoo, QT_TRANSLATE_NOOP("pictrove::MainMenu", "又拍（下载器没弹窗提示你登录，就不要在这里登录）"), false, kOtherSites},
         {kCommandLoginMoko, QT_TRANSLATE_NOOP("pictrove::MainMenu", "美空"), false, kOtherSites},
         {kCommandLoginTaobao, QT_TRANSLATE_NOOP("pictrove::MainMenu", "淘宝（强烈建议用小号登录）"), false, kOtherSites},
         {kCommandLoginSite56, QT_TRANSLATE_NOOP("pictrove::MainMenu", "56"), false, kOtherSites},
         {kCommandLoginHupu, QT_TRANSLATE_NOOP("pictrove::MainMenu", "虎扑"), false, kOtherSites},
         {kCommandLoginCustom, QT_TRANSLATE_NOOP("pictrove::MainMenu", "自定义登录"), false, kOtherSites},
         {0, nullptr, false},
         {kCommandLoginMode1, QT_TRANSLATE_NOOP("pictrove::MainMenu", "登录方式1（如果登录失败，可勾选该项后再登录）"), true},
     }},
    {QT_TRANSLATE_NOOP("pictrove::MainMenu", "<设置>(&S)"),
     {
         {kCommandDownloadSettings, QT_TRANSLATE_NOOP("pictrove::MainMenu", "下载参数设置"), false},
         {kCommandNameSettings, QT_TRANSLATE_NOOP("pictrove::MainMenu", "文件名设置"), false},
         {0, nullptr, false},
         {kCommandThunderListOnly, QT_TRANSLATE_NOOP("pictrove::MainMenu", "只生成迅雷下载列表"), true},
         {kCommandTitleFile, QT_TRANSLATE_NOOP("pictrove::MainMenu", "生成图片原始名文件"), true},
         {0, nullptr, false},
         {kCommandFixOrder, QT_TRANSLATE_NOOP("pictrove::MainMenu", "修正图片顺序"), true},
         {kCommandFixFormat, QT_TRANSLATE_NOOP("pictrove::MainMenu", "修正图片格式"), true},
         {kCommandSkipPrevious, QT_TRANSLATE_NOOP("pictrove::MainMenu", "不下载以前下载过的图片"), true},
         {kCommandNoArchiveOnce, QT_TRANSLATE_NOOP("pictrove::MainMenu", "下次下载不使用下载存档"), true},
         {kCommandOpenFolder, QT_TRANSLATE_NOOP("pictrove::MainMenu", "下载完成后打开保存路径"), true},
         {0, nullptr, false},
         {kCommandShopMainPictures, QT_TRANSLATE_NOOP("pictrove::MainMenu", "只下载宝贝(商品)主图"), true},
         {kCommandShopDescriptionPictures, QT_TRANSLATE_NOOP("pictrove::MainMenu", "只下载宝贝(商品)描述里的图片"), true},
         {kCommandYupooLarge, QT_TRANSLATE_NOOP("pictrove::MainMenu", "又拍相册下载大图（不勾选为下载原图，下载原图速度更慢）"), true},
     }},
    {QT_TRANSLATE_NOOP("pictrove::MainMenu", "<导入/导出>(&I)"),
     {
         {kCommandImportAndDownload, QT_TRANSLATE_NOOP("pictrove::MainMenu", "导入下载文件并开始下载"), false},
         {0, nullptr, false},
         {kCommandExportDownloadFile, QT_TRANSLATE_NOOP("pictrove::MainMenu", "导出下载文件"), false},
         {kCommandExportThunderList, QT_TRANSLATE_NOOP("pictrove::MainMenu", "导出迅雷下载列表"), false},
     }},
    {QT_TRANSLATE_NOOP("pictrove::MainMenu", "<辅助功能>(&T)"),
     {
         {kCommandFileProcessing, QT_TRANSLATE_NOOP("pictrove::MainMenu", "文件处理"), false},
         {0, nullptr, false},
         {kCommandUpdate, QT_TRANSLATE_NOOP("pictrove::MainMenu", "更新"), false},
         {kCommandPreviewPane, QT_TRANSLATE_NOOP("pictrove::MainMenu", "图片预览"), true},
     }},
    {kHelpMenu,
     {
         {kCommandManual, QT_TRANSLATE_NOOP("pictrove::MainMenu", "使用说明"), false},
         {kCommandConsultation, QT_TRANSLATE_NOOP("pictrove::MainMenu", "软件咨询"), false},
         {kCommandFeedback, QT_TRANSLATE_NOOP("pictrove::MainMenu", "问题反馈"), false},
         {0, nullptr, false},
         {kCommandVersionInfo, QT_TRANSLATE_NOOP("pictrove::MainMenu", "版本信息"), false},
         // Stays bilingual: whoever cannot read the current language still finds it.
         {kCommandLanguage, "语言 / Language", false},
     }},
};

// A gap that draws nothing at all. A disabled entry of spaces would do as long as
// the style draws disabled entries as nothing; some draw them as a grey block.
QWidgetAction *blankSpacer(QMenuBar *bar)
{
    auto *spacer = new QWidgetAction(bar);
    auto *gap = new QWidget;
    gap->setFixedWidth(bar->fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 8);
    spacer->setDefaultWidget(gap);
    spacer->setEnabled(false);
    return spacer;
}

}  // namespace

QMenuBar *createMainMenu(QWidget *parent)
{
    auto *bar = new QMenuBar(parent);
    for (const MenuPopup &popup : kMenus) {
        // The spacer sits before the help menu, as a blank inert gap. The source text
        // is compared: it is the same in every language.
        if (std::strcmp(popup.caption, kHelpMenu) == 0)
            bar->addAction(blankSpacer(bar));
        QMenu *popupMenu = bar->addMenu(QCoreApplication::translate("pictrove::MainMenu", popup.caption));
        QMenu *subMenu = nullptr;
        for (const MenuEntry &entry : popup.entries) {
            if (!entry.subMenu) {
                subMenu = nullptr;
            } else if (!subMenu) {
                subMenu = popupMenu->addMenu(QCoreApplication::translate("pictrove::MainMenu", entry.subMenu->caption));
                subMenu->setObjectName(QLatin1String(entry.subMenu->objectName));
            }
            QMenu *menu = subMenu ? subMenu : popupMenu;
            if (entry.id == 0) {
                menu->addSeparator();
                continue;
            }
            const QString caption = entry.id == kCommandLanguage
                                        ? QString::fromUtf8(entry.caption)
                                        : QCoreApplication::translate("pictrove::MainMenu", entry.caption);
            QAction *action = menu->addAction(caption);
            action->setObjectName(QStringLiteral("cmd%1").arg(entry.id));
            action->setCheckable(entry.checkable);
        }
    }
    return bar;
}

}  // namespace pictrove
