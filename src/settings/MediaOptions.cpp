// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/MediaOptions.h"

#include "settings/FlagFile.h"

namespace pictrove {

namespace {

// Section and key names shared by the reader and the writer below, so that what saveMediaOptions
// writes readMediaOptions finds.
const QString kSection = QStringLiteral("media");
const QString kLiveMotionKey = QStringLiteral("live_motion");
const QString kVideosKey = QStringLiteral("videos");
const QString kRetweetsKey = QStringLiteral("retweets");

QString pathIn(const QString &dataFolder) {
  return dataFolder + QStringLiteral("media.ini");
}

} // namespace

MediaOptions readMediaOptions(const QString &dataFolder) {
  MediaOptions options;
  // With no data folder the struct's own defaults are returned; each pointer lets readFlagFile
  // overwrite only the flags the file names.
  if (!dataFolder.isEmpty())
    readFlagFile(
        pathIn(dataFolder), kSection,
        {{kLiveMotionKey, &options.liveMotion},
         {kVideosKey, &options.videos},
         {kRetweetsKey, &options.retweets}});
  return options;
}

bool saveMediaOptions(const QString &dataFolder, const MediaOptions &options) {
  // All three flags are written every time, so the file never depends on what it held before.
  return writeFlagFile(
      pathIn(dataFolder), kSection,
      {{kLiveMotionKey, options.liveMotion},
       {kVideosKey, options.videos},
       {kRetweetsKey, options.retweets}});
}

} // namespace pictrove
