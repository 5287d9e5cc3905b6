// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/albumview/AlbumFilterBar.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

namespace pictrove {

AlbumFilterBar::AlbumFilterBar(QWidget *parent)
    : QWidget(parent)
    , m_group(new QButtonGroup(this))
    , m_search(new QLineEdit)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // Each button's group id is its state's number, so the id that idClicked reports converts
    // straight back to an AlbumStateFilter, and m_buttons is indexed by that same number.
    for (int state = 0; state < kAlbumStateFilterCount; ++state) {
        auto *button = new QToolButton;
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setObjectName(QStringLiteral("stateFilter%1").arg(state));
        // The caption starts with a count of 0, for example "全部 0", until showCounts rewrites it.
        button->setText(albumStateFilterCaption(AlbumStateFilter(state)) + QStringLiteral(" 0"));
        m_group->addButton(button, state);
        m_buttons[size_t(state)] = button;
        layout->addWidget(button);
    }
    // The first state starts checked. The group is exclusive by default, so checking any one
    // button later unchecks the rest.
    m_buttons[0]->setChecked(true);
    layout->addStretch();

    m_search->setObjectName(QStringLiteral("albumSearch"));
    m_search->setPlaceholderText(tr("搜索相册名称"));
    m_search->setClearButtonEnabled(true);
    m_search->setMinimumWidth(200);
    layout->addWidget(m_search);

    // A click changes only the state and keeps the current keyword. The whole filter is then sent
    // to listeners.
    connect(m_group, &QButtonGroup::idClicked, this, [this](int state) {
        m_filter.setStateFilter(AlbumStateFilter(state));
        Q_EMIT filterEdited(m_filter);
    });
    // textChanged, not textEdited: the clear button changes the text too, and only
    // showFilter changes it without the user, under a signal blocker.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_filter.setKeyword(text);
        Q_EMIT filterEdited(m_filter);
    });
}

void AlbumFilterBar::showFilter(const AlbumFilter &filter)
{
    m_filter = filter;
    // Checking a button from code sends no idClicked signal, so showing a filter never reports it
    // as a user edit.
    m_buttons[size_t(filter.stateFilter())]->setChecked(true);
    // Typing "  a" keeps its spaces in the field while the filter holds "a".
    if (m_search->text().trimmed() != filter.keyword()) {
        const QSignalBlocker quiet(m_search);
        // The blocker stops textChanged from echoing this change back as filterEdited.
        m_search->setText(filter.keyword());
    }
}

void AlbumFilterBar::showCounts(const AlbumFilterCounts &counts)
{
    for (int state = 0; state < kAlbumStateFilterCount; ++state) {
        // The counts are indexed by the same state number as the buttons, so a count of 2 under
        // the caption 下载中 reads "下载中 2".
        m_buttons[size_t(state)]->setText(QStringLiteral("%1 %2")
                                              .arg(albumStateFilterCaption(AlbumStateFilter(state)))
                                              .arg(counts[size_t(state)]));
    }
}

}  // namespace pictrove
