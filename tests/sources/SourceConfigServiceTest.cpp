// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration service client: request envelope, stored constants, answer
// entries, version check, and the query against loopback endpoints.

#include "sources/SourceConfigService.h"
#include "support/Fixtures.h"
#include "support/LoopbackServer.h"
#include "support/PrintQt.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>

namespace pictrove {

// The envelope appends f=T and t=<version text> to the endpoint. It joins them with '&' when the
// endpoint already has a query and with '?' otherwise, and the returned text keeps the newline
// unescaped.
TEST(SourceConfigServiceTest, RequestEnvelope)
{
    const struct {
        const char *endpoint;
        const char *url;
    } cases[] = {
        {"https://config.pictrove.example/v1/sources.txt",
         "https://config.pictrove.example/v1/sources.txt?f=T&t=0.5\n"},
        {"https://config-b.pictrove.example/cgi/sources?app=pictrove",
         "https://config-b.pictrove.example/cgi/sources?app=pictrove&f=T&t=0.5\n"},
        // A "?" at the very start is no query string.
        {"?x", "?x?f=T&t=0.5\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.endpoint);
        EXPECT_EQ(configRequestUrl(QString::fromLatin1(c.endpoint), QStringLiteral("0.5\n")),
                  QString::fromLatin1(c.url));
    }
}

// The key and the 21 built-in names are checked; index 4 is the same name that the answer tests
// check.
TEST(SourceConfigServiceTest, StoredConstantsDecode)
{
    EXPECT_EQ(configurationKey(), QStringLiteral("pictrove_4"));
    const QStringList names = builtInSourceTypeNames();
    ASSERT_EQ(names.size(), 21);
    EXPECT_EQ(names.at(4), QStringLiteral("新浪"));
}

TEST(SourceConfigServiceTest, ParsesTheEntryForTheKey)
{
    const QString answer = QString::fromUtf8(readFixture(QStringLiteral("sources/config-answer.txt")));
    // Cutting the final close marker leaves the matching second entry unclosed, and the case
    // expects no match.
    QString truncated = answer;
    truncated.chop(QStringLiteral("[/entry]\n").size());
    // Line endings must not matter: the CR LF copy parses like the original.
    QString crlf = answer;
    crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    QString noNames = answer;
    // Empties the names line and moves the rest onto an x= line, so the entry has no names and is
    // expected to be rejected.
    noNames.replace(QStringLiteral("names=QQ空间|百度|网易|人人|新浪|"), QStringLiteral("names=\nx="));

    const struct {
        const char *what;
        QString answer;
        QString key;
        int entry;
        int nameCount;
        QString version;
    } cases[] = {
        {"second entry", answer, QStringLiteral("pictrove_4"), 2, 21, QStringLiteral("15.10.28.01#2015-10-28")},
        {"first entry", answer, QStringLiteral("pictrove-beta_4"), 1, 5, QStringLiteral("16.01.01.01#beta")},
        {"CR LF lines", crlf, QStringLiteral("pictrove_4"), 2, 21, QStringLiteral("15.10.28.01#2015-10-28")},
        {"unknown key", answer, QStringLiteral("other_4"), 0, 0, QString()},
        {"cut before the close marker", truncated, QStringLiteral("pictrove_4"), 0, 0, QString()},
        {"no names", noNames, QStringLiteral("pictrove_4"), 0, 0, QString()},
        {"not an answer", QStringLiteral("<html>404</html>"), QStringLiteral("pictrove_4"), 0, 0, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList names;
        QStringList values;
        // The result is the 1-based number of the entry whose key matches, or 0; on 0 the names
        // stay empty.
        EXPECT_EQ(parseConfigAnswer(c.answer, c.key, names, values), c.entry);
        EXPECT_EQ(names.size(), c.nameCount);
        // Item 0 of the values is the version text, and it is empty when no entry matched.
        EXPECT_EQ(ServiceValues(values).item(0), c.version);
        if (c.entry == 2) {
            EXPECT_EQ(names.at(4), QStringLiteral("新浪"));
            EXPECT_EQ(values.size(), 7);
            EXPECT_EQ(values.at(1), QStringLiteral("https://pictrove.example/download/"));
        }
    }
}

TEST(SourceConfigServiceTest, ComparesVersionsAsText)
{
    // An equal version is not newer even with a later text after '#'. A shorter, lower or empty
    // text is never newer.
    const struct {
        const char *service;
        bool newer;
    } cases[] = {
        {"15.10.28.02#2015-11-02", true},
        {"15.10.28.02", true},
        {"16.01.01.01", true},
        {"15.10.28.01#2099-01-01", false},
        {"15.10.28.01", false},
        {"15.10.28.0", false},  // shorter but otherwise equal
        {"15.10.28.00", false},
        {"", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.service);
        EXPECT_EQ(isNewerVersion(QString::fromLatin1(c.service)), c.newer);
    }
}

TEST(SourceConfigServiceTest, SecondEndpointAnswersWhenTheFirstFails)
{
    LoopbackServer server;
    // The first endpoint fails with 404 so the service moves on; the second answers
    // gzip-compressed, matching the Accept-Encoding the request sends.
    server.route("", "/v1/sources.txt", CannedResponse::error(404, "<html>not here</html>"));
    server.route("", "/cgi/sources", CannedResponse::ok(readFixture(QStringLiteral("sources/config-answer.txt")),
                                                        "text/plain; charset=utf-8")
                                         .withGzip());
    // The third endpoint is there only to show that the search stops at the first usable answer.
    const QStringList endpoints = {server.baseUrl() + QStringLiteral("/v1/sources.txt"),
                                   server.baseUrl() + QStringLiteral("/cgi/sources?app=pictrove"),
                                   server.baseUrl() + QStringLiteral("/third")};
    QTemporaryDir data;
    // The answer is stored in a temporary directory and read back through
    // rememberedSourceTypeNames.
    const QString answerFile = configAnswerFile(data.path() + QLatin1Char('/'));
    SourceConfigService service(endpoints, answerFile);
    QStringList names;
    service.query(configurationKey(), names);

    EXPECT_EQ(names.size(), 21);
    EXPECT_EQ(rememberedSourceTypeNames(answerFile), names);  // for the next start
    // Both numbers are 1-based: the second endpoint and the second entry, which statusText shows
    // as 2_2.
    EXPECT_EQ(service.endpointNumber(), 2);
    EXPECT_EQ(service.entryNumber(), 2);
    EXPECT_EQ(service.statusText(), QStringLiteral("\tSrv Info:2_2"));
    EXPECT_EQ(service.value(1), QStringLiteral("https://pictrove.example/download/"));

    const QList<RecordedRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 2);  // the third endpoint is never asked
    // Only the prefix of the first query is pinned; the rest of the version text is left open.
    EXPECT_EQ(requests.at(0).query().left(8), QByteArray("f=T&t=0."));
    const RecordedRequest &second = requests.at(1);
    EXPECT_EQ(second.path(), QByteArray("/cgi/sources"));
    const QUrlQuery query(QString::fromLatin1(second.query()));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("app")), QStringLiteral("pictrove"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("f")), QStringLiteral("T"));
    // The version text's trailing newline goes out percent-encoded as %0A.
    EXPECT_TRUE(second.query().endsWith("%0A")) << second.query().constData();
    EXPECT_EQ(second.header("Referer"), QByteArray("."));
    EXPECT_EQ(second.header("Accept-Encoding"), QByteArray("gzip, deflate"));
}

