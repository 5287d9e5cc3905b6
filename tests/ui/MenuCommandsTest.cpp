// SPDX-License-Identifier: GPL-3.0-or-later
// The window menu and the main window's other commands outside the grid: option
// check marks and their saving, the settings dialogs from the menu, the About box,
// the program's pages, the login entries' addresses, dropping on the window.

#include "ModalHelper.h"
#include "UiTestSupport.h"

#include "settings/DateRange.h"
#include "settings/MediaOptions.h"
#include "settings/PostRecordOptions.h"
#include "settings/TransferLimits.h"
#include "settings/SettingsStore.h"
#include "sources/Session.h"
#include "settings/LanguageChoice.h"
#include "ui/dialogs/AboutDialog.h"
#include "ui/dialogs/LanguageDialog.h"
#include "ui/mainwindow/CommandIds.h"
#include "ui/mainwindow/ControlIds.h"
#include "ui/mainwindow/HistoryComboBox.h"
#include "ui/dialogs/DateRangeFields.h"
#include "ui/dialogs/DownloadSettingsDialog.h"
#include "ui/dialogs/FileNameRulesDialog.h"
#include "ui/dialogs/TransferLimitFields.h"
#include "ui/mainwindow/MainToolBar.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/login/LoginPages.h"
#include "ui/startup/MakerPages.h"
#include "ui/mainwindow/MenuCommands.h"
#include "ui/startup/StoredTexts.h"
#include "ui/mainwindow/WindowDrop.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace pictrove {

namespace {

// Converts a QString to std::string, so that comparisons against UTF-8 string literals and the
// values printed on failure work on std::string.
std::string s(const QString &text) { return text.toStdString(); }

// Each test gets a fresh temporary data folder and a MainWindow built on a RecordingShell. Tests
// read opened() and messages() back from that shell to see which pages were sent out and which
// messages were shown. The menu commands and the drop handler are reached only as children of the
// window.
class MenuCommandsTest : public ::testing::Test {
protected:
    // The order matters: the data folder is set before anything is read from it. The session's
    // settings are then replaced with what loadSettings reads from that folder, so the in-memory
    // settings and savedSettings() start out equal; each test's comparison against its "before"
    // relies on this.
    void SetUp() override
    {
        // A fatal failure in SetUp stops the test body from running, so no test runs without its
        // own data folder.
        ASSERT_TRUE(data.isValid());
        window = std::make_unique<MainWindow>(shell);
        window->session().setDataFolder(data.path() + u'/');
        // Sets a fixed current source type, which selects the record of nameRules and
        // downloadParams that the menu commands read and change.
        window->session().sourceType.store(SourceType::Sina);
        SettingsBlock loaded;
        loadSettings(window->session().dataFolder(), loaded);
        window->session().updateSettings([&](SettingsBlock &block) { block = loaded; });
        // Both objects are found as children of the window, so the window owns them and the
        // fixture only keeps a plain pointer.
        commands = window->findChild<MenuCommands *>();
        ASSERT_NE(commands, nullptr);
        ASSERT_NE(window->findChild<WindowDropHandler *>(), nullptr);
    }

    // Finds a command's QAction by its object name, "cmd" followed by the decimal id; for example,
    // id 5 gives "cmd5". Returns null when no such entry exists, so tests assert on it where the
    // entry's existence is itself being checked.
    QAction *action(int command) const
    {
        // The search is recursive, so entries inside sub-menus are found too.
        return window->findChild<QAction *>(QStringLiteral("cmd%1").arg(command));
    }
    // Scans every QMenu under the menu bar, sub-menus included, and compares the caption before
    // "(&" with the given title. When a title has no "(&", section returns the whole title, so a
    // match still fails the access-key expectation. Returns null when nothing matches.
    QMenu *popup(const QString &title) const
    {
        for (QMenu *menu : window->findChild<QMenuBar *>()->findChildren<QMenu *>()) {
            // Titles carry their access key after the caption: "<设置>(&S)".
            if (menu->title().section(QStringLiteral("(&"), 0, 0) == title) {
                EXPECT_TRUE(menu->title().contains(QStringLiteral("(&"))) << title.toStdString();
                return menu;
            }
        }
        return nullptr;
    }
    QMenu *settingsMenu() const { return popup(QStringLiteral("<设置>")); }
    // What opening the pop-up shows.
    void open(QMenu *menu) const { Q_EMIT menu->aboutToShow(); }

