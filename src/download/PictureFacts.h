// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the program tells about a saved picture, one row per fact: its file-name
// escapes, its key in "pictrove.jsonl", its help lines and how each is written. File
// naming, the sidecar, pictrove-cli's help and the file-name rules dialog walk these
// rows, so a new fact is a new row and the outputs cannot name it differently.

#include "download/AlbumSidecar.h"
#include "download/FileNaming.h"
#include "sources/Picture.h"

#include <QJsonValue>
#include <QString>

#include <span>

namespace pictrove {

// A letter the prefix and suffix of a file name take as "?letter".
struct NameEscape {
    char16_t letter = 0;  // 0: the fact has no escape here
    // The line of the dialog's 发布信息转义, "?d:...": Chinese, translated under
    // "pictrove::SettingsValidation", where the lines were first translated.
    const char *help = nullptr;
    // The escape in pictrove-cli's help, "?d ...": English, translated under "pictrove::CliHelp".
    const char *commandLineHelp = nullptr;
    QString (*text)(const PictureNaming &) = nullptr;  // empty where the service gave no value
};

struct PictureFact {
    const char *sidecarKey = nullptr;  // nullptr: the sidecar leaves the fact out
    // The fact as --sidecar lists it: English, translated under "pictrove::CliHelp".
    const char *sidecarHelp = nullptr;
    // Undefined leaves the key out of the line (a fact only some media have).
    QJsonValue (*sidecarValue)(const SidecarEntry &) = nullptr;
    NameEscape escapes[2];  // the post time has two: its date and its time of day
};

// In the order the help lists the escapes.
std::span<const PictureFact> pictureFacts();

// The one spelling of each media kind in what the program writes: "still", "animated",
// "live-motion", "video". An archive made before keeps its "live" rows.
QString mediaKindName(MediaKind kind);

// `postTime` in the services' own clock (China Standard Time) as `format`; empty for no time.
QString servicePostTimeText(int64_t postTime, const char *format);

// The text of the link 发布信息转义: the letter escapes of a picture's post, one line each
// from the rows, what an absent value gives, and examples.
QString postEscapeHelpText();

// The escapes as pictrove-cli's help names them ("?d post date (YYYYMMDD), ..."), and the
// sidecar's facts ("file name, media kind, ..."), in the language of the translators installed.
QString commandLineEscapeList();
QString commandLineSidecarList();

}  // namespace pictrove
