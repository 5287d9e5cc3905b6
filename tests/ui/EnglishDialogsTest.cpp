// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs with the English translation installed, as a user who chose English sees
// them: every caption on screen is English, the plural forms are chosen by the count,
// and the help of 前后缀说明 is English too; so are the main window's menus, buttons
// and toolbar, the album list's titles, 状态 texts, filter bar and find dialog, and
// the texts kept scrambled (banner, splash, About line). A binary of its own, with the translation
// embedded: the other GUI suites compare the Chinese source texts.

#include "UiTestSupport.h"

#include "grid/AlbumGrid.h"
#include "settings/DateRange.h"
#include "settings/MediaOptions.h"
#include "settings/PostRecordOptions.h"
#include "settings/SettingsBlock.h"
#include "sources/AddAlbum.h"
#include "sources/AlbumColumns.h"
#include "sources/Session.h"
#include "text/Scramble.h"
#include "text/Translations.h"
#include "ui/dialogs/DateRangeFields.h"
#include "ui/dialogs/DownloadSettingsDialog.h"
#include "ui/dialogs/FailedPicturesDialog.h"
#include "ui/dialogs/FileNameRulesDialog.h"
#include "ui/albumview/AlbumFilterBar.h"
#include "ui/albumview/AlbumListView.h"
#include "ui/albumview/AlbumProgressRows.h"
#include "ui/run/RunModel.h"
#include "ui/albumview/CsvExport.h"
#include "ui/albumview/FindDialog.h"
#include "ui/login/QrLoginDialog.h"
#include "ui/login/WeiboLoginLabel.h"
#include "support/LoopbackServer.h"
#include "support/PassportStandIn.h"
#include "support/ScopedRouting.h"
#include "ui/mainwindow/CommandIds.h"
#include "ui/mainwindow/ControlAccess.h"
#include "ui/mainwindow/ControlIds.h"
#include "ui/mainwindow/MainToolBar.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/NoticeBanner.h"
#include "ui/mainwindow/RunButtonCaptions.h"
#include "ui/startup/StartupConfig.h"
#include "ui/startup/StoredTexts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>

#include <utility>

namespace pictrove {

namespace {

// Converting to std::string lets EXPECT_EQ compare against plain char literals and print readable
// text when a check fails.
std::string s(const QString &text) { return text.toStdString(); }

// CJK ideographs and the full-width punctuation that goes with them.
bool holdsChinese(const QString &text)
{
    // Three UTF-16 ranges are tested: the CJK unified ideographs (0x4E00–0x9FFF), CJK symbols and
    // punctuation (0x3000–0x303F), and the half-width and full-width forms (0xFF00–0xFFEF). A
    // full-width comma U+FF0C matches. The em dash U+2014 and curly quotes U+201C used in English
    // captions do not. An empty string yields false.
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3000 && u <= 0x303F) || (u >= 0xFF00 && u <= 0xFFEF);
    });
}

// Every text the dialog shows now: its title, the captions of its visible labels,
// buttons and groups, the spin boxes' suffixes and words, the tables' headers.
QStringList shownTexts(QWidget &dialog)
{
    // Labels and buttons count only while visible, so the dialog must be shown before this runs.
    // Group titles, spin box words and table headers are collected whether visible or not.
    QStringList texts{dialog.windowTitle()};
    for (auto *label : dialog.findChildren<QLabel *>())
        if (label->isVisible())
            texts.append(label->text());
    for (auto *button : dialog.findChildren<QAbstractButton *>())
        if (button->isVisible())
            texts.append(button->text());
    for (auto *group : dialog.findChildren<QGroupBox *>())
        texts.append(group->title());
    for (auto *spin : dialog.findChildren<QSpinBox *>())
        texts << spin->suffix() << spin->specialValueText();
    for (auto *table : dialog.findChildren<QTableWidget *>())
        for (int column = 0; column < table->columnCount(); ++column)
            texts.append(table->horizontalHeaderItem(column)->text());
    return texts;
}

// Each text gets its own check, so every Chinese caption is reported separately and printed with
// the failure.
void expectNoChinese(QWidget &dialog)
{
    for (const QString &text : shownTexts(dialog))
        EXPECT_FALSE(holdsChinese(text)) << s(text);
}

