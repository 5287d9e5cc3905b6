// SPDX-License-Identifier: GPL-3.0-or-later
// The history combo boxes (owner address, save path): suggestions while typing and
// the whole history on drop-down.

#include "UiTestSupport.h"

#include "ui/mainwindow/HistoryComboBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace pictrove {

namespace {

// Checks that HistoryComboBox suggests matching history entries, lower-cased, while the user
// types, and that only its drop-down fills the box's own item list with the whole history. The
// suggestions live apart from the item list. suggestionsFor answers a query directly, while
// suggestions and suggestionsVisible show what real key clicks produced. The shared history mixes
// letter case, and one entry's offered form is shorter than the stored one, so both rules are
// exercised.
const QStringList kHistory = {
    QStringLiteral("https://Weibo.com/AbC"),
    QStringLiteral("http://blog.sina.com.cn/u/1234567890"),
    QStringLiteral("http://weibo.com/abroadvrx?!oxffPRIVATE"),
};

TEST(HistoryComboTest, SuggestsMatchingEntriesLowerCased)
{
    HistoryComboBox box;
    box.setHistory(kHistory);
    // Each case pairs the typed text with the exact ordered list expected. "ab" and "AB" give the
    // same two entries, so matching ignores case, and the order follows kHistory.
    const struct {
        const char *typed;
        QStringList offered;
    } cases[] = {
        {"ab", {QStringLiteral("https://weibo.com/abc"), QStringLiteral("http://weibo.com/abroad")}},
        {"AB", {QStringLiteral("https://weibo.com/abc"), QStringLiteral("http://weibo.com/abroad")}},
        {"sina", {QStringLiteral("http://blog.sina.com.cn/u/1234567890")}},
        {"private", {QStringLiteral("http://weibo.com/abroad")}},  // matched, but cut before the marker
        {"qq", {}},
    };
    for (const auto &c : cases) {
        // SCOPED_TRACE tags any failure with the typed text, so a mismatch names its case.
        SCOPED_TRACE(c.typed);
        // fromLatin1 is enough because every typed case is plain ASCII.
        EXPECT_EQ(box.suggestionsFor(QString::fromLatin1(c.typed)), c.offered);
    }
}

TEST(HistoryComboTest, TypingOpensTheSuggestionsAndKeepsTheText)
{
    HistoryComboBox box;
    // An all-upper-case entry shows that the live suggestions are lower-cased as well, not just
    // the ones from suggestionsFor.
    box.setHistory({QStringLiteral("HTTP://WEIBO.COM/XY"), QStringLiteral("http://blog.sina.com.cn/")});
    box.show();
    box.lineEdit()->setFocus();
    QTest::keyClicks(box.lineEdit(), QStringLiteral("xy"));
    EXPECT_EQ(box.suggestions(), QStringList{QStringLiteral("http://weibo.com/xy")});
    EXPECT_TRUE(box.suggestionsVisible());
    EXPECT_EQ(box.currentText(), QStringLiteral("xy"));
    // A cursor at 2 after two keys shows that opening the suggestions neither replaced nor
    // selected the typed text.
    EXPECT_EQ(box.lineEdit()->cursorPosition(), 2);
    EXPECT_EQ(box.count(), 0);  // the box's own list stays empty while typing

    // Typing "z" makes the text "xyz", which matches no entry, so the suggestions close. Emptying
    // the field with select-all and Backspace must not reopen them with every entry.
    QTest::keyClicks(box.lineEdit(), QStringLiteral("z"));
    EXPECT_FALSE(box.suggestionsVisible());
    box.lineEdit()->selectAll();
    QTest::keyClick(box.lineEdit(), Qt::Key_Backspace);
    EXPECT_FALSE(box.suggestionsVisible());
}

TEST(HistoryComboTest, DropDownShowsTheWholeHistory)
{
    HistoryComboBox box;
    box.setHistory(kHistory);
    box.show();
    // Text typed before the drop-down must survive showPopup filling the item list.
    box.setEditText(QStringLiteral("typed"));
    box.showPopup();
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items.append(box.itemText(i));
    EXPECT_EQ(items, kHistory);
    EXPECT_EQ(box.currentText(), QStringLiteral("typed"));

    box.hidePopup();
    // The test waits for the item list to empty instead of checking right after hidePopup. The
    // typed text must still be there afterwards.
    ASSERT_TRUE(waitUntil([&box] { return box.count() == 0; }));
    EXPECT_EQ(box.currentText(), QStringLiteral("typed"));

    // addHistory puts a new entry at the front of history().
    box.addHistory(QStringLiteral("/new/"));
    EXPECT_EQ(box.history().first(), QStringLiteral("/new/"));
}

}  // namespace

}  // namespace pictrove
