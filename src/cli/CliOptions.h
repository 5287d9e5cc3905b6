// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of pictrove-cli, parsed into plain values.

#include "settings/DateRange.h"
#include "text/Translations.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace pictrove {

struct CliOptions {
    enum Command { List, Download, Update, Missing, Help, Version, Login, Whoami, Logout } command = Help;
    QString dataDir;      // ends in "/"; without --data-dir, defaultDataFolder(current directory)
    QString cookiesFile;  // import before anything else, when set
    QString address;
    QString albums = QStringLiteral("all");
    QString saveDir;
    QString failedListFile;  // where to write the pictures that did not arrive, when set
    // Run-only overrides of the Sina source type's settings; never saved.
    std::optional<int> threads;
    std::optional<int> timeoutSeconds;
    std::optional<int> minKB;
    std::optional<int> maxKB;
    std::optional<qint64> maxFileSize;  // --max-file-size: every media kind's cap, bytes
    std::optional<int> limitRateKB;     // --limit-rate: KB/s per transfer, 0: none
    quint16 setOptions = 0;  // option bits switched on for this run
    bool useArchive = true;  // false: --no-archive, the download archive left alone for this run
    bool refetch = false;    // --refetch: every picture fetched again in this run, whatever is there
    // update: the owners given on the command line, then those of the owners file.
    QStringList owners;
    QString ownersFile;
    bool noLiveMotion = false;  // --no-live-motion: live photos' moving parts left out of this run
    bool noVideos = false;      // --no-videos: videos left out of this run
    bool retweets = false;  // --retweets: the media of posts the owner retweeted, in this run
    bool noPostTimes = false;   // --no-post-times: files keep their arrival (or repaired) times
    bool sidecar = false;       // --sidecar: each album's pictrove.jsonl in this run
    // --since and --until: the days of this run, in place of the stored range (an end
    // not given is open). Unset: the range stored in the data folder.
    std::optional<DateRange> range;
    // --lang: the language of this run's messages; without it, the locale's.
    std::optional<UiLanguage> language;
};

// Parses argv (program name included). On a usage error returns nullopt and puts the
// reason into `error`.
std::optional<CliOptions> parseCliOptions(const QStringList &arguments, QString &error);

}  // namespace pictrove