// Returns the text of the label that a QFormLayout pairs with the field. The field must have a
// parent widget. If that parent's layout is not a form layout, or the form has no QLabel for the
// field, the result is an empty string. A missing label then fails the comparison instead of
// crashing.
QString labelOf(QWidget *field)
{
    auto *form = qobject_cast<QFormLayout *>(field->parentWidget()->layout());
    auto *label = form ? qobject_cast<QLabel *>(form->labelForField(field)) : nullptr;
    return label ? label->text() : QString();
}

}  // namespace

// The translation for the whole suite, taken out again at its end.
class EnglishDialogsTest : public ::testing::Test {
protected:
    // The English translation is installed once, before the suite's first test. Every test below
    // therefore builds its widgets with it in place.
    static void SetUpTestSuite() { ASSERT_TRUE(installTranslations(*qApp, UiLanguage::English)); }
    static void TearDownTestSuite()
    {
        // Every QTranslator that is a child of the application is removed and deleted, not only
        // the English one. Removing before deleting keeps the application from holding a
        // translator that is gone.
        for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
};

// Kept scrambled in both languages: a changed wording fails here with its scrambled
// form to paste into StoredTexts.cpp.
TEST_F(EnglishDialogsTest, StoredTextsSpeakEnglish)
{
    // When a text differs, this key is given to obscureString to print the expected English in its
    // stored form.
    const QString key = QStringLiteral("Pictrove-desk");
    const struct {
        QString shown;
        const char *english;
    } texts[] = {
        {bannerText(), "Welcome to Pictrove: paste the address of an album owner, click \u201cGet Albums\u201d, "
                       "choose the albums to keep and click \u201cDownload\u201d."},
        {splashText(), "Pictrove is starting, reading the source settings\u2026"},
        {aboutText(), "Pictrove \u2014 bulk downloader for Sina blog and Sina Weibo photo albums"},
    };
    // The comparison is against the plain English. Only the failure message carries the stored
    // form, made with the same key and flag as above.
    for (const auto &text : texts) {
        const QString english = QString::fromUtf8(text.english);
        EXPECT_EQ(text.shown, english) << "scrambled: " << obscureString(english, true, key).toStdString();
    }
    // The home page caption has no stored-form hint and is compared as plain text.
    EXPECT_EQ(s(homePageCaption()), "Pictrove home page and contact");

    // The update notice and the settings label are checked with this second key. A failure here
    // prints a stored form under it rather than under the first key.
    const QString serviceKey = QStringLiteral("Pictrove-1028");
    const struct {
        QString shown;
        const char *english;
    } serviceTexts[] = {
        {updateAnnouncement(), "A new version is out. Click OK to open its download page; Pictrove then closes."},
        {configStatusLabel(), "Source settings"},
    };
    for (const auto &text : serviceTexts) {
        const QString english = QString::fromUtf8(text.english);
        EXPECT_EQ(text.shown, english) << "scrambled: " << obscureString(english, true, serviceKey).toStdString();
    }
}

TEST_F(EnglishDialogsTest, DownloadSettingsSpeakEnglish)
{
    // The test reads only captions, so these values just give the dialog something to start from.
    DownloadParams record{0, 0, 5, 30};
    MediaOptions media;
    PostRecordOptions post;
    DateRange range;
    range.since = QDate(2024, 1, 1);
    DownloadSettingsDialog dialog(record, nullptr, &media, &post, &range);
    dialog.show();
    // The dialog is shown before its texts are collected because shownTexts skips hidden labels
    // and buttons. Waiting for exposure also lets the screenshot hold a painted dialog.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    EXPECT_EQ(s(dialog.windowTitle()), "Download settings");
    // Fields are looked up by numeric control id. The '&' in the expected label is the access-key
    // marker, kept as part of the text.
    EXPECT_EQ(s(labelOf(dialog.field(1002))), "Max &connections (1–15):");
    EXPECT_EQ(s(labelOf(dialog.field(1003))), "&Timeout (s, at least 10):");
    // A QSpinBox shows its special value text instead of a number when it sits at its minimum.
    EXPECT_EQ(s(dialog.field(1001)->specialValueText()), "No limit");
    EXPECT_EQ(s(dialog.field(1000)->suffix()), " KB");
    EXPECT_EQ(s(dialog.okButton()->text()), "OK");
    EXPECT_EQ(s(dialog.videosBox()->text()), "Save Weibo &videos (.mp4)");
    EXPECT_EQ(s(dialog.dateRangeFields()->sinceBox()->text()), "From");
    expectNoChinese(dialog);
    saveScreenshot(&dialog, QStringLiteral("english-settings-download"));
}

TEST_F(EnglishDialogsTest, FileNameRulesSpeakEnglishWithTheirHelp)
{
    NameRules record;
    record.fileBase = kFileBaseDescription;
    record.folderBase = kFolderBaseAlbumName;
    FileNameRulesDialog dialog(record);
    QStringList messages;
    // Replacing showMessage collects the help texts in click order, so no message box blocks the
    // test.
    dialog.showMessage = [&](const QString &text) { messages.append(text); };
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    EXPECT_EQ(s(dialog.windowTitle()), "File name rules");
    const struct {
        int id;
        const char *caption;
    } radios[] = {{1016, "Caption"}, {1017, "Number"}, {1018, "URL"}, {1019, "Album name"}, {1020, "None"}};
    for (const auto &radio : radios) {
        // Each radio is found by its object name, "ctl" followed by its control id, e.g. "ctl1016"
        // for Caption.
        auto *button = dialog.findChild<QAbstractButton *>(QStringLiteral("ctl%1").arg(radio.id));
        ASSERT_NE(button, nullptr) << radio.id;
        EXPECT_EQ(s(button->text()), radio.caption);
    }
    // The sample picture's names are the language's too.
    auto *example = dialog.findChild<QLabel *>(QStringLiteral("ctl1025"));
    EXPECT_EQ(s(example->text()), "Example: Trip/Seaside.jpg");
    expectNoChinese(dialog);
    saveScreenshot(&dialog, QStringLiteral("english-settings-names"));

    // Clicking the two help links fills messages in this order: ctl1010 first, then ctl1024.
    for (const char *link : {"ctl1010", "ctl1024"})
        QTest::mouseClick(dialog.findChild<QWidget *>(QString::fromLatin1(link)), Qt::LeftButton);
    ASSERT_EQ(messages.size(), 2);
    // Fifteen newlines mean sixteen lines, so the English help keeps the line layout of the
    // Chinese text.
    EXPECT_EQ(messages[0].count(u'\n'), 15);  // the same sixteen lines
    // The '?9' entry is checked by content, so a missing or reworded line in the middle is caught.
    EXPECT_TRUE(messages[0].contains(QStringLiteral("?9: the album's position in the list"))) << s(messages[0]);
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("File name prefixes and suffixes also support"))) << s(messages[1]);
    for (const QString &message : messages)
        EXPECT_FALSE(holdsChinese(message)) << s(message);
}

