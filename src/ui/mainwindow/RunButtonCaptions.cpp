// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/RunButtonCaptions.h"

#include <QCoreApplication>

namespace pictrove {

// Translated on every call rather than kept, so a caption asked for after the translator changes
// matches the text the window then shows.
QString getListCaption() { return QCoreApplication::translate("pictrove::RunButtonCaptions", "获取相册(&G)"); }

// In the source text the stop caption keeps the start caption's &G, so one access key both starts
// and stops.
QString stopListCaption() { return QCoreApplication::translate("pictrove::RunButtonCaptions", "终止获取(&G)"); }

QString downloadCaption() { return QCoreApplication::translate("pictrove::RunButtonCaptions", "下载(&D)"); }

QString stopDownloadCaption() { return QCoreApplication::translate("pictrove::RunButtonCaptions", "终止下载(&D)"); }

}  // namespace pictrove
