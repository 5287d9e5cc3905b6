// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window. It owns for the whole run the engine's session (settings, album
// list, list state) and downloader, the events through which the engine's threads
// reach the window, the configuration client and the album list view. Each control
// carries its id as objectName ("ctl1004").
//
// Created hidden; initialise() runs the start-up sequence, fills the selector from
// the names kept from the last answer, shows the splash, shows the window from the
// event loop and starts the configuration query, whose answer is applied whenever it
// arrives. Nothing in the start waits for the network.

#include "ui/dialogs/FailedPicturesDialog.h"
#include "ui/albumview/FindDialog.h"
#include "ui/startup/SplashScreen.h"
#include "ui/startup/StartupConfig.h"
#include "settings/SourceType.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

class QSplitter;

namespace pictrove {

class AlbumFilterBar;
class AlbumListView;
class HistoryComboBox;
class MainStatusBar;
class MainToolBar;
class AlbumGrid;
class DesktopEngineEvents;
class Downloader;
class GuiQueue;
class MainWindowEvents;
class PreviewPane;
class NoticeBanner;
class RunModel;
class Session;
class ShellServices;
class SourceConfigService;

class MainWindow : public QWidget, private StartupWindow {
    Q_OBJECT
public:
    struct StartupOptions {
        QString dataFolder;           // ends in "/"; empty: defaultDataFolder(current directory)
        QString picturesFolder;       // empty: the user's pictures folder
        QString tempPath;             // empty: the system's temporary folder
        // Unset: the extension settings' endpoints (none: no service is asked).
        std::optional<QStringList> configEndpoints;
    };

    explicit MainWindow(ShellServices &shell, QWidget *parent = nullptr);
    ~MainWindow() override;

    void initialise(const StartupOptions &options);

    // Opens a folder or an address with the system's program for it; when there is
    // none, says so in the status line and offers to copy it.
    void openOrOfferCopy(const QString &target);

    // The control with this id (ControlIds.h), or null.
    QWidget *control(int id) const { return m_controls.value(id); }
    ShellServices &shell() const { return m_shell; }
    Session &session() const { return *m_session; }
    Downloader &downloader() const { return *m_downloader; }
    SourceConfigService &configService() const { return *m_config; }
    DesktopEngineEvents &events() const { return *m_events; }
    // How the window shows the events, once they are on the GUI thread.
    MainWindowEvents &windowEvents() const { return *m_windowEvents; }
    AlbumListView &albumView() const { return *m_view; }
    // Every state and count the window shows of the albums and the run.
    RunModel &runModel() const { return *m_runModel; }
    AlbumGrid &grid() const { return *m_grid; }
    MainToolBar &toolBar() const { return *m_toolBar; }
    AlbumFilterBar &filterBar() const { return *m_filterBar; }
    MainStatusBar &statusBar() const { return *m_statusBar; }
    // The list frame's caption ("相册列表(共30个)"); while a filter hides rows it
    // goes on with "· 已筛选 10/30", so the caption never counts rows nobody sees.
    void setListCaption(const QString &caption);
    // A control's text was set from outside the control: what mirrors it follows.
    void controlTextSet(int id);
    // Null once the splash has gone.
    SplashScreen *splash() const { return m_splash; }
    // Null until 查找 is first used.
    FindDialog *findDialog() const { return m_find; }
    // 图片预览: the current album's arrived pictures beside the list. Null until first
    // shown.
    PreviewPane *previewPane() const { return m_preview; }
    bool previewShown() const;
    void setPreviewShown(bool shown);
    // Pictures arrived in this album: the preview looks again if it shows it.
    void previewAlbumGrew(int album);
    // The preview, when shown, follows the grid's current album (after a list ends).
    void refreshPreview();

    // What the configuration service answered ("来源配置\tSrv Info:2_2"), for 关于;
    // empty until it answers.
    QString sourceConfigNotice() const { return m_sourceConfigNotice; }

    // Start-up has finished: Get List works. The window never waits for the
    // configuration service; its answer renames the selector's entries later.
    bool isReady() const { return m_ready; }

    // Commands of the buttons and links.
    void onGetList();
    void onDownload();
    // 更新: the owner in the address box listed again, then only what is new in the
    // albums the download archive holds something of downloaded. A list or a
    // download is stopped with its own button, as ever.
    void onUpdate();
    void onSetPath();
    void onOpenPath();
    void onFind();
    void onFilter();
    void onExport();
    // 失败列表, and its retry of the pictures that did not arrive.
    void onFailedList();
    // The pictures of the last download that did not arrive, fetched again.
    void retryFailedPictures();
    // 导入下载文件并开始下载: an owners file (one address a line, as pictrove-cli
    // update --owners-file reads it) chosen, and each owner in it updated in turn.
    void importOwnersFile();
    // An update ended: the next imported owner, if any, is updated.
    void updateEnded();
    // 导出下载文件: the last download's failed pictures written as a failed list.
    void exportFailedList();
    // 导出迅雷下载列表: the selected albums' picture addresses, one list per album.
    void exportThunderList();
    // The failures or the needed login the banner shows until the next list.
    NoticeBanner &noticeBanner() const { return *m_banner; }

    // 下次下载不使用下载存档: the next download neither reads nor writes the download
    // archive; cleared when that download starts. Never saved.
    bool noArchiveOnce() const { return m_noArchiveOnce; }
    void setNoArchiveOnce(bool on) { m_noArchiveOnce = on; }
    // 下载参数设置's 下次下载重新下载全部图片: the next download fetches every picture
    // again, over the files already there; cleared when that download starts. Never saved.
    bool &refetchOnce() { return m_refetchOnce; }

