// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/ResultMessages.h"

#include <QCoreApplication>
#include <QDir>


namespace pictrove {

// The texts of the results are Chinese in the sources; translate() gives the chosen
// language's wording (and writes the counts of %n in), one context for all of them.

QString listResultMessage(ListResult result, const QString &detail)
{
    // Listed and Stopped reach the empty return below; every other result has its own text.
    switch (result) {
    case ListResult::NoAddress:
        return QCoreApplication::translate("pictrove::ResultMessages", "请输入相册主人的网址");
    case ListResult::NotWebAddress:
        return QCoreApplication::translate("pictrove::ResultMessages", "请输入以http://或https://开头的网址");
    case ListResult::NothingFound:
        return QCoreApplication::translate("pictrove::ResultMessages", "没有获取到相册，请在登录菜单里登录新浪(微博)帐号后重试,登录时勾上下次自动登录");
    case ListResult::LoginNeeded:
        return QCoreApplication::translate("pictrove::ResultMessages", "该主人的相册需要登录后才能查看：请在<登录>菜单中登录微博后重试");
    case ListResult::LoginExpired:
        return QCoreApplication::translate("pictrove::ResultMessages", "微博登录已失效：请重新登录");
    case ListResult::RateLimited:
        return QCoreApplication::translate("pictrove::ResultMessages", "微博拒绝了过于频繁的请求：请过几分钟再试");
    case ListResult::ServiceChanged:
        // The detail is appended after a full-width colon only when it is non-empty, so an unknown
        // detail leaves no dangling colon.
        return QCoreApplication::translate("pictrove::ResultMessages", "服务返回了无法识别的内容（网站可能已改版）")
               + (detail.isEmpty() ? QString() : QCoreApplication::translate("pictrove::ResultMessages", "：%1").arg(detail));
    case ListResult::Unreachable:
        // Here the detail goes in full-width parentheses instead, again only when present.
        return QCoreApplication::translate("pictrove::ResultMessages", "无法连接到服务：请检查网络后重试")
               + (detail.isEmpty() ? QString() : QCoreApplication::translate("pictrove::ResultMessages", "（%1）").arg(detail));
    case ListResult::OwnerNotFound:
        return QCoreApplication::translate("pictrove::ResultMessages", "找不到该相册主人：请检查网址");
    case ListResult::NotSupported:
        return QCoreApplication::translate("pictrove::ResultMessages", "该来源暂不支持：请输入新浪博客或新浪微博的网址");
    case ListResult::Listed:
    case ListResult::Stopped:
        break;
    }
    return QString();
}

QString rateLimitWaitMessage(int seconds)
{
    // Passing `seconds` as translate's count fills %n and lets a translation pick the plural form
    // for that number.
    return QCoreApplication::translate("pictrove::ResultMessages", "微博要求放慢速度：%n 秒后重试", nullptr, seconds);
}

QString listingFellBackMessage(const event::AlbumListingFellBack &e)
{
    // %1 is the album's name and %2 the reason the faster listing could not be used.
    return QCoreApplication::translate("pictrove::ResultMessages", "「%1」无法从微博时间线读取，改用图片墙（较慢）：%2").arg(e.name, e.reason);
}

QString unreadablePostReason()
{
    return QCoreApplication::translate("pictrove::ResultMessages", "微博的内容无法识别");
}

QString archiveUnusableMessage(const event::ArchiveUnusable &e)
{
    // Paths are shown with the platform's separators, for example backslashes on Windows.
    const QString file = QDir::toNativeSeparators(e.file);
    // An empty `movedTo` means the archive file stayed in place and this run records nothing.
    // Otherwise the damaged file was moved to `movedTo` and a new archive was started, and both
    // paths appear in the message.
    if (e.movedTo.isEmpty())
        return QCoreApplication::translate("pictrove::ResultMessages", "下载存档无法使用，本次不记录存档：%1（%2）").arg(file, e.detail);
    return QCoreApplication::translate("pictrove::ResultMessages", "下载存档已损坏，已移至 %1 并新建存档：%2（%3）")
        .arg(QDir::toNativeSeparators(e.movedTo), file, e.detail);
}

QString archiveUnreadableMessage(const QString &file, const QString &reason)
{
    return QCoreApplication::translate("pictrove::ResultMessages", "无法读取下载存档：%1（%2）")
        .arg(QDir::toNativeSeparators(file), reason);
}

QString runSummary(const PictureCounts &run)
{
    // The saved count and the failed count are always part of the summary, even when they are
    // zero.
    QString summary = QCoreApplication::translate("pictrove::ResultMessages", "保存 %n 张", nullptr, run.saved);
    // Pictures already there are told as such, in the window and the CLI alike: a run
    // that continues a stopped one says how much it did not fetch again.
    if (run.alreadyThere > 0)
        summary += QCoreApplication::translate("pictrove::ResultMessages", "，跳过 %n 张（已下载）", nullptr, run.alreadyThere);
    // `skipped` includes the pictures already there, so they are subtracted. For example, skipped
    // 5 with alreadyThere 3 gives 2 other skips.
    const int otherSkipped = run.skipped - run.alreadyThere;
    // The plain skip part also appears, with 0, when neither the already-there part nor the
    // size-limit part is shown. A run with saved 4 and nothing skipped thus reads "保存 4 张，跳过 0
    // 张，失败 0 张".
    if (otherSkipped > 0 || (run.alreadyThere == 0 && run.sizeSkipped == 0))
        summary += QCoreApplication::translate("pictrove::ResultMessages", "，跳过 %n 张", nullptr, otherSkipped);
    if (run.sizeSkipped > 0)
        summary += QCoreApplication::translate("pictrove::ResultMessages", "，跳过 %n 张（大小限制）", nullptr, run.sizeSkipped);
    summary += QCoreApplication::translate("pictrove::ResultMessages", "，失败 %n 张", nullptr, run.failed);
    if (run.untried > 0)
        summary += QCoreApplication::translate("pictrove::ResultMessages", "，未下载 %n 张", nullptr, run.untried);
    // Counted only while a date range is set: they were kept without knowing their day.
    if (run.undated > 0)
        summary += QCoreApplication::translate("pictrove::ResultMessages", "，%n 张没有发布时间", nullptr, run.undated);
    if (run.incompleteAlbums > 0)
        summary += QCoreApplication::translate("pictrove::ResultMessages", "；%n 个相册不完整", nullptr, run.incompleteAlbums);
    if (run.unseenPosts > 0)
        summary += QCoreApplication::translate("pictrove::ResultMessages", "；%n 条微博无权查看", nullptr, run.unseenPosts);
    if (run.unreadablePosts > 0)
        summary += QCoreApplication::translate("pictrove::ResultMessages", "；%n 条微博的内容无法识别", nullptr, run.unreadablePosts);
    // Listed here means no login refusal. Any other result adds its message, without detail, after
    // a full-width semicolon.
    if (run.loginRefusal != ListResult::Listed)
        summary += QCoreApplication::translate("pictrove::ResultMessages", "；%1").arg(listResultMessage(run.loginRefusal, QString()));
    return summary;
}

QString updateSummary(const event::UpdateFinished &e)
{
    switch (e.result) {
    case UpdateResult::NotListed:
        return QString();
    case UpdateResult::NothingArchived:
        return QCoreApplication::translate("pictrove::ResultMessages", "下载存档中没有这 %n 个相册的图片：请先下载一次，以后再更新", nullptr, e.albums);
    case UpdateResult::NoArchive:
        return QCoreApplication::translate("pictrove::ResultMessages", "没有可用的下载存档，无法更新");
    case UpdateResult::Stopped:
        // The run's summary follows only when the update got as far as downloading (`e.download`).
        // Otherwise only the stop itself is reported.
        return QCoreApplication::translate("pictrove::ResultMessages", "更新已终止") + (e.download ? QCoreApplication::translate("pictrove::ResultMessages", "：%1").arg(runSummary(e.run)) : QString());
    case UpdateResult::Updated:
        // Updated leaves the switch and builds the full line below.
        break;
    }
    // %1 is all albums, %2 those with archived pictures, and %3 the run's summary. For example, 10
    // and 7 with the summary read "更新完毕：10 个相册中 7 个有存档，保存 …".
    QString summary = QCoreApplication::translate("pictrove::ResultMessages", "更新完毕：%1 个相册中 %2 个有存档，%3").arg(e.albums).arg(e.archivedAlbums).arg(runSummary(e.run));
    // Said because an update may save elsewhere than the save path shown or given.
    if (!e.saveRoot.isEmpty())
        summary += QCoreApplication::translate("pictrove::ResultMessages", "；保存在 %1").arg(QDir::toNativeSeparators(e.saveRoot));
    return summary;
}

}  // namespace pictrove
