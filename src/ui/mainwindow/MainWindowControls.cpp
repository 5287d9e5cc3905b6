// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's controls: creation, layout and wiring.
#include "ui/mainwindow/MainWindow.h"

#include "grid/AlbumGrid.h"
#include "sources/Session.h"
#include "sources/SourceConfigService.h"
#include "ui/albumview/AlbumListView.h"
#include "ui/mainwindow/ControlAccess.h"
#include "ui/mainwindow/ControlIds.h"
#include "ui/albumview/FindDialog.h"
#include "ui/mainwindow/HistoryComboBox.h"
#include "ui/login/WeiboLoginLabel.h"
#include "ui/mainwindow/LinkLabel.h"
#include "ui/mainwindow/MainMenu.h"
#include "ui/mainwindow/MenuCommands.h"
#include "ui/mainwindow/CommandIds.h"
#include "ui/mainwindow/NoticeBanner.h"
#include "ui/mainwindow/RunButtonCaptions.h"
#include "ui/platform/ShellServices.h"
#include "ui/startup/StoredTexts.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace pictrove {

// Files the widget under its id in m_controls and names it after that id, so id 12 becomes
// "ctl12". Every later control(id) lookup in buildControls, buildBars and connectControls finds
// only what was added here, so a control must be added before it is looked up.
void MainWindow::addControl(int id, QWidget *widget)
{
    widget->setObjectName(QStringLiteral("ctl%1").arg(id));
    m_controls.insert(id, widget);
}

