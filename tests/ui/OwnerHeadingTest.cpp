// SPDX-License-Identifier: GPL-3.0-or-later
// The line over the album list that names the owner: name, page, album count.

#include "ui/albumview/OwnerHeading.h"

#include "sources/AlbumRecord.h"
#include "sources/Source.h"
#include "support/PrintQt.h"

#include <gtest/gtest.h>

namespace pictrove {

namespace {

TEST(OwnerHeadingTest, NamesTheOwnerItsPageAndItsAlbums)
{
    // The uid fills the %1 in weibo's page pattern, giving weibo.com/u/1234567890 below; noPage is
    // built from its name alone, and its cases show it gives the heading no page part.
    const Source weibo{"weibo", nullptr, nullptr, nullptr, u"", 1, "weibo", u"weibo.com/u/%1"};
    const Source noPage{"other"};
    // Owner names end in a slash that the expected headings lack, so the heading drops it. A
    // missing part goes together with its " · " separator, and with neither name nor page the
    // heading is empty even though the count is 5.
    const struct {
        const char *what;
        OwnerInfo owner;
        const Source *source;
        int albums;
        const char16_t *heading;
    } cases[] = {
        {"name and page", {QStringLiteral("帖子主人/"), QString(), QStringLiteral("1234567890")}, &weibo, 12,
         u"帖子主人 · weibo.com/u/1234567890 · 12 个相册"},
        {"no name", {QString(), QString(), QStringLiteral("1234567890")}, &weibo, 1,
         u"weibo.com/u/1234567890 · 1 个相册"},
        {"no uid", {QStringLiteral("帖子主人/"), QString(), QString()}, &weibo, 3, u"帖子主人 · 3 个相册"},
        {"a source without a page", {QStringLiteral("主人/"), QString(), QStringLiteral("1")}, &noPage, 2,
         u"主人 · 2 个相册"},
        {"no source", {QStringLiteral("主人/"), QString(), QStringLiteral("1")}, nullptr, 0, u"主人 · 0 个相册"},
        {"nobody", {}, &weibo, 5, u""},
    };
    for (const auto &c : cases) {
        // Labels any failure with the case's description, so the failing row can be told apart.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ownerHeadingText(c.owner, c.source, c.albums), QString::fromUtf16(c.heading));
    }
}

}  // namespace

}  // namespace pictrove
