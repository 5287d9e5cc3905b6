// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/preview/PreviewPictures.h"

#include "ui/preview/ThumbnailMaker.h"

#include <QApplication>
#include <QFileInfo>
#include <QPixmap>
#include <QStyle>

namespace pictrove {

PreviewPictures::PreviewPictures(ThumbnailMaker &thumbnails, QObject *parent)
    : QAbstractListModel(parent)
    , m_thumbnails(thumbnails)
    , m_waiting(QIcon::fromTheme(QStringLiteral("image-loading"),
                                 QApplication::style()->standardIcon(QStyle::SP_FileIcon)))
    , m_noPicture(QIcon::fromTheme(QStringLiteral("video-x-generic"),
                                   QApplication::style()->standardIcon(QStyle::SP_MediaPlay)))
{
    // The image passed with ready is not used. data() fetches the thumbnail again from the maker's
    // memory cache.
    connect(&m_thumbnails, &ThumbnailMaker::ready, this, [this](const QString &file, const QImage &) {
        thumbnailReady(file);
    });
}

void PreviewPictures::showFiles(const QStringList &files)
{
    // The same album grown at the top: insert the new rows, keep the rest.
    const qsizetype added = files.size() - m_files.size();
    // For example, old [b,a] and new [d,c,b,a] give added 2, and sliced(2) equals [b,a], so rows 0
    // and 1 are inserted. An empty old list or any other change resets the model. An identical
    // list returns early with the lookup left as it was.
    if (!m_files.isEmpty() && added > 0 && files.sliced(added) == m_files) {
        beginInsertRows(QModelIndex(), 0, int(added) - 1);
        m_files = files;
        endInsertRows();
    } else if (files != m_files) {
        beginResetModel();
        m_files = files;
        endResetModel();
    } else {
        return;
    }
    // Rebuilt after an insertion too, because every existing row moved down by `added`.
    m_rows.clear();
    for (int row = 0; row < m_files.size(); ++row)
        m_rows.insert(m_files.at(row), row);
}

int PreviewPictures::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_files.size());
}

QVariant PreviewPictures::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_files.size())
        return {};
    const QString &file = m_files.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return QFileInfo(file).fileName();
    case Qt::ToolTipRole:
        return file;
    case kFileRole:
        return file;
    case Qt::DecorationRole: {
        // Asked only for the rows the view draws: the visible ones are made first.
        const QImage image = m_thumbnails.thumbnail(file);
        if (!image.isNull())
            return QPixmap::fromImage(image);
        // No picture Qt reads (a video, a damaged file): a sign instead of a thumbnail.
        return m_thumbnails.isUnreadable(file) ? m_noPicture : m_waiting;
    }
    default:
        return {};
    }
}

void PreviewPictures::thumbnailReady(const QString &file)
{
    const auto found = m_rows.constFind(file);
    // A file no longer in the list, such as one from an album since replaced, is ignored.
    if (found == m_rows.cend())
        return;
    const QModelIndex changed = index(*found);
    // Only the decoration role is named, so the view redraws just the icon.
    Q_EMIT dataChanged(changed, changed, {Qt::DecorationRole});
}

}  // namespace pictrove