// Creates every control, lays them out, and calls buildBars last. buildBars looks up the progress
// bar, the login label and the list frame, and inserts into the frame's layout and the window's
// layout, so all of these must already exist when it runs.
void MainWindow::buildControls()
{
    m_sourceType = new QComboBox;
    m_sourceType->setMinimumWidth(120);
    addControl(kControlSourceType, m_sourceType);
    m_subType = new QComboBox;
    m_subType->setMinimumWidth(120);
    m_subType->hide();
    addControl(kControlSubType, m_subType);
    m_ownerBox = new HistoryComboBox;
    m_ownerBox->lineEdit()->setPlaceholderText(tr("相册主人的网址"));
    addControl(kControlOwnerAddress, m_ownerBox);
    auto *getList = new QPushButton(getListCaption());
    getList->setDefault(true);
    getList->setMinimumWidth(88);
    addControl(kControlGetList, getList);
    auto *download = new QPushButton(downloadCaption());
    // Download stays greyed until a list ends. endList enables it only when the list has at least
    // one album.
    download->setEnabled(false);
    download->setMinimumWidth(88);
    addControl(kControlDownload, download);
    auto *updateOwner = new QPushButton(tr("更新(&U)"));
    updateOwner->setMinimumWidth(88);
    updateOwner->setToolTip(tr("重新获取相册列表，只下载已存档相册里的新图片"));
    addControl(kControlUpdate, updateOwner);

    m_savePathBox = new HistoryComboBox;
    addControl(kControlSavePath, m_savePathBox);
    addControl(kControlSetPath, new QPushButton(tr("设置(&E)")));
    addControl(kControlOpenPath, new QPushButton(tr("打开(&O)")));

    // The plain caption is kept so that setListCaption can add the filtered count after it again
    // whenever the rows change.
    m_listCaption = tr("相册列表");
    auto *frame = new QGroupBox(m_listCaption);
    addControl(kControlListFrame, frame);
    m_grid = new AlbumGrid;
    addControl(kControlAlbumGrid, m_grid);
    addControl(kControlSelectAll, new QCheckBox(tr("全选(&A)")));
    addControl(kControlThumbnails, new QCheckBox(tr("预览图(&P)")));
    addControl(kControlFind, new LinkLabel(tr("查找")));
    addControl(kControlFilter, new LinkLabel(tr("筛选")));
    addControl(kControlExport, new LinkLabel(tr("导出")));
    addControl(kControlFailedList, new LinkLabel(tr("失败列表")));
    // Shown again only when a download ends with entries in the failed-pictures list. Starting a
    // list or a download hides it.
    control(kControlFailedList)->setVisible(false);

    addControl(kControlStatus, new QLabel);
    addControl(kControlStatusDetail, new QLabel);
    auto *progress = new QProgressBar;
    progress->setRange(0, 1000);
    // Hidden at first. buildBars hands this bar to the status bar, which shows the run through it.
    progress->setVisible(false);
    progress->setMinimumWidth(220);
    addControl(kControlProgress, progress);
    auto *banner = new QLabel;
    banner->setWordWrap(true);
    banner->setAutoFillBackground(true);
    addControl(kControlBanner, banner);
    auto *update = new LinkLabel(tr("程序有更新"));
    // Its click opens the address held in the config's value 1, and does nothing when that value
    // is empty.
    update->hide();
    addControl(kControlUpdateLink, update);
    addControl(kControlWeiboLogin, new WeiboLoginLabel);
    m_banner = new NoticeBanner;
    addControl(kControlNoticeBanner, m_banner);
    // All three links start hidden. They are also in both lock lists, so a list or a download
    // greys them.
    for (int id : {kControlPraiseLink1, kControlPraiseLink2, kControlPraiseLink3}) {
        auto *praise = new LinkLabel(tr("好评"));
        praise->hide();
        addControl(id, praise);
    }

    // Layout ---------------------------------------------------------------------
    auto *ownerRow = new QHBoxLayout;
    ownerRow->addWidget(m_sourceType);
    ownerRow->addWidget(m_subType);
    ownerRow->addWidget(m_ownerBox, 1);
    ownerRow->addWidget(getList);
    ownerRow->addWidget(download);
    ownerRow->addWidget(updateOwner);

    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(new QLabel(tr("保存路径:")));
    pathRow->addWidget(m_savePathBox, 1);
    pathRow->addWidget(control(kControlSetPath));
    pathRow->addWidget(control(kControlOpenPath));

    auto *gridTools = new QHBoxLayout;
    gridTools->addWidget(control(kControlSelectAll));
    gridTools->addWidget(control(kControlThumbnails));
    gridTools->addStretch();
    for (int id : {kControlFailedList, kControlFind, kControlFilter, kControlExport})
        gridTools->addWidget(control(id));
    // Giving the group box this layout lets buildBars later put the owner heading at index 0 and
    // the filter bar at index 1, both above the grid.
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(m_grid, 1);
    frameLayout->addLayout(gridTools);

    // The banner covers the two status lines until the first list fetch hides it.
    auto *statusArea = new QGridLayout;
    statusArea->addWidget(control(kControlStatus), 0, 0);
    statusArea->addWidget(control(kControlStatusDetail), 1, 0);
    statusArea->setColumnStretch(0, 1);
    statusArea->addWidget(banner, 0, 0, 2, 1);

    auto *bottomRow = new QHBoxLayout;
    bottomRow->addWidget(update);
    for (int id : {kControlPraiseLink1, kControlPraiseLink2, kControlPraiseLink3})
        bottomRow->addWidget(control(id));
    bottomRow->addStretch();

    // This becomes the window's layout. The menu bar is set apart from the items, so buildBars's
    // insert at index 0 puts the toolbar above the owner row, and its addWidget puts the status
    // bar below the bottom row.
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(createMainMenu(this));
    layout->addLayout(ownerRow);
    layout->addLayout(pathRow);
    layout->addWidget(m_banner);
    layout->addWidget(frame, 1);
    layout->addLayout(statusArea);
    layout->addLayout(bottomRow);
    // Runs after the window layout exists because it casts layout() to QBoxLayout. If that cast
    // fails, the toolbar and status bar are simply not added.
    buildBars();
}

