// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's bars: the toolbar at the top, the filter bar over the album grid
// and the status bar at the bottom, and how the filter bar and the grid keep each
// other up to date.
#include "ui/mainwindow/MainWindow.h"

#include "sources/Session.h"

#include "ui/albumview/AlbumFilterBar.h"
#include "ui/albumview/AlbumListView.h"
#include "ui/albumview/OwnerHeading.h"
#include "ui/mainwindow/ControlAccess.h"
#include "ui/mainwindow/ControlIds.h"
#include "ui/mainwindow/MainStatusBar.h"
#include "ui/mainwindow/MainToolBar.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>

#include <utility>

namespace pictrove {

void MainWindow::buildBars()
{
    m_toolBar = new MainToolBar(*this);
    m_filterBar = new AlbumFilterBar;
    addControl(kControlAlbumSearch, m_filterBar->searchField());
    m_statusBar = new MainStatusBar(qobject_cast<QProgressBar *>(control(kControlProgress)),
                                    control(kControlWeiboLogin));
    addControl(kControlRunLine, m_statusBar->runLine());
    addControl(kControlRunPercent, m_statusBar->percent());
    addControl(kControlRunEnd, m_statusBar->endText());

    m_ownerHeading = new QLabel;
    m_ownerHeading->setObjectName(QStringLiteral("ownerHeading"));
    m_ownerHeading->setTextFormat(Qt::PlainText);
    m_ownerHeading->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = m_ownerHeading->font();
    bold.setBold(true);
    m_ownerHeading->setFont(bold);
    m_ownerHeading->hide();
    if (auto *frameLayout = qobject_cast<QBoxLayout *>(control(kControlListFrame)->layout())) {
        frameLayout->insertWidget(0, m_ownerHeading);
        frameLayout->insertWidget(1, m_filterBar);
    }
    if (auto *windowLayout = qobject_cast<QBoxLayout *>(layout())) {
        windowLayout->insertWidget(0, m_toolBar);
        windowLayout->addWidget(m_statusBar);
    }
}

void MainWindow::connectBars()
{
    connect(m_filterBar, &AlbumFilterBar::filterEdited, m_view.get(), &AlbumListView::setFilter);
    // Rows arrive one by one while a list runs: their counts are taken once per turn
    // of the event loop, not once per row.
    connect(m_view.get(), &AlbumListView::rowsChanged, this, [this] {
        m_filterBar->showFilter(m_view->filter());
        if (std::exchange(m_filterCountsPending, true))
            return;
        QTimer::singleShot(0, this, &MainWindow::showFilterCounts);
    });
    // The thumbnail sheet shows every album: nothing there to filter.
    connect(qobject_cast<QCheckBox *>(control(kControlThumbnails)), &QCheckBox::toggled, m_filterBar,
            &QWidget::setDisabled);
}

void MainWindow::showFilterCounts()
{
    m_filterCountsPending = false;
    m_filterBar->showCounts(m_view->filter().counts(m_view->filterRows()));
    setListCaption(m_listCaption);
}

void MainWindow::setListCaption(const QString &caption)
{
    m_listCaption = caption;
    const int rows = m_view->albumRowCount();
    const int shown = m_view->shownAlbumRowCount();
    QString shownCaption = caption;
    if (m_view->filter().isActive() && !m_view->thumbnailLayout())
        shownCaption += tr(" · 已筛选 %1/%2").arg(shown).arg(rows);
    setControlText(control(kControlListFrame), shownCaption);
    showOwnerHeading();
}

void MainWindow::showOwnerHeading()
{
    // The list's thread writes the owner: it is read only once no list runs.
    QString heading;
    if (m_session->listState.load() == ListState::Idle)
        heading = ownerHeadingText(m_session->owner, m_session->listedBy.load(), m_view->albumRowCount());
    m_ownerHeading->setText(heading);
    m_ownerHeading->setVisible(!heading.isEmpty());
}

void MainWindow::controlTextSet(int id)
{
    if (m_toolBar)
        m_toolBar->follow(id);
}

}  // namespace pictrove