TEST_F(EnglishDialogsTest, FailedPicturesCountInTheRightNumber)
{
    const struct {
        // The counts 1 and 3 exercise the singular and plural forms of the translated line.
        int count;
        const char *line;
    } cases[] = {
        {1, "1 picture could not be downloaded last time:"},
        {3, "3 pictures could not be downloaded last time:"},
    };
    for (const auto &c : cases) {
        QList<FailedPicture> failures;
        for (int i = 0; i < c.count; ++i)
            failures.append({0, QStringLiteral("Trip"), QStringLiteral("https://example.invalid/%1.jpg").arg(i),
                             QStringLiteral("HTTP 404")});
        FailedPicturesDialog dialog(failures, nullptr);
        dialog.show();
        QStringList labels;
        // Labels are read here whether visible or not, unlike shownTexts.
        for (auto *label : dialog.findChildren<QLabel *>())
            labels.append(label->text());
        EXPECT_TRUE(labels.contains(QString::fromUtf8(c.line))) << s(labels.join(u'|'));
        expectNoChinese(dialog);
        if (c.count == 3)
            saveScreenshot(&dialog, QStringLiteral("english-failed-pictures"));
    }
}

TEST_F(EnglishDialogsTest, TheWeiboLoginLineStartsInEnglish)
{
    WeiboLoginLabel label;
    EXPECT_EQ(s(label.text()), "Weibo: not logged in");
}

