// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Beside the album list: the pictures of the selected album that have arrived, as
// thumbnails, the newest first, filling in while the album downloads. A double click
// opens a picture with the desktop's viewer, Enter opens its folder. Which files an
// album has is looked up in the download archive on a thread of the pane's own, so a
// slow disk never holds the window; an answer for an album no longer shown is dropped.

#include "sources/AlbumRecord.h"
#include "ui/platform/NewestAnswer.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QListView;
class QTimer;

namespace pictrove {

class PreviewPictures;
class ShellServices;
class ThumbnailMaker;

class PreviewPane : public QWidget {
    Q_OBJECT
public:
    // What to look up: the album, its owner, and where the archive and the files are.
    struct Album {
        QString dataFolder;
        QString saveRoot;
        AlbumRecord album;
        OwnerInfo owner;
    };

    // thumbnailCache: the folder made thumbnails are kept in.
    PreviewPane(ShellServices &shell, const QString &thumbnailCache, QWidget *parent = nullptr);

    void showAlbum(const Album &album);
    void clear();
    // Pictures arrived in the album shown: looked up again, at most once a second.
    void albumGrew(const QString &albumUrl);

    QListView *view() const { return m_view; }
    PreviewPictures &pictures() const { return *m_pictures; }
    QString caption() const;
    ThumbnailMaker &thumbnails() const { return *m_thumbnails; }

Q_SIGNALS:
    // The files of a look-up are shown (tests wait on it).
    void filesShown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void lookUp();
    void showLookedUp(const QStringList &files);
    void openPicture(const QModelIndex &index);
    void openFolderOfCurrent();

    ShellServices &m_shell;
    ThumbnailMaker *m_thumbnails;
    PreviewPictures *m_pictures;
    QLabel *m_caption;
    QListView *m_view;
    QTimer *m_grewTimer;
    NewestAnswer<QStringList> m_lookup;
    Album m_album;
    bool m_hasAlbum = false;
};

}  // namespace pictrove
