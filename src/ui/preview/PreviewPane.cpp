// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/preview/PreviewPane.h"

#include "download/ArchivedAlbums.h"
#include "ui/platform/ShellServices.h"
#include "ui/preview/PreviewPictures.h"
#include "ui/preview/ThumbnailMaker.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace pictrove {

namespace {

// The grid adds room around this edge for spacing and the file name.
constexpr int kThumbnailEdge = 128;  // logical pixels

}  // namespace

PreviewPane::PreviewPane(ShellServices &shell, const QString &thumbnailCache, QWidget *parent)
    : QWidget(parent)
    , m_shell(shell)
    , m_caption(new QLabel)
    , m_view(new QListView)
    , m_grewTimer(new QTimer(this))
    , m_lookup([this](const QStringList &files) { showLookedUp(files); })
{
    // Thumbnails as sharp as the screen: twice the pixels at scale 2.
    m_thumbnails = new ThumbnailMaker(thumbnailCache, int(std::lround(kThumbnailEdge * devicePixelRatioF())), this);
    m_thumbnails->setDevicePixelRatio(devicePixelRatioF());
    m_pictures = new PreviewPictures(*m_thumbnails, this);

    m_caption->setObjectName(QStringLiteral("previewCaption"));
    m_caption->setWordWrap(true);
    m_view->setObjectName(QStringLiteral("previewPictures"));
    m_view->setViewMode(QListView::IconMode);
    m_view->setMovement(QListView::Static);
    m_view->setResizeMode(QListView::Adjust);
    m_view->setUniformItemSizes(true);
    m_view->setIconSize(QSize(kThumbnailEdge, kThumbnailEdge));
    // With the 128 edge this gives 152 by 164 pixels per cell. The extra 24 and 36 leave space
    // between cells and for the elided name below the icon.
    m_view->setGridSize(QSize(kThumbnailEdge + 24, kThumbnailEdge + 36));
    m_view->setTextElideMode(Qt::ElideMiddle);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    // Laid out in batches, so a 10,000-picture album shows its first screen at once.
    m_view->setLayoutMode(QListView::Batched);
    m_view->setBatchSize(200);
    m_view->setModel(m_pictures);
    // Return and Enter reach eventFilter before the view acts on them.
    m_view->installEventFilter(this);
    connect(m_view, &QListView::doubleClicked, this, &PreviewPane::openPicture);

    // albumGrew starts this single-shot timer only when it is idle, so a burst of arrivals becomes
    // at most one look-up per second.
    m_grewTimer->setSingleShot(true);
    m_grewTimer->setInterval(1000);
    connect(m_grewTimer, &QTimer::timeout, this, &PreviewPane::lookUp);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_caption);
    layout->addWidget(m_view, 1);
    clear();
}

void PreviewPane::showAlbum(const Album &album)
{
    // The same album means the same URL and the same save root. Its old thumbnails then stay until
    // the new answer replaces them. Any other album empties the list and says it is searching.
    const bool sameAlbum = m_hasAlbum && album.album.url == m_album.album.url && album.saveRoot == m_album.saveRoot;
    m_album = album;
    m_hasAlbum = true;
    if (!sameAlbum) {
        m_pictures->showFiles({});
        m_caption->setText(tr("%1：正在查找已下载的图片……").arg(album.album.name));
    }
    // Always looked up again, even for the album already shown, so newly arrived files appear.
    lookUp();
}

void PreviewPane::clear()
{
    // Discarding first keeps a late answer for the old album from filling the cleared pane.
    m_lookup.discard();
    m_hasAlbum = false;
    m_grewTimer->stop();
    m_pictures->showFiles({});
    m_caption->setText(tr("选择一个相册，这里显示它已下载的图片"));
}

void PreviewPane::albumGrew(const QString &albumUrl)
{
    // Calls for other albums are ignored. A call while the timer runs is absorbed by the look-up
    // it will start.
    if (m_hasAlbum && albumUrl == m_album.album.url && !m_grewTimer->isActive())
        m_grewTimer->start();
}

QString PreviewPane::caption() const
{
    return m_caption->text();
}

void PreviewPane::lookUp()
{
    if (!m_hasAlbum)
        return;
    // A look-up for an album no longer shown, or for the pane cleared meanwhile, is
    // dropped by NewestAnswer.
    m_lookup.start([album = m_album] {
        return arrivedFilesOf(album.dataFolder, album.saveRoot, album.album, album.owner);
    });
}

void PreviewPane::showLookedUp(const QStringList &files)
{
    m_pictures->showFiles(files);
    // %n picks the plural form by count, and %1 takes the album name.
    m_caption->setText(files.isEmpty() ? tr("%1：还没有已下载的图片").arg(m_album.album.name)
                                       : tr("%1：已下载 %n 张，最新的在前", nullptr, int(files.size())).arg(m_album.album.name));
    // Emitted only after both the model and the caption show the answer.
    Q_EMIT filesShown();
}

void PreviewPane::openPicture(const QModelIndex &index)
{
    // kFileRole holds the full path. An invalid index gives an empty string, and nothing opens.
    const QString file = index.data(PreviewPictures::kFileRole).toString();
    if (!file.isEmpty())
        m_shell.open(file);
}

void PreviewPane::openFolderOfCurrent()
{
    // With no current item, the first row is used, which is the newest file. In an empty model the
    // index stays invalid and nothing opens.
    QModelIndex current = m_view->currentIndex();
    if (!current.isValid())
        current = m_pictures->index(0);
    const QString file = current.data(PreviewPictures::kFileRole).toString();
    if (!file.isEmpty())
        m_shell.open(QFileInfo(file).absolutePath());
}

bool PreviewPane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openFolderOfCurrent();
            // Returning true consumes the key, so the view does not also act on it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace pictrove
