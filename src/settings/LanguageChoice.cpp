// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/LanguageChoice.h"

#include "net/AtomicFile.h"
#include "settings/IniReader.h"

#include <QFile>
#include <QFileInfo>

namespace pictrove {

namespace {

QString pathIn(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("language.ini");
}

}  // namespace

std::optional<UiLanguage> readLanguageChoice(const QString &dataFolder)
{
    const QString path = pathIn(dataFolder);
    // With an empty folder the path would be a bare relative "language.ini", so that case counts
    // as no choice.
    if (dataFolder.isEmpty() || !QFileInfo::exists(path))
        return std::nullopt;
    return parseLanguage(IniReader(path).getString(QStringLiteral("ui"), QStringLiteral("language"), QString()));
}

bool saveLanguageChoice(const QString &dataFolder, std::optional<UiLanguage> language)
{
    const QString path = pathIn(dataFolder);
    // Clearing the choice deletes the file instead of writing an empty one; a file that is already
    // absent counts as success.
    if (!language)
        return !QFileInfo::exists(path) || QFile::remove(path);
    // Writes the [ui] section and language key that readLanguageChoice looks up.
    return writeFileAtomically(path, QStringLiteral("[ui]\nlanguage=%1\n").arg(languageCode(*language)).toUtf8());
}

}  // namespace pictrove