TEST_F(EnglishDialogsTest, TheAlbumListSpeaksEnglish)
{
    // Album data goes to a throwaway folder, so nothing from another run shows up in the list.
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    RecordingShell shell;
    MainWindow window(shell);
    window.session().setDataFolder(data.path() + QLatin1Char('/'));
    AlbumListView &view = window.albumView();
    view.resetGrid();
    window.resize(1000, 420);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const struct {
        const char *name;
        int count, flags;
    } albums[] = {{"Seaside", 12, 0}, {"Family", -1, 0x2}, {"Trip", 3, 0x1}};
    for (const auto &a : albums) {
        AlbumRecord record;
        record.name = QString::fromUtf8(a.name);
        record.pictureCount = a.count;
        record.accessFlags = a.flags;
        addAlbum(window.session(), record);
    }
    // The 状态 texts as the window writes them, in English: the filter sorts them by
    // the state they carry.
    RunModel &model = window.runModel();
    // Per-album archive counts are paired with picture totals. {3,1,0} with 12 becomes "Archived
    // 3/12 · 1 missing", {0,0,0} becomes "Archived 0", and {3,0,0} with 3 becomes "Archived 3/3".
    model.setArchived({{3, 1, 0}, {0, 0, 0}, {3, 0, 0}}, {12, -1, 3});
    model.startRun({0, 1, 2}, {12, -1, 3}, 0);
    // As the expected states show, album 1 is still running with 3 of 12 saved ("Downloading
    // 3/12"). Album 2 ends with one failed picture ("1 failed"), and album 3 ends with empty
    // counts ("Done").
    model.albumStarted(1, 3, 0);
    PictureCounts threeSaved;
    threeSaved.total = 12;
    threeSaved.done = threeSaved.saved = 3;
    model.albumProgress(threeSaved, 0);
    PictureCounts oneFailed;
    oneFailed.total = oneFailed.done = oneFailed.failed = 1;
    model.albumFinished({2, 3, QString(), oneFailed, false});
    model.albumFinished({3, 3, QString(), PictureCounts{}, false});
    view.showArchivedCounts();
    // Pending progress rows are flushed and events are processed, so the grid cells hold the final
    // state texts before they are read.
    view.progressRows().flush();
    // Applying the bar's current filter updates its state buttons' counts from these rows.
    view.setFilter(window.filterBar().filter());
    QApplication::processEvents();

    const AlbumGrid &grid = window.grid();
    QStringList titles;
    for (int column = 0; column < grid.gridColumnCount(); ++column)
        titles.append(grid.cellText(0, column));
    // Row 0 holds the column titles. Columns 2 and 3 are Pictures and Notes, which the data loop
    // below reads.
    EXPECT_EQ(titles, (QStringList{"#", "Name", "Pictures", "Notes", "Status", "Progress", "Size", "Speed", "ETA",
                                   "Archived"}));
    QStringList cells;
    QStringList states;
    // Data rows start after the fixed title rows. Each album contributes three cells (pictures,
    // notes, archived) plus its state.
    for (int row = grid.fixedRowCount(); row < grid.gridRowCount(); ++row) {
        cells << grid.cellText(row, 2).trimmed() << grid.cellText(row, 3)
              << grid.cellText(row, AlbumListView::kArchivedColumn);
        states << grid.cellText(row, AlbumListView::kStateColumn);
    }
    EXPECT_EQ(states, (QStringList{"Downloading 3/12", "1 failed", "Done"}));
    // The longer English state still fits its column.
    EXPECT_GT(grid.columnWidth(AlbumListView::kStateColumn),
              grid.fontMetrics().horizontalAdvance(QStringLiteral("Downloading 1000/1000")));
    EXPECT_EQ(cells, (QStringList{"12", "", "Archived 3/12 · 1 missing", "n/a", "Private", "Archived 0", "3",
                                  "Password-protected", "Archived 3/3"}));
    // pictrove-cli's list keeps the engine's words for the scripts that read it.
    EXPECT_EQ(archivedCountText(ArchivedCounts{3, 1, 0}, 12), QStringLiteral("已存档 3/12 · 缺文件 1"));

    AlbumFilterBar &bar = window.filterBar();
    QStringList buttons;
    for (const AlbumStateFilter state : {AlbumStateFilter::All, AlbumStateFilter::Downloading,
                                         AlbumStateFilter::Finished, AlbumStateFilter::Waiting,
                                         AlbumStateFilter::Failed})
        buttons.append(bar.stateButton(state)->text());
    // The counts follow the three states above: one downloading, one completed, one failed, none
    // waiting, three in all.
    EXPECT_EQ(buttons, (QStringList{"All 3", "Downloading 1", "Completed 1", "Waiting 0", "Failed 1"}));
    auto *search = bar.findChild<QLineEdit *>();
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(s(search->placeholderText()), "Search albums");
    // The export offers the same spreadsheet in two encodings, GBK listed first.
    EXPECT_EQ(csvFileTypes(), (QStringList{"CSV spreadsheet, GBK encoding (*.csv)",
                                           "CSV spreadsheet, UTF-8 encoding (*.csv)"}));
    EXPECT_EQ(s(suggestedCsvName(QStringLiteral("Ann"))), "Ann-albums.csv");
    saveScreenshot(&window, QStringLiteral("english-album-list"));

    window.onFind();
    FindDialog *find = window.findDialog();
    ASSERT_NE(find, nullptr);
    find->findChild<QLineEdit *>(QStringLiteral("ctl1639"))->setText(QStringLiteral("Mountains"));
    // "Mountains" names no album, so findStep returns -1 and the result line reports it, quoted.
    EXPECT_EQ(find->findStep(true), -1);
    EXPECT_EQ(s(find->windowTitle()), "Find album");
    EXPECT_EQ(s(find->resultText()), "Not found: “Mountains”");
    expectNoChinese(*find);
    saveScreenshot(find, QStringLiteral("english-album-find"));
    find->dismiss();
}

