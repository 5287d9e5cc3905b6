// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/albumview/AlbumFilter.h"

#include <QCoreApplication>

namespace pictrove {

// Each caption goes through the translator under the "pictrove::AlbumFilter" context, so it
// follows the installed language; a value outside the enum gives an empty caption.
QString albumStateFilterCaption(AlbumStateFilter filter)
{
    switch (filter) {
    case AlbumStateFilter::All:
        return QCoreApplication::translate("pictrove::AlbumFilter", "全部");
    case AlbumStateFilter::Downloading:
        return QCoreApplication::translate("pictrove::AlbumFilter", "下载中");
    case AlbumStateFilter::Finished:
        return QCoreApplication::translate("pictrove::AlbumFilter", "已完成");
    case AlbumStateFilter::Waiting:
        return QCoreApplication::translate("pictrove::AlbumFilter", "等待中");
    case AlbumStateFilter::Failed:
        return QCoreApplication::translate("pictrove::AlbumFilter", "失败");
    }
    return QString();
}

// The keyword test comes first, so it narrows every button alike; rows in None or Stopped pass
// only under All.
bool AlbumFilter::acceptsUnder(AlbumStateFilter state, const AlbumFilterRow &row) const
{
    if (!m_keyword.isEmpty() && !row.name.contains(m_keyword, Qt::CaseSensitive))
        return false;
    switch (state) {
    case AlbumStateFilter::All:
        return true;
    case AlbumStateFilter::Downloading:
        return row.state == AlbumRowState::Downloading;
    case AlbumStateFilter::Finished:
        return row.state == AlbumRowState::Finished;
    case AlbumStateFilter::Waiting:
        return row.state == AlbumRowState::Waiting;
    case AlbumStateFilter::Failed:
        return row.state == AlbumRowState::Failed;
    }
    return true;
}

bool AlbumFilter::accepts(const AlbumFilterRow &row) const
{
    return acceptsUnder(m_state, row);
}

AlbumFilterCounts AlbumFilter::counts(const QList<AlbumFilterRow> &rows) const
{
    AlbumFilterCounts counts{};
    for (const AlbumFilterRow &row : rows) {
        // Casting 0..4 to AlbumStateFilter relies on the enum's order matching
        // kAlbumStateFilterCount. Each row counts under All and at most one other button, e.g.
        // rows {Finished, Stopped} with no keyword give {2, 0, 1, 0, 0}.
        for (int state = 0; state < kAlbumStateFilterCount; ++state)
            counts[size_t(state)] += acceptsUnder(AlbumStateFilter(state), row) ? 1 : 0;
    }
    return counts;
}

}  // namespace pictrove
