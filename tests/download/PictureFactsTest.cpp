// SPDX-License-Identifier: GPL-3.0-or-later
// The picture facts feed the file names, the sidecar and two help texts; here the
// outputs are held against the table and against the lines archives already hold.

#include "download/AlbumSidecar.h"
#include "download/FileNaming.h"
#include "download/PictureFacts.h"

#include <gtest/gtest.h>

#include <QSet>

namespace pictrove {

namespace {

// A letter the names expand is one the dialog's help and pictrove-cli's help explain,
// and a letter they explain is expanded: a row cannot feed one output and not the other.
TEST(PictureFacts, TheHelpsNameExactlyTheEscapesTheNamesExpand)
{
    const QString dialogHelp = postEscapeHelpText();
    const QString commandLineHelp = commandLineEscapeList();
    PictureNaming sample;
    for (char16_t letter = u'a'; letter <= u'z'; ++letter) {
        const QString escape = u'?' + QString(QChar(letter));
        SCOPED_TRACE(escape.toStdString());
        const bool expanded = expandPostEscapes(escape, sample) != escape;
        EXPECT_EQ(dialogHelp.contains(u'\n' + escape + u':'), expanded);
        EXPECT_EQ(commandLineHelp.startsWith(escape + u' ') || commandLineHelp.contains(u' ' + escape + u' '),
                  expanded);
    }
}

// Two rows under one letter or one key would make one of them unreachable.
TEST(PictureFacts, EachLetterAndKeyBelongsToOneFact)
{
    QSet<char16_t> letters;
    QSet<QString> keys;
    for (const PictureFact &fact : pictureFacts()) {
        if (fact.sidecarKey) {
            SCOPED_TRACE(fact.sidecarKey);
            EXPECT_FALSE(keys.contains(QString::fromLatin1(fact.sidecarKey)));
            keys.insert(QString::fromLatin1(fact.sidecarKey));
            EXPECT_NE(fact.sidecarHelp, nullptr);
            EXPECT_NE(fact.sidecarValue, nullptr);
        }
        for (const NameEscape &escape : fact.escapes) {
            if (!escape.letter)
                continue;
            EXPECT_FALSE(letters.contains(escape.letter));
            letters.insert(escape.letter);
            EXPECT_NE(escape.text, nullptr);
        }
    }
}

// The lines the sidecar wrote before its keys came from the table, byte for byte: the
// readers of the archives already made rely on them. One spelling per media kind.
TEST(AlbumSidecar, LinesKeepTheirKeysAndSpellings)
{
    SidecarEntry entry;
    entry.fileName = QStringLiteral("海边.jpg");
    entry.picture.address = QStringLiteral("https://wx1.sinaimg.cn/large/006abc.jpg");
    entry.picture.pictureId = QStringLiteral("006abc");
    entry.picture.postId = QStringLiteral("4999999999999999");
    entry.picture.postTime = 1706716799;
    entry.picture.postText = QStringLiteral("海边 \"一\"");
    entry.album = QStringLiteral("全部图片");
    entry.owner = QStringLiteral("1234567890");
    const QByteArray rest = R"(,"owner":"1234567890","picture_id":"006abc","post_id":"4999999999999999",)"
                            R"("post_text":"海边 \"一\"","post_time":"2024-01-31T23:59:59+08:00"})"
                            "\n";
    const struct {
        MediaKind kind;
        const char *spelling;
    } kinds[] = {
        {MediaKind::Still, "still"},
        {MediaKind::Animated, "animated"},
        {MediaKind::LiveMotion, "live-motion"},
        {MediaKind::Video, "video"},
    };
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.spelling);
        entry.picture.kind = k.kind;
        EXPECT_EQ(mediaKindName(k.kind), QString::fromLatin1(k.spelling));
        EXPECT_EQ(sidecarLine(entry), QByteArray(R"({"address":"https://wx1.sinaimg.cn/large/006abc.jpg",)"
                                                 R"("album":"全部图片","file":"海边.jpg","kind":")")
                                          + k.spelling + '"' + rest);
    }

    entry.picture.kind = MediaKind::Still;
    entry.picture.postTime = 0;
    entry.picture.retweetOfUid = QStringLiteral("2000000001");
    entry.picture.retweetOfName = QStringLiteral("原作者");
    entry.picture.retweetedByPost = QStringLiteral("4857883315410503");
    EXPECT_TRUE(sidecarLine(entry).endsWith(
        R"("post_time":null,"retweet_of":{"name":"原作者","uid":"2000000001"},"retweeted_by_post":"4857883315410503"})"
        "\n"))
        << sidecarLine(entry).toStdString();
}

}  // namespace

}  // namespace pictrove
