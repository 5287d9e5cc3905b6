// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The album list view: shows the album list in grid 1003 as one row per album, or
// as a sheet of cover thumbnails, and answers which albums are selected.
//
// Rows reach the grid in two ways. On the GUI thread addAlbumRow adds at once. The
// engine's threads (the list thread, the thumbnail rebuild) queue rows instead:
// queued rows are added in batches on the GUI thread, so thousands of albums arrive
// without the window stalling. Every reset starts a new generation; rows and covers
// queued for an older one are dropped.

#include "grid/RowProgress.h"
#include "sources/AlbumColumns.h"
#include "ui/albumview/AlbumFilter.h"
#include "ui/albumview/AlbumStateText.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <mutex>

class QAbstractButton;
class QWidget;

namespace pictrove {

class AlbumGrid;
class AlbumProgressRows;
class RunModel;
class Session;
class ThumbnailImageList;
struct AlbumRecord;

// Where the switch between the list and the thumbnail sheet stands. The rebuild
// thread polls it, so an interrupt reaches it between two albums.
enum class ThumbnailState : int {
    Idle,
    Rebuilding,   // the rows of the new layout are being made
    Interrupted,  // the rebuild ends after the album in progress
};

class AlbumListView : public QObject {
    Q_OBJECT
public:
    static constexpr int kThumbnailColumns = 6;
    static constexpr int kThumbnailWidth = 113;
    static constexpr int kThumbnailHeight = 120;
    static constexpr int kCellMargin = 4;
    static constexpr int kRowBatch = 400;  // rows added per event-loop turn

    struct Controls {
        AlbumGrid *grid = nullptr;
        QAbstractButton *selectAll = nullptr;   // 1012
        QAbstractButton *thumbnails = nullptr;  // 1014
        QWidget *findLink = nullptr;            // 1034
        QWidget *filterLink = nullptr;          // 1036
    };

    // `model` holds every state and count the rows show; the view keeps none of its own.
    AlbumListView(Session &session, RunModel &model, const Controls &controls, QObject *parent = nullptr);
    ~AlbumListView() override;

    // GUI thread ------------------------------------------------------------------
    // Empties the grid and sets it up for the current layout; clears 全选.
    void resetGrid();
    // Shows the record at `index` of the album list now.
    void addAlbumRow(int index);
    // Every record again, in list order, under the filter; then the thumbnail state
    // ends.
    void rebuildGrid();
    // The list shows only the rows `filter` accepts; the others are hidden, not taken
    // away, and keep their numbers. The filter stays on for rows added later and for
    // state changes until it is cleared. The thumbnail sheet ignores it.
    void setFilter(const AlbumFilter &filter);
    // The filter with this keyword (case-sensitive; empty: none), the state kept.
    void applyFilter(const QString &keyword);
    const AlbumFilter &filter() const { return m_filter; }
    // Every listed album's name and state, from the model: the counts hold in either
    // layout.
    QList<AlbumFilterRow> filterRows() const;
    // Album rows in the list, and those of them the filter lets through.
    int albumRowCount() const;
    int shownAlbumRowCount() const;
    // Adds what is queued and repaints.
    void refresh();
    static constexpr int kNumberColumn = 0;  // 序号: the album's own number in the list
    static constexpr int kNameColumn = 1;
    static constexpr int kStateColumn = 4;
    // 进度, 大小, 速度 and 剩余: what AlbumProgressRows draws, between 状态 and 已存档.
    static constexpr int kProgressColumn = 5;
    static constexpr int kTimeLeftColumn = 8;
    // What the download archive holds of each album, as the model has it: the list's
    // last column is titled 已存档 and shows "已存档 N/M", then "· 缺文件 K · 失败 F"
    // where not zero. While the archive does not know the owner the column stays out
    // of sight, as before any download.
    void showArchivedCounts();
    static constexpr int kArchivedColumn = 9;
    // The rows' download figures; the window's events feed them.
    AlbumProgressRows &progressRows() const { return *m_progressRows; }
    // What list row `row` (a grid row) shows of its album's download.
    RowProgress rowProgress(int row) const;
    RowState rowState(int row) const { return rowProgress(row).state; }
    // Album-list positions of the selected rows (list) or cells (thumbnails), in
    // grid order. Rows the filter hides are left out: what is done to a selection is
    // done to what the user sees.
    QList<int> selectedAlbums() const;
    // Emptied with the album list, before a new list fetch.
    void clearThumbnails();
    // Ends a rebuild in progress after its current album.
    void interruptRebuild();