// Needs buildControls to have run first, since each connection casts a control fetched by id. A
// missing id would give a null sender.
void MainWindow::connectControls()
{
    connect(qobject_cast<QPushButton *>(control(kControlGetList)), &QPushButton::clicked, this,
            &MainWindow::onGetList);
    connect(qobject_cast<QPushButton *>(control(kControlDownload)), &QPushButton::clicked, this,
            &MainWindow::onDownload);
    connect(qobject_cast<QPushButton *>(control(kControlUpdate)), &QPushButton::clicked, this,
            &MainWindow::onUpdate);
    connect(qobject_cast<QPushButton *>(control(kControlSetPath)), &QPushButton::clicked, this,
            &MainWindow::onSetPath);
    connect(qobject_cast<QPushButton *>(control(kControlOpenPath)), &QPushButton::clicked, this,
            &MainWindow::onOpenPath);
    connect(qobject_cast<LinkLabel *>(control(kControlFind)), &LinkLabel::clicked, this, &MainWindow::onFind);
    connect(qobject_cast<LinkLabel *>(control(kControlFilter)), &LinkLabel::clicked, this,
            &MainWindow::onFilter);
    connect(qobject_cast<LinkLabel *>(control(kControlExport)), &LinkLabel::clicked, this,
            &MainWindow::onExport);
    connect(qobject_cast<LinkLabel *>(control(kControlFailedList)), &LinkLabel::clicked, this,
            &MainWindow::onFailedList);
    connect(m_banner, &NoticeBanner::viewFailuresRequested, this, &MainWindow::onFailedList);
    connect(m_banner, &NoticeBanner::retryFailuresRequested, this, &MainWindow::retryFailedPictures);
    connect(m_banner, &NoticeBanner::loginRequested, this, [this] {
        // findChild searches all of the window's descendants. If no MenuCommands exists, the login
        // button does nothing.
        if (auto *commands = findChild<MenuCommands *>())
            commands->run(kCommandLoginSinaWeibo);
    });

    // Keys for the commands used most: F5 lists (or stops the list), Ctrl+D downloads
    // (or stops the download), Ctrl+F finds.
    // Each acts like a click on its control, so a greyed control ignores its key too.
    const auto clickOnKey = [this](const QKeySequence &keys, int id) {
        // Each shortcut is a child of the window, so it lives and dies with the window.
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [this, id] {
            // For example, during a download the list button is in kLockedWhileDownloading and so
            // disabled, and F5 then returns here without acting.
            QWidget *target = control(id);
            if (!target || !target->isEnabled())
                return;
            // click() emits clicked, so the same slot runs as for a mouse click. A LinkLabel is
            // not a button, so its clicked signal is emitted directly instead.
            if (auto *button = qobject_cast<QAbstractButton *>(target))
                button->click();
            else if (auto *link = qobject_cast<LinkLabel *>(target))
                Q_EMIT link->clicked();
        });
    };
    clickOnKey(QKeySequence(Qt::Key_F5), kControlGetList);
    clickOnKey(QKeySequence(Qt::CTRL | Qt::Key_D), kControlDownload);
    // QKeySequence::Find is the platform's standard find key, Ctrl+F on most desktops.
    clickOnKey(QKeySequence::Find, kControlFind);

    connect(qobject_cast<LinkLabel *>(control(kControlUpdateLink)), &LinkLabel::clicked, this, [this] {
        if (m_config && !m_config->value(1).isEmpty())
            openOrOfferCopy(m_config->value(1));
    });

    // The address box is classified when the user edits it or picks a history entry,
    // never when the program fills it.
    connect(m_ownerBox->lineEdit(), &QLineEdit::textEdited, this, &MainWindow::classifyOwnerAddress);
    // Picking an entry from the history list changes the text without textEdited, so it is
    // classified through this signal as well.
    connect(m_ownerBox, &HistoryComboBox::entryChosen, this, &MainWindow::classifyOwnerAddress);
    // Enter in the address box lists, as the default button would in a dialog; while a
    // list runs it does nothing (the button stops lists; Enter should not).
    connect(m_ownerBox, &HistoryComboBox::submitted, this, [this] {
        // During a download the list button is disabled, so Enter does nothing then too.
        if (m_session->listState.load() == ListState::Idle && control(kControlGetList)->isEnabled())
            onGetList();
    });
    // activated fires only on user choice, not on setCurrentIndex. ListStarted's selectSourceType
    // therefore does not re-enter onSourceTypeChanged.
    connect(m_sourceType, &QComboBox::activated, this, &MainWindow::onSourceTypeChanged);

    // clicked, unlike toggled, is not emitted by setChecked. So the program unchecking "select
    // all" when a list starts does not reach the view.
    connect(qobject_cast<QCheckBox *>(control(kControlSelectAll)), &QCheckBox::clicked, m_view.get(),
            &AlbumListView::onSelectAllClicked);
    connect(qobject_cast<QCheckBox *>(control(kControlThumbnails)), &QCheckBox::clicked, m_view.get(),
            &AlbumListView::onThumbnailsClicked);
    connect(m_view.get(), &AlbumListView::thumbnailModeEntered, this, [this] {
        // m_find can be null if the find dialog was never opened.
        if (m_find)
            m_find->dismiss();
    });
    connectAlbumRows();
    // The first thing a user does is paste an owner's address and press Enter.
    m_ownerBox->setFocus();
}

}  // namespace pictrove