    // Reads the settings back from disk, apart from the session's in-memory copy, so a test can
    // tell "changed" apart from "changed and saved".
    SettingsBlock savedSettings() const
    {
        SettingsBlock block;
        loadSettings(window->session().dataFolder(), block);
        return block;
    }
    // Returns the raw bytes of soft.dat, or an empty array when it cannot be opened. Comparing
    // before and after catches any change in content, but not a rewrite with identical bytes.
    QByteArray settingsFile() const
    {
        QFile file(window->session().dataFolder() + QStringLiteral("soft.dat"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Returns null if the save-path control is not a HistoryComboBox.
    HistoryComboBox *savePath() const { return qobject_cast<HistoryComboBox *>(window->control(kControlSavePath)); }

    // Members are destroyed in reverse order, so the window goes before the shell it was built
    // with and before the folder its session points at.
    QTemporaryDir data;
    RecordingShell shell;
    std::unique_ptr<MainWindow> window;
    // Not owned; it lives as long as the window does.
    MenuCommands *commands = nullptr;
};

// Marker used in the entry tables for an entry that opens a sub-menu, next to 0 for a separator.
constexpr int kSubMenu = 1;

// Checks the menu bar's top-level captions and, for each pop-up, the exact sequence of entries:
// plain commands, check items, separators and the sub-menu.
TEST_F(MenuCommandsTest, MenuBarHasEveryEntryInOrder)
{
    // Per pop-up: command ids in order, 0 for a separator, kSubMenu for a sub-menu;
    // negative ids are check items.
    const auto entriesOf = [](const QMenu *menu) {
        QList<int> entries;
        for (QAction *entry : menu->actions()) {
            // Drops the three-letter "cmd" prefix to recover the id. Separators and sub-menu
            // entries carry no such name, but their id is never used.
            const int id = entry->objectName().mid(3).toInt();
            // The sub-menu test comes first, then the separator test, then the check test. For
            // example, a checkable "cmd7" is recorded as -7 and a plain "cmd7" as 7.
            entries.append(entry->menu() ? kSubMenu : entry->isSeparator() ? 0 : entry->isCheckable() ? -id : id);
        }
        return entries;
    };
    const struct {
        const char *title;
        QList<int> entries;
    } expected[] = {
        // The Weibo logins first; the other sites' pages in one sub-menu (kSubMenu).
        {"<登录>", {kCommandLoginSinaWeibo, kCommandLoginWeiboScan, 0, kSubMenu, 0, -kCommandLoginMode1}},
        {"<设置>",
         {kCommandDownloadSettings, kCommandNameSettings, 0, -kCommandThunderListOnly, -kCommandTitleFile, 0,
          -kCommandFixOrder, -kCommandFixFormat, -kCommandSkipPrevious, -kCommandNoArchiveOnce, -kCommandOpenFolder, 0,
          -kCommandShopMainPictures, -kCommandShopDescriptionPictures, -kCommandYupooLarge}},
        {"<导入/导出>", {kCommandImportAndDownload, 0, kCommandExportDownloadFile, kCommandExportThunderList}},
        {"<辅助功能>", {kCommandFileProcessing, 0, kCommandUpdate, -kCommandPreviewPane}},
        {"<帮助>", {kCommandManual, kCommandConsultation, kCommandFeedback, 0, kCommandVersionInfo, kCommandLanguage}},
    };
    QMenuBar *bar = window->findChild<QMenuBar *>();
    ASSERT_NE(bar, nullptr);
    QStringList titles;
    for (QAction *top : bar->actions())
        titles.append(top->text());
    // Five pop-ups plus a blank spacer at index 4, so the help menu sits at index 5.
    ASSERT_EQ(titles.size(), 6);
    EXPECT_TRUE(titles[4].trimmed().isEmpty());  // the blank spacer before help
    // The spacer is disabled, so clicking the gap opens nothing.
    EXPECT_FALSE(bar->actions()[4]->isEnabled());

    for (int i = 0; i < int(std::size(expected)); ++i) {
        const auto &menu = expected[i];
        SCOPED_TRACE(menu.title);
        // The caption, then its access key for Alt: "<登录>(&L)".
        EXPECT_EQ(s(titles[i < 4 ? i : 5].section(QStringLiteral("(&"), 0, 0)), menu.title);
        EXPECT_TRUE(titles[i < 4 ? i : 5].contains(QStringLiteral("(&")));
        QMenu *popupMenu = popup(QString::fromUtf8(menu.title));
        ASSERT_NE(popupMenu, nullptr);
        EXPECT_EQ(entriesOf(popupMenu), menu.entries);
        // aboutToShow is emitted first so that the pop-up's check marks and greying are up to date
        // in the screenshot. Hiding it afterwards leaves no menu open for the next pass.
        open(popupMenu);
        popupMenu->popup(QPoint(0, 0));
        saveScreenshot(popupMenu, QStringLiteral("menu-%1").arg(i));
        popupMenu->hide();
    }

    // The sub-menu is found by its object name, because popup() matches only captions that carry
    // an access key.
    auto *others = bar->findChild<QMenu *>(QStringLiteral("otherSitesMenu"));
    ASSERT_NE(others, nullptr);
    EXPECT_EQ(s(others->title()), "其他网站");
    EXPECT_EQ(entriesOf(others),
              (QList<int>{kCommandLoginQqZone, kCommandLoginTencentWeibo, kCommandLoginBaidu, kCommandLoginNetEase,
                          kCommandLoginRenren, kCommandLoginYupoo, kCommandLoginMoko, kCommandLoginTaobao,
                          kCommandLoginSite56, kCommandLoginHupu, kCommandLoginCustom}));
}

// For each option entry, the current source type is set to one that offers it. Triggering the
// entry must flip exactly that one bit in that type's name-rule record, both in memory and in the
// saved file. A second trigger must restore the block exactly. For example, the FixOrder entry
// under its type turns options into options ^ 0x0002.
TEST_F(MenuCommandsTest, EachOptionFlipsItsBitForTheCurrentTypeAndSaves)
{
    const struct {
        int command;
        uint16_t bit;
        SourceType type;  // a source type offering the option
    } options[] = {
        {kCommandThunderListOnly, 0x0008, SourceType::Sina},
        {kCommandTitleFile, 0x0004, SourceType::Sina},
        {kCommandFixOrder, 0x0002, SourceType::Sina},
        {kCommandFixFormat, 0x0001, SourceType::QqZone},
        {kCommandSkipPrevious, 0x0040, SourceType::Sina},
        // The last record the settings keep, which no entry of the selector uses.
        {kCommandOpenFolder, 0x0010, SourceType(kSourceTypeRecordCount - 1)},
        {kCommandShopMainPictures, 0x0020, SourceType::Shops},
        {kCommandShopDescriptionPictures, 0x0100, SourceType::Jd},
        {kCommandYupooLarge, 0x0080, SourceType::Yupoo},
    };
    // Every pass starts from the state the previous one restored, because each option is toggled
    // twice.
    for (const auto &option : options) {
        SCOPED_TRACE(option.command);
        window->session().sourceType.store(option.type);
        const SettingsBlock before = window->session().settings();
        // The menu is opened before each check, because greying and check marks are read as they
        // would be shown. The entry must be enabled, since a greyed entry ignores trigger.
        open(settingsMenu());
        ASSERT_TRUE(action(option.command)->isEnabled());
        const bool wasChecked = action(option.command)->isChecked();

        action(option.command)->trigger();
        SettingsBlock expected = before;
        // The whole block is compared, so a change to any other record or field also fails the
        // test.
        expected.nameRules[settingsIndex(option.type)].options ^= option.bit;
        EXPECT_EQ(window->session().settings(), expected);
        EXPECT_EQ(savedSettings(), expected);
        open(settingsMenu());
        EXPECT_NE(action(option.command)->isChecked(), wasChecked);

        // XOR-ing the same bit twice gives back the starting value, so this second trigger must
        // leave memory and file as they were.
        action(option.command)->trigger();
        EXPECT_EQ(window->session().settings(), before);
        EXPECT_EQ(savedSettings(), before);
        open(settingsMenu());
        EXPECT_EQ(action(option.command)->isChecked(), wasChecked);
    }
}

// The two shop picture options act as a pair: choosing one clears the other. The source type
// governs which entries are enabled and visible, while check marks still follow the stored bits.
TEST_F(MenuCommandsTest, ShopOptionsExcludeEachOtherAndAreGreyedForSina)
{
    window->session().sourceType.store(SourceType::Shops);
    open(settingsMenu());
    action(kCommandShopDescriptionPictures)->trigger();
    // Picking main pictures after description pictures must leave only the main bit set. The mask
    // 0x0120 covers both bits (0x0100 | 0x0020), so 0x0020 is the only value that passes.
    action(kCommandShopMainPictures)->trigger();
    open(settingsMenu());
    EXPECT_TRUE(action(kCommandShopMainPictures)->isChecked());
    EXPECT_FALSE(action(kCommandShopDescriptionPictures)->isChecked());
    EXPECT_EQ(savedSettings().nameRules[settingsIndex(SourceType::Shops)].options & 0x0120, 0x0020);

    // Sina shows its own marks and greys the shop and Yupoo options; a greyed
    // entry does nothing even when triggered.
    window->session().updateSettings([](SettingsBlock &block) {
        // The shop description bit is stored directly into this type's record, although its entry
        // is not offered here, to show that the mark follows the stored bit.
        block.nameRules[settingsIndex(SourceType::Sina)].options = kOptionFixFormat | kOptionSkipPrevious | kOptionShopDescriptionPictures;
    });
    window->session().sourceType.store(SourceType::Sina);
    open(settingsMenu());
    for (int command : {kCommandShopMainPictures, kCommandShopDescriptionPictures, kCommandYupooLarge}) {
        EXPECT_FALSE(action(command)->isEnabled()) << command;
        EXPECT_FALSE(action(command)->isVisible()) << command;  // never usable here: hidden
    }
    for (int command : {kCommandThunderListOnly, kCommandTitleFile, kCommandFixOrder, kCommandFixFormat, kCommandSkipPrevious,
                        kCommandOpenFolder}) {
        EXPECT_TRUE(action(command)->isEnabled()) << command;
        // Only the two bits stored above show as checked among the entries this type offers.
        EXPECT_EQ(action(command)->isChecked(), command == kCommandFixFormat || command == kCommandSkipPrevious)
            << command;
    }
    // The hidden entries still mirror the stored bits: main pictures is unchecked, description
    // pictures is checked.
    EXPECT_FALSE(action(kCommandShopMainPictures)->isChecked());
    EXPECT_TRUE(action(kCommandShopDescriptionPictures)->isChecked());
    // Triggering a disabled entry must leave the record exactly as stored.
    action(kCommandShopMainPictures)->trigger();
    EXPECT_EQ(window->session().settings().nameRules[settingsIndex(SourceType::Sina)].options,
              kOptionFixFormat | kOptionSkipPrevious | kOptionShopDescriptionPictures);
}

// This login option is on by default and each trigger flips it. The pop-up is reopened before its
// check mark is read.
TEST_F(MenuCommandsTest, LoginMode1StartsOnAndToggles)
{
    QMenu *login = popup(QStringLiteral("<登录>"));
    open(login);
    EXPECT_TRUE(commands->loginMode1());
    EXPECT_TRUE(action(kCommandLoginMode1)->isChecked());
    action(kCommandLoginMode1)->trigger();
    open(login);
    EXPECT_FALSE(commands->loginMode1());
    EXPECT_FALSE(action(kCommandLoginMode1)->isChecked());
    action(kCommandLoginMode1)->trigger();
    EXPECT_TRUE(commands->loginMode1());
}

// 下次下载不使用下载存档 ticks for the next download only and never reaches soft.dat.
TEST_F(MenuCommandsTest, NoArchiveOnceIsForTheNextDownloadAndNeverSaved)
{
    // The whole soft.dat file is captured, so any write caused by this entry shows up as a byte
    // difference.
    const QByteArray fileBefore = settingsFile();
    open(settingsMenu());
    EXPECT_FALSE(action(kCommandNoArchiveOnce)->isChecked());
    action(kCommandNoArchiveOnce)->trigger();
    open(settingsMenu());
    // The flag is kept on the window itself, not in the settings block.
    EXPECT_TRUE(window->noArchiveOnce());
    EXPECT_TRUE(action(kCommandNoArchiveOnce)->isChecked());
    EXPECT_EQ(settingsFile(), fileBefore);
    // optionBit gives 0 for this command, so it stands for no bit in any type's name-rule options.
    EXPECT_EQ(optionBit(kCommandNoArchiveOnce), 0);

    action(kCommandNoArchiveOnce)->trigger();
    open(settingsMenu());
    EXPECT_FALSE(window->noArchiveOnce());
    EXPECT_FALSE(action(kCommandNoArchiveOnce)->isChecked());
}

// 语言 / Language keeps the choice beside the settings, for the next start.
TEST_F(MenuCommandsTest, LanguageIsChosenForTheNextStart)
{
    const QString dataFolder = window->session().dataFolder();
    // runModal is given the step that opens the dialog and the steps to take inside it; its result
    // is checked each time. The first opening shows the system choice, since nothing has been
    // stored yet.
    EXPECT_TRUE(runModal<LanguageDialog>([&] { action(kCommandLanguage)->trigger(); }, [](LanguageDialog &dialog) {
        EXPECT_TRUE(dialog.systemButton()->isChecked());
        saveScreenshot(&dialog, QStringLiteral("language-dialog"));
        dialog.englishButton()->setChecked(true);
        dialog.accept();
    }));
    // The choice is read back from the data folder, not from the settings block.
    EXPECT_EQ(readLanguageChoice(dataFolder), UiLanguage::English);
    // The second opening shows English as stored.
    EXPECT_TRUE(runModal<LanguageDialog>([&] { action(kCommandLanguage)->trigger(); }, [](LanguageDialog &dialog) {
        EXPECT_TRUE(dialog.englishButton()->isChecked());
        dialog.systemButton()->setChecked(true);
        dialog.reject();  // cancelled: the choice stays
    }));
    EXPECT_EQ(readLanguageChoice(dataFolder), UiLanguage::English);
}

// One pane state is shared by the menu's check entry and the toolbar's action. A change made from
// either side shows on the other.
TEST_F(MenuCommandsTest, PreviewPaneTogglesFromTheMenuAndTheToolbar)
{
    QMenu *tools = popup(QStringLiteral("<辅助功能>"));
    ASSERT_NE(tools, nullptr);
    open(tools);
    // The pane starts hidden.
    EXPECT_FALSE(action(kCommandPreviewPane)->isChecked());
    action(kCommandPreviewPane)->trigger();
    EXPECT_TRUE(window->previewShown());
    open(tools);
    EXPECT_TRUE(action(kCommandPreviewPane)->isChecked());
    action(kCommandPreviewPane)->trigger();
    EXPECT_FALSE(window->previewShown());

    // The toolbar's button is the same switch, and shows what the menu did.
    QAction *tool = window->findChild<QAction *>(QStringLiteral("toolPreview"));
    ASSERT_NE(tool, nullptr);
    EXPECT_FALSE(tool->isChecked());
    // Triggering the toolbar action shows the pane, and the menu's mark follows once the pop-up is
    // reopened.
    tool->trigger();
    EXPECT_TRUE(window->previewShown());
    open(tools);
    EXPECT_TRUE(action(kCommandPreviewPane)->isChecked());
    action(kCommandPreviewPane)->trigger();
    // The toolbar action is unchecked straight after the menu entry is triggered, with no menu
    // shown, so the action is updated directly.
    EXPECT_FALSE(tool->isChecked());
}

// The media options sit in the download settings and hold for every source type; they
// are kept in "media.ini", never in "soft.dat", and only when OK accepts them.
TEST_F(MenuCommandsTest, MediaOptionsAreChosenInTheDownloadSettings)
{
    // The dialog starts with live motion and videos ticked and retweets unticked. Cancelling
    // writes nothing, and readMediaOptions then returns the default MediaOptions.
    const QString dataFolder = window->session().dataFolder();
    const QByteArray fileBefore = settingsFile();
    EXPECT_TRUE(runModal<DownloadSettingsDialog>([&] { action(kCommandDownloadSettings)->trigger(); }, [](DownloadSettingsDialog &dialog) {
        ASSERT_NE(dialog.liveMotionBox(), nullptr);
        EXPECT_TRUE(dialog.liveMotionBox()->isChecked());
        EXPECT_TRUE(dialog.videosBox()->isChecked());
        dialog.liveMotionBox()->setChecked(false);
        dialog.reject();
    }));
    EXPECT_FALSE(QFile::exists(dataFolder + QStringLiteral("media.ini")));
    EXPECT_EQ(readMediaOptions(dataFolder), MediaOptions{});

    EXPECT_TRUE(runModal<DownloadSettingsDialog>([&] { action(kCommandDownloadSettings)->trigger(); }, [](DownloadSettingsDialog &dialog) {
        dialog.liveMotionBox()->setChecked(false);
        // The button named ctl1023 is the dialog's OK button, the same one bound to ok further
        // down.
        dialog.findChild<QAbstractButton *>(QStringLiteral("ctl1023"))->click();
    }));
    // The fields run in the order live motion, videos, retweets. Unticking live motion alone gives
    // {false, true, false}, and soft.dat keeps its bytes.
    EXPECT_EQ(readMediaOptions(dataFolder), (MediaOptions{false, true, false}));
    EXPECT_EQ(settingsFile(), fileBefore);

    // The current type is switched before reopening to show that the media options do not depend
    // on it: live motion stays off.
    window->session().sourceType.store(SourceType::Site56);
    EXPECT_TRUE(runModal<DownloadSettingsDialog>([&] { action(kCommandDownloadSettings)->trigger(); }, [](DownloadSettingsDialog &dialog) {
        EXPECT_FALSE(dialog.liveMotionBox()->isChecked());
        dialog.videosBox()->setChecked(false);
        dialog.findChild<QAbstractButton *>(QStringLiteral("ctl1023"))->click();
    }));
    EXPECT_EQ(readMediaOptions(dataFolder), (MediaOptions{false, false, false}));

    // Retweets are off until asked for, beside the other media.
    EXPECT_TRUE(runModal<DownloadSettingsDialog>([&] { action(kCommandDownloadSettings)->trigger(); }, [](DownloadSettingsDialog &dialog) {
        ASSERT_NE(dialog.retweetsBox(), nullptr);
        EXPECT_FALSE(dialog.retweetsBox()->isChecked());
        // The retweets box shares its parent widget with the videos box, so it sits in the same
        // group.
        EXPECT_EQ(dialog.retweetsBox()->parentWidget(), dialog.videosBox()->parentWidget());
        dialog.retweetsBox()->setChecked(true);
        dialog.findChild<QAbstractButton *>(QStringLiteral("ctl1023"))->click();
    }));
    // Retweets is the third field: {false, false, true} once it is ticked, with the two earlier
    // choices kept off.
    EXPECT_EQ(readMediaOptions(dataFolder), (MediaOptions{false, false, true}));
}

// The post record options sit beside them: file times from the posts on and the
// sidecar off at first, kept in "post.ini" (never in "soft.dat") once OK changes them.
TEST_F(MenuCommandsTest, PostRecordOptionsAreChosenInTheDownloadSettings)
{
    // Post time starts ticked and the sidecar unticked. Accepting without changes must not create
    // post.ini.
    const QString dataFolder = window->session().dataFolder();
    const QByteArray fileBefore = settingsFile();
    EXPECT_TRUE(runModal<DownloadSettingsDialog>([&] { action(kCommandDownloadSettings)->trigger(); }, [](DownloadSettingsDialog &dialog) {
        ASSERT_NE(dialog.postTimeBox(), nullptr);
        EXPECT_TRUE(dialog.postTimeBox()->isChecked());
        EXPECT_FALSE(dialog.sidecarBox()->isChecked());
        EXPECT_FALSE(dialog.postTimeBox()->toolTip().isEmpty());
        dialog.findChild<QAbstractButton *>(QStringLiteral("ctl1023"))->click();
    }));
    EXPECT_FALSE(QFile::exists(dataFolder + QStringLiteral("post.ini")));  // nothing changed

    EXPECT_TRUE(runModal<DownloadSettingsDialog>([&] { action(kCommandDownloadSettings)->trigger(); }, [](DownloadSettingsDialog &dialog) {
        dialog.postTimeBox()->setChecked(false);
        dialog.sidecarBox()->setChecked(true);
        dialog.findChild<QAbstractButton *>(QStringLiteral("ctl1023"))->click();
    }));
    // The fields run in the order post time, sidecar: unticking the first and ticking the second
    // gives {false, true}.
    EXPECT_EQ(readPostRecordOptions(dataFolder), (PostRecordOptions{false, true}));
    EXPECT_EQ(settingsFile(), fileBefore);
}

// Fetching everything again is one download's choice: off at first, kept by the window
// (never in a file) once OK takes it, and cleared when the next download starts.
TEST_F(MenuCommandsTest, FetchingEverythingAgainIsChosenForOneDownload)
{
    // The file names in the data folder and the bytes of soft.dat are captured, to show that this
    // choice is kept only on the window.
    const QString dataFolder = window->session().dataFolder();
    const QStringList filesBefore = QDir(dataFolder).entryList(QDir::Files);
    const QByteArray fileBefore = settingsFile();
    EXPECT_TRUE(runModal<DownloadSettingsDialog>([&] { action(kCommandDownloadSettings)->trigger(); }, [](DownloadSettingsDialog &dialog) {
        ASSERT_NE(dialog.refetchBox(), nullptr);
        EXPECT_EQ(dialog.refetchBox()->objectName(), QStringLiteral("refetchBox"));
        EXPECT_FALSE(dialog.refetchBox()->isChecked());
        dialog.refetchBox()->setChecked(true);
        dialog.reject();
    }));
    // Cancelling with the box ticked leaves the window's flag off.
    EXPECT_FALSE(window->refetchOnce());
    EXPECT_TRUE(runModal<DownloadSettingsDialog>([&] { action(kCommandDownloadSettings)->trigger(); }, [](DownloadSettingsDialog &dialog) {
        dialog.refetchBox()->setChecked(true);
        dialog.findChild<QAbstractButton *>(QStringLiteral("ctl1023"))->click();
    }));
    EXPECT_TRUE(window->refetchOnce());
    EXPECT_EQ(settingsFile(), fileBefore);
    // Comparing the file names catches any new file written for this choice.
    EXPECT_EQ(QDir(dataFolder).entryList(QDir::Files), filesBefore);
    // Reopening shows the box ticked from the window's flag, and cancelling leaves it as it was.
    EXPECT_TRUE(runModal<DownloadSettingsDialog>([&] { action(kCommandDownloadSettings)->trigger(); }, [](DownloadSettingsDialog &dialog) {
        EXPECT_TRUE(dialog.refetchBox()->isChecked());
        dialog.reject();
    }));
}

// The date range sits below them: open at both ends at first, each end a check box and
// a date; a start after the end is refused with the dialog kept open; kept in
// "range.ini" (never in "soft.dat") once OK changes it.
TEST_F(MenuCommandsTest, DateRangeIsChosenInTheDownloadSettings)
{
    // Both ends start unticked with their date fields greyed. Accepting without changes writes no
    // range.ini.
    const QString dataFolder = window->session().dataFolder();
    const QByteArray fileBefore = settingsFile();
    EXPECT_TRUE(runModal<DownloadSettingsDialog>([&] { action(kCommandDownloadSettings)->trigger(); }, [](DownloadSettingsDialog &dialog) {
        DateRangeFields *fields = dialog.dateRangeFields();
        ASSERT_NE(fields, nullptr);
        EXPECT_FALSE(fields->sinceBox()->isChecked());
        EXPECT_FALSE(fields->untilBox()->isChecked());
        EXPECT_FALSE(fields->sinceEdit()->isEnabled());
        dialog.findChild<QAbstractButton *>(QStringLiteral("ctl1023"))->click();
    }));
    EXPECT_FALSE(QFile::exists(dataFolder + QStringLiteral("range.ini")));  // nothing changed

    // From after to: said under the dates while it lasts, with 确定 greyed; gone once
    // an end is unticked or the dates are put right; then a good range is kept.
    EXPECT_TRUE(runModal<DownloadSettingsDialog>([&] { action(kCommandDownloadSettings)->trigger(); }, [](DownloadSettingsDialog &dialog) {
        DateRangeFields *fields = dialog.dateRangeFields();
        auto *ok = dialog.findChild<QAbstractButton *>(QStringLiteral("ctl1023"));
        QLabel *problem = fields->findChild<QLabel *>(QStringLiteral("dateRangeProblem"));
        ASSERT_NE(problem, nullptr);
        EXPECT_TRUE(problem->isHidden());
        // Ticking an end's box enables its date field.
        fields->sinceBox()->setChecked(true);
        EXPECT_TRUE(fields->sinceEdit()->isEnabled());
        fields->sinceEdit()->setDate(QDate(2024, 4, 1));
        fields->untilBox()->setChecked(true);
        // A start of 1 April after an end of 31 March is refused: the problem line appears and OK
        // is greyed.
        fields->untilEdit()->setDate(QDate(2024, 3, 31));
        EXPECT_EQ(problem->text().toStdString(), "开始日期不能晚于结束日期");
        EXPECT_FALSE(problem->isHidden());
        EXPECT_FALSE(ok->isEnabled());
        // The dialog's own problem line, used for the size limits, is separate from the date
        // range's line and stays hidden.
        EXPECT_TRUE(dialog.problemLabel()->isHidden());  // the size limits' line says nothing
        saveScreenshot(&dialog, QStringLiteral("download-settings-date-range-wrong"));
        // Clicking a greyed OK does nothing, so the dialog must still be open.
        ok->click();
        ASSERT_TRUE(dialog.isVisible());
        // Unticking both ends removes the conflict, because only ticked ends are compared.
        fields->sinceBox()->setChecked(false);
        fields->untilBox()->setChecked(false);
        EXPECT_TRUE(problem->isHidden());
        EXPECT_TRUE(ok->isEnabled());
        // Ticking both ends again brings back the greying, since each date field kept its date
        // while unticked.
        fields->sinceBox()->setChecked(true);
        fields->untilBox()->setChecked(true);
        EXPECT_FALSE(ok->isEnabled());
        // A start of 1 March is not after the end of 31 March, so the range is accepted.
        fields->sinceEdit()->setDate(QDate(2024, 3, 1));
        EXPECT_TRUE(problem->isHidden());
        EXPECT_TRUE(ok->isEnabled());
        saveScreenshot(&dialog, QStringLiteral("download-settings-date-range"));
        dialog.findChild<QAbstractButton *>(QStringLiteral("ctl1023"))->click();
    }));
    // The refusal was shown inside the dialog, never as a message through the shell.
    EXPECT_TRUE(shell.messages().isEmpty());
    // A DateRange holds the start, then the end.
    EXPECT_EQ(readDateRange(dataFolder), (DateRange{QDate(2024, 3, 1), QDate(2024, 3, 31)}));
    EXPECT_EQ(settingsFile(), fileBefore);

    // Shown again as kept; an end unchecked opens it.
    EXPECT_TRUE(runModal<DownloadSettingsDialog>([&] { action(kCommandDownloadSettings)->trigger(); }, [](DownloadSettingsDialog &dialog) {
        DateRangeFields *fields = dialog.dateRangeFields();
        EXPECT_TRUE(fields->sinceBox()->isChecked());
        EXPECT_EQ(fields->untilEdit()->date(), QDate(2024, 3, 31));
        fields->sinceBox()->setChecked(false);
        dialog.findChild<QAbstractButton *>(QStringLiteral("ctl1023"))->click();
    }));
    // An unticked end is stored as a null QDate, leaving that side of the range open.
    EXPECT_EQ(readDateRange(dataFolder), (DateRange{{}, QDate(2024, 3, 31)}));
}

// The transfer limits sit at the bottom: the caps' defaults and no speed limit at first,
// kept in "limits.ini" (never in "soft.dat") once OK changes them.
TEST_F(MenuCommandsTest, TransferLimitsAreChosenInTheDownloadSettings)
{
    // The defaults are 100 for the picture cap and 4096 for the video cap. A speed limit of 0
    // means no limit, and the field shows a caption instead of the number. Accepting without
    // changes writes no limits.ini.
    const QString dataFolder = window->session().dataFolder();
    const QByteArray fileBefore = settingsFile();
    EXPECT_TRUE(runModal<DownloadSettingsDialog>([&] { action(kCommandDownloadSettings)->trigger(); }, [](DownloadSettingsDialog &dialog) {
        TransferLimitFields *fields = dialog.transferLimitFields();
        ASSERT_NE(fields, nullptr);
        EXPECT_EQ(fields->pictureCapField()->value(), 100);
        EXPECT_EQ(fields->videoCapField()->value(), 4096);
        EXPECT_EQ(fields->rateLimitField()->value(), 0);
        EXPECT_EQ(fields->rateLimitField()->text(), QStringLiteral("不限"));
        dialog.findChild<QAbstractButton *>(QStringLiteral("ctl1023"))->click();
    }));
    EXPECT_FALSE(QFile::exists(dataFolder + QStringLiteral("limits.ini")));  // nothing changed

    EXPECT_TRUE(runModal<DownloadSettingsDialog>([&] { action(kCommandDownloadSettings)->trigger(); }, [](DownloadSettingsDialog &dialog) {
        TransferLimitFields *fields = dialog.transferLimitFields();
        fields->pictureCapField()->setValue(20);
        fields->rateLimitField()->setValue(300);
        dialog.findChild<QAbstractButton *>(QStringLiteral("ctl1023"))->click();
    }));
    // The caps are stored through bytesOf, so 20 in the field becomes bytesOf(20). The untouched
    // video cap is still stored, as bytesOf(4096), and the speed limit is stored as entered, 300.
    const TransferLimits kept = readTransferLimits(dataFolder);
    EXPECT_EQ(kept.pictureCap, bytesOf(20));
    EXPECT_EQ(kept.videoCap, bytesOf(4096));
    EXPECT_EQ(kept.rateLimitKB, 300u);
    EXPECT_EQ(settingsFile(), fileBefore);
}

// Both settings dialogs change only the current type's records, and only when OK accepts them. A
// field the dialog refuses keeps it open and is reported inside it.
TEST_F(MenuCommandsTest, SettingsDialogsSaveOnOkOnly)
{
    window->session().sourceType.store(SourceType::Site56);
    const SettingsBlock before = window->session().settings();
    const QByteArray fileBefore = settingsFile();

    EXPECT_TRUE(runModal<DownloadSettingsDialog>([&] { action(kCommandDownloadSettings)->trigger(); }, [](DownloadSettingsDialog &dialog) {
        // As the expectations below show, fields 1000 to 1003 hold minKB, maxKB, threads and
        // timeoutSeconds.
        dialog.field(1002)->setValue(12);
        dialog.reject();
    }));
    EXPECT_EQ(window->session().settings(), before);
    EXPECT_EQ(settingsFile(), fileBefore);

    // A refused entry is said at its field and the dialog stays; then OK.
    EXPECT_TRUE(runModal<DownloadSettingsDialog>([&] { action(kCommandDownloadSettings)->trigger(); }, [](DownloadSettingsDialog &dialog) {
        // A minimum of 100 with a maximum of 50 must be refused.
        dialog.field(1000)->setValue(100);
        dialog.field(1001)->setValue(50);
        dialog.findChild<QAbstractButton *>(QStringLiteral("ctl1023"))->click();
        // If OK closed the dialog despite the bad pair, the remaining steps are skipped, and the
        // comparisons after runModal report the failure.
        if (!dialog.isVisible())
            return;
        EXPECT_FALSE(dialog.problemLabel()->isHidden());
        dialog.field(1001)->setValue(200);
        dialog.field(1002)->setValue(12);
        dialog.field(1003)->setValue(45);
        dialog.findChild<QAbstractButton *>(QStringLiteral("ctl1023"))->click();
    }));
    // The refusal went to the dialog's problem line, not to a message.
    EXPECT_TRUE(shell.messages().isEmpty());
    SettingsBlock expected = before;
    // Each accepted value lands in the current type's downloadParams record: 100, 200, 12 and 45.
    expected.downloadParams[settingsIndex(SourceType::Site56)].minKB = 100;
    expected.downloadParams[settingsIndex(SourceType::Site56)].maxKB = 200;
    expected.downloadParams[settingsIndex(SourceType::Site56)].threads = 12;
    expected.downloadParams[settingsIndex(SourceType::Site56)].timeoutSeconds = 45;
    EXPECT_EQ(window->session().settings(), expected);
    EXPECT_EQ(savedSettings(), expected);

    // Field 1000 of this dialog is the file prefix; cancelling leaves it unchanged.
    EXPECT_TRUE(runModal<FileNameRulesDialog>([&] { action(kCommandNameSettings)->trigger(); }, [](FileNameRulesDialog &dialog) {
        dialog.field(1000)->setText(QStringLiteral("cancelled"));
        dialog.reject();
    }));
    const QByteArray fileAfterOk = settingsFile();
    EXPECT_EQ(savedSettings(), expected);
    EXPECT_TRUE(runModal<FileNameRulesDialog>([&] { action(kCommandNameSettings)->trigger(); }, [](FileNameRulesDialog &dialog) {
        // Fifty characters are entered, but only the first 38 are kept as the prefix.
        dialog.field(1000)->setText(QString(50, u'x'));
        dialog.findChild<QAbstractButton *>(QStringLiteral("ctl1023"))->click();
    }));
    expected.nameRules[settingsIndex(SourceType::Site56)].filePrefix = QString(38, u'x');
    EXPECT_EQ(window->session().settings(), expected);
    EXPECT_EQ(savedSettings(), expected);
}

// The About box opens the same way from the help menu's entry and from the window's context menu.
// Its configuration line appears only when a configuration answer is passed in.
TEST_F(MenuCommandsTest, AboutBoxFromHelpMenuAndContextMenu)
{
    // kCommandVersionInfo is the help menu's entry, and kCommandAbout is the context menu's.
    for (int command : {kCommandVersionInfo, kCommandAbout}) {
        SCOPED_TRACE(command);
        EXPECT_TRUE(runModal<AboutDialog>([&] { action(command)->trigger(); }, [&](AboutDialog &about) {
            EXPECT_EQ(s(about.windowTitle()), "关于");
            EXPECT_EQ(s(about.findChild<QLabel *>(QStringLiteral("aboutVersion"))->text()), "版本号：15.10.28.01");
            EXPECT_EQ(about.findChild<QLabel *>(QStringLiteral("aboutText"))->text(), aboutText());
            EXPECT_TRUE(about.findChild<QLabel *>(QStringLiteral("aboutLicence"))->text().contains(u"GNU 通用公共许可证"));
            // No configuration answer yet: its line is left out.
            EXPECT_TRUE(about.findChild<QLabel *>(QStringLiteral("aboutSourceConfig"))->isHidden());
            // The home page lives here, not in a line of the window.
            auto *home = about.findChild<QLabel *>(QStringLiteral("aboutHomePage"));
            ASSERT_NE(home, nullptr);
            EXPECT_TRUE(home->text().contains(homePageCaption().toHtmlEscaped()));
            // Activating the home-page link opens the home page through the shell, as the first
            // opened address.
            Q_EMIT home->linkActivated(QStringLiteral("home"));
            EXPECT_EQ(shell.opened().value(0), homePageAddress());
            saveScreenshot(&about, QStringLiteral("about"));
            about.accept();
        }));
    }
    // The configuration service's answer is shown here too, once it came.
    AboutDialog about(QStringLiteral("来源配置\tSrv Info:2_2"), window.get());
    auto *notice = about.findChild<QLabel *>(QStringLiteral("aboutSourceConfig"));
    EXPECT_FALSE(notice->isHidden());
    EXPECT_EQ(s(notice->text()), "来源配置 Srv Info:2_2");
    EXPECT_FALSE(aboutText().isEmpty());
    // 关于 is on the window's own context menu, after a separator.
    EXPECT_EQ(window->contextMenuPolicy(), Qt::ActionsContextMenu);
    const QList<QAction *> entries = window->actions();
    ASSERT_GE(entries.size(), 2);
    EXPECT_TRUE(entries[entries.size() - 2]->isSeparator());
    EXPECT_EQ(s(entries.last()->text()), "关于");
}

// The help and tool pages go out through the shell: the file-processing, consultation and feedback
// pages by fixed addresses, and the manual as a local file URL. The import and export entries open
// nothing, show nothing and write nothing.
TEST_F(MenuCommandsTest, PagesOpenInTheDefaultBrowserAndImportExportDoNothing)
{
    const QByteArray fileBefore = settingsFile();
    EXPECT_EQ(s(fileProcessingPageAddress()), "https://pictrove.example/tools/file-processing");
    EXPECT_EQ(s(consultationPageAddress()), "https://pictrove.example/consult");
    EXPECT_EQ(s(feedbackPageAddress()), "https://pictrove.example/feedback");

    // Triggered in this order, so opened() must list the pages in the same order.
    for (int command : {kCommandFileProcessing, kCommandManual, kCommandConsultation, kCommandFeedback})
        action(command)->trigger();
    const QStringList opened = shell.opened();
    ASSERT_EQ(opened.size(), 4);
    EXPECT_EQ(opened[0], fileProcessingPageAddress());
    EXPECT_TRUE(opened[1].startsWith(QStringLiteral("file:///"))) << s(opened[1]);
    EXPECT_TRUE(opened[1].endsWith(QStringLiteral("/manual.html"))) << s(opened[1]);
    // The manual's URL must resolve to a file that exists on disk.
    EXPECT_TRUE(QFile::exists(QUrl(opened[1]).toLocalFile()));
    EXPECT_EQ(opened[2], consultationPageAddress());
    EXPECT_EQ(opened[3], feedbackPageAddress());

    for (int command : {kCommandImportAndDownload, kCommandExportDownloadFile, kCommandExportThunderList}) {
        ASSERT_NE(action(command), nullptr);
        action(command)->trigger();
    }
    // Still four opened entries, so none of the import or export entries opened a page.
    EXPECT_EQ(shell.opened().size(), 4);
    EXPECT_TRUE(shell.messages().isEmpty());
    EXPECT_EQ(settingsFile(), fileBefore);
}

// loginAddress maps each login command to its fixed page. It gives an empty string for the QQ Zone
// entry, whose address depends on the owner, and for any command that is not a login entry.
TEST(LoginPagesTest, EveryLoginEntryHasItsPage)
{
    const struct {
        int command;
        const char *address;
    } pages[] = {
        {kCommandLoginTencentWeibo, "http://t.qq.com/"},
        {kCommandLoginBaidu, "https://passport.baidu.com/v2/?login"},
        {kCommandLoginNetEase, "https://reg.163.com/"},
        {kCommandLoginRenren, "http://www.renren.com/"},
        {kCommandLoginYupoo, "https://www.yupoo.com/account/login/"},
        {kCommandLoginMoko, "http://www.moko.cc/jsps/common/login.jsp?tourl=http%3A%2F%2Fwww.moko.cc%2F"},
        {kCommandLoginSinaWeibo, "https://weibo.com/login.php"},
        {kCommandLoginTaobao, "https://login.taobao.com/member/login.jhtml"},
        {kCommandLoginSite56, "https://www.56.com/login/"},
        {kCommandLoginHupu, "https://passport.hupu.com/login"},
        {kCommandLoginCustom, "https://pictrove.example/"},
        {kCommandLoginQqZone, ""},
        {kCommandDownloadSettings, ""},
    };
    // Each command is printed on failure, so a wrong row can be told apart from the others.
    for (const auto &page : pages)
        EXPECT_EQ(s(loginAddress(page.command)), page.address) << page.command;

    const struct {
        const char *owner;
        int subType;
        const char *address;
    } qzone[] = {
        {" 123456 ", 0, "https://user.qzone.qq.com/123456"},
        {"123456", 1, "https://user.qzone.qq.com/"},
        {"123456", -1, "https://user.qzone.qq.com/"},
        {"12a456", 0, "https://user.qzone.qq.com/"},
        {"https://user.qzone.qq.com/123456", 0, "https://user.qzone.qq.com/"},
        {"", 0, "https://user.qzone.qq.com/"},
    };
    for (const auto &row : qzone)
        EXPECT_EQ(s(qZoneLoginAddress(QString::fromUtf8(row.owner), row.subType)), row.address) << row.owner;
}

// Dropping a file sets the save path to its folder; dropping a folder sets the path to that
// folder. Both get a trailing slash. The history keeps the newest entry first and skips a path it
// already holds, ignoring letter case.
TEST_F(MenuCommandsTest, DroppingAFileOrFolderSetsTheSavePath)
{
    // The folder name holds a space, non-ASCII letters and a dot, and it is still taken as a
    // folder, not as a file name.
    const QString root = data.path();
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("pics")));
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("v1.2 相册")));
    QFile picture(root + QStringLiteral("/pics/a.jpg"));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.close();

