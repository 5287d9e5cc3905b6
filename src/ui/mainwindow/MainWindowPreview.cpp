// SPDX-License-Identifier: GPL-3.0-or-later
// The window's preview pane: made the first time it is shown, beside the album list
// in a splitter, and fed the album being downloaded, else the grid's current row.

#include "settings/DataFolder.h"
#include "sources/Session.h"
#include "ui/mainwindow/ControlAccess.h"
#include "ui/mainwindow/ControlIds.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/preview/PreviewPane.h"
#include "ui/run/RunModel.h"

#include "grid/AlbumGrid.h"

#include <QDir>
#include <QLayout>
#include <QSplitter>

namespace pictrove {

void MainWindow::preparePreviewPlace()
{
    // The grid's place in its frame goes to a splitter holding it, so the pane can
    // join later without the frame's layout knowing about it.
    QLayout *frame = m_grid->parentWidget()->layout();
    m_listAndPreview = new QSplitter(Qt::Horizontal);
    m_listAndPreview->setObjectName(QStringLiteral("listAndPreview"));
    m_listAndPreview->setChildrenCollapsible(false);
    delete frame->replaceWidget(m_grid, m_listAndPreview);
    m_listAndPreview->addWidget(m_grid);
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this] {
        refreshPreview();
    });
}

bool MainWindow::previewShown() const
{
    return m_preview && m_preview->isVisibleTo(this);
}

void MainWindow::setPreviewShown(bool shown)
{
    if (shown && !m_preview) {
        m_preview = new PreviewPane(m_shell, QDir(m_session->dataFolder()).filePath(QStringLiteral("tmp/thumbnails")));
        m_preview->setObjectName(QStringLiteral("previewPane"));
        m_listAndPreview->addWidget(m_preview);
        m_listAndPreview->setStretchFactor(0, 3);
        m_listAndPreview->setStretchFactor(1, 2);
    }
    if (!m_preview)
        return;
    m_preview->setVisible(shown);
    if (shown)
        refreshPreview();
    else
        m_preview->clear();
    Q_EMIT previewShownChanged(shown);
}

void MainWindow::refreshPreview()
{
    if (!previewShown())
        return;
    // The list thread writes the owner while a list runs: the preview waits for its end.
    if (m_session->listState.load() != ListState::Idle) {
        m_preview->clear();
        return;
    }
    // While a run goes the pane shows what is arriving: the album being downloaded,
    // whichever row is selected; then the selected row again.
    int album = m_runModel->currentAlbum();
    if (album < 0)
        album = albumAtCell(m_grid->currentRow(), std::max(m_grid->currentColumn(), 0));
    if (album < 0) {
        m_preview->clear();
        return;
    }
    PreviewPane::Album shown;
    shown.dataFolder = m_session->dataFolder();
    shown.saveRoot = absoluteSavePath(controlText(control(kControlSavePath)), QDir::homePath());
    shown.album = m_session->albums.at(album);
    shown.owner = m_session->owner;
    m_preview->showAlbum(shown);
}

void MainWindow::previewAlbumGrew(int album)
{
    if (previewShown() && album >= 0 && album < m_session->albums.size())
        m_preview->albumGrew(m_session->albums.at(album).url);
}

}  // namespace pictrove