    // The albums of the running (or last) download, in the order it walks them; and
    // the pictures of it that did not arrive, as the events reported them.
    const QList<int> &runAlbums() const { return m_runAlbums; }
    // An update chose its albums only once it had listed them.
    void setRunAlbums(const QList<int> &albums) { m_runAlbums = albums; }
    // The user stopped the running (or last) download.
    bool downloadStopRequested() const { return m_downloadStopRequested; }
    QList<FailedPicture> &failedPictures() { return m_failedPictures; }

    // The owner address decides the source-type selector: a service a list can read
    // is selected, another one is said on the status line and the selection stays
    // (text that is no web address changes nothing); then as onSourceTypeChanged.
    void classifyOwnerAddress();
    // Lists run as the Sina type, and the selector shows it.
    void onSourceTypeChanged();
    // The selector's entries from the names of every source type (in SourceType order):
    // those a list can read, and only those.
    void fillSourceTypeEntries(const QStringList &names);
    // The service the selector shows; the next list runs as it.
    SourceType selectedSourceType() const;
    // Shows `type` in the selector when a list can read it.
    void selectSourceType(SourceType type);

Q_SIGNALS:
    // 图片预览 was shown or hidden (the menu, the toolbar).
    void previewShownChanged(bool shown);
    // The window was closed; the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildControls();
    // Puts the grid into a splitter the preview pane can join (MainWindowPreview).
    void preparePreviewPlace();
    // The toolbar, the filter bar over the grid and the status bar (MainWindowBars).
    void buildBars();
    void connectBars();
    // The filter bar's counts and the caption's note, from the rows as they are now.
    void showFilterCounts();
    // Whose albums the list shows, over the list; nothing while a list runs.
    void showOwnerHeading();
    // Shrinks and moves the window into the screen's available area.
    void fitIntoScreen();
    void connectControls();
    void addControl(int id, QWidget *widget);
    // The album rows' own commands: a context menu and double-click (MainWindowAlbumRows).
    void connectAlbumRows();
    // A list or a download is running.
    bool busy() const;
    // While busy: asks whether to stop the task and quit, and stops it on yes.
    bool confirmQuitWhileBusy();
    // The album of a cell of the grid (widget rows, without the title row); -1 none.
    int albumAtCell(int row, int column) const;
    void showAlbumMenu(const QPoint &position);
    void openAlbumFolder(int album);
    void loadStartupSettings(const StartupOptions &options);
    void updateNextImportedOwner();
    // An owner address a list would take; else the status line says what is wrong
    // and the address box gets the focus.
    bool ownerAddressUsable();
    // The save path in use is first in its history, so the next start shows it,
    // however it got into the box (typed, chosen, dropped).
    void keepSavePath(const QString &folder);
    void fillSourceTypes(const QStringList &names);
    void showWhenBuilt();
    void startConfigQuery(const QStringList &endpoints);
    void renameSourceTypes(const QStringList &names);
    void endProgramUnlessBusy();

    // StartupWindow: called on the configuration thread, queued onto this one.
    void setSourceTypes(const QStringList &names) override;
    void setNotice(const QString &text) override;
    void showUpdateLink() override;
    void showMessage(const QString &text, const QString &caption) override;
    void open(const QString &address) override;
    void endProgramAfter(int milliseconds) override;

    ShellServices &m_shell;
    bool m_quitConfirmed = false;
    QList<int> m_runAlbums;
    bool m_downloadStopRequested = false;
    bool m_noArchiveOnce = false;
    bool m_refetchOnce = false;
    QList<FailedPicture> m_failedPictures;
    // First made and last gone: every part of the window reads it.
    std::unique_ptr<RunModel> m_runModel;
    // Declared in this order so they are destroyed in reverse: the downloader and the
    // session (both wait for the engine's threads) go first, while everything those
    // threads may still call is alive; the destructor shuts the queues first, so
    // nothing those threads hand over is run any more.
    std::unique_ptr<MainWindowEvents> m_windowEvents;
    std::unique_ptr<DesktopEngineEvents> m_events;
    std::unique_ptr<GuiQueue> m_startupQueue;
    std::unique_ptr<SourceConfigService> m_config;
    std::unique_ptr<AlbumListView> m_view;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<Downloader> m_downloader;

    QHash<int, QWidget *> m_controls;
    AlbumGrid *m_grid = nullptr;
    NoticeBanner *m_banner = nullptr;
    HistoryComboBox *m_ownerBox = nullptr;
    HistoryComboBox *m_savePathBox = nullptr;
    QComboBox *m_sourceType = nullptr;
    QComboBox *m_subType = nullptr;
    QPointer<SplashScreen> m_splash;
    QPointer<FindDialog> m_find;
    QSplitter *m_listAndPreview = nullptr;
    PreviewPane *m_preview = nullptr;
    MainToolBar *m_toolBar = nullptr;
    AlbumFilterBar *m_filterBar = nullptr;
    QLabel *m_ownerHeading = nullptr;
    MainStatusBar *m_statusBar = nullptr;
    QString m_listCaption;  // set as the controls are built, in the window's language
    QString m_sourceConfigNotice;
    QString m_defaultSaveFolder;  // what the box shows when no save path was kept
    QStringList m_importedOwners;  // the imported owners not updated yet
    int m_importedCount = 0;       // how many were imported; 0: no import runs
    bool m_filterCountsPending = false;
    bool m_ready = false;
};

}  // namespace pictrove
