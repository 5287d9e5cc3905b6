// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The row above the album list that filters it: a checkable button per state with
// its count ("全部 30", "下载中 2", "已完成 5", "等待中 3", "失败 1") and a search field
// that filters as the user types, with a button that clears it. It edits an
// AlbumFilter and says so (filterEdited); it shows whatever filter it is given
// (showFilter), so a keyword the 筛选 dialog set appears in the field as well.

#include "ui/albumview/AlbumFilter.h"

#include <QWidget>

#include <array>

class QButtonGroup;
class QLineEdit;
class QToolButton;

namespace pictrove {

class AlbumFilterBar : public QWidget {
    Q_OBJECT
public:
    explicit AlbumFilterBar(QWidget *parent = nullptr);

    // Shows `filter` without emitting filterEdited.
    void showFilter(const AlbumFilter &filter);
    void showCounts(const AlbumFilterCounts &counts);
    const AlbumFilter &filter() const { return m_filter; }

    QLineEdit *searchField() const { return m_search; }
    QToolButton *stateButton(AlbumStateFilter state) const { return m_buttons[size_t(state)]; }

Q_SIGNALS:
    // The user pressed a state button, typed, or cleared the field.
    void filterEdited(const AlbumFilter &filter);

private:
    AlbumFilter m_filter;
    std::array<QToolButton *, kAlbumStateFilterCount> m_buttons{};
    QButtonGroup *m_group = nullptr;
    QLineEdit *m_search = nullptr;
};

}  // namespace pictrove