    const struct {
        QString dropped;
        QString savePath;
        QStringList history;  // newest first, as saved
    } drops[] = {
        {root + "/pics/a.jpg", root + "/pics/", {root + "/pics/"}},
        {root + "/v1.2 相册", root + "/v1.2 相册/", {root + "/v1.2 相册/", root + "/pics/"}},
        // Already in the history (letter case aside): the box changes, the history not.
        {root + "/PICS/b.jpg", root + "/PICS/", {root + "/v1.2 相册/", root + "/pics/"}},
    };
    for (const auto &drop : drops) {
        SCOPED_TRACE(s(drop.dropped));
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(drop.dropped)});
        // As a real drag arrives: entering makes the window the drop target.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers the event synchronously, so the acceptance flag can be checked
        // straight away.
        QCoreApplication::sendEvent(window.get(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &dropped);
        EXPECT_TRUE(dropped.isAccepted());
        // The combo box shows the new path, even where the history is left as it was.
        EXPECT_EQ(s(savePath()->currentText()), s(drop.savePath));
        EXPECT_EQ(savePath()->history(), drop.history);
        // The same history is saved in the settings file under the save-path key, in the same
        // order.
        EXPECT_EQ(historyEntries(savedSettings(), kHistorySavePath), drop.history);
    }
    // The window accepts drops, so real drags reach the handler, not only the events sent here.
    EXPECT_TRUE(window->acceptDrops());
}

