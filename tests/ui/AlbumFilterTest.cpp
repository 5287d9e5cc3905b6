// SPDX-License-Identifier: GPL-3.0-or-later
// The album filter: what each 状态 text the window writes says about its album, and
// which rows each filter button shows and counts under a keyword.

#include "ui/albumview/AlbumFilter.h"

#include "support/PrintQt.h"

#include <gtest/gtest.h>

namespace pictrove {

namespace {

using State = AlbumStateFilter;

TEST(AlbumFilterTest, EveryStateTextTheWindowWritesIsRead)
{
    const struct {
        const char16_t *text;
        AlbumRowState state;
    } cases[] = {
        {u"", AlbumRowState::None},
        {u"等待中", AlbumRowState::Waiting},
        {u"下载中", AlbumRowState::Downloading},
        {u"下载中 3/10", AlbumRowState::Downloading},
        {u"完成", AlbumRowState::Finished},
        {u"失败 2", AlbumRowState::Failed},
        {u"不完整", AlbumRowState::Failed},
        {u"未下载 4", AlbumRowState::Failed},
        {u"失败 2，未下载 3", AlbumRowState::Failed},
        {u"已停止", AlbumRowState::Stopped},
        {u"已停止 4/10", AlbumRowState::Stopped},
        // A failure before the stop still needs another look.
        {u"已停止 4/10，失败 1", AlbumRowState::Failed},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(albumRowState(text), c.state);
    }
}

// Six albums part-way through a run; the counts are what each button would show.
TEST(AlbumFilterTest, CountsAndShownRowsPerButtonAndKeyword)
{
    const QList<AlbumFilterRow> rows = {
        {QStringLiteral("旅行 2019"), QStringLiteral("完成")},
        {QStringLiteral("旅行 2020"), QStringLiteral("下载中 3/10")},
        {QStringLiteral("家"), QStringLiteral("等待中")},
        {QStringLiteral("旅行 2021"), QStringLiteral("失败 2")},
        {QStringLiteral("Cats"), QStringLiteral("已停止 1/4")},
        {QStringLiteral("cats and dogs"), QString()},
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
