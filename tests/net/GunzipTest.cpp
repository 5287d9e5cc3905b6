// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/Gunzip.h"
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace pictrove {

// Checks that gunzip takes both a gzip wrapper and a bare zlib stream, returns true once the whole
// stream is read, and leaves the inflated bytes in out.
TEST(Gunzip, InflatesGzipAndZlibStreams)
{
    const QByteArray plain = QByteArray("<ul>album</ul>").repeated(2000);
    const QByteArray gz = gzipBytes(plain);
    QByteArray out;
    EXPECT_TRUE(gunzip(out, gz.constData(), gz.size()));
    EXPECT_EQ(out, plain);

    // The prefix is four bytes long, so mid(4) leaves only the zlib stream for gunzip.
    const QByteArray z = qCompress(plain).mid(4);  // qCompress prefixes a length
    // Cleared so the comparison below sees only what the zlib stream produced.
    out.clear();
    EXPECT_TRUE(gunzip(out, z.constData(), z.size()));
    EXPECT_EQ(out, plain);
}

TEST(Gunzip, TruncatedStreamKeepsWhatWasInflated)
{
    QByteArray plain;
    // The varied numbers keep the compressed stream long, so even its first half still inflates to
    // many bytes.
    for (int i = 0; i < 20000; ++i)
        plain += QByteArray::number(i * 7919) + ',';
    const QByteArray gz = gzipBytes(plain);
    QByteArray out;
    // Half the stream ends partway through the data, so gunzip fails, yet out holds an exact
    // prefix of plain.
    EXPECT_FALSE(gunzip(out, gz.constData(), gz.size() / 2));
    EXPECT_GT(out.size(), 0);
    EXPECT_TRUE(plain.startsWith(out));
}

TEST(Gunzip, BombStopsAtTheLimit)
{
    // One MiB of 'a' beyond kGunzipLimit compresses to under 200 KiB, which the assert checks, so
    // a small input must be stopped by the limit.
    const QByteArray gz = gzipBytes(QByteArray(kGunzipLimit + 1024 * 1024, 'a'));
    ASSERT_LT(gz.size(), 200 * 1024);
    QByteArray out;
    EXPECT_FALSE(gunzip(out, gz.constData(), gz.size()));
    // Output stops at exactly kGunzipLimit bytes even though the call reports failure.
    EXPECT_EQ(out.size(), kGunzipLimit);
}

}  // namespace pictrove
