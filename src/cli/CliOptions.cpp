// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliOptions.h"

#include "settings/DataFolder.h"
#include "settings/SettingsBlock.h"
#include "settings/SettingsValidation.h"
#include "settings/TransferLimits.h"

#include <QCoreApplication>
#include <QDir>

namespace pictrove {

namespace {

// This is a plain switch that takes no value. Its bit is OR-ed into CliOptions::setOptions.
struct RunFlag {
    const char *name;
    quint16 option;
};

// Any other argument that starts with "--" and has no branch of its own in parseCliOptions is
// looked up in this table. It is an unknown option when it is not found.
const RunFlag kRunFlags[] = {
    {"--fix-format", kOptionFixFormat},
    {"--fix-order", kOptionFixOrder},
    {"--title-file", kOptionTitleFile},
    {"--thunder-list", kOptionThunderListOnly},
    {"--skip-previous", kOptionSkipPrevious},
};

// Parses a decimal int and requires low <= value <= high. For example, "16" with the range 1 to
// kMaxThreads fails when that maximum is 15, and "abc" fails the conversion.
std::optional<int> number(const QString &text, int low, int high)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

// Returns the absolute path with one trailing "/". For example, "pics" run in /home/a gives
// "/home/a/pics/", and "/" stays "/" because it already ends in a slash.
QString folderPath(const QString &path)
{
    QString folder = QDir(path).absolutePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

}  // namespace

std::optional<CliOptions> parseCliOptions(const QStringList &arguments, QString &error)
{
    CliOptions options;
    // The default is set before the loop, so a --data-dir given anywhere, or given several times,
    // overrides it. The last one wins.
    options.dataDir = defaultDataFolder(QDir::currentPath());
    QStringList positional;

    // Index 0 is the program name.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString arg = arguments.at(i);
        // The helper consumes the next argument by advancing i, so the loop does not see it again.
        // Any next argument is taken, even one starting with "--". In "--save --sidecar", the
        // value of --save is "--sidecar".
        const auto value = [&](QString &out) {
            if (i + 1 >= arguments.size()) {
                error = QCoreApplication::translate("pictrove::CliOptions", "%1 needs a value").arg(arg);
                return false;
            }
            out = arguments.at(++i);
            return true;
        };
        // The date must parse as YYYY-MM-DD through parseRangeDate. Otherwise the option's name
        // goes into the error.
        const auto date = [&](QDate &out) {
            QString text;
            if (!value(text))
                return false;
            const std::optional<QDate> parsed = parseRangeDate(text);
            if (!parsed) {
                error = QCoreApplication::translate("pictrove::CliOptions", "%1 must be a date written YYYY-MM-DD").arg(arg);
                return false;
            }
            out = *parsed;
            return true;
        };
        // out is always set, to nullopt on a bad number. The false return stops the parse through
        // the !ok check at the end of the loop.
        const auto limited = [&](std::optional<int> &out, int low, int high) {
            QString text;
            if (!value(text))
                return false;
            out = number(text, low, high);
            if (!out)
                error = QCoreApplication::translate("pictrove::CliOptions", "%1 must be a number from %2 to %3").arg(arg).arg(low).arg(high);
            return out.has_value();
        };

        // Help and version return at once and ignore the arguments after them, but not the ones
        // before. "--help --threads 99" prints help, while "--threads 99 --help" fails on the
        // thread count first.
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            options.command = CliOptions::Help;
            return options;
        }
        if (arg == QLatin1String("--version")) {
            options.command = CliOptions::Version;
            return options;
        }
        QString text;
        bool ok = true;
        if (arg == QLatin1String("--data-dir")) {
            // An empty or blank value keeps the default folder, yet it still counts as given. Only
            // a missing value fails.
            ok = value(text);
            if (!text.trimmed().isEmpty())
                options.dataDir = folderPath(text);
        } else if (arg == QLatin1String("--cookies")) {
            ok = value(options.cookiesFile);
        } else if (arg == QLatin1String("--albums")) {
            ok = value(options.albums);
        } else if (arg == QLatin1String("--save")) {
            ok = value(text);
            // An empty value (a script's unset variable) means the default, as when
            // the option is left out, not the current folder.
            options.saveDir = text.trimmed().isEmpty() ? QString() : folderPath(text);
        } else if (arg == QLatin1String("--failed-list")) {
            ok = value(options.failedListFile);
        } else if (arg == QLatin1String("--threads")) {
            ok = limited(options.threads, 1, kMaxThreads);
        } else if (arg == QLatin1String("--timeout")) {
            // The upper bound of 65535 is the same for the time-out and both KB limits.
            ok = limited(options.timeoutSeconds, kMinTimeoutSeconds, 65535);
        } else if (arg == QLatin1String("--min-kb")) {
            ok = limited(options.minKB, 0, 65535);
        } else if (arg == QLatin1String("--max-kb")) {
            ok = limited(options.maxKB, 0, 65535);
        } else if (arg == QLatin1String("--max-file-size")) {
            ok = value(text);
            if (ok) {
                // parseByteSize returns nullopt for text it cannot read. The error message gives
                // the accepted forms.
                options.maxFileSize = parseByteSize(text);
                if (!options.maxFileSize) {
                    error = QCoreApplication::translate("pictrove::CliOptions", "%1 must be a size such as 500M or 2G (at least 1K)").arg(arg);
                    ok = false;
                }
            }
        } else if (arg == QLatin1String("--limit-rate")) {
            ok = limited(options.limitRateKB, 0, int(kMaxRateLimitKB));
        } else if (arg == QLatin1String("--lang")) {
            ok = value(text);
            if (ok) {
                options.language = parseLanguage(text);
                if (!options.language) {
                    error = QCoreApplication::translate("pictrove::CliOptions", "--lang must be zh or en");
                    ok = false;
                }
            }
        } else if (arg == QLatin1String("--no-archive")) {
            options.useArchive = false;
        } else if (arg == QLatin1String("--refetch")) {
            options.refetch = true;
        } else if (arg == QLatin1String("--owners-file")) {
            ok = value(options.ownersFile);
        } else if (arg == QLatin1String("--no-live-motion")) {
            options.noLiveMotion = true;
        } else if (arg == QLatin1String("--no-videos")) {
            options.noVideos = true;
        } else if (arg == QLatin1String("--retweets")) {
            options.retweets = true;
        } else if (arg == QLatin1String("--no-post-times")) {
            options.noPostTimes = true;
        } else if (arg == QLatin1String("--sidecar")) {
            options.sidecar = true;
        } else if (arg == QLatin1String("--since")) {
            // value_or creates the range only the first time, so --since and --until fill the same
            // DateRange. An end not given keeps its default.
            options.range = options.range.value_or(DateRange());
            ok = date(options.range->since);
        } else if (arg == QLatin1String("--until")) {
            options.range = options.range.value_or(DateRange());
            ok = date(options.range->until);
        } else if (arg.startsWith(QLatin1String("--"))) {
            const RunFlag *flag = nullptr;
            for (const RunFlag &f : kRunFlags)
                if (arg == QLatin1String(f.name))
                    flag = &f;
            // The option is rejected here and the function returns at once, without looking at
            // later arguments.
            if (!flag) {
                error = QCoreApplication::translate("pictrove::CliOptions", "unknown option %1").arg(arg);
                return std::nullopt;
            }
            options.setOptions |= flag->option;
        } else {
            // Anything without a leading "--", a single-dash word included, is a positional
            // argument. Only "-h" is caught as an option above.
            positional.append(arg);
        }
        if (!ok)
            return std::nullopt;
    }

