// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/albumview/AlbumListView.h"

#include "grid/AlbumGrid.h"
#include "grid/ThumbnailImageList.h"
#include "net/PageFetcher.h"
#include "settings/DataFolder.h"
#include "sources/AddAlbum.h"
#include "sources/AlbumColumns.h"
#include "sources/AlbumRecord.h"
#include "sources/Session.h"
#include "sources/Source.h"
#include "ui/albumview/AlbumProgressRows.h"
#include "ui/albumview/AlbumStateText.h"
#include "ui/albumview/ColumnLayout.h"
#include "ui/run/RunModel.h"

#include <QAbstractButton>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>

#include <algorithm>

namespace pictrove {

namespace {

// 备注 and 已存档 start at nothing: they show once something fills them. 名称 and 进度
// share what the others leave.
const QList<int> kListWidths = {44, 300, 50, 0, 110, 200, 76, 80, 56, 0};
constexpr int kRemarkColumn = 3;
constexpr int kRemarkWidth = 100;
constexpr int kArchivedWidth = 110;
constexpr int kThumbnailRowExtra = 10;
constexpr int kCellPadding = 16;
// The columns whose width the user sets and the window remembers.
const QList<int> kSizedColumns = {0, 2, 4, 6, 7, 8};
// The 状态 column is at least as wide as a running or stopped album's state, which is
// longer in some languages ("Downloading 240/1000") than the 110 pixels "下载中 240/1000"
// needs, and longer still for a stop after failures ("已停止 170/300，失败 5").
QList<int> listWidths(const AlbumGrid &grid)
{
    QList<int> widths = kListWidths;
    int widest = widths.at(AlbumListView::kStateColumn);
    for (const QString &text : {transferringAlbumState(1000, 1000).text, stoppedAlbumState(1000, 1000, 100).text})
        widest = std::max(widest, grid.fontMetrics().horizontalAdvance(text) + kCellPadding);
    widths[AlbumListView::kStateColumn] = widest;
    return widths;
}

// Export and find read what they read before the download columns came: the figures
// of a passing download are no part of an album's record.
const QList<int> kTextColumns = {0, 1, 2, 3, 4, AlbumListView::kArchivedColumn};

QStringList listTitles()
{
    return {AlbumListView::tr("序号"), AlbumListView::tr("名称"), AlbumListView::tr("数量"),
            AlbumListView::tr("备注"), AlbumListView::tr("状态"), AlbumListView::tr("进度"),
            AlbumListView::tr("大小"), AlbumListView::tr("速度"), AlbumListView::tr("剩余"), QString()};
}

// The cells the engine words for pictrove-cli's list too ("未知", the remarks, "已存档
// N/M"), said here in the window's language; the CLI's output and the CSV file keep
// the engine's own words for the scripts that read them.
QString shownCount(int32_t pictureCount)
{
    return pictureCount == -1 ? AlbumListView::tr("未知") : albumCountText(pictureCount);
}

QString shownRemark(int32_t accessFlags)
{
    static const char *const kRemarks[] = {
        QT_TRANSLATE_NOOP("pictrove::AlbumListView", "加密相册"),
        QT_TRANSLATE_NOOP("pictrove::AlbumListView", "私密相册"),
        QT_TRANSLATE_NOOP("pictrove::AlbumListView", "好友可见"),
    };
    const QString remark = albumRemarkText(accessFlags);
    for (const char *words : kRemarks) {
        if (remark == QString::fromUtf8(words))
            return AlbumListView::tr(words);
    }
    return remark;  // empty, or the flags' number
}

QString shownArchived(const ArchivedCounts &counts, int32_t pictureCount)
{
    QString text = pictureCount < 0 ? AlbumListView::tr("已存档 %1").arg(counts.archived)
                                    : AlbumListView::tr("已存档 %1/%2").arg(counts.archived).arg(pictureCount);
    if (counts.missingFiles > 0)
        text += AlbumListView::tr(" · 缺文件 %1").arg(counts.missingFiles);
    if (counts.failed > 0)
        text += AlbumListView::tr(" · 失败 %1").arg(counts.failed);
    return text;
}

// A cover is one of the album's pictures: its service wants what its pictures want
// (Weibo's picture hosts refuse them without a Weibo referrer).
QString coverHeaders(const AlbumRecord &album)
{
    return album.source ? QString::fromUtf16(album.source->pictureHeaders) : QString();
}

// The filter's view of a list row: its name, and the state its 状态 text was written
// with (none for a row no run has touched: its cell holds no state).
AlbumFilterRow filterRowOf(const AlbumGrid &grid, int row)
{
    const int state = grid.cellData(row, AlbumListView::kStateColumn);
    return {grid.cellText(row, AlbumListView::kNameColumn),
            state < 0 ? AlbumRowState::None : AlbumRowState(state)};
}

}  // namespace

AlbumListView::AlbumListView(Session &session, RunModel &runModel, const Controls &controls, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_controls(controls)
    , m_images(new ThumbnailImageList(kThumbnailWidth, kThumbnailHeight))
    , m_model(runModel)
    , m_progressRows(new AlbumProgressRows(*controls.grid, runModel, this))
{
    connect(m_progressRows, &AlbumProgressRows::rowWritten, this, [this](int row, int album) {
        showArchivedCell(row, album);
        // A row the state filter shows may leave it (下载中 becomes 完成).
        filterRow(row);
    });
    connect(m_progressRows, &AlbumProgressRows::figuresChanged, this, &AlbumListView::rowsChanged);
    m_controls.grid->setImageList(m_images);
    QHeaderView *header = m_controls.grid->horizontalHeader();
    const auto touched = [this](int column) {
        if (!m_applyingLayout && !thumbnailLayout() && kSizedColumns.contains(column))
            m_layoutTouched = true;
    };
    connect(header, &QHeaderView::sectionResized, this, [touched](int column, int, int) { touched(column); });
    connect(header, &QHeaderView::sectionMoved, this, [this](int, int, int) {
        if (!m_applyingLayout && !thumbnailLayout())
            m_layoutTouched = true;
    });
    // QTableWidget keeps its model and selection model for good.
    QAbstractItemModel *model = m_controls.grid->model();
    connect(m_controls.grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &AlbumListView::showWholeSelection);
    connect(model, &QAbstractItemModel::rowsInserted, this, &AlbumListView::showWholeSelection);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &AlbumListView::showWholeSelection);
    connect(model, &QAbstractItemModel::modelReset, this, &AlbumListView::showWholeSelection);
}

void AlbumListView::showWholeSelection()
{
    if (!m_controls.selectAll)
        return;
    const AlbumGrid &grid = *m_controls.grid;
    // Under a filter 全选 means every row shown: hidden rows count neither way. Without
    // one no row is hidden, and the rows need not be walked each time one arrives.
    const QModelIndexList indexes = grid.selectionModel()->selectedIndexes();
    qsizetype cells = qsizetype(grid.rowCount()) * grid.columnCount();
    qsizetype selected = indexes.size();
    if (m_filter.isActive()) {
        cells = 0;
        for (int row = 0; row < grid.rowCount(); ++row)
            cells += grid.isRowHidden(row) ? 0 : grid.columnCount();
        selected = std::count_if(indexes.begin(), indexes.end(),
                                 [&grid](const QModelIndex &index) { return !grid.isRowHidden(index.row()); });
    }
    // Setting the box's state does not count as a click: the selection stays as it is.
    m_controls.selectAll->setChecked(cells > 0 && selected == cells);
}

AlbumListView::~AlbumListView()
{
    saveColumnLayout();
    m_controls.grid->setImageList(nullptr);
    delete m_images;
}

void AlbumListView::resetGrid()
{
    // The columns are laid out anew from window.ini below: a change the user made
    // since goes there first, or a new list would undo it.
    if (!thumbnailLayout())
        saveColumnLayout();
    if (m_controls.selectAll)
        m_controls.selectAll->setChecked(false);
    {
        std::lock_guard lock(m_mutex);
        ++m_generation;
        m_queuedRows.clear();
    }
    AlbumGrid &grid = *m_controls.grid;
    grid.setRedraw(false);
    grid.deleteAllCells();
    if (thumbnailLayout()) {
        const QList<int> widths(kThumbnailColumns, kThumbnailWidth + 2 * kCellMargin);
        grid.setColumns(QStringList(), widths, 0);
        grid.setStretchColumn(-1);
        grid.setRowSelection(false);
        grid.horizontalHeader()->setSectionsMovable(false);
    } else {
        m_applyingLayout = true;
        grid.setColumns(listTitles(), listWidths(grid), 1);
        grid.setTextColumns(kTextColumns);
        // The album name and its progress take the room a wider window gives.
        grid.setStretchColumns({1, kProgressColumn});
        grid.setRowSelection(true);
        grid.horizontalHeader()->setSectionsMovable(true);
        restoreColumnLayout();
        m_applyingLayout = false;
        showArchivedColumn();
    }
    grid.setRedraw(true);
    // The tab counts and the caption's note must not go on counting rows that went.
    Q_EMIT rowsChanged();
}

void AlbumListView::restoreColumnLayout()
{
    // Kept for the save at the end: by then the session may be gone.
    m_layoutPath = m_session.dataFolder().isEmpty() ? QString() : windowSettingsPath(m_session.dataFolder());
    if (m_layoutPath.isEmpty())
        return;
    const ColumnLayout layout = readColumnLayout(m_layoutPath, m_controls.grid->columnCount());
    applyColumnLayout(*m_controls.grid->horizontalHeader(), layout, kSizedColumns);
}

void AlbumListView::restoreChosenView()
{
    if (m_session.dataFolder().isEmpty() || m_thumbnailState.load() != ThumbnailState::Idle)
        return;
    const bool covers = readCoversChosen(windowSettingsPath(m_session.dataFolder()));
    if (covers == thumbnailLayout())
        return;
    m_thumbnailLayout.store(covers);
    if (m_controls.thumbnails)
        m_controls.thumbnails->setChecked(covers);
    if (m_controls.findLink)
        m_controls.findLink->setEnabled(!covers);
    if (m_controls.filterLink)
        m_controls.filterLink->setEnabled(!covers);
    resetGrid();
}

void AlbumListView::saveColumnLayout()
{
    // Only what the user changed is written: a window merely opened and closed
    // leaves the data folder as it was.
    if (!m_layoutTouched || m_layoutPath.isEmpty() || m_controls.grid->fixedRowCount() == 0)
        return;
    writeColumnLayout(m_layoutPath, columnLayoutOf(*m_controls.grid->horizontalHeader(), kSizedColumns));
    m_layoutTouched = false;
}

void AlbumListView::showRemarkColumn(const QString &remark)
{
    AlbumGrid &grid = *m_controls.grid;
    // The English remarks are longer than the Chinese ones ("Password-protected"): the
    // column grows to the longest rather than cut them off.
    const int wanted = std::max(kRemarkWidth, grid.fontMetrics().horizontalAdvance(remark) + 12);
    if (remark.isEmpty() || grid.columnWidth(kRemarkColumn) >= wanted)
        return;
    m_applyingLayout = true;
    grid.setColumnWidth(kRemarkColumn, wanted);
    m_applyingLayout = false;
}

RowProgress AlbumListView::rowProgress(int row) const
{
    const int album = m_controls.grid->cellData(row, 0);
    return album >= 0 && !thumbnailLayout() ? m_controls.grid->cellProgress(row, kProgressColumn) : RowProgress();
}

void AlbumListView::addAlbumRow(int index)
{
    if (index < 0 || index >= m_session.albums.size())
        return;
    const AlbumRecord record = m_session.albums.at(index);
    if (thumbnailLayout())
        addThumbnailCell(index, record);
    else
        addListRow(index, record);
}

void AlbumListView::addListRow(int index, const AlbumRecord &record)
{
    // addAlbum already keeps names to the shown length; the cut here only guards
    // the grid against a record that bypassed it.
    const QString name = record.name.left(kShownNameLength);
    AlbumGrid &grid = *m_controls.grid;
    const int row = grid.appendRows(1);
    // The album's own number: hiding rows or sorting them never renumbers an album.
    grid.setCellText(row, kNumberColumn, QString::asprintf("%04d", index + 1));
    grid.setCellData(row, kNumberColumn, index);
    grid.setCellText(row, kNameColumn, name);
    grid.setCellText(row, 2, shownCount(record.pictureCount));
    grid.setCellAlignment(row, 2, Qt::AlignRight | Qt::AlignVCenter);
    const QString remark = shownRemark(record.accessFlags);
    grid.setCellText(row, kRemarkColumn, remark);
    showRemarkColumn(remark);
    grid.setCellText(row, 4, QString());
    showArchivedCell(row, index);
    m_progressRows->showRow(row, index);
    filterRow(row);
    Q_EMIT rowsChanged();
}

void AlbumListView::filterRow(int row)
{
    AlbumGrid &grid = *m_controls.grid;
    const bool shown = thumbnailLayout()
        || m_filter.accepts(filterRowOf(grid, row));
    if (grid.isGridRowHidden(row) == shown)
        grid.setGridRowHidden(row, !shown);
}

void AlbumListView::setFilter(const AlbumFilter &filter)
{
    m_filter = filter;
    AlbumGrid &grid = *m_controls.grid;
    if (!thumbnailLayout()) {
        grid.setRedraw(false);
        for (int row = grid.fixedRowCount(); row < grid.gridRowCount(); ++row)
            filterRow(row);
        grid.setRedraw(true);
    }
    showWholeSelection();
    Q_EMIT rowsChanged();
}

void AlbumListView::applyFilter(const QString &keyword)
{
    AlbumFilter filter = m_filter;
    filter.setKeyword(keyword);
    setFilter(filter);
}

QList<AlbumFilterRow> AlbumListView::filterRows() const
{
    QStringList names;
    for (const AlbumRecord &album : m_session.albums.all())
        names.append(album.name.left(kShownNameLength));
    return m_model.filterRows(names);
}

int AlbumListView::albumRowCount() const
{
    return thumbnailLayout() ? 0 : m_controls.grid->rowCount();
}

int AlbumListView::shownAlbumRowCount() const
{
    const AlbumGrid &grid = *m_controls.grid;
    int shown = 0;
    for (int row = grid.fixedRowCount(); row < grid.gridRowCount() && !thumbnailLayout(); ++row)
        shown += grid.isGridRowHidden(row) ? 0 : 1;
    return shown;
}

void AlbumListView::showArchivedCell(int row, int index)
{
    const AlbumFigures figures = m_model.album(index);
    const QString text = figures.archiveKnown ? shownArchived(figures.archived, figures.expected) : QString();
    AlbumGrid &grid = *m_controls.grid;
    if (grid.cellText(row, kArchivedColumn) != text)
        grid.setCellText(row, kArchivedColumn, text);
}

void AlbumListView::showArchivedCounts()
{
    if (thumbnailLayout())
        return;
    showArchivedColumn();
    AlbumGrid &grid = *m_controls.grid;
    for (int row = grid.fixedRowCount(); row < grid.gridRowCount(); ++row)
        showArchivedCell(row, grid.cellData(row, 0));
    // "已存档 118/120 · 缺文件 2 · 失败 1" is wider than the column's usual width: widen
    // it to the longest text rather than cut the counts off.
    if (!m_model.archiveKnown())
        return;  // the column stays hidden
    int widest = kArchivedWidth;
    for (int row = grid.fixedRowCount(); row < grid.gridRowCount(); ++row)
        widest = std::max(widest, grid.fontMetrics().horizontalAdvance(grid.cellText(row, kArchivedColumn)) + 12);
    grid.setColumnWidth(kArchivedColumn, widest);
}

void AlbumListView::showArchivedColumn()
{
    AlbumGrid &grid = *m_controls.grid;
    if (thumbnailLayout() || grid.fixedRowCount() == 0)
        return;
    const bool shown = m_model.archiveKnown();
    grid.setCellText(0, kArchivedColumn, shown ? tr("已存档") : QString());
    grid.setColumnWidth(kArchivedColumn, shown ? kArchivedWidth : kListWidths.at(kArchivedColumn));
}

void AlbumListView::addThumbnailCell(int index, const AlbumRecord &record)
{
    AlbumGrid &grid = *m_controls.grid;
    const int row = index / kThumbnailColumns;
    const int column = index % kThumbnailColumns;
    while (grid.gridRowCount() <= row)
        grid.appendRows(1, kThumbnailHeight + kThumbnailRowExtra);
    grid.setCellImage(row, column, record.thumbnail);
    grid.setCellText(row, column, QString::number(index + 1) + QLatin1Char('.') + record.name);
    grid.setCellData(row, column, index);
}

void AlbumListView::rebuildGrid()
{
    AlbumGrid &grid = *m_controls.grid;
    grid.setRedraw(false);
    const int count = m_session.albums.size();
    for (int index = 0; index < count; ++index)
        addAlbumRow(index);
    grid.setRedraw(true);
    m_thumbnailState.store(ThumbnailState::Idle);
}

void AlbumListView::refresh()
{
    flushRows(INT_MAX);
    m_controls.grid->viewport()->update();
}

QList<int> AlbumListView::selectedAlbums() const
{
    const AlbumGrid &grid = *m_controls.grid;
    QList<int> albums;
    if (thumbnailLayout()) {
        for (const auto &[row, column] : grid.selectedCells()) {
            const int index = grid.cellData(row, column);
            if (index >= 0)
                albums.append(index);
        }
        return albums;
    }
    int lastRow = -1;
    for (const auto &[row, column] : grid.selectedCells()) {
        if (row == lastRow || grid.isGridRowHidden(row))
            continue;
        lastRow = row;
        const int index = grid.cellData(row, 0);
        if (index >= 0)
            albums.append(index);
    }
    return albums;
}

void AlbumListView::clearThumbnails()
{
    m_images->clear();
}

void AlbumListView::interruptRebuild()
{
    ThumbnailState rebuilding = ThumbnailState::Rebuilding;
    m_thumbnailState.compare_exchange_strong(rebuilding, ThumbnailState::Interrupted);
}

void AlbumListView::onSelectAllClicked(bool checked)
{
    if (checked)
        m_controls.grid->selectAllCells();
    else
        m_controls.grid->clearSelectionAndFocus();
}

void AlbumListView::onThumbnailsClicked(bool checked)
{
    if (m_thumbnailState.load() != ThumbnailState::Idle) {
        if (askYesNo && askYesNo(tr("模式转换未完成,是否中断?")))
            interruptRebuild();
        m_controls.thumbnails->setChecked(!checked);
        return;
    }
    if (checked)
        Q_EMIT thumbnailModeEntered();
    if (m_controls.findLink)
        m_controls.findLink->setEnabled(!checked);
    if (m_controls.filterLink)
        m_controls.filterLink->setEnabled(!checked);

    if (checked)
        saveColumnLayout();  // while the header is still the list's
    m_thumbnailState.store(ThumbnailState::Rebuilding);
    m_thumbnailLayout.store(checked);
    resetGrid();
    if (!m_session.dataFolder().isEmpty())
        writeCoversChosen(windowSettingsPath(m_session.dataFolder()), checked);
    const int generation = m_generation.load();
    if (!m_session.startThread([this, generation] { rebuildThread(generation); }))
        m_thumbnailState.store(ThumbnailState::Idle);
}

void AlbumListView::rebuildThread(int generation)
{
    const int count = m_session.albums.size();
    for (int index = 0; index < count; ++index) {
        if (m_thumbnailState.load() == ThumbnailState::Interrupted || generation != m_generation.load())
            break;
        prepareCover(index, generation);
        queueRow(index, generation);
    }
    QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection);
    m_thumbnailState.store(ThumbnailState::Idle);
}

