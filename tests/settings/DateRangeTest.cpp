// SPDX-License-Identifier: GPL-3.0-or-later
// The date range of a download: which post times it takes (both days whole, in local
// time), the strict YYYY-MM-DD form, and "range.ini" beside the settings the previous
// version wrote, which stay as they were.

#include "settings/DateRange.h"
#include "settings/MediaOptions.h"
#include "settings/PostRecordOptions.h"
#include "settings/SettingsBlock.h"
#include "settings/SettingsStore.h"
#include "support/PrintQt.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

namespace pictrove {

namespace {

// Gives the seconds since the epoch of local midnight on the given day. For example, startOf(2024,
// 4, 1) - 1 is the last second of March 31 in local time.
int64_t startOf(int year, int month, int day)
{
    return QDate(year, month, day).startOfDay().toSecsSinceEpoch();
}

// Reads a whole file. An unreadable file yields the text (missing), so it never compares equal to
// a file that exists, even an empty one.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Truncates before writing, so a shorter case keeps no bytes of the previous one.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// An empty range takes any time, even 0. A set range takes both days whole, from local midnight of
// since through the second before midnight after until, and either end may be open. A post time of
// 0 against a range with any end set is Undated, not Outside.
TEST(DateRange, WhichPostTimesItTakes)
{
    const QDate march1(2024, 3, 1);
    const QDate march31(2024, 3, 31);
    const struct {
        const char *name;
        DateRange range;
        int64_t postTime;
        RangeVerdict verdict;
    } cases[] = {
        {"no range takes everything", {}, startOf(2000, 1, 1), RangeVerdict::Inside},
        {"no range: no post time is no matter", {}, 0, RangeVerdict::Inside},
        {"inside", {march1, march31}, startOf(2024, 3, 15) + 3600, RangeVerdict::Inside},
        {"the first second of the first day", {march1, march31}, startOf(2024, 3, 1), RangeVerdict::Inside},
        {"the second before it", {march1, march31}, startOf(2024, 3, 1) - 1, RangeVerdict::Outside},
        {"the last second of the last day", {march1, march31}, startOf(2024, 4, 1) - 1, RangeVerdict::Inside},
        {"the day after", {march1, march31}, startOf(2024, 4, 1), RangeVerdict::Outside},
        {"long before", {march1, march31}, startOf(2019, 6, 1), RangeVerdict::Outside},
        {"one day, whole", {march1, march1}, startOf(2024, 3, 2) - 1, RangeVerdict::Inside},
        {"open end: years later", {march1, {}}, startOf(2030, 1, 1), RangeVerdict::Inside},
        {"open end: before the start", {march1, {}}, startOf(2024, 2, 29), RangeVerdict::Outside},
        {"open start: years before", {{}, march31}, startOf(2001, 1, 1), RangeVerdict::Inside},
        {"open start: after the end", {{}, march31}, startOf(2024, 4, 2), RangeVerdict::Outside},
        {"no post time", {march1, march31}, 0, RangeVerdict::Undated},
        {"no post time, one end open", {{}, march31}, 0, RangeVerdict::Undated},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rangeVerdict(c.range, c.postTime), c.verdict);
    }
}

// startTime is 0 without a since date and local midnight of since otherwise. isSet needs only one
// end. isOrdered accepts equal ends and an open end, and refuses since after until.
TEST(DateRange, StartAndOrder)
{
    EXPECT_EQ(DateRange().startTime(), 0);
    EXPECT_EQ((DateRange{{}, QDate(2024, 3, 1)}).startTime(), 0);
    EXPECT_EQ((DateRange{QDate(2024, 3, 1), {}}).startTime(), startOf(2024, 3, 1));
    EXPECT_FALSE(DateRange().isSet());
    EXPECT_TRUE((DateRange{{}, QDate(2024, 3, 1)}).isSet());
    EXPECT_TRUE((DateRange{QDate(2024, 3, 1), QDate(2024, 3, 1)}).isOrdered());
    EXPECT_TRUE((DateRange{QDate(2024, 3, 2), {}}).isOrdered());
    EXPECT_FALSE((DateRange{QDate(2024, 3, 2), QDate(2024, 3, 1)}).isOrdered());
}

// parseRangeDate accepts only four digits, dash, two digits, dash, two digits that form a real
// calendar day. So 2024-02-29 passes as a leap day while 2023-02-29 fails. Short fields, other
// separators, blanks, a sign or a non-digit are refused.
TEST(DateRange, DatesAreWrittenOneWayOnly)
{
    const struct {
        const char *text;
        QDate date;  // null: refused
    } cases[] = {
        {"2024-03-05", QDate(2024, 3, 5)},
        {"2024-02-29", QDate(2024, 2, 29)},
        {"2023-02-29", {}},
        {"2024-13-01", {}},
        {"2024-3-5", {}},
        {"2024/03/05", {}},
        {"20240305", {}},
        {" 2024-03-05", {}},
        {"2024-03-05 ", {}},
        {"+024-03-05", {}},
        {"2024-03-0x", {}},
        {"", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // A refusal is an empty optional; value_or turns it into a null QDate so it compares with
        // the null expectations.
        EXPECT_EQ(parseRangeDate(QString::fromUtf8(c.text)).value_or(QDate()), c.date);
    }
    // Full-width digits are digits to Qt, not to a script.
    EXPECT_FALSE(parseRangeDate(QStringLiteral("２０２４-03-05")).has_value());
}

// readDateRange gives an empty range for a folder without range.ini and for an empty folder path.
// Every saved shape, the empty one included, reads back equal.
TEST(DateRange, KeptInRangeIniAndMissingMeansNone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder carries a trailing slash, the form defaultDataFolder returns.
    const QString folder = dir.path() + u'/';
    EXPECT_EQ(readDateRange(folder), DateRange());
    EXPECT_EQ(readDateRange(QString()), DateRange());

    for (const DateRange &range : {DateRange{QDate(2024, 3, 1), QDate(2024, 3, 31)},
                                   DateRange{QDate(2024, 3, 1), {}}, DateRange{{}, QDate(2020, 12, 31)},
                                   DateRange{}}) {
        SCOPED_TRACE(range.since.toString().toStdString() + " " + range.until.toString().toStdString());
        ASSERT_TRUE(saveDateRange(folder, range));
        EXPECT_EQ(readDateRange(folder), range);
    }

    // As a user may have edited it: a date that is not one leaves its end open.
    const struct {
        const char *text;
        DateRange range;
    } cases[] = {
        {"[range]\nsince=2024-03-01\nuntil=2024-03-31\n", {QDate(2024, 3, 1), QDate(2024, 3, 31)}},
        {"[RANGE]\r\nUntil = 2024-03-31\r\n", {{}, QDate(2024, 3, 31)}},
        {"[range]\nsince=yesterday\nuntil=2024-03-31\n", {{}, QDate(2024, 3, 31)}},
        {"[media]\nsince=2024-03-01\n", {}},
        {"", {}},
    };
    // Hand-written files: section and key names match in any letter case, and CRLF and blanks
    // around = are accepted. A since under another section is not read, and an empty file means no
    // range.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        writeFile(folder + QStringLiteral("range.ini"), c.text);
        EXPECT_EQ(readDateRange(folder), c.range);
    }
}

// A data folder of the previous version has no "range.ini": it reads as no range, and
// keeping a range touches neither "soft.dat" (whose record keeps its size and bytes)
// nor the other option files.
TEST(DateRange, SettingsOfThePreviousVersionReadUnchanged)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + u'/';
    SettingsBlock written;
    loadSettings(folder, written);  // the first start's values, as the previous version saved them
    // Non-default values and a history entry make the record differ from a freshly loaded one, so
    // an equal read-back shows the saved values were really kept.
    written.downloadParams[0].threads = 7;
    written.downloadParams[0].minKB = 12;
    ASSERT_TRUE(addHistory(written, kHistoryOwner, QStringLiteral("https://weibo.com/u/1234567890")));
    ASSERT_TRUE(saveSettings(folder, written));
    writeFile(folder + QStringLiteral("media.ini"), "[media]\nvideos=0\n");
    writeFile(folder + QStringLiteral("post.ini"), "[post]\nsidecar=1\n");
    const QByteArray softDat = contentsOf(folder + QStringLiteral("soft.dat"));
    // soft.dat must be exactly one record of kSettingsBlockSize bytes before the range is saved;
    // the byte comparisons below rely on this baseline.
    ASSERT_EQ(softDat.size(), kSettingsBlockSize);

    EXPECT_EQ(readDateRange(folder), DateRange());
    ASSERT_TRUE(saveDateRange(folder, {QDate(2024, 3, 1), {}}));

    // Saving a range must leave soft.dat byte for byte as it was.
    EXPECT_EQ(contentsOf(folder + QStringLiteral("soft.dat")), softDat);
    SettingsBlock read;
    loadSettings(folder, read);
    EXPECT_TRUE(read == written);
    // Loading the settings again must not rewrite soft.dat either.
    EXPECT_EQ(contentsOf(folder + QStringLiteral("soft.dat")), softDat);
    // The other option files keep the values written above.
    EXPECT_FALSE(readMediaOptions(folder).videos);
    EXPECT_TRUE(readPostRecordOptions(folder).sidecar);
    EXPECT_EQ(readDateRange(folder), (DateRange{QDate(2024, 3, 1), {}}));
}

}  // namespace

}  // namespace pictrove
