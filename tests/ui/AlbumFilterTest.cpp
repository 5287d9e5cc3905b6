// SPDX-License-Identifier: GPL-3.0-or-later
// The album filter: the state each 状态 text the window writes stands for, and which
// rows each filter button shows and counts under a keyword.

#include "ui/albumview/AlbumFilter.h"
#include "ui/albumview/AlbumStateText.h"

#include "support/PrintQt.h"

#include <gtest/gtest.h>

namespace pictrove {

namespace {

using State = AlbumStateFilter;

// Each state the window writes carries the state the filter sorts it by, so the
// words may follow the language.
TEST(AlbumFilterTest, EveryStateTextCarriesItsState)
{
    const auto counts = [](int total, int failed, int untried) {
        PictureCounts album;
        album.total = total;
        album.failed = failed;
        album.untried = untried;
        return album;
    };
    const struct {
        AlbumStateText written;
        const char16_t *text;
        AlbumRowState state;
    } cases[] = {
        {waitingAlbumState(), u"等待中", AlbumRowState::Waiting},
        {transferringAlbumState(), u"下载中", AlbumRowState::Downloading},
        {transferringAlbumState(3, 10), u"下载中 3/10", AlbumRowState::Downloading},
        {endedAlbumState(counts(10, 0, 0), false), u"完成", AlbumRowState::Finished},
        {endedAlbumState(counts(10, 2, 0), false), u"失败 2", AlbumRowState::Failed},
        {endedAlbumState(counts(10, 0, 0), true), u"不完整", AlbumRowState::Failed},
        {endedAlbumState(counts(10, 0, 4), false), u"未下载 4", AlbumRowState::Failed},
        {endedAlbumState(counts(10, 2, 3), true), u"失败 2，未下载 3", AlbumRowState::Failed},
        {stoppedAlbumState(0, 0, 0), u"已停止", AlbumRowState::Stopped},
        {stoppedAlbumState(4, 10, 0), u"已停止 4/10", AlbumRowState::Stopped},
        // Listed, not yet transferring: all it listed is untried.
        {stoppedAlbumState(0, 5, 0), u"已停止 0/5", AlbumRowState::Stopped},
        // A failure before the stop still needs another look.
        {stoppedAlbumState(3, 10, 1), u"已停止 3/10，失败 1", AlbumRowState::Failed},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.written.text.toStdString());
        EXPECT_EQ(c.written.text, QString::fromUtf16(c.text));
        EXPECT_EQ(c.written.state, c.state);
    }
}

// Six albums part-way through a run; the counts are what each button would show.
TEST(AlbumFilterTest, CountsAndShownRowsPerButtonAndKeyword)
{
    const QList<AlbumFilterRow> rows = {
        {QStringLiteral("旅行 2019"), AlbumRowState::Finished},
        {QStringLiteral("旅行 2020"), AlbumRowState::Downloading},
        {QStringLiteral("家"), AlbumRowState::Waiting},
        {QStringLiteral("旅行 2021"), AlbumRowState::Failed},
        {QStringLiteral("Cats"), AlbumRowState::Stopped},
        {QStringLiteral("cats and dogs"), AlbumRowState::None},
    };
    const struct {
        const char *keyword;
        State state;
        AlbumFilterCounts counts;  // 全部, 下载中, 已完成, 等待中, 失败
        QList<int> shown;
        bool active;
    } cases[] = {
        {"", State::All, {6, 1, 1, 1, 1}, {0, 1, 2, 3, 4, 5}, false},
        {"", State::Downloading, {6, 1, 1, 1, 1}, {1}, true},
        {"", State::Finished, {6, 1, 1, 1, 1}, {0}, true},
        {"", State::Waiting, {6, 1, 1, 1, 1}, {2}, true},
        {"", State::Failed, {6, 1, 1, 1, 1}, {3}, true},
        {"旅行", State::All, {3, 1, 1, 0, 1}, {0, 1, 3}, true},
        {"  旅行 ", State::Failed, {3, 1, 1, 0, 1}, {3}, true},  // trimmed
        {"旅行", State::Waiting, {3, 1, 1, 0, 1}, {}, true},
        {"cats", State::All, {1, 0, 0, 0, 0}, {5}, true},  // case-sensitive, as 筛选 was
        {"   ", State::All, {6, 1, 1, 1, 1}, {0, 1, 2, 3, 4, 5}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.keyword << "\" under " << int(c.state));
        AlbumFilter filter;
        filter.setKeyword(QString::fromUtf8(c.keyword));
        filter.setStateFilter(c.state);
        EXPECT_EQ(filter.isActive(), c.active);
        EXPECT_EQ(filter.counts(rows), c.counts);
        QList<int> shown;
        for (int row = 0; row < rows.size(); ++row) {
            if (filter.accepts(rows.at(row)))
                shown.append(row);
        }
        EXPECT_EQ(shown, c.shown);
    }
}

}  // namespace

}  // namespace pictrove