// The English title is long: the dialog is wide enough for the title bar to show it
// whole instead of "Log in to W… a QR code".
TEST_F(EnglishDialogsTest, TheScanToLogInTitleIsShownWhole)
{
    // Routing the login hosts to a server that never replies lets the dialog reach its failure
    // hint without the network.
    LoopbackServer nothing{LoopbackServer::Https};  // the dialog asks at once; nobody answers
    ScopedRouting routing{nothing, PassportStandIn::hosts()};
    QrLoginDialog dialog;
    EXPECT_EQ(s(dialog.windowTitle()), "Log in to Weibo with a QR code");
    // A bold version of the dialog font stands in for the title bar font. The minimum width must
    // exceed the title's advance in it.
    QFont title = dialog.font();
    title.setBold(true);
    EXPECT_GT(dialog.minimumWidth(), QFontMetrics(title).horizontalAdvance(dialog.windowTitle()));
    dialog.show();
    // The hint appears only after the request fails, so the check for Chinese runs on the failure
    // state.
    ASSERT_TRUE(waitUntil([&] { return !dialog.hintText().isEmpty(); }));
    expectNoChinese(dialog);
    saveScreenshot(&dialog, QStringLiteral("qr-login-failed-en"));
}

TEST_F(EnglishDialogsTest, TheMainWindowSpeaksEnglish)
{
    QTemporaryDir data;
    QTemporaryDir pictures;
    ASSERT_TRUE(data.isValid() && pictures.isValid());
    RecordingShell shell;
    MainWindow window(shell);
    MainWindow::StartupOptions startup;
    startup.dataFolder = data.path() + u'/';
    startup.picturesFolder = pictures.path();
    // An empty endpoint list leaves the built-in source names in place, which is why the source
    // box reads "Sina".
    startup.configEndpoints = QStringList();  // the built-in source names, no service asked
    window.initialise(startup);
    // initialise may show the window later, so the test waits for visibility before exposure.
    ASSERT_TRUE(waitUntil([&] { return window.isVisible(); }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The menus' own access keys, and the language entry any reader finds.
    QStringList titles;
    // Only entries that carry a menu are top-level menus. Their titles keep the '&' access keys.
    for (QAction *entry : window.findChild<QMenuBar *>()->actions())
        if (entry->menu())
            titles.append(entry->menu()->title());
    EXPECT_EQ(s(titles.join(u'|')), "&Login|&Settings|&Import/Export|&Tools|&Help");
    const struct {
        int command;
        const char *caption;
    } entries[] = {
        {kCommandDownloadSettings, "Download options"},
        {kCommandLoginWeiboScan, "Log in to Weibo with a QR code"},
        {kCommandPreviewPane, "Preview"},
        {kCommandLanguage, "语言 / Language"},
    };
    for (const auto &entry : entries) {
        auto *action = window.findChild<QAction *>(QStringLiteral("cmd%1").arg(entry.command));
        ASSERT_NE(action, nullptr) << entry.command;
        EXPECT_EQ(s(action->text()), entry.caption);
    }
    // findChildren searches recursively, so submenus are checked as well as the top-level menus.
    for (QMenu *menu : window.findChild<QMenuBar *>()->findChildren<QMenu *>())
        for (QAction *action : menu->actions())
            if (action->objectName() != QStringLiteral("cmd%1").arg(kCommandLanguage)) {
                EXPECT_FALSE(holdsChinese(action->text())) << s(action->text());
            }

    const struct {
        int control;
        const char *caption;
    } controls[] = {
        {kControlGetList, "Get Albums"}, {kControlDownload, "Download"}, {kControlUpdate, "Update"},
        {kControlOpenPath, "Open"},      {kControlSelectAll, "Select all"}, {kControlFind, "Find"},
        {kControlFilter, "Filter"},      {kControlListFrame, "Albums"},
    };
    // controlText reads the caption whatever the control's widget type; the control id is printed
    // on failure.
    for (const auto &control : controls)
        EXPECT_EQ(s(controlText(window.control(control.control))), control.caption) << control.control;
    auto *sources = qobject_cast<QComboBox *>(window.control(kControlSourceType));
    EXPECT_EQ(s(sources->currentText()), "Sina");

    MainToolBar &tools = window.toolBar();
    for (QAction *action : tools.actions())
        EXPECT_FALSE(holdsChinese(action->text())) << s(action->text());
    EXPECT_EQ(s(tools.actionFor(kControlGetList)->text()), "Get Albums");
    EXPECT_EQ(s(tools.actionFor(kCommandDownloadSettings)->text()), "Settings");
    // The banner counts in the right number, its buttons in English.
    for (const auto &[count, text] : {std::pair{1, "1 picture failed — View / Retry"},
                                      std::pair{3, "3 pictures failed — View / Retry"}}) {
        window.noticeBanner().showFailures(count);
        EXPECT_EQ(s(window.noticeBanner().text()), text);
    }
    // The login notice replaces the failure text. Failures are shown again so the screenshot
    // carries the plural banner.
    window.noticeBanner().showLoginNeeded(true);
    EXPECT_EQ(s(window.noticeBanner().text()), "Weibo login expired — Log in to Weibo");
    window.noticeBanner().showFailures(3);
    saveScreenshot(&window, QStringLiteral("english-main-window"));

    // A running download's button, in English, still turns the action into a stop.
    const auto iconImage = [](const QIcon &icon) { return icon.pixmap(16).toImage(); };
    // The button's caption is changed and then announced through controlTextSet, which makes the
    // toolbar action follow it. With the stop caption it must take the standard stop icon.
    setControlText(window.control(kControlDownload), stopDownloadCaption());
    window.controlTextSet(kControlDownload);
    EXPECT_EQ(s(tools.actionFor(kControlDownload)->text()), "Stop Download");
    EXPECT_EQ(iconImage(tools.actionFor(kControlDownload)->icon()),
              iconImage(tools.style()->standardIcon(QStyle::SP_BrowserStop)));
    // Restoring the download caption must switch the action's icon away from the stop icon.
    setControlText(window.control(kControlDownload), downloadCaption());
    window.controlTextSet(kControlDownload);
    EXPECT_NE(iconImage(tools.actionFor(kControlDownload)->icon()),
              iconImage(tools.style()->standardIcon(QStyle::SP_BrowserStop)));
}

}  // namespace pictrove
