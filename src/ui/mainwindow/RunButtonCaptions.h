// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace pictrove {

// The captions of the buttons that start a list or a download and, while it runs,
// stop it. Made in one place so that whoever asks "does this button stop?" compares
// against the very text the window shows, in whatever language it speaks.
QString getListCaption();       // 获取相册(&G)
QString stopListCaption();      // 终止获取(&G)
QString downloadCaption();      // 下载(&D)
QString stopDownloadCaption();  // 终止下载(&D)

}  // namespace pictrove
