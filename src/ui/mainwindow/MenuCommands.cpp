// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/MenuCommands.h"

#include "settings/DateRange.h"
#include "settings/MediaOptions.h"
#include "settings/PostRecordOptions.h"
#include "settings/MenuOptions.h"
#include "settings/SettingsStore.h"
#include "settings/TransferLimits.h"
#include "sources/Session.h"
#include "settings/LanguageChoice.h"
#include "ui/dialogs/AboutDialog.h"
#include "ui/dialogs/LanguageDialog.h"
#include "ui/mainwindow/CommandIds.h"
#include "ui/mainwindow/ControlAccess.h"
#include "ui/mainwindow/ControlIds.h"
#include "ui/dialogs/DownloadSettingsDialog.h"
#include "ui/dialogs/FileNameRulesDialog.h"
#include "ui/login/LoginBrowserDialog.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/login/LoginPages.h"
#include "ui/login/LoginProfile.h"
#include "ui/login/QrLoginDialog.h"
#include "ui/login/WeiboLoginLabel.h"
#include "ui/startup/MakerPages.h"
#include "ui/platform/ShellServices.h"
#include "ui/startup/StoredTexts.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace pictrove {

namespace {

// The command id of an action named "cmd<id>", 0 for any other action.
int commandOf(const QAction *action)
{
    // The text after "cmd" goes through toInt, which gives 0 when it is not a whole number, so
    // "cmd12" yields 12 while "cmdAbout" or "cmd" yields 0, the same as an action with any other
    // name.
    const QString name = action->objectName();
    return name.startsWith(QLatin1String("cmd")) ? name.mid(3).toInt() : 0;
}

}  // namespace

// The window is the QObject parent, so these commands go with the window. Actions are found and
// wired only here, so an action added to the menu bar later gets no handler.
MenuCommands::MenuCommands(MainWindow &window)
    : QObject(&window)
    , m_window(window)
{
    // Without a menu bar no menu command is connected; the context menu's 关于 below still works.
    if (QMenuBar *bar = window.findChild<QMenuBar *>()) {
        for (QAction *action : bar->findChildren<QAction *>()) {
            // A command of 0 reads as false, so unnamed and foreign actions are skipped.
            if (const int command = commandOf(action))
                connect(action, &QAction::triggered, this, [this, command] { run(command); });
        }
        // Each popup is refreshed just before it opens, so its check marks and shown options
        // follow the current source type and window state.
        for (QMenu *popup : bar->findChildren<QMenu *>())
            connect(popup, &QMenu::aboutToShow, this, [this, popup] { updateMenu(popup); });
    }

    // The window's right-click menu carries a separator and 关于, since Qt::ActionsContextMenu
    // builds that menu from the window's own actions. 关于 sits outside the menu bar, so the loop
    // above never sees it and it is connected by hand.
    auto *separator = new QAction(&window);
    separator->setSeparator(true);
    auto *about = new QAction(tr("关于"), &window);
    about->setObjectName(QStringLiteral("cmd%1").arg(kCommandAbout));
    connect(about, &QAction::triggered, this, [this] { run(kCommandAbout); });
    window.addAction(separator);
    window.addAction(about);
    window.setContextMenuPolicy(Qt::ActionsContextMenu);
}

int MenuCommands::currentType() const
{
    // Settings are kept per source type in arrays of kSourceTypeRecordCount records; -1 marks a
    // type with no record, and every caller checks it before indexing nameRules or downloadParams.
    const int type = settingsIndex(m_window.session().sourceType.load());
    return type >= 0 && type < kSourceTypeRecordCount ? type : -1;
}

