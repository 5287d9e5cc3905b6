// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/MenuOptions.h"
#include "settings/SavePathDrop.h"
#include "settings/SettingsValidation.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace pictrove {

namespace {

// Converts to std::string so that EXPECT_EQ output and failure messages show the text itself.
std::string s(const QString &text) { return text.toStdString(); }

}  // namespace

// Numbers are cut to 16 bits before the range checks: 70000 - 65536 = 4464, -2 becomes 65534, and
// 65537 becomes 1 thread, which then passes. Min -1 and max -2 thus become 65535 and 65534 and
// fail as minimum above maximum. Threads must be 1 to 15 and the time-out at least 10, while a
// maximum of 0 puts no bound on the minimum.
TEST(DownloadParamsInput, RangeChecksAndSixteenBitCuts)
{
    struct Case {
        const char *name;
        // Texts in the dialog's field order (threads, time-out, minimum KB, maximum KB), so {"1",
        // "30", "5", "900"} is stored as {5, 900, 1, 30}.
        DownloadParamInput input;
        bool valid;
        DownloadParams stored;  // minKB, maxKB, threads, timeoutSeconds
    };
    const Case cases[] = {
        {"upper thread bound and lowest time-out", {"15", "10", "0", "0"}, true, {0, 0, 15, 10}},
        {"one thread", {"1", "30", "5", "900"}, true, {5, 900, 1, 30}},
        {"sixteen threads", {"16", "30", "0", "0"}, false, {}},
        {"no threads", {"0", "30", "0", "0"}, false, {}},
        {"time-out nine", {"5", "9", "0", "0"}, false, {}},
        {"threads typed as letters", {"abc", "30", "0", "0"}, false, {}},
        {"digits then letters", {"5x", "30", "0", "0"}, false, {}},
        {"empty time-out", {"5", "", "0", "0"}, false, {}},
        {"minimum cut to sixteen bits", {"5", "30", "70000", "0"}, true, {4464, 0, 5, 30}},
        {"negative sizes wrap", {"5", "30", "-2", "-1"}, true, {65534, 65535, 5, 30}},
        {"wrapped sizes judged after the cut", {"5", "30", "-1", "-2"}, false, {}},
        {"minimum above maximum", {"5", "30", "100", "50"}, false, {}},
        {"minimum equal to maximum", {"5", "30", "50", "50"}, true, {50, 50, 5, 30}},
        {"minimum with no maximum", {"5", "30", "100", "0"}, true, {100, 0, 5, 30}},
        {"blanks and a plus sign", {" 3 ", "+12", " 1", "2 "}, true, {1, 2, 3, 12}},
        {"threads judged after the cut", {"65537", "30", "0", "0"}, true, {0, 0, 1, 30}},
        {"negative time-out wraps above the limit", {"5", "-1", "0", "0"}, true, {0, 0, 5, 65535}},
        {"beyond 32 bits reads as 0", {"5", "30", "99999999999", "0"}, true, {0, 0, 5, 30}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<DownloadParams> result = validateDownloadParams(c.input);
        // ASSERT ends the case before *result is dereferenced, and the stored tuple of an invalid
        // case is never looked at.
        ASSERT_EQ(result.has_value(), c.valid);
        if (c.valid) {
            EXPECT_EQ(*result, c.stored);
        }
    }
}

// The checks run on stored values: threads outside 1 to 15, a time-out under 10, and a minimum
// above a non-zero maximum each give their own problem. With several faults, the threads problem
// is the one reported.
TEST(DownloadParamsInput, EachProblemIsNamedForItsField)
{
    const struct {
        DownloadParams params;  // minKB, maxKB, threads, timeoutSeconds
        DownloadParamsProblem problem;
        const char *saysWhat;  // a piece of the text shown beside the field
    } cases[] = {
        {{0, 0, 5, 30}, DownloadParamsProblem::None, ""},
        {{0, 0, 0, 30}, DownloadParamsProblem::Threads, "1 到 15"},
        {{0, 0, 16, 30}, DownloadParamsProblem::Threads, "1 到 15"},
        {{0, 0, 5, 9}, DownloadParamsProblem::Timeout, "10 秒"},
        {{100, 50, 5, 30}, DownloadParamsProblem::MinAboveMax, "最小值不能大于最大值"},
        {{100, 0, 5, 30}, DownloadParamsProblem::None, ""},
        // The first problem in the dialog's order is the one said.
        {{100, 50, 0, 9}, DownloadParamsProblem::Threads, "线程数"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.saysWhat);
        EXPECT_EQ(downloadParamsProblem(c.params), c.problem);
        const QString text = downloadParamsProblemText(c.problem);
        // Only None gives an empty text. For None rows saysWhat is empty, and any QString contains
        // the empty string, so the next check holds for them too.
        EXPECT_EQ(text.isEmpty(), c.problem == DownloadParamsProblem::None);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.saysWhat))) << s(text);
    }
}

