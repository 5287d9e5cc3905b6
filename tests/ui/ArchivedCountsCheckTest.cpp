// SPDX-License-Identifier: GPL-3.0-or-later
// The 已存档 counts worked out on a worker: only the newest check's answer reaches the
// window, whichever order the checks end in.

#include "UiTestSupport.h"

#include "ui/mainwindow/ArchivedCountsCheck.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSemaphore>

namespace pictrove {

namespace {

// A counter that answers one album whose archived count is the data folder's number,
// and holds the check whose folder is "1" until the test lets it go: a check that is
// still running when a newer one starts.
class HeldCounter {
public:
    ArchivedCountsCheck::Counter counter()
    {
        return [this](const QString &dataFolder, const QString &, const QList<AlbumRecord> &, const OwnerInfo &) {
            if (dataFolder == u"1") {
                m_started.release();
                m_release.acquire();
            }
            ArchivedCounts counts;
            counts.archived = dataFolder.toInt();
            return QList<ArchivedCounts>{counts};
        };
    }
    void waitUntilHeld() { m_started.acquire(); }
    void release() { m_release.release(); }

private:
    QSemaphore m_started;
    QSemaphore m_release;
};

struct Answers {
    QList<int> archived;  // each answer's first album's count, in the order they came
    ArchivedCountsCheck::Answer answer()
    {
        return [this](const QList<ArchivedCounts> &counts) { archived.append(counts.value(0).archived); };
    }
};

void start(ArchivedCountsCheck &check, int folder)
{
    check.start(QString::number(folder), QString(), {}, OwnerInfo());
}

TEST(ArchivedCountsCheckTest, AnOlderCheckEndingLaterNeverOverwritesTheNewerAnswer)
{
    struct Case {
        const char *name;
        bool discardFirst;  // as a new list does, before the newer check starts
    };
    for (const Case &c : {Case{"second check", false}, Case{"list started between", true}}) {
        SCOPED_TRACE(c.name);
        HeldCounter held;
        Answers answers;
        ArchivedCountsCheck check(answers.answer(), held.counter());
        start(check, 1);
        held.waitUntilHeld();
        if (c.discardFirst) {
            check.discard();
            EXPECT_FALSE(check.pending());
        }
        start(check, 2);
        EXPECT_TRUE(check.pending());
        held.release();
        ASSERT_TRUE(waitUntil([&] { return !check.pending(); }));
        // The held check has answered by now (the worker runs them in order and posts
        // in order), and its answer was dropped.
        EXPECT_EQ(answers.archived, QList<int>{2});
    }
}

TEST(ArchivedCountsCheckTest, ACheckNotStartedYetIsDroppedForTheNewerOne)
{
    HeldCounter held;
    Answers answers;
    ArchivedCountsCheck check(answers.answer(), held.counter());
    start(check, 1);
    held.waitUntilHeld();
    start(check, 3);  // queued behind the held one
    start(check, 4);  // drops it
    held.release();
    ASSERT_TRUE(waitUntil([&] { return !check.pending(); }));
    EXPECT_EQ(answers.archived, QList<int>{4});
}

TEST(ArchivedCountsCheckTest, GoingAwayWaitsForTheCheckUnderWay)
{
    HeldCounter held;
    Answers answers;
    {
        ArchivedCountsCheck check(answers.answer(), held.counter());
        start(check, 1);
        held.waitUntilHeld();
        held.release();
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(answers.archived.isEmpty());
}

}  // namespace

}  // namespace pictrove