// The kept answer changes only with a usable new one: a start without the service, or
// with a service answering nonsense, keeps the names the last good answer gave.
TEST(SourceConfigServiceTest, OnlyAUsableAnswerReplacesTheKeptOne)
{
    QTemporaryDir data;
    const QString answerFile = configAnswerFile(data.path() + QLatin1Char('/'));
    QByteArray renamed = readFixture(QStringLiteral("sources/config-answer.txt"));
    // Renaming one name makes a kept answer distinguishable, which the index-4 check relies on.
    renamed.replace("|新浪|", "|新浪微博|");

    LoopbackServer server;
    server.route("", "/good", CannedResponse::ok(renamed, "text/plain; charset=utf-8"));
    server.route("", "/nonsense", CannedResponse::ok("<html>parked domain</html>"));
    const struct {
        const char *what;
        const char *path;
        bool answered;
    } cases[] = {
        {"nothing kept yet, no answer", "/missing", false},
        {"a usable answer is kept", "/good", true},
        {"an unusable answer keeps the last", "/nonsense", false},
        {"no answer keeps the last", "/missing", false},
    };
    // The cases share one answer file and run in order, so each case depends on what the earlier
    // ones left behind.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SourceConfigService service({server.baseUrl() + QLatin1String(c.path)}, answerFile);
        QStringList names;
        service.query(configurationKey(), names);
        EXPECT_EQ(service.answered(), c.answered);
        const QStringList kept = rememberedSourceTypeNames(answerFile);
        // The file is absent only before the first usable answer; after that it must still hold
        // the renamed names, whatever later starts received.
        if (QFile::exists(answerFile)) {
            ASSERT_EQ(kept.size(), 21);
            EXPECT_EQ(kept.at(4), QStringLiteral("新浪微博"));
        } else {
            EXPECT_TRUE(kept.isEmpty());
        }
    }
    // Shows that the kept-file branch actually ran.
    EXPECT_TRUE(QFile::exists(answerFile));
}

}  // namespace pictrove
