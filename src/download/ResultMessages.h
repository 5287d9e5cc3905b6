// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the engine's results mean to a user, in the program's own words, kept once for
// both front ends: the desktop program shows them in message boxes and on its status
// line, pictrove-cli prints them on stderr.

#include "download/DownloadEvents.h"
#include "sources/ListEvents.h"

#include <QString>

namespace pictrove {

// Why a list listed nothing, or why it never started; empty for Listed and Stopped.
// `detail` is what came back from a service that was unreachable or answered what
// cannot be read (ListFailureDetail), if known.
QString listResultMessage(ListResult result, const QString &detail);

// The service refused to be asked this fast; the listing asks again in `seconds`.
QString rateLimitWaitMessage(int seconds);

// An album's listing fell back to a slower way: "「全部图片」无法从微博时间线读取，改用图片墙
// （较慢）：reason".
QString listingFellBackMessage(const event::AlbumListingFellBack &e);

// The failure list's reason beside the page of a post whose media could not be read.
QString unreadablePostReason();

// What became of a download archive that could not be used.
QString archiveUnusableMessage(const event::ArchiveUnusable &e);
// "无法读取下载存档：FILE（REASON）": a check that needs the archive stopped there.
QString archiveUnreadableMessage(const QString &file, const QString &reason);

// "保存 N 张，跳过 N 张，失败 N 张" (with "跳过 N 张（已下载）" for the pictures already
// there and "跳过 N 张（大小限制）" for those the size limits left out), the pictures a stop or a full disk left untried
// ("未下载 N 张"), the pictures kept without a post time under a date range ("N 张没有
// 发布时间"), the incomplete albums and the posts the viewer may not see ("N 条微博
// 无权查看") and those whose media could not be read ("N 条微博的内容无法识别"), when
// there are any; and the login the albums' listing met the service
// asking for ("微博登录已失效：请重新登录").
QString runSummary(const PictureCounts &run);

// How an update ended, in one line: "更新完毕：N 个相册中 M 个有存档" with the run's
// summary, or why nothing was downloaded; empty when the list already said why
// (NotListed).
QString updateSummary(const event::UpdateFinished &e);

}  // namespace pictrove