void MenuCommands::run(int command)
{
    // A command with a nonzero option bit is a file-name option toggle. It is handled before the
    // switch, so such a command never reaches any case below.
    if (optionBit(command) != 0) {
        toggleOption(command);
        return;
    }
    switch (command) {
    case kCommandLoginMode1:
        // Held only in this object and never saved; it picks the modeless browser in
        // openLoginBrowser.
        m_loginMode1 = !m_loginMode1;
        break;
    case kCommandNoArchiveOnce:
        m_window.setNoArchiveOnce(!m_window.noArchiveOnce());
        break;
    case kCommandPreviewPane:
        m_window.setPreviewShown(!m_window.previewShown());
        break;
    case kCommandUpdate:
        // As the button: greyed while a list or a download runs.
        if (m_window.control(kControlUpdate)->isEnabled())
            m_window.onUpdate();
        break;
    case kCommandLoginQqZone:
        loginQZone();
        break;
    case kCommandLoginTencentWeibo:
    case kCommandLoginBaidu:
    case kCommandLoginNetEase:
    case kCommandLoginRenren:
    case kCommandLoginYupoo:
    case kCommandLoginMoko:
    case kCommandLoginSinaWeibo:
    case kCommandLoginTaobao:
    case kCommandLoginSite56:
    case kCommandLoginHupu:
    case kCommandLoginCustom:
        openLoginBrowser(loginAddress(command));
        break;
    case kCommandLoginWeiboScan:
        openQrLogin();
        break;
    case kCommandDownloadSettings:
        // With no settings record for the current type, the dialog is not opened at all.
        if (const int type = currentType(); type >= 0)
            editDownloadParams(type);
        break;
    case kCommandNameSettings:
        if (const int type = currentType(); type >= 0)
            editNameRules(type);
        break;
    case kCommandFileProcessing:
        openPage(fileProcessingPageAddress());
        break;
    case kCommandManual: {
        const QString manual = manualAddress();
        // An empty manual address falls back to the home page.
        openPage(manual.isEmpty() ? homePageAddress() : manual);
        break;
    }
    case kCommandConsultation:
        openPage(consultationPageAddress());
        break;
    case kCommandFeedback:
        openPage(feedbackPageAddress());
        break;
    case kCommandLanguage:
        chooseLanguage();
        break;
    case kCommandVersionInfo:
    case kCommandAbout:
        showAbout();
        break;
    case kCommandImportAndDownload:
        m_window.importOwnersFile();
        break;
    case kCommandExportDownloadFile:
        m_window.exportFailedList();
        break;
    case kCommandExportThunderList:
        m_window.exportThunderList();
        break;
    default:
        break;
    }
}

// With no valid type, the rules stay default and every option action below ends up hidden and
// disabled, because enabled needs type >= 0.
void MenuCommands::updateMenu(QMenu *popup)
{
    const int type = currentType();
    const NameRules rules = type >= 0 ? m_window.session().settings().nameRules[type] : NameRules();
    for (QAction *action : popup->actions()) {
        const int command = commandOf(action);
        if (command == kCommandLoginMode1) {
            action->setChecked(m_loginMode1);
        } else if (command == kCommandNoArchiveOnce) {
            action->setChecked(m_window.noArchiveOnce());
        } else if (command == kCommandPreviewPane) {
            action->setChecked(m_window.previewShown());
        } else if (optionBit(command) != 0) {
            action->setChecked(optionChecked(rules, optionBit(command)));
            const bool enabled = type >= 0 && optionEnabled(optionBit(command), m_window.session().sourceType.load());
            action->setEnabled(enabled);
            // An option of another service's type cannot be used with this one's
            // albums: hidden, not shown greyed.
            action->setVisible(enabled);
        }
    }
}

// Flips one bit in the current type's nameRules in the session, then writes the whole block to
// disk. Nothing happens without a valid type.
void MenuCommands::toggleOption(int command)
{
    const int type = currentType();
    if (type < 0)
        return;
    m_window.session().updateSettings([&](SettingsBlock &block) { pictrove::toggleOption(block.nameRules[type], optionBit(command)); });
    saveSettings();
}

void MenuCommands::editDownloadParams(int type)
{
    // The dialog edits these copies through the pointers passed below. Settings are stored only
    // when it is accepted; the four side files are stored only if they also differ from what was
    // read at the start.
    DownloadParams params = m_window.session().settings().downloadParams[type];
    const QString dataFolder = m_window.session().dataFolder();
    const MediaOptions mediaBefore = readMediaOptions(dataFolder);
    MediaOptions media = mediaBefore;
    const PostRecordOptions postBefore = readPostRecordOptions(dataFolder);
    PostRecordOptions post = postBefore;
    const DateRange rangeBefore = readDateRange(dataFolder);
    DateRange range = rangeBefore;
    const TransferLimits limitsBefore = readTransferLimits(dataFolder);
    TransferLimits limits = limitsBefore;
    DownloadSettingsDialog dialog(params, &m_window, &media, &post, &range, &limits, &m_window.refetchOnce());
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_window.session().updateSettings([&](SettingsBlock &block) { block.downloadParams[type] = params; });
    saveSettings();
    // Written only when changed: an untouched choice leaves no file behind.
    if (media != mediaBefore)
        saveMediaOptions(dataFolder, media);
    if (post != postBefore)
        savePostRecordOptions(dataFolder, post);
    if (range != rangeBefore)
        saveDateRange(dataFolder, range);
    if (limits != limitsBefore)
        saveTransferLimits(dataFolder, limits);
}

