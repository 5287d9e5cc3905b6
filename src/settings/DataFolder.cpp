// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/DataFolder.h"

#include "net/AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace pictrove {

namespace {

// The write probe's file-name stem: prepareDataFolder names its temporary after it and
// removeStaleDataFolderTemporaries lists it, so a probe left by a killed process is found and
// cleared.
const QString kWriteProbe = QStringLiteral("write-test");

QString withSlash(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

}  // namespace

QString perUserDataFolder()
{
    // Spelled out rather than asked for as AppDataLocation, which follows the
    // process's application name: pictrove-cli must land in the desktop program's
    // folder, not in one named after itself.
    return withSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
           + QStringLiteral("Pictrove/");
}

QString defaultDataFolder(const QString &currentDir)
{
    const QString folder = withSlash(QDir(currentDir).absolutePath());
    // Only a regular file counts, so a folder named "soft.dat" does not make the set-up portable.
    if (QFileInfo(folder + QStringLiteral("soft.dat")).isFile())
        return folder;
    return perUserDataFolder();
}

bool prepareDataFolder(const QString &folder)
{
    // mkpath also succeeds for a folder that already exists, so only a folder that cannot be made
    // fails here.
    if (!QDir().mkpath(folder))
        return false;
    // Named like the saves' temporary files, so that one left by a kill is cleared too.
    QTemporaryFile probe(withSlash(folder) + kWriteProbe + QStringLiteral(".tmp-XXXXXX"));
    // The probe is only opened, never written; QTemporaryFile removes it when it goes out of
    // scope, so a passing check leaves no file behind.
    return probe.open();
}

int removeStaleDataFolderTemporaries(const QString &dataFolder)
{
    return removeStaleTemporaries(withSlash(dataFolder), {QStringLiteral("soft.dat"), QStringLiteral("cookies.txt"),
                                                          QStringLiteral("source-config.txt"), QStringLiteral("media.ini"),
                                                          kWriteProbe});
}

bool isTemporaryFolder(const QString &folder, const QString &tempPath)
{
    const QString cleaned = withSlash(QDir::cleanPath(folder));
    // Both paths end in "/" before the prefix test, so for tempPath "/tmp" a folder "/tmpx/a" does
    // not count as lying under it.
    if (!tempPath.isEmpty() && cleaned.startsWith(withSlash(QDir::cleanPath(tempPath))))
        return true;
    // Lower-casing lets "/home/u/TMP/x" match, and the slash added above lets a folder named "tmp"
    // itself match.
    return cleaned.toLower().contains(QStringLiteral("/tmp/"));
}

QString userPicturesFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return pictures.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : pictures;
}

QString windowSettingsPath(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("window.ini");
}

QString defaultSaveFolder(const QString &dataFolder, const QString &tempPath, const QString &picturesFolder)
{
    // Both sides end in "/", so ".../Pictrove" and ".../Pictrove/" count as the same per-user
    // folder.
    const bool portable = withSlash(dataFolder) != perUserDataFolder();
    if (portable && !isTemporaryFolder(dataFolder, tempPath))
        return withSlash(dataFolder);
    return withSlash(picturesFolder) + QStringLiteral("Pictrove/");
}

QString absoluteSavePath(const QString &typed, const QString &home)
{
    QString path = typed.trimmed();
    if (path.isEmpty())
        return path;
    // With home "/home/a", "~/Pics" and "Pics" both become "/home/a/Pics".
    if (path == u"~" || path.startsWith(u"~/"))
        path = home + path.mid(1);
    else if (!path.startsWith(u'/'))
        path = home + u'/' + path;
    // cleanPath folds ".." and doubled slashes and drops a trailing slash, which the next line
    // puts back: "~/a/../b" ends as home + "/b/".
    path = QDir::cleanPath(path);
    return path.endsWith(u'/') ? path : path + u'/';
}

}  // namespace pictrove
