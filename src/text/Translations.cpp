// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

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

bool installTranslations(QCoreApplication &app, UiLanguage language)
{
    // Qt's texts are English at the source: Chinese needs Qt's translation, English
    // none. Missing on a system without Qt's translations package: Qt speaks English.
    if (language == UiLanguage::Chinese) {
        auto *qt = new QTranslator(&app);
        if (qt->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qt);
        else
            delete qt;
        return true;  // the program's own texts are Chinese already
    }
    auto *own = new QTranslator(&app);
    // An installed program reads <prefix>/share/pictrove/translations; one run from
    // its build folder, its embedded copy.
    const QString installed = QDir(QCoreApplication::applicationDirPath())
                                  .filePath(QStringLiteral("../share/pictrove/translations"));
    if (own->load(QStringLiteral("pictrove_en"), installed) || own->load(QStringLiteral(":/i18n/pictrove_en.qm"))) {
        QCoreApplication::installTranslator(own);
        return true;
    }
    delete own;
    return false;
}

}  // namespace pictrove