    // This runs only after every argument is read, so --until may come before --since.
    if (options.range && !options.range->isOrdered()) {
        error = QCoreApplication::translate("pictrove::CliOptions", "--since must not be after --until");
        return std::nullopt;
    }
    // The same rule as the desktop's settings dialog: with it every picture is skipped.
    if (options.minKB && options.maxKB && sizeLimitsConflict(*options.minKB, *options.maxKB)) {
        error = QCoreApplication::translate("pictrove::CliOptions", "--min-kb %1 is larger than --max-kb %2 (0: no limit)").arg(*options.minKB).arg(*options.maxKB);
        return std::nullopt;
    }

    // The Weibo login's commands take no address.
    const struct {
        const char *name;
        CliOptions::Command command;
    } kLoginCommands[] = {
        {"login", CliOptions::Login},
        {"whoami", CliOptions::Whoami},
        {"logout", CliOptions::Logout},
    };
    for (const auto &login : kLoginCommands) {
        // value(0) gives an empty string when there are no positionals, so this needs no size
        // check.
        if (positional.value(0) != QLatin1String(login.name))
            continue;
        // For example, "login someone" is rejected, while "login" together with options that the
        // login commands do not use passes.
        if (positional.size() != 1) {
            error = QCoreApplication::translate("pictrove::CliOptions", "%1 takes no ADDRESS").arg(positional.at(0));
            return std::nullopt;
        }
        options.command = login.command;
        return options;
    }
    // update: any number of owners, or none with an owners file; it works from the
    // archive, so leaving the archive out would leave it nothing to do.
    if (!positional.isEmpty() && positional.at(0) == QLatin1String("update")) {
        options.command = CliOptions::Update;
        options.owners = positional.mid(1);
        if (options.owners.isEmpty() && options.ownersFile.isEmpty()) {
            error = QCoreApplication::translate("pictrove::CliOptions", "update needs an OWNER address or --owners-file FILE");
            return std::nullopt;
        }
        if (!options.useArchive) {
            error = QCoreApplication::translate("pictrove::CliOptions", "update works from the download archive: --no-archive cannot be used with it");
            return std::nullopt;
        }
        if (options.refetch) {
            error = QCoreApplication::translate("pictrove::CliOptions", "update fetches only what is new: --refetch is for download");
            return std::nullopt;
        }
        return options;
    }
    // This comes after the update branch, so every other command that received --owners-file is
    // rejected.
    if (!options.ownersFile.isEmpty()) {
        error = QCoreApplication::translate("pictrove::CliOptions", "--owners-file is for update");
        return std::nullopt;
    }

    // The non-login, non-update commands take exactly one address. "list a b" and a bare
    // "download" both fail here.
    if (positional.size() != 2) {
        error = positional.isEmpty() ? QCoreApplication::translate("pictrove::CliOptions", "a command is needed")
                                     : QCoreApplication::translate("pictrove::CliOptions", "a command and one ADDRESS are needed");
        return std::nullopt;
    }
    if (positional.at(0) == QLatin1String("list")) {
        options.command = CliOptions::List;
    } else if (positional.at(0) == QLatin1String("download")) {
        options.command = CliOptions::Download;
    } else if (positional.at(0) == QLatin1String("missing")) {
        options.command = CliOptions::Missing;
    } else {
        error = QCoreApplication::translate("pictrove::CliOptions", "unknown command %1").arg(positional.at(0));
        return std::nullopt;
    }
    // Options given that do not concern the chosen command, such as --albums with list, are kept
    // without complaint.
    options.address = positional.at(1);
    return options;
}

}  // namespace pictrove
