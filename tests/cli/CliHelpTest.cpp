// SPDX-License-Identifier: GPL-3.0-or-later
// The help table is what --help prints and what the manual page is made of; here it is
// held against the parser.

#include "cli/CliHelp.h"
#include "cli/CliOptions.h"
#include "download/PictureFacts.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace pictrove {

namespace {

TEST(CliHelp, EveryOptionItNamesIsUnderstood)
{
    for (const HelpItem &item : cliOptionHelp()) {
        const QStringList words = QString::fromUtf8(item.term).split(u' ');
        SCOPED_TRACE(item.term);
        QStringList arguments{QStringLiteral("pictrove-cli"), words.at(0)};
        // A fitting value for every placeholder: a day for a date, a language for one, a
        // size for a size, 10 for the others.
        if (words.size() > 1)
            arguments.append(words.at(1) == u"YYYY-MM-DD" ? QStringLiteral("2024-03-05")
                             : words.at(1) == u"zh|en" ? QStringLiteral("en")
                             : words.at(1) == u"SIZE"  ? QStringLiteral("10M")
                                                       : QStringLiteral("10"));
        arguments += {QStringLiteral("list"), QStringLiteral("https://weibo.com/u/1234567890")};
        QString error;
        EXPECT_TRUE(parseCliOptions(arguments, error).has_value()) << error.toStdString();
    }
}

// The escapes and the sidecar's facts come from the picture facts, into --help and the
// manual page alike; no marker is left for a reader to puzzle over.
TEST(CliHelp, NamesEveryPictureFact)
{
    const QString help = cliUsage();
    const QString page = QString::fromUtf8(manPage(cliHelp(), QStringLiteral("1"), QStringLiteral("2026-01-01")));
    for (const QString &text : {help, page}) {
        EXPECT_FALSE(text.contains(u"{escapes}") || text.contains(u"{sidecar}"));
    }
    // Wrapped and hyphen-escaped, the lists are still whole in the texts they went into.
    const QString flatHelp = help.simplified();
    for (const PictureFact &fact : pictureFacts()) {
        if (fact.sidecarKey) {
            SCOPED_TRACE(fact.sidecarKey);
            EXPECT_TRUE(flatHelp.contains(QString::fromUtf8(fact.sidecarHelp)));
        }
        for (const NameEscape &escape : fact.escapes) {
            if (escape.letter) {
                EXPECT_TRUE(flatHelp.contains(QString::fromUtf8(escape.commandLineHelp))) << escape.commandLineHelp;
            }
        }
    }
}

// An empty folder value (a script's unset variable) means the default, not the
// current folder.
TEST(CliOptions, EmptySaveFolderMeansTheDefault)
{
    const struct {
        const char *save;
        bool isDefault;
    } cases[] = {{"", true}, {"  ", true}, {"pictures", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.save);
        QString error;
        const std::optional<CliOptions> options = parseCliOptions(
            {QStringLiteral("pictrove-cli"), QStringLiteral("download"), QStringLiteral("https://weibo.com/u/1"),
             QStringLiteral("--save"), QString::fromLatin1(c.save)},
            error);
        ASSERT_TRUE(options.has_value()) << error.toStdString();
        EXPECT_EQ(options->saveDir.isEmpty(), c.isDefault) << options->saveDir.toStdString();
    }
}

// The Weibo login's commands stand alone: no address, and the usual options before them.
TEST(CliOptions, LoginCommandsTakeNoAddress)
{
    const struct {
        QStringList arguments;
        std::optional<CliOptions::Command> command;
    } cases[] = {
        {{"login"}, CliOptions::Login},
        {{"--data-dir", "d", "whoami"}, CliOptions::Whoami},
        {{"logout", "--cookies", "c.txt"}, CliOptions::Logout},
        {{"login", "https://weibo.com/u/1"}, std::nullopt},
        {{"whoami", "x"}, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        QString error;
        const std::optional<CliOptions> options = parseCliOptions(QStringList{"pictrove-cli"} + c.arguments, error);
        ASSERT_EQ(options.has_value(), c.command.has_value()) << error.toStdString();
        if (options) {
            EXPECT_EQ(options->command, *c.command);
        }
    }
}

// --since and --until take a day written YYYY-MM-DD and nothing else; together they
// must not end before they start. Either alone leaves the other end open.
TEST(CliOptions, DateRangeIsStrict)
{
    const struct {
        QStringList arguments;
        std::optional<DateRange> range;  // nullopt in `ok`: no range given
        bool ok;
    } cases[] = {
        {{"download", "https://weibo.com/u/1"}, std::nullopt, true},
        {{"download", "https://weibo.com/u/1", "--since", "2024-03-01"}, DateRange{QDate(2024, 3, 1), {}}, true},
        {{"download", "https://weibo.com/u/1", "--until", "2024-03-31"}, DateRange{{}, QDate(2024, 3, 31)}, true},
        {{"--since", "2024-03-01", "--until", "2024-03-01", "update", "https://weibo.com/u/1"},
         DateRange{QDate(2024, 3, 1), QDate(2024, 3, 1)}, true},
        {{"download", "https://weibo.com/u/1", "--since", "2024-04-01", "--until", "2024-03-31"}, {}, false},
        {{"download", "https://weibo.com/u/1", "--since", "2024-3-1"}, {}, false},
        {{"download", "https://weibo.com/u/1", "--since", "2023-02-29"}, {}, false},
        {{"download", "https://weibo.com/u/1", "--until", "yesterday"}, {}, false},
        {{"download", "https://weibo.com/u/1", "--until", ""}, {}, false},
        {{"download", "https://weibo.com/u/1", "--since"}, {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        QString error;
        const std::optional<CliOptions> options = parseCliOptions(QStringList{"pictrove-cli"} + c.arguments, error);
        ASSERT_EQ(options.has_value(), c.ok) << error.toStdString();
        if (options) {
            EXPECT_EQ(options->range, c.range);
        } else {
            EXPECT_FALSE(error.isEmpty());
        }
    }
}

TEST(CliOptions, TransferLimitsForOneRun)
{
    const struct {
        QStringList arguments;
        std::optional<qint64> maxFileSize;
        std::optional<int> limitRateKB;
        bool ok;
    } cases[] = {
        {{"download", "https://weibo.com/u/1"}, std::nullopt, std::nullopt, true},
        {{"download", "https://weibo.com/u/1", "--max-file-size", "500M"}, qint64(500) << 20, std::nullopt, true},
        {{"update", "https://weibo.com/u/1", "--max-file-size", "2g"}, qint64(2) << 30, std::nullopt, true},
        {{"download", "https://weibo.com/u/1", "--max-file-size", "1048576"}, qint64(1) << 20, std::nullopt, true},
        {{"download", "https://weibo.com/u/1", "--limit-rate", "200"}, std::nullopt, 200, true},
        {{"download", "https://weibo.com/u/1", "--limit-rate", "0"}, std::nullopt, 0, true},
        {{"download", "https://weibo.com/u/1", "--max-file-size", "0"}, {}, {}, false},
        {{"download", "https://weibo.com/u/1", "--max-file-size", "12X"}, {}, {}, false},
        {{"download", "https://weibo.com/u/1", "--max-file-size", "-5M"}, {}, {}, false},
        {{"download", "https://weibo.com/u/1", "--max-file-size", "99999999999999999999G"}, {}, {}, false},
        {{"download", "https://weibo.com/u/1", "--max-file-size", "M"}, {}, {}, false},
        {{"download", "https://weibo.com/u/1", "--limit-rate", "-1"}, {}, {}, false},
        {{"download", "https://weibo.com/u/1", "--limit-rate", "fast"}, {}, {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        QString error;
        const std::optional<CliOptions> options = parseCliOptions(QStringList{"pictrove-cli"} + c.arguments, error);
        ASSERT_EQ(options.has_value(), c.ok) << error.toStdString();
        if (options) {
            EXPECT_EQ(options->maxFileSize, c.maxFileSize);
            EXPECT_EQ(options->limitRateKB, c.limitRateKB);
        } else {
            EXPECT_FALSE(error.isEmpty());
        }
    }
}

}  // namespace

}  // namespace pictrove
