// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <atomic>

namespace pictrove {

UiLanguage languageOfLocaleName(const QString &name)
{
    return name.startsWith(QLatin1String("zh"), Qt::CaseInsensitive) ? UiLanguage::Chinese : UiLanguage::English;
}

UiLanguage languageOfEnvironment()
{
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return languageOfLocaleName(value);
    }
    return UiLanguage::English;
}

std::optional<UiLanguage> parseLanguage(const QString &name)
{
    const QString lower = name.trimmed().toLower();
    if (lower == QLatin1String("chinese") || lower == QLatin1String("zh") || lower.startsWith(QLatin1String("zh_"))
        || lower.startsWith(QLatin1String("zh-")))
        return UiLanguage::Chinese;
    if (lower == QLatin1String("english") || lower == QLatin1String("en") || lower.startsWith(QLatin1String("en_"))
        || lower.startsWith(QLatin1String("en-")))
        return UiLanguage::English;
    return std::nullopt;
}

QString languageCode(UiLanguage language)
{
    return language == UiLanguage::Chinese ? QStringLiteral("zh_CN") : QStringLiteral("en");
}

namespace {

std::atomic<UiLanguage> g_installedLanguage{UiLanguage::Chinese};

}  // namespace

UiLanguage installedLanguage()
{
    return g_installedLanguage.load();
}

bool installTranslations(QCoreApplication &app, UiLanguage language)
{
    // A second call replaces the first call's translators (the command line's --lang
    // after the locale's language): both installed would translate every text twice.
    const QString tag = QStringLiteral("pictrove-translator");
    for (QTranslator *old : app.findChildren<QTranslator *>(tag, Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    // Qt's texts are English at the source: Chinese needs Qt's translation, English
    // none. Missing on a system without Qt's translations package: Qt speaks English.
    if (language == UiLanguage::Chinese) {
        auto *qt = new QTranslator(&app);
        qt->setObjectName(tag);
        if (qt->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qt);
        else
            delete qt;
    }
    // The program's texts are Chinese but for the command-line help, written in
    // English: each language has its own file. An installed program reads
    // <prefix>/share/pictrove/translations; one run from its build folder, its
    // embedded copy.
    const QString name = language == UiLanguage::Chinese ? QStringLiteral("pictrove_zh_CN") : QStringLiteral("pictrove_en");
    auto *own = new QTranslator(&app);
    own->setObjectName(tag);
    const QString installed = QDir(QCoreApplication::applicationDirPath())
                                  .filePath(QStringLiteral("../share/pictrove/translations"));
    if (own->load(name, installed) || own->load(QStringLiteral(":/i18n/%1.qm").arg(name))) {
        QCoreApplication::installTranslator(own);
        g_installedLanguage = language;
        return true;
    }
    delete own;
    g_installedLanguage = UiLanguage::Chinese;
    return false;
}

}  // namespace pictrove