// Fields in order: file prefix, file suffix, find, replace, folder prefix, folder suffix. The find
// text may hold separators, and find and replace may hold bar-separated lists, but a bar in a
// prefix is refused, as is ".." in a folder part. When several fields are refused, the earlier one
// is named.
TEST(NameRuleInput, RefusesWhatAFileNameCannotHoldAndNamesTheField)
{
    const struct {
        const char *what;
        NameRuleInput input;
        std::optional<NameRuleField> refused;
        const char *fieldName;
    } cases[] = {
        {"escapes and plain text", {"?1_", "_?d", "a/b", "x_y", "?9 ", "相册"}, std::nullopt, ""},
        {"the text to find may hold a separator", {"", "", "a/b:*", "_", "", ""}, std::nullopt, ""},
        {"separator in the file prefix", {"a/b", "", "", "", "", ""}, NameRuleField::FilePrefix, "文件名前缀"},
        {"backslash in the file suffix", {"", "a\\b", "", "", "", ""}, NameRuleField::FileSuffix, "文件名后缀"},
        {"colon and star in the replacement", {"", "", "", ":*", "", ""}, NameRuleField::Replace, "替换为"},
        {"a list of replacements", {"", "", "a|b", "c|d", "", ""}, std::nullopt, ""},
        {"a bar in a prefix", {"a|b", "", "", "", "", ""}, NameRuleField::FilePrefix, "文件名前缀"},
        {"parent folder in the folder prefix", {"", "", "", "", "../", ""}, NameRuleField::FolderPrefix,
         "相册路径前缀"},
        {"two dots alone in the folder suffix", {"", "", "", "", "", ".."}, NameRuleField::FolderSuffix,
         "相册路径后缀"},
        {"quote, angle brackets and bar", {"\"<>|", "", "", "", "", ""}, NameRuleField::FilePrefix, "文件名前缀"},
        {"a control character", {"a\tb", "", "", "", "", ""}, NameRuleField::FilePrefix, "文件名前缀"},
        {"the first refused field is named", {"", "", "", "", "a:b", "c/d"}, NameRuleField::FolderPrefix,
         "相册路径前缀"},
        {"one dot is fine", {"v1.", ".x", "", "", ".", ""}, std::nullopt, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<NameRuleProblem> problem = nameRuleProblem(c.input);
        ASSERT_EQ(problem.has_value(), c.refused.has_value());
        if (!problem)
            continue;
        EXPECT_EQ(problem->field, *c.refused);
        // Each message starts with the field's dialog label, and every refusal message, whatever
        // its cause, mentions "..".
        EXPECT_TRUE(problem->message.startsWith(QString::fromUtf8(c.fieldName))) << s(problem->message);
        EXPECT_TRUE(problem->message.contains(QStringLiteral(".."))) << s(problem->message);
    }
}

// Every text is cut to 38 UTF-16 units. The find text has its surrogate pair in units 38 and 39,
// and cutting at 38 would split it, so both halves go and 37 units remain. Options set beforehand
// survive because storing the input leaves them alone.
TEST(NameRuleInput, CutsEveryTextTo38AndStoresTheRadios)
{
    const QString fifty(50, u'p');
    // A surrogate pair straddling the cut loses both halves.
    const QString straddling = QString(37, u'a') + QString::fromUtf16(u"\U0001F600") + u'b';

    NameRules rules;
    rules.options = kOptionFixFormat | kOptionSkipPrevious;
    NameRuleInput input;
    input.filePrefix = fifty;
    input.fileSuffix = QString(38, u's');
    input.find = straddling;
    input.replace = QStringLiteral("替换");
    input.folderPrefix = QStringLiteral("?1_");
    input.folderSuffix = QString(39, u'f');
    input.fileBase = kFileBaseAddress;
    input.folderBase = kFolderBaseNone;
    storeNameRuleInput(rules, input);

    EXPECT_EQ(s(rules.filePrefix), s(fifty.left(38)));
    EXPECT_EQ(s(rules.fileSuffix), s(QString(38, u's')));
    EXPECT_EQ(s(rules.findText), s(QString(37, u'a')));
    EXPECT_EQ(s(rules.replaceText), "替换");
    EXPECT_EQ(s(rules.folderPrefix), "?1_");
    EXPECT_EQ(s(rules.folderSuffix), s(QString(38, u'f')));
    EXPECT_EQ(rules.fileBase, kFileBaseAddress);
    EXPECT_EQ(rules.folderBase, kFolderBaseNone);
    EXPECT_EQ(rules.options, kOptionFixFormat | kOptionSkipPrevious);

    // A base of -1 is stored as kFileBaseDescription and kFolderBaseAlbumName, replacing the
    // values stored above.
    input.fileBase = -1;
    input.folderBase = -1;
    storeNameRuleInput(rules, input);
    EXPECT_EQ(rules.fileBase, kFileBaseDescription);
    EXPECT_EQ(rules.folderBase, kFolderBaseAlbumName);
}

// Exactly sixteen pieces after splitting on line feeds proves there is no trailing line feed,
// since one would add an empty seventeenth.
TEST(NameRuleInput, HelpTextHasSixteenLinesWithoutTrailingLineFeed)
{
    const QString help = prefixSuffixHelpText();
    const QStringList lines = help.split(u'\n');
    ASSERT_EQ(lines.size(), 16);
    EXPECT_EQ(s(lines.first()), "设置前后缀，可以在图片本来的文件名前后加上指定的字符");
    EXPECT_EQ(s(lines[7]), "转义字符如下（问号为英文的问号，相册名的转义字符只支持?1,?3,?9）：");
    EXPECT_EQ(s(lines.last()), "?9:相册在列表中的序号(格式为：0001,0002,0003...)");
    EXPECT_FALSE(help.contains(u'\r'));
}

TEST(MenuOptions, EachToggleFlipsItsOwnBitOnly)
{
    // Each bit starts from a state holding only 0x0200, so a toggle that touched any other bit
    // would break the expected values. With only one option on at a time, the shop options' mutual
    // exclusion never comes into play here.
    for (const uint16_t bit : {0x0008, 0x0004, 0x0002, 0x0001, 0x0040, 0x0010, 0x0020, 0x0100, 0x0080}) {
        SCOPED_TRACE(bit);
        NameRules rules;
        rules.options = 0x0200;  // a bit no option owns stays put
        EXPECT_FALSE(optionChecked(rules, bit));
        ASSERT_TRUE(toggleOption(rules, bit));
        EXPECT_EQ(rules.options, 0x0200 | bit);
        EXPECT_TRUE(optionChecked(rules, bit));
        ASSERT_TRUE(toggleOption(rules, bit));
        EXPECT_EQ(rules.options, 0x0200);
    }
    NameRules rules;
    // A bit no option owns is refused: the call reports false and the flags stay 0.
    EXPECT_FALSE(toggleOption(rules, 0x0200));
    EXPECT_EQ(rules.options, 0);
}

// Turning one shop option on clears the other while unrelated flags stay. Turning an active one
// off does not bring the other back.
TEST(MenuOptions, ShopOptionsExcludeEachOther)
{
    NameRules rules;
    rules.options = kOptionShopDescriptionPictures | kOptionFixFormat;
    toggleOption(rules, kOptionShopMainPictures);
    EXPECT_EQ(rules.options, kOptionShopMainPictures | kOptionFixFormat);
    toggleOption(rules, kOptionShopDescriptionPictures);
    EXPECT_EQ(rules.options, kOptionShopDescriptionPictures | kOptionFixFormat);
    toggleOption(rules, kOptionShopDescriptionPictures);
    EXPECT_EQ(rules.options, kOptionFixFormat);
}

TEST(MenuOptions, ShopAndYupooEntriesOfferedOnlyForTheirSourceTypes)
{
    // Walks every SourceType value from 0 through Topit.
    for (int index = 0; index <= int(SourceType::Topit); ++index) {
        SCOPED_TRACE(index);
        const SourceType type = SourceType(index);
        const bool shop = type == SourceType::Shops || type == SourceType::Jd;
        EXPECT_EQ(optionEnabled(kOptionShopMainPictures, type), shop);
        EXPECT_EQ(optionEnabled(kOptionShopDescriptionPictures, type), shop);
        EXPECT_EQ(optionEnabled(kOptionYupooLarge, type), type == SourceType::Yupoo);
        for (const uint16_t option : {kOptionThunderListOnly, kOptionTitleFile, kOptionFixOrder, kOptionFixFormat,
                                      kOptionSkipPrevious, kOptionOpenFolder})
            EXPECT_TRUE(optionEnabled(option, type));
    }
}

// Existing paths are judged by the file system: README has no dot but is a file, and "2015.10 旅行"
// has a dot but is a folder. Results end in exactly one slash.
TEST(SavePathDrop, FilesGiveTheirFolderAndFoldersThemselves)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path();
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("2015.10 旅行")));
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("plain")));
    // Opening for writing creates each file empty, and the QFile closes it at the end of each
    // pass.
    for (const char *name : {"plain/a.jpg", "plain/README"}) {
        QFile file(root + u'/' + QString::fromUtf8(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // For paths that do not exist, a dot in the last part marks a file, so "x.y/pics" is a folder.
    // A name with no slash, or an empty drop, gives an empty result. A dropped path of exactly
    // kMaxDroppedPathLength units is accepted, and one unit longer gives an empty result.
    const struct {
        QString dropped;
        QString folder;
    } cases[] = {
        {root + "/plain/a.jpg", root + "/plain/"},
        {root + "/plain/README", root + "/plain/"},
        {root + "/2015.10 旅行", root + "/2015.10 旅行/"},
        {root + "/2015.10 旅行/", root + "/2015.10 旅行/"},
        {root + "/plain", root + "/plain/"},
        // Paths the file system cannot see are judged by their dot.
        {"/nowhere/x.y/pic.png", "/nowhere/x.y/"},
        {"/nowhere/x.y/pics", "/nowhere/x.y/pics/"},
        {"/pic.png", "/"},
        {"pic.png", ""},
        {"", ""},
        {"/" + QString(kMaxDroppedPathLength - 1, u'd'), "/" + QString(kMaxDroppedPathLength - 1, u'd') + "/"},
        {"/" + QString(kMaxDroppedPathLength, u'd'), ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(s(c.dropped));
        EXPECT_EQ(s(droppedSavePath(c.dropped)), s(c.folder));
    }
}

}  // namespace pictrove