void MenuCommands::editNameRules(int type)
{
    NameRules rules = m_window.session().settings().nameRules[type];
    FileNameRulesDialog dialog(rules, &m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only what the dialog edits: an option toggled meanwhile is not undone.
    m_window.session().updateSettings([&](SettingsBlock &block) {
        // options holds the bits that toggleOption flips from the menu, so they are carried over
        // from the stored block rather than taken from the dialog's copy.
        const uint16_t flags = block.nameRules[type].options;
        block.nameRules[type] = rules;
        block.nameRules[type].options = flags;
    });
    saveSettings();
}

void MenuCommands::loginQZone()
{
    // The QQ login page is built from the owner box's text and the sub-type index that
    // classifyOwnerAddress keeps in step with the address.
    const QString owner = controlText(m_window.control(kControlOwnerAddress));
    const int subType = controlIndex(m_window.control(kControlSubType));
    openLoginBrowser(qZoneLoginAddress(owner, subType));
}

LoginBrowserDialog *MenuCommands::loginBrowser() const
{
    return m_browser;
}

void MenuCommands::openLoginBrowser(const QString &address)
{
    // Both modes use the same profile from the data folder, so a login made in either one is kept
    // in one place.
    QWebEngineProfile *profile = loginProfile(m_window.session().dataFolder());
    // In this mode the browser is modeless: any earlier one is deleted first, so one stays open at
    // most. The login is reported when the new one is destroyed on close.
    if (m_loginMode1) {
        delete m_browser;
        m_browser = new LoginBrowserDialog(address, profile, &m_window);
        m_browser->setAttribute(Qt::WA_DeleteOnClose);
        // A login made in the browser shows in the window once it closes.
        connect(m_browser, &QObject::destroyed, this, &MenuCommands::reportLoginAfterBrowser);
        m_browser->show();
        return;
    }
    // The modal browser has no parent. exec blocks until it closes, so the login is reported
    // straight after.
    LoginBrowserDialog browser(address, profile);
    browser.exec();
    reportLoginAfterBrowser();
}

void MenuCommands::reportLoginAfterBrowser()
{
    auto *label = qobject_cast<WeiboLoginLabel *>(m_window.control(kControlWeiboLogin));
    if (!label)
        return;
    // The login line changes quietly at the window's foot; whether the login worked is
    // what the user closed the browser to learn, so the status line says it too.
    setControlText(m_window.control(kControlStatus), tr("登录窗口已关闭，正在确认微博登录……"));
    // The connection belongs to this throwaway object, and deleteLater after the first answer ends
    // it. Only the answer to this refresh rewrites the status line, not later ones from the same
    // label.
    auto *once = new QObject(this);
    connect(label, &WeiboLoginLabel::answered, once, [this, once](const QString &text) {
        setControlText(m_window.control(kControlStatus), tr("登录窗口已关闭。") + text);
        once->deleteLater();
    });
    label->refresh();
}

QrLoginDialog *MenuCommands::qrLogin() const
{
    return m_qrLogin;
}

void MenuCommands::openQrLogin()
{
    // Only one scan dialog exists at a time. A second request brings the open one to the front
    // instead of making another.
    if (m_qrLogin) {
        m_qrLogin->raise();
        m_qrLogin->activateWindow();
        return;
    }
    m_qrLogin = new QrLoginDialog(&m_window);
    m_qrLogin->setAttribute(Qt::WA_DeleteOnClose);
    // The name comes straight from the dialog and is shown on the label without asking the service
    // again.
    connect(m_qrLogin, &QrLoginDialog::loggedIn, this, [this](const QString &name) {
        if (auto *label = qobject_cast<WeiboLoginLabel *>(m_window.control(kControlWeiboLogin)))
            label->showLoggedIn(name);
    });
    m_qrLogin->show();
}

void MenuCommands::showAbout()
{
    // The notice is whatever the configuration service last handed to setNotice; it is empty when
    // none came.
    AboutDialog about(m_window.sourceConfigNotice(), &m_window);
    connect(&about, &AboutDialog::homePageRequested, this, [this] { openPage(homePageAddress()); });
    about.exec();
}

void MenuCommands::chooseLanguage()
{
    const QString dataFolder = m_window.session().dataFolder();
    LanguageDialog dialog(readLanguageChoice(dataFolder), &m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only the saving of the choice is checked here. The message names language.ini in the data
    // folder when the file cannot be written.
    if (!saveLanguageChoice(dataFolder, dialog.choice()))
        m_window.shell().showMessage(&m_window, tr("无法保存语言设置：%1").arg(dataFolder + QStringLiteral("language.ini")),
                                     QString());
}

void MenuCommands::openPage(const QString &address)
{
    m_window.openOrOfferCopy(address);
}

void MenuCommands::saveSettings()
{
    // Writes the session's whole settings block, not only the record that just changed.
    pictrove::saveSettings(m_window.session().dataFolder(), m_window.session().settings());
}

}  // namespace pictrove
