// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/PostRecordOptions.h"

#include "settings/FlagFile.h"

namespace pictrove {

namespace {

const QString kSection = QStringLiteral("post");
const QString kFileTimeKey = QStringLiteral("file_time_from_post");
const QString kSidecarKey = QStringLiteral("sidecar");

// The data folder must already end in "/": the name is appended with no separator, so "/data/"
// gives "/data/post.ini".
QString pathIn(const QString &dataFolder) {
  return dataFolder + QStringLiteral("post.ini");
}

} // namespace

PostRecordOptions readPostRecordOptions(const QString &dataFolder) {
  PostRecordOptions options;
  // An empty data folder would make the path a bare "post.ini", so the struct's defaults (post
  // time on, sidecar off) are returned without reading.
  if (!dataFolder.isEmpty())
    readFlagFile(pathIn(dataFolder), kSection,
                 {{kFileTimeKey, &options.postTimeAsFileTime},
                  {kSidecarKey, &options.sidecar}});
  return options;
}

// Uses the same section and keys as readPostRecordOptions, so what is saved reads back.
bool savePostRecordOptions(const QString &dataFolder,
                           const PostRecordOptions &options) {
  return writeFlagFile(pathIn(dataFolder), kSection,
                       {{kFileTimeKey, options.postTimeAsFileTime},
                        {kSidecarKey, options.sidecar}});
}

} // namespace pictrove