    bool thumbnailLayout() const { return m_thumbnailLayout.load(); }
    ThumbnailState thumbnailState() const { return m_thumbnailState.load(); }
    QString filterKeyword() const { return m_filter.keyword(); }
    ThumbnailImageList &images() const { return *m_images; }
    AlbumGrid &grid() const { return *m_controls.grid; }

    // Writes the columns' widths and order to window.ini when the user changed them;
    // the window calls it as it closes, since the program ends without destroying it.
    void saveColumnLayout();
    // The view the user chose last (the rows or the covers), from window.ini: called
    // once the data folder is known, before any album is listed.
    void restoreChosenView();

    // 全选 and 预览图 clicked.
    void onSelectAllClicked(bool checked);
    void onThumbnailsClicked(bool checked);
    // Answers the "interrupt the conversion?" question; the window sets it.
    std::function<bool(const QString &)> askYesNo;

    // Any thread -------------------------------------------------------------------
    int generation() const { return m_generation.load(); }
    // Fetches, decodes and stores the record's cover when it has none yet (thumbnail
    // layout only). Blocking network and disk work: never call it on the GUI thread.
    void prepareCover(int index, int generation);
    // Queues the record's row for the GUI thread.
    void queueRow(int index, int generation);

Q_SIGNALS:
    // The thumbnail layout was chosen: the find dialog must go.
    void thumbnailModeEntered();
    // Rows were added or hidden, a state changed or the filter did: counts may differ.
    void rowsChanged();

private:
    // 全选 ticked exactly when every album in the grid is selected, however the
    // selection came about (Ctrl+A, clicks, rows added or taken away).
    void showWholeSelection();
    void addListRow(int index, const AlbumRecord &record);
    // Hides or shows one list row by the filter.
    void filterRow(int row);
    // The 已存档 column's title and width, from the model.
    void showArchivedColumn();
    // Album `index`'s 已存档 cell in grid row `row`.
    void showArchivedCell(int row, int index);
    // 备注 takes room only once some album has a remark, as wide as the longest.
    void showRemarkColumn(const QString &remark);
    // The widths and order the user gave the list's columns, back from window.ini.
    void restoreColumnLayout();
    void addThumbnailCell(int index, const AlbumRecord &record);
    // Adds up to `limit` queued rows; more are left for the next turn.
    void flushRows(int limit);
    void postFlush();
    void rebuildThread(int generation);

    Session &m_session;
    Controls m_controls;
    ThumbnailImageList *m_images;
    RunModel &m_model;
    AlbumFilter m_filter;
    AlbumProgressRows *m_progressRows;
    bool m_applyingLayout = false;  // the view sizes columns itself: no user change
    bool m_layoutTouched = false;   // the user moved or sized a column
    QString m_layoutPath;           // window.ini, once the data folder is known
    // Chosen on the GUI thread; read also by the threads that prepare covers.
    std::atomic<bool> m_thumbnailLayout{false};
    std::atomic<ThumbnailState> m_thumbnailState{ThumbnailState::Idle};

    std::atomic<int> m_generation{0};
    std::mutex m_mutex;  // queued rows, and a cover's index against a reset
    QList<QPair<int, int>> m_queuedRows;  // (album index, generation)
    bool m_flushPosted = false;
};

}  // namespace pictrove
