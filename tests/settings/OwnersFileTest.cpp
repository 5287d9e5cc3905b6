// SPDX-License-Identifier: GPL-3.0-or-later
// The owners file's lines, as both front ends read them.

#include "settings/OwnersFile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace pictrove {

namespace {

// Each line is trimmed, and blank lines and lines starting with # are dropped. CRLF ends are
// handled. Any other line is kept in file order even if it is no address, including a last line
// without a newline.
TEST(OwnersFile, CommentsAndBlankLinesAreLeftOut) {
  EXPECT_EQ(ownerAddressesIn("# mine\n\nhttps://weibo.com/u/1\r\n   # indented "
                             "comment\n  http://blog.sina.com.cn/u/2  \n"
                             "not an address\n\t\nhttps://weibo.com/u/3"),
            (QStringList{"https://weibo.com/u/1", "http://blog.sina.com.cn/u/2",
                         "not an address", "https://weibo.com/u/3"}));
  EXPECT_TRUE(ownerAddressesIn("").isEmpty());
  EXPECT_TRUE(ownerAddressesIn("#\n# only comments\n").isEmpty());
}

// readOwnersFile returns false and sets a reason: no such file for a missing path, not a file for
// a folder.
TEST(OwnersFile, AFileThatCannotBeReadSaysWhy) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QString error;
  EXPECT_FALSE(readOwnersFile(dir.filePath(QStringLiteral("none.txt")), error));
  EXPECT_EQ(error, QStringLiteral("no such file"));
  EXPECT_FALSE(readOwnersFile(dir.path(), error));
  EXPECT_EQ(error, QStringLiteral("not a file"));
}

} // namespace

} // namespace pictrove