// Each option entry of <设置> stands for its bit of the rules' options; other commands
// for none.
TEST(CommandIds, OptionEntriesStandForTheirBits)
{
    // Each option entry maps to the same bit used in the toggle test above; any other command maps
    // to 0, as the download settings entry shows.
    const struct {
        int command;
        uint16_t bit;
    } table[] = {
        {kCommandThunderListOnly, 0x0008}, {kCommandTitleFile, 0x0004}, {kCommandFixOrder, 0x0002},
        {kCommandFixFormat, 0x0001}, {kCommandSkipPrevious, 0x0040}, {kCommandOpenFolder, 0x0010},
        {kCommandShopMainPictures, 0x0020}, {kCommandShopDescriptionPictures, 0x0100}, {kCommandYupooLarge, 0x0080},
    };
    for (const auto &row : table)
        EXPECT_EQ(optionBit(row.command), row.bit) << row.command;
    EXPECT_EQ(optionBit(kCommandDownloadSettings), 0);
}

}  // namespace

// The toolbar has no commands of its own: each action clicks its button, or chooses
// its menu entry, and follows the button's greying and its 终止 caption.
TEST_F(MenuCommandsTest, ToolBarActionsAreTheButtonsAndTheMenusCommands)
{
    MainToolBar &bar = window->toolBar();
    const struct {
        int control;
        const char16_t *caption;
    } buttons[] = {
        {kControlGetList, u"获取相册"},
        {kControlDownload, u"下载"},
        {kControlUpdate, u"更新"},
        {kControlOpenPath, u"打开文件夹"},
    };
    QStringList captions;
    // Separators are left out, so only the captions are compared.
    for (QAction *action : bar.actions()) {
        if (!action->isSeparator())
            captions.append(action->text());
    }
    EXPECT_EQ(captions, QStringList({QStringLiteral("获取相册"), QStringLiteral("下载"), QStringLiteral("更新"),
                                     QStringLiteral("打开文件夹"), QStringLiteral("设置"), QStringLiteral("图片预览")}));
    EXPECT_EQ(bar.toolButtonStyle(), Qt::ToolButtonTextBesideIcon);

    // A save path pointing at the existing data folder gives 打开文件夹 a folder to open.
    savePath()->setEditText(data.path() + u'/');
    window->control(kControlDownload)->setEnabled(true);  // greyed until a list has albums
    for (const auto &b : buttons) {
        SCOPED_TRACE(s(QString::fromUtf16(b.caption)));
        auto *button = qobject_cast<QAbstractButton *>(window->control(b.control));
        QAction *action = bar.actionFor(b.control);
        ASSERT_TRUE(button && action);
        EXPECT_EQ(action->text(), QString::fromUtf16(b.caption));
        EXPECT_FALSE(action->icon().isNull());
        int clicks = 0;
        // The counter is local to this pass and captured by reference. Disconnecting at the end of
        // the pass keeps later clicks on this button from writing to a variable that no longer
        // exists.
        const QMetaObject::Connection counted =
            QObject::connect(button, &QAbstractButton::clicked, button, [&clicks] { ++clicks; });
        // One trigger must produce exactly one clicked signal.
        action->trigger();
        EXPECT_EQ(clicks, 1);
        // A greyed button greys its action.
        button->setEnabled(false);
        EXPECT_FALSE(action->isEnabled());
        action->trigger();
        EXPECT_EQ(clicks, 1);
        // Re-enabling the button enables the action again before the next button is checked.
        button->setEnabled(true);
        EXPECT_TRUE(action->isEnabled());
        QObject::disconnect(counted);
    }
    // 打开文件夹 was the 打开 button: it opened the save folder.
    EXPECT_EQ(shell.opened().size(), 1);

    // 设置 is the menu's 下载参数设置.
    EXPECT_TRUE(runModal<DownloadSettingsDialog>([&] { bar.actionFor(kCommandDownloadSettings)->trigger(); },
                                                 [](DownloadSettingsDialog &dialog) { dialog.reject(); }));
}

}  // namespace pictrove
