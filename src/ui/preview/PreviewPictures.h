// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The preview pane's model: one row per arrived file of an album, the newest first,
// drawn with its thumbnail once the ThumbnailMaker has made it. Files that arrive
// while the user looks are inserted at the top, so the rows already there keep
// their place, their selection and the scroll position.

#include <QAbstractListModel>
#include <QHash>
#include <QIcon>
#include <QStringList>

namespace pictrove {

class ThumbnailMaker;

class PreviewPictures : public QAbstractListModel {
public:
    static constexpr int kFileRole = Qt::UserRole + 1;  // the file's full path

    explicit PreviewPictures(ThumbnailMaker &thumbnails, QObject *parent = nullptr);

    // files: newest first.
    void showFiles(const QStringList &files);
    const QStringList &files() const { return m_files; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    void thumbnailReady(const QString &file);

    ThumbnailMaker &m_thumbnails;
    QStringList m_files;
    QHash<QString, int> m_rows;  // file -> row, for a thumbnail that arrives
    QIcon m_waiting;
    QIcon m_noPicture;
};

}  // namespace pictrove
