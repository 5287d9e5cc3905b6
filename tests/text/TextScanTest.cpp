// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/TextScan.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

namespace pictrove {

namespace {

// The same NUL-terminated helper is used here, so none of the table strings below can hold an
// embedded NUL.
QString u(const char16_t *s)
{
    return QString::fromUtf16(s);
}

}  // namespace

// Each row gives the text before the call, both markers, the flags, the returned piece and the
// text afterwards. The text is passed by reference, and kBetweenAdvance cuts it to start just
// after the start marker, not after the end marker. Matching is case-sensitive. An empty start
// marker matches at position 0. An empty end marker matches at once, so it yields "" even with
// kBetweenTakeRest.
TEST(getBetween, MarkersFlagsAndWhatHappensToTheText)
{
    const struct {
        const char16_t *text, *start, *end;
        int flags;
        const char16_t *result, *textAfter;
    } cases[] = {
        {u"<a>1</a><a>2</a>", u"<a>", u"</a>", 0, u"1", u"<a>1</a><a>2</a>"},
        {u"<a>1</a><a>2</a>", u"<a>", u"</a>", kBetweenAdvance, u"1", u"1</a><a>2</a>"},
        {u"1</a><a>2</a>", u"<a>", u"</a>", kBetweenAdvance, u"2", u"2</a>"},
        // A missing start marker leaves the text alone whatever the flags.
        {u"abc", u"<a>", u"</a>", kBetweenAdvance | kBetweenTakeRest, u"", u"abc"},
        {u"x=1;y", u"x=", u"#", kBetweenTakeRest, u"1;y", u"x=1;y"},
        {u"x=1;y", u"x=", u"#", 0, u"", u"x=1;y"},
        {u"x=1;y", u"x=", u";", kBetweenTakeRest, u"1", u"x=1;y"},
        // A missing end marker still advances past the start marker.
        {u"x=1;y", u"x=", u"#", kBetweenAdvance, u"", u"1;y"},
        {u"x=1;y", u"x=", u"#", kBetweenAdvance | kBetweenTakeRest, u"1;y", u"1;y"},
        // The end marker is searched only after the start marker.
        {u"b]a[c]", u"[", u"]", 0, u"c", u"b]a[c]"},
        {u"<A>1</A>", u"<a>", u"</A>", 0, u"", u"<A>1</A>"},
        {u"abc", u"", u"b", kBetweenAdvance, u"a", u"abc"},
        {u"abc", u"a", u"", kBetweenTakeRest, u"", u"abc"},
        {u"", u"", u"", 0, u"", u""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString(u(c.text) + " / " + u(c.start) + " / " + u(c.end) + " / " + QString::number(c.flags)).toStdString());
        // The row's text is copied into a local because getBetween may shorten it in place.
        QString text = u(c.text);
        EXPECT_EQ(getBetween(text, u(c.start), u(c.end), c.flags), u(c.result));
        EXPECT_EQ(text, u(c.textAfter));
    }
}

// Each advancing call leaves the page starting inside the record just read, so the next call finds
// the following id="…". The loop ends when the result is empty, here when no start marker remains.
// An empty id value would also end it early.
TEST(getBetween, AdvanceWalksRepeatedRecords)
{
    QString page = "<li id=\"7\">x</li><li id=\"8\">y</li><li id=\"9\">";
    QStringList ids;
    for (QString id = getBetween(page, "id=\"", "\"", kBetweenAdvance); !id.isEmpty();
         id = getBetween(page, "id=\"", "\"", kBetweenAdvance))
        ids << id;
    EXPECT_EQ(ids, QStringList({"7", "8", "9"}));
}

// keepBefore returns the index of the first match and cuts the text there: "abcabc" with "c" gives
// 2 and "ab". With no match, including a case mismatch, it returns -1 and leaves the text as it
// was.
TEST(KeepBefore, PositionsAndTexts)
{
    const struct {
        const char16_t *text, *marker;
        int position;
        const char16_t *keptText;
    } cases[] = {
        {u"head<body>tail", u"<body>", 4, u"head"},
        {u"abcabc", u"c", 2, u"ab"},
        {u"abc", u"x", -1, u"abc"},
        {u"abc", u"B", -1, u"abc"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString(u(c.text) + " / " + u(c.marker)).toStdString());
        QString kept = u(c.text);
        EXPECT_EQ(keepBefore(kept, u(c.marker)), c.position);
        EXPECT_EQ(kept, u(c.keptText));
    }
}

// countOf and split must report the same count. Matches do not overlap: "aaa" with "aa" counts 1
// and leaves the pieces "" and "a". With no separator the list ends up empty rather than holding
// the whole text.
TEST(CountOfSplit, PiecesAndCounts)
{
    const struct {
        const char16_t *text, *separator;
        int count;
        QStringList pieces;
    } cases[] = {
        {u"a|b||c", u"|", 3, {"a", "b", "", "c"}},
        {u"abc", u"|", 0, {}},
        {u"|", u"|", 1, {"", ""}},
        {u"|a|", u"|", 2, {"", "a", ""}},
        {u"abab", u"ab", 2, {"", "", ""}},
        {u"aaa", u"aa", 1, {"", "a"}},
        {u"x<>y<>z", u"<>", 2, {"x", "y", "z"}},
        {u"", u"|", 0, {}},
        // Never passed by callers; must end and count nothing.
        {u"abc", u"", 0, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString(u(c.text) + " / " + u(c.separator)).toStdString());
        EXPECT_EQ(countOf(u(c.text), u(c.separator)), c.count);
        // The list is pre-filled so the check proves split replaces its contents instead of
        // appending.
        QStringList list{"stale"};
        EXPECT_EQ(split(u(c.text), u(c.separator), list), c.count);
        EXPECT_EQ(list, c.pieces);
    }
}

// olds and news are split on "|" and applied pair by pair in order, but only when both lists have
// the same number of pieces. Otherwise the two whole strings act as one literal pair. An empty new
// piece deletes its match, so "a.jpg" with "a|.jpg" and "b|" turns "a" into "b" and removes
// ".jpg". Matches are replaced left to right without overlap: "aaa" with "aa" to "b" gives "ba".
TEST(replaceEach, PairsMismatchesAndEmptyPieces)
{
    const struct {
        const char16_t *text, *olds, *news, *expected;
    } cases[] = {
        // Different separator counts: the whole lists are one literal pair.
        {u"a|b or a, b", u"a|b", u"1", u"1 or a, b"},
        {u"a|b or a, b", u"a|b", u"1|2", u"1|2 or 1, 2"},
        // Later pairs see the output of earlier ones; inserted text is not searched again.
        {u"ab", u"a|b", u"b|c", u"cc"},
        {u"aa", u"a", u"aa", u"aaaa"},
        {u"aaa", u"aa", u"b", u"ba"},
        // An empty old piece replaces nothing (instead of inserting everywhere).
        {u"abc", u"|b", u"X|Y", u"aYc"},
        {u"abc", u"", u"X", u"abc"},
        {u"abc", u"", u"X|Y", u"abc"},
        {u"a.jpg", u"a|.jpg", u"", u"a.jpg"},  // counts differ (1 vs 0): literal "a|.jpg"
        {u"a.jpg", u"a|.jpg", u"|", u""},
        {u"a.jpg", u"a|.jpg", u"b|", u"b"},
        {u"Abc", u"a", u"x", u"Abc"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString(u(c.text) + " / " + u(c.olds) + " / " + u(c.news)).toStdString());
        QString text = u(c.text);
        replaceEach(text, u(c.olds), u(c.news));
        EXPECT_EQ(text, u(c.expected));
    }
}

// The rows pin the order of the passes. "&amp;quot;" stays "&quot;", so quotes are decoded before
// ampersands. "&amp;lt;" and "&amp;#39;" decode fully, so those come after. "&amp;amp;" loses only
// one level. Only the seven lowercase forms shown are known; "&#34;", "&copy;" and other cases
// stay.
TEST(decodeEntities, SevenEntitiesInOrder)
{
    const struct {
        const char16_t *text, *expected;
    } cases[] = {
        {u"&quot;&amp;&lt;&gt;&nbsp;&hellip;&#39;", u"\"&<> \u2026'"},
        {u"&amp;lt;", u"<"},
        {u"&amp;quot;", u"&quot;"},
        {u"&amp;#39;", u"'"},
        {u"&amp;amp;", u"&amp;"},
        {u"&NBSP;&Amp;&#34;&copy;", u"&NBSP;&Amp;&#34;&copy;"},
        {u"a&nbsp;b", u"a b"},
        {u"no entities", u"no entities"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString(u(c.text)).toStdString());
        QString text = u(c.text);
        decodeEntities(text);
        EXPECT_EQ(text, u(c.expected));
    }
}

TEST(unescapeUnicode, EscapesPairsAndShortPieces)
{
    const struct {
        const char16_t *text, *expected;
    } cases[] = {
        {u"\\u4e2d\\u6587abc", u"\u4e2d\u6587abc"},
        {u"x\\u00e9", u"x\u00e9"},
        {u"\\u00C9T\\u00e9", u"\u00c9T\u00e9"},
        {u"a\\u12", u"a12"},
        {u"ab\\u", u"ab"},
        // Two escapes, one surrogate each, make one character.
        {u"\\ud83d\\ude00!", u"\U0001F600!"},
        // Reading stops at the first non-hex unit, but all four units are used up.
        {u"\\u41zzq", u"Aq"},
        {u"\\\\u0041", u"\\A"},
        {u"plain text", u"plain text"},
        {u"\\U0041", u"\\U0041"},
        // No hex digit at all: not an escape, kept as written.
        {u"C:\\users\\x", u"C:\\users\\x"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString(u(c.text)).toStdString());
        EXPECT_EQ(unescapeUnicode(u(c.text)), u(c.expected));
    }
}

// Everything from a '<' to the next '>' goes, text included: "1 < 2 and 3 > 2" becomes "1  2". A
// '<' with no later '>' stops the removal, so "a<b>c<d" keeps "<d". A leading empty "<>" leaves
// the whole text unchanged.
TEST(stripTags, RemovesTagsUntilTheFirstUnclosedOrEmptyOne)
{
    const struct {
        const char16_t *text, *expected;
    } cases[] = {
        {u"a<b>c</b>d", u"acd"},
        {u"<p class=\"t\">x</p><p class=\"t\">y</p>", u"xy"},
        {u"1 < 2 and 3 > 2", u"1  2"},
        {u"a<b>c<d", u"ac<d"},
        {u"<>x<i>y", u"<>x<i>y"},
        {u"a<<>b<i>c", u"ab<i>c"},
        {u"no tags", u"no tags"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString(u(c.text)).toStdString());
        EXPECT_EQ(stripTags(u(c.text)), u(c.expected));
    }
}

// The result must be one digit, a dot, sixteen decimals and a line feed, 19 units in all. The
// bounds also accept exactly 1.0.
TEST(randomFraction, OneDigitSixteenDecimalsAndALineFeed)
{
    const QString r = randomFraction();
    ASSERT_EQ(r.size(), 19);
    EXPECT_TRUE(r.endsWith(QLatin1Char('\n')));
    EXPECT_EQ(r.at(1), QLatin1Char('.'));
    bool ok = false;
    // trimmed() drops the trailing line feed before parsing.
    const double value = r.trimmed().toDouble(&ok);
    EXPECT_TRUE(ok);
    EXPECT_GE(value, 0.0);
    EXPECT_LE(value, 1.0);
}

}  // namespace pictrove