void AlbumListView::prepareCover(int index, int generation)
{
    if (!thumbnailLayout() || generation != m_generation.load())
        return;
    const AlbumRecord record = m_session.albums.at(index);
    if (record.thumbnail != -1 || record.coverUrl.isEmpty())
        return;

    const QString folder = m_session.dataFolder() + QStringLiteral("tmp/");
    QDir().mkpath(folder);
    PageRequest request(record.coverUrl, folder + QString::number(index) + QStringLiteral(".jpg"));
    request.headers = coverHeaders(record);
    // One try, and no pause after a failure: a sheet with many missing covers must
    // not crawl.
    request.retryDelaySec = 0;
    PageResponse response;
    if (!fetch(request, response))
        return;
    // The content decides the format: covers are often PNG or GIF behind a .jpg name.
    const QImage cover(request.savePath);
    const int image = m_images->add(cover);
    if (image < 0)
        return;
    // Under the lock a reset cannot slip in between the test and the store: a cover
    // fetched for the previous list must not land on a record of the new one.
    std::lock_guard lock(m_mutex);
    if (generation == m_generation.load())
        m_session.albums.setImage(index, image);
}

void AlbumListView::queueRow(int index, int generation)
{
    {
        std::lock_guard lock(m_mutex);
        if (generation != m_generation.load())
            return;
        m_queuedRows.append({index, generation});
        if (m_flushPosted)
            return;
        m_flushPosted = true;
    }
    postFlush();
}

void AlbumListView::postFlush()
{
    QMetaObject::invokeMethod(this, [this] { flushRows(kRowBatch); }, Qt::QueuedConnection);
}

void AlbumListView::flushRows(int limit)
{
    QList<QPair<int, int>> rows;
    bool more = false;
    {
        std::lock_guard lock(m_mutex);
        const qsizetype taken = qMin<qsizetype>(limit, m_queuedRows.size());
        rows = m_queuedRows.mid(0, taken);
        m_queuedRows.remove(0, taken);
        more = !m_queuedRows.isEmpty();
        m_flushPosted = more;
    }
    if (more)
        postFlush();
    if (rows.isEmpty())
        return;

    AlbumGrid &grid = *m_controls.grid;
    const int current = m_generation.load();
    grid.setRedraw(false);
    for (const auto &[index, generation] : rows) {
        if (generation == current)
            addAlbumRow(index);
    }
    grid.setRedraw(true);
}

}  // namespace pictrove
