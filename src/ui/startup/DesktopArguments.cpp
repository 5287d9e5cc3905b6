// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/startup/DesktopArguments.h"

#include "settings/DataFolder.h"
#include "ui/startup/DesktopHelp.h"

#include <QCoreApplication>
#include <QDir>

namespace pictrove {

QString desktopUsage()
{
    return helpText(desktopHelp());
}

std::optional<DesktopArguments> parseDesktopArguments(const QStringList &arguments, const QString &currentDir,
                                                      QString &error)
{
    DesktopArguments parsed;
    QString dataDir;
    // Starts at 1 to skip the program name. Help and version return at once, so "--help -x" gives
    // help, while "-x --help" fails on -x.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            parsed.action = DesktopArguments::Help;
            return parsed;
        }
        if (arg == QLatin1String("--version")) {
            parsed.action = DesktopArguments::Version;
            return parsed;
        }
        if (arg == QLatin1String("--data-dir")) {
            // --data-dir as the last argument is an error. Its value is taken as it stands, even
            // one starting with '-'. If the option is given twice, the last one wins.
            if (i + 1 >= arguments.size()) {
                error = QCoreApplication::translate("pictrove::DesktopArguments", "--data-dir needs a value");
                return std::nullopt;
            }
            dataDir = arguments.at(++i);
        } else if (arg.startsWith(QLatin1Char('-'))) {
            error = QCoreApplication::translate("pictrove::DesktopArguments", "unknown option %1").arg(arg);
            return std::nullopt;
        } else if (parsed.ownerAddress.isEmpty()) {
            // Further addresses (several links dropped on the menu entry) are ignored:
            // the window lists one owner at a time.
            parsed.ownerAddress = arg;
        }
    }
    if (dataDir.isEmpty()) {
        parsed.dataFolder = defaultDataFolder(currentDir);
    } else {
        // A relative folder is resolved against currentDir and ends in '/', so a file name such as
        // cookies.txt can be appended directly.
        parsed.dataFolder = QDir(currentDir).absoluteFilePath(dataDir);
        if (!parsed.dataFolder.endsWith(QLatin1Char('/')))
            parsed.dataFolder += QLatin1Char('/');
    }
    return parsed;
}

}  // namespace pictrove
