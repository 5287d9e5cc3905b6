// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsBlock.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace pictrove {

namespace {

// One addHistory call: the history kind, the text, whether it should be added, and the list
// historyEntries should return afterwards.
struct Step {
    int kind;
    QString text;
    bool added;
    QStringList after;  // non-empty entries of the same history, newest first
};

// A named sequence of steps, all run against one fresh SettingsBlock.
struct HistoryCase {
    const char *name;
    QList<Step> steps;
};

// Splits a string into one-letter entries, so fedcb stands for five entries with f newest.
QStringList letters(const char *newestFirst)
{
    QStringList list;
    for (const char *c = newestFirst; *c; ++c)
        list.append(QString(QChar(*c)));
    return list;
}

}  // namespace

// A history holds at most five entries, newest first, and a sixth drops the oldest. Text equal to
// an entry ignoring case, non-ASCII letters such as ä and Ä included, is refused and leaves the
// order as it was. Empty text and an unknown kind such as 2 or -1 are refused, and the two
// histories never share entries.
TEST(addHistory, KeepsFiveDistinctEntriesNewestFirst)
{
    // 399 characters is the longest accepted text; 400 and 401 are refused.
    const QString at399(399, u'x');
    const QString at400(400, u'y');
    const QList<HistoryCase> cases = {
        {"sixth entry drops the oldest",
         {{kHistorySavePath, "a", true, letters("a")},
          {kHistorySavePath, "b", true, letters("ba")},
          {kHistorySavePath, "c", true, letters("cba")},
          {kHistorySavePath, "d", true, letters("dcba")},
          {kHistorySavePath, "e", true, letters("edcba")},
          {kHistorySavePath, "f", true, letters("fedcb")}}},
        {"equal ignoring case is refused and nothing moves",
         {{kHistorySavePath, "D:/Photos/", true, {"D:/Photos/"}},
          {kHistorySavePath, "E:/x/", true, {"E:/x/", "D:/Photos/"}},
          {kHistorySavePath, "d:/photos/", false, {"E:/x/", "D:/Photos/"}},
          {kHistorySavePath, "D:/Photos/", false, {"E:/x/", "D:/Photos/"}},
          {kHistorySavePath, "d:/fotos/äpfel/", true, {"d:/fotos/äpfel/", "E:/x/", "D:/Photos/"}},
          {kHistorySavePath, "D:/FOTOS/ÄPFEL/", false, {"d:/fotos/äpfel/", "E:/x/", "D:/Photos/"}}}},
        {"length limit",
         {{kHistoryOwner, at400, false, {}},
          {kHistoryOwner, at399, true, {at399}},
          {kHistoryOwner, at400 + "z", false, {at399}}}},
        {"empty text and unknown kind are refused",
         {{kHistoryOwner, "", false, {}},
          {2, "http://blog.sina.com.cn/u/1", false, {}},
          {-1, "http://blog.sina.com.cn/u/1", false, {}}}},
        {"histories are separate",
         {{kHistoryOwner, "http://weibo.com/u/1", true, {"http://weibo.com/u/1"}},
          {kHistorySavePath, "http://weibo.com/u/1", true, {"http://weibo.com/u/1"}},
          {kHistoryOwner, "http://weibo.com/u/2", true, {"http://weibo.com/u/2", "http://weibo.com/u/1"}}}},
    };
    for (const HistoryCase &c : cases) {
        SCOPED_TRACE(c.name);
        SettingsBlock block;
        int index = 0;
        for (const Step &step : c.steps) {
            SCOPED_TRACE(index++);
            EXPECT_EQ(addHistory(block, step.kind, step.text), step.added);
            // For an unknown kind the owner history is checked, and it must stay empty.
            const int shown = step.kind == kHistorySavePath ? kHistorySavePath : kHistoryOwner;
            EXPECT_EQ(historyEntries(block, shown), step.after);
        }
    }
}

// historyEntries lists only non-empty slots in slot order, and nothing for an unknown kind such as
// 7.
TEST(addHistory, EntriesSkipUnusedSlots)
{
    SettingsBlock block;
    block.ownerHistory[1] = "second";
    block.ownerHistory[3] = "fourth";
    EXPECT_EQ(historyEntries(block, kHistoryOwner), QStringList({"second", "fourth"}));
    EXPECT_TRUE(historyEntries(block, kHistorySavePath).isEmpty());
    EXPECT_TRUE(historyEntries(block, 7).isEmpty());

    // Insertion shifts every slot, unused ones included, as the stored record does.
    ASSERT_TRUE(addHistory(block, kHistoryOwner, "new"));
    // Slots 1 and 3 move to 2 and 4, keeping the gap between them.
    EXPECT_EQ(block.ownerHistory[0], "new");
    EXPECT_EQ(block.ownerHistory[2], "second");
    EXPECT_EQ(block.ownerHistory[4], "fourth");
}

// A save path typed by hand is what the next start shows: it goes first, whether it
// is new or an older entry, without a second copy.
TEST(putHistoryFirst, MovesAnEntryOrAddsIt)
{
    const struct {
        const char *name;
        const char *text;
        bool changed;
        const char *after;  // newest first
    } cases[] = {
        {"already first", "a", false, "abcd"},
        {"an older entry moves to the front", "c", true, "cabd"},
        {"the last entry moves to the front", "d", true, "dabc"},
        {"a new entry is added", "e", true, "eabcd"},
        {"empty is refused", "", false, "abcd"},
    };
    // Each case starts from a, b, c, d newest first, built by adding d first. Moving c gives c, a,
    // b, d with the others in order, and a new e fits as the fifth entry.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SettingsBlock block;
        for (const char *entry : {"d", "c", "b", "a"})
            ASSERT_TRUE(addHistory(block, kHistorySavePath, QString::fromLatin1(entry)));
        // Returns true only when the list changed, so an entry already first and empty text both
        // return false.
        EXPECT_EQ(putHistoryFirst(block, kHistorySavePath, QString::fromLatin1(c.text)), c.changed);
        EXPECT_EQ(historyEntries(block, kHistorySavePath), letters(c.after));
    }

    // Equal ignoring case: moved, and written as it was typed this time.
    SettingsBlock block;
    ASSERT_TRUE(addHistory(block, kHistorySavePath, QStringLiteral("D:/Photos/")));
    ASSERT_TRUE(addHistory(block, kHistorySavePath, QStringLiteral("E:/x/")));
    // The entry equal ignoring case is replaced by the spelling given here and moved to the front.
    EXPECT_TRUE(putHistoryFirst(block, kHistorySavePath, QStringLiteral("d:/photos/")));
    EXPECT_EQ(historyEntries(block, kHistorySavePath), QStringList({"d:/photos/", "E:/x/"}));
}

}  // namespace pictrove
