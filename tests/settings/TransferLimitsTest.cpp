// SPDX-License-Identifier: GPL-3.0-or-later
// "limits.ini": the caps and the speed limit as the user may have edited them, a value
// that would switch a cap off falling back to its default, and sizes as the CLI takes them.

#include "settings/TransferLimits.h"
#include "support/PrintQt.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace pictrove {

namespace {

TransferLimits limitsOf(uint32_t pictureMiB, uint32_t videoMiB, uint32_t rateKB)
{
    TransferLimits limits;
    limits.pictureCap = bytesOf(pictureMiB);
    limits.videoCap = bytesOf(videoMiB);
    limits.rateLimitKB = rateKB;
    return limits;
}

TEST(TransferLimits, ReadKeyByKeyWithSaneDefaults)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + u'/';
    EXPECT_EQ(readTransferLimits(folder), limitsOf(100, 4096, 0));

    const struct {
        const char *text;
        TransferLimits expected;
    } cases[] = {
        {"[limits]\npicture_max_mib=20\nvideo_max_mib=500\nrate_limit_kb=300\n", limitsOf(20, 500, 300)},
        {"[limits]\nrate_limit_kb=50\n", limitsOf(100, 4096, 50)},
        // 0 or past the range would switch the wall off: the default stands.
        {"[limits]\npicture_max_mib=0\nvideo_max_mib=99999999\n", limitsOf(100, 4096, 0)},
        {"[limits]\npicture_max_mib=-5\nrate_limit_kb=4000000000\n", limitsOf(100, 4096, 0)},
        {"[other]\npicture_max_mib=1\n", limitsOf(100, 4096, 0)},
        {"", limitsOf(100, 4096, 0)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        QFile file(folder + QStringLiteral("limits.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.text);
        file.close();
        EXPECT_EQ(readTransferLimits(folder), c.expected);
    }

    for (const TransferLimits &limits : {limitsOf(1, 1, 1), limitsOf(kMaxSizeCapMiB, kMaxSizeCapMiB, kMaxRateLimitKB)}) {
        ASSERT_TRUE(saveTransferLimits(folder, limits));
        EXPECT_EQ(readTransferLimits(folder), limits);
    }
    // A cap of a run in bytes is stored in whole MiB, rounded up: never smaller.
    TransferLimits odd = limitsOf(1, 1, 0);
    odd.pictureCap = bytesOf(3) + 1;
    ASSERT_TRUE(saveTransferLimits(folder, odd));
    EXPECT_EQ(readTransferLimits(folder).pictureCap, bytesOf(4));
}

TEST(TransferLimits, ByteSizesAsTheCommandLineTakesThem)
{
    const struct {
        const char *text;
        std::optional<qint64> bytes;
    } cases[] = {
        {"1024", 1024},
        {"1K", 1024},
        {"64k", 64 * 1024},
        {"500M", qint64(500) << 20},
        {"2G", qint64(2) << 30},
        {"1023", std::nullopt},
        {"0", std::nullopt},
        {"", std::nullopt},
        {"G", std::nullopt},
        {"5T", std::nullopt},
        {"1.5G", std::nullopt},
        {" 5M", std::nullopt},
        {"+5M", std::nullopt},
        {"9999999999999G", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseByteSize(QString::fromLatin1(c.text)), c.bytes);
    }
}

}  // namespace

}  // namespace pictrove
