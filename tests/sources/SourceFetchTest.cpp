// SPDX-License-Identifier: GPL-3.0-or-later
#include "sources/ListAcquisition.h"
#include "sources/ServiceAddresses.h"
#include "sources/SourceFetch.h"
#include "net/PageResponse.h"
#include "net/PageText.h"
#include "support/LoopbackServer.h"
#include "support/PrintQt.h"

#include <gtest/gtest.h>

namespace pictrove {

namespace {

// Each value fills the next hole from left to right. With three values and four holes, the photos
// endpoint gets uid 42, album_id 7 and type 3, and the trailing "page=" stays empty.
TEST(SourceFetchTest, FillAddressFillsHolesInOrder)
{
    EXPECT_EQ(fillAddress(kWeiboPhotosEndpoint, {QStringLiteral("42"), QStringLiteral("7"), QStringLiteral("3")}),
              QStringLiteral("https://photo.weibo.com/photos/get_all?uid=42&album_id=7&count=32&type=3&page="));
    // A value that looks like a hole is not filled again.
    EXPECT_EQ(fillAddress(u"a=%s&b=%s", {QStringLiteral("%s"), QStringLiteral("x")}), QStringLiteral("a=%s&b=x"));
    // Missing values leave the hole empty.
    EXPECT_EQ(fillAddress(kSinaCategoryEndpoint, {}),
              QStringLiteral("https://photo.blog.sina.com.cn/services/ctg_list_ctg.php?format=gsonv&uid="));
}

TEST(SourceFetchTest, DecimalValueReadsLeadingNumber)
{
    // The table pins how decimalValue reads the leading number. Leading spaces are skipped and one
    // sign is taken. Reading stops at the first non-digit, text with no digits gives 0, and values
    // past int range clamp to the nearest int limit.
    const struct {
        const char *text;
        int value;
    } cases[] = {
        {"12", 12},          {" 33,", 33},  {"-1", -1},   {"+5x", 5}, {"", 0},
        {"abc", 0},          {"7\"}", 7},   {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
    };
    // SCOPED_TRACE attaches the input text, so a failed case shows which row it was.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(decimalValue(QString::fromUtf8(c.text)), c.value);
    }
}

TEST(SourceFetchTest, UnescapeSlashes)
{
    EXPECT_EQ(unescapeSlashes(QStringLiteral("http:\\/\\/ww1.sinaimg.cn\\/large\\/a.jpg")),
              QStringLiteral("http://ww1.sinaimg.cn/large/a.jpg"));
}

// Surrounding spaces are trimmed and slashes and colons dropped, while CJK text stays as it is.
// Each ASCII dot becomes 。, so the folder can never be "." or "..". A name that cleans to nothing
// gives an empty string rather than a bare "/".
TEST(OwnerFolderNameTest, CleansAndEndsInSlash)
{
    const struct {
        QString name;
        QString folder;
    } cases[] = {
        {QString(), QString()},
        {QStringLiteral("  a/b: c  "), QStringLiteral("ab c/")},
        {QStringLiteral("小明的博客"), QStringLiteral("小明的博客/")},
        {QStringLiteral("..."), QStringLiteral("。。。/")},
        {QStringLiteral("/"), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(ownerFolderName(c.name), c.folder);
    }
}

// A path component allows at most 255 UTF-8 bytes. At 3 bytes a character, 85 characters fill
// exactly 255, so the 86th character and the 4-byte one after it are dropped whole rather than cut
// mid-character.
TEST(OwnerFolderNameTest, LongNameFitsOneComponent)
{
    // 100 characters of 3 UTF-8 bytes and a final character outside the BMP (4 bytes).
    const QString name = QString(100, QChar(u'博')) + QString::fromUcs4(U"\U0001F600");
    const QString folder = ownerFolderName(name);
    ASSERT_TRUE(folder.endsWith(u'/'));
    // The trailing slash is removed so that only the component's own bytes are measured.
    const QString component = folder.chopped(1);
    EXPECT_LE(component.toUtf8().size(), 255);
    EXPECT_EQ(component, QString(85, QChar(u'博')));
}

// List pages get a second and third chance while the service may recover; a page
// refused for good fails at once, and the reason says why.
TEST(SourceFetchTest, ListPagesAreRetriedWhileTheServiceMayRecover)
{
    const CannedResponse page = CannedResponse::ok("<p>the pictures</p>");
    const struct {
        const char *what;
        QList<CannedResponse> answers;
        bool ok;
        int requests;
        QList<int> pauses;
        // Only the start of the reason is compared, because the rest of it (status text, details)
        // is not pinned here.
        const char *reason;  // start of it
    } cases[] = {
        {"answers at once", {page}, true, 1, {}, ""},
        {"busy twice, then answers", {CannedResponse::error(502), CannedResponse::error(503), page}, true, 3,
         {1000, 3000}, ""},
        {"busy every time", {CannedResponse::error(504)}, false, 3, {1000, 3000}, "HTTP/1.1 504"},
        {"rate limited, then answers", {CannedResponse::error(429), page}, true, 2, {1000}, ""},
        {"refused for good", {CannedResponse::error(404)}, false, 1, {}, "HTTP/1.1 404"},
        {"cut off every time", {CannedResponse::ok("<p>the pictures</p>").withCut(5)}, false, 3, {1000, 3000},
         "cut off (HTTP/1.1 200"},
        // The same page would come again.
        {"larger than any page as it arrives", {CannedResponse::ok(QByteArray(kMaxPageBytes + 1, 'x'))}, false, 1,
         {}, "页面过大"},
        {"larger than any page once inflated",
         {CannedResponse::ok(gzipBytes(QByteArray(kMaxPageBytes + 1, 'x'))).withHeader("Content-Encoding", "gzip")},
         false, 1, {}, "页面过大"},
    };
    // Each case gets its own server, so request counts start at zero. The last canned answer
    // repeats, which is why one 504 answers all three attempts. Retries pause 1000 ms before the
    // second try and 3000 ms before the third. 429, 5xx and cut-off pages are retried; 404 and
    // oversized pages fail on the first request.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackServer server;
        server.route("", "/list", LoopbackServer::sequence(c.answers));
        PageRequest request(server.baseUrl() + QStringLiteral("/list"), QString());
        QList<int> pauses;
        QString text;
        QString reason;
        // The pause callback records instead of sleeping, so the retries cost no real time and the
        // waits can be compared exactly.
        EXPECT_EQ(fetchListPage(request, kTextInflate | kTextUtf8, text, [&](int ms) { pauses.append(ms); }, reason), c.ok);
        EXPECT_EQ(server.requestCount(), c.requests);
        EXPECT_EQ(pauses, c.pauses);
        // On failure the text is left empty, never partly filled.
        EXPECT_EQ(text, c.ok ? QStringLiteral("<p>the pictures</p>") : QString());
        if (*c.reason)
            EXPECT_TRUE(reason.startsWith(QString::fromUtf8(c.reason))) << reason.toStdString();
        else
            EXPECT_TRUE(reason.isEmpty()) << reason.toStdString();
    }
}

}  // namespace

}  // namespace pictrove
