// SPDX-License-Identifier: GPL-3.0-or-later
// Which language the program speaks, and the translations it loads for it: the
// English of its own texts, and Qt's own texts in Chinese.

#include "settings/LanguageChoice.h"
#include "text/Translations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

using namespace pictrove;

// parseLanguage ignores case and accepts "zh" or "en" alone or before a region separated by '_' or
// '-', plus the full names. "zhx" shows that the prefix must end there. Empty and unknown names
// give no language.
TEST(Translations, TheLanguageComesFromANameOrTheLocale)
{
    const struct {
        const char *name;
        std::optional<UiLanguage> parsed;
    } names[] = {
        {"zh", UiLanguage::Chinese},   {"zh_CN", UiLanguage::Chinese}, {"ZH-tw", UiLanguage::Chinese},
        {"chinese", UiLanguage::Chinese}, {"en", UiLanguage::English}, {"en_GB", UiLanguage::English},
        {"English", UiLanguage::English}, {"", std::nullopt},          {"fr", std::nullopt},
        {"zhx", std::nullopt},
    };
    for (const auto &c : names) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseLanguage(QString::fromUtf8(c.name)), c.parsed);
    }

    // LC_ALL over LC_MESSAGES over LANG; nothing set: English.
    const struct {
        // An empty string stands for an unset variable, so a later one in the order decides. "C"
        // in LC_ALL is a set value and yields English even with a Chinese LANG.
        const char *all, *messages, *lang;
        UiLanguage expected;
    } environments[] = {
        {"", "", "zh_CN.UTF-8", UiLanguage::Chinese},
        {"", "", "en_US.UTF-8", UiLanguage::English},
        {"", "en_US.UTF-8", "zh_CN.UTF-8", UiLanguage::English},
        {"zh_TW.UTF-8", "en_US.UTF-8", "", UiLanguage::Chinese},
        {"C", "", "zh_CN.UTF-8", UiLanguage::English},
        {"", "", "", UiLanguage::English},
    };
    for (const auto &c : environments) {
        SCOPED_TRACE(std::string(c.all) + "|" + c.messages + "|" + c.lang);
        // All three variables are written for every row, so no row inherits a value from the
        // previous one.
        qputenv("LC_ALL", c.all);
        qputenv("LC_MESSAGES", c.messages);
        qputenv("LANG", c.lang);
        EXPECT_EQ(languageOfEnvironment(), c.expected);
    }
}

TEST(Translations, TheChoiceIsKeptBesideTheSettings)
{
    // The data path gets a trailing "/" because the file name is appended to it directly, as the
    // language.ini check below shows.
    QTemporaryDir dir;
    const QString data = dir.path() + QStringLiteral("/");
    EXPECT_EQ(readLanguageChoice(data), std::nullopt);
    ASSERT_TRUE(saveLanguageChoice(data, UiLanguage::English));
    EXPECT_EQ(readLanguageChoice(data), UiLanguage::English);
    ASSERT_TRUE(saveLanguageChoice(data, UiLanguage::Chinese));
    EXPECT_EQ(readLanguageChoice(data), UiLanguage::Chinese);
    // Saving no choice deletes the file rather than writing an empty value.
    ASSERT_TRUE(saveLanguageChoice(data, std::nullopt));
    EXPECT_FALSE(QFile::exists(data + QStringLiteral("language.ini")));
    EXPECT_EQ(readLanguageChoice(data), std::nullopt);

    // A file with an unrecognised language reads back as no choice, not as an error or a default.
    QFile garbage(data + QStringLiteral("language.ini"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("[ui]\nlanguage=klingon\n");
    garbage.close();
    EXPECT_EQ(readLanguageChoice(data), std::nullopt);
}

TEST(Translations, EnglishTranslatesTheProgramAndChineseTranslatesQt)
{
    // QCoreApplication keeps references to argc and argv, so both must outlive it. A writable char
    // array is used because argv is char**.
    int argc = 1;
    char name[] = "translations_tests";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    // Without a translator the source texts stand.
    EXPECT_EQ(QCoreApplication::translate("pictrove::RunEndNotifier", "%1：保存 %2 张").toStdString(), "%1：保存 %2 张");

    // Choosing Chinese installs Qt's own Chinese texts, so a Qt string such as QPlatformTheme's
    // "&Yes" comes back translated.
    ASSERT_TRUE(installTranslations(app, UiLanguage::Chinese));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes").toStdString(), "是(&Y)");

    // Choosing English installs the program's English texts, which replace its Chinese source
    // strings.
    ASSERT_TRUE(installTranslations(app, UiLanguage::English));
    EXPECT_EQ(QCoreApplication::translate("pictrove::RunEndNotifier", "%1：保存 %2 张").toStdString(), "%1: %2 saved");
}
