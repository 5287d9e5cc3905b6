// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which album rows the list shows: a state (全部, 下载中, 已完成, 等待中, 失败) and a
// keyword in the album's name, both at once. Pure: it sees a row as its name and the
// state its 状态 column stands for, so the filter bar, the grid and the tests share
// one rule. The window writes each state with its text (AlbumStateText), so the
// filter never reads the words, which follow the program's language.

#include <QList>
#include <QString>

#include <array>

namespace pictrove {

// What a row's 状态 text says about its album.
enum class AlbumRowState : int {
    None,         // not in a run yet
    Waiting,      // 等待中
    Downloading,  // 下载中
    Finished,     // 完成
    Failed,       // pictures failed, left untried, or the listing broke off
    Stopped,      // a stop came first; nothing failed
};

// The filter buttons, in the order the bar shows them.
enum class AlbumStateFilter { All, Downloading, Finished, Waiting, Failed };
inline constexpr int kAlbumStateFilterCount = 5;

// The button's caption without its count: "全部", "下载中", ...
QString albumStateFilterCaption(AlbumStateFilter filter);

struct AlbumFilterRow {
    QString name;
    AlbumRowState state = AlbumRowState::None;
};

// Rows each button would show under the current keyword, indexed by AlbumStateFilter.
using AlbumFilterCounts = std::array<int, kAlbumStateFilterCount>;

class AlbumFilter {
public:
    AlbumStateFilter stateFilter() const { return m_state; }
    void setStateFilter(AlbumStateFilter state) { m_state = state; }
    // Trimmed at both ends. Matched case-sensitively, as the 筛选 dialog always did.
    QString keyword() const { return m_keyword; }
    void setKeyword(const QString &keyword) { m_keyword = keyword.trimmed(); }

    // Some rows may be hidden: a state other than 全部, or a keyword.
    bool isActive() const { return m_state != AlbumStateFilter::All || !m_keyword.isEmpty(); }
    bool accepts(const AlbumFilterRow &row) const;
    // Whether `row` counts under `state`'s button: the keyword applies to every count,
    // so the numbers say what pressing the button would show.
    bool acceptsUnder(AlbumStateFilter state, const AlbumFilterRow &row) const;
    AlbumFilterCounts counts(const QList<AlbumFilterRow> &rows) const;

private:
    AlbumStateFilter m_state = AlbumStateFilter::All;
    QString m_keyword;
};

}  // namespace pictrove
