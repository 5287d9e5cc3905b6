// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/PictureFacts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonObject>
#include <QLatin1StringView>
#include <QStringList>
#include <QTimeZone>

// The rows hold texts of both languages: the dialog's, written in Chinese and translated
// in pictrove_en.ts, and the command line's, written in English and translated in
// pictrove_zh_CN.ts. scripts/check-translations.sh reads each marker for its own file.
#define CHINESE_TEXT_NOOP(context, text) text
#define ENGLISH_TEXT_NOOP(context, text) text

namespace pictrove {

namespace {

// The posts' times are read in the services' own time zone, so a post's date in a name
// or a sidecar line is the one its page shows, wherever the program runs.
constexpr int kServiceUtcOffsetSeconds = 8 * 3600;

// Only on a retweeted medium: whose post it was, and the owner's post that retweeted it
// (the post id and time are the original's).
bool isRetweeted(const Picture &picture)
{
    return !picture.retweetOfUid.isEmpty() || !picture.retweetedByPost.isEmpty();
}

const PictureFact kFacts[] = {
    {"post_time", ENGLISH_TEXT_NOOP("pictrove::CliHelp", "post time"),
     [](const SidecarEntry &e) -> QJsonValue {
         if (e.picture.postTime <= 0)
             return QJsonValue::Null;
         return QDateTime::fromSecsSinceEpoch(e.picture.postTime, QTimeZone(kServiceUtcOffsetSeconds))
             .toString(Qt::ISODate);
     },
     {{u'd', CHINESE_TEXT_NOOP("pictrove::SettingsValidation", "?d:发布日期(北京时间，格式为：20240131)"),
       ENGLISH_TEXT_NOOP("pictrove::CliHelp", "?d post date (YYYYMMDD, China Standard Time)"),
       [](const PictureNaming &in) { return servicePostTimeText(in.picture.postTime, "yyyyMMdd"); }},
      {u't', CHINESE_TEXT_NOOP("pictrove::SettingsValidation", "?t:发布时间(北京时间，格式为：235959)"),
       ENGLISH_TEXT_NOOP("pictrove::CliHelp", "?t post time (HHMMSS, China Standard Time)"),
       [](const PictureNaming &in) { return servicePostTimeText(in.picture.postTime, "HHmmss"); }}}},
    {"post_id", ENGLISH_TEXT_NOOP("pictrove::CliHelp", "post id"),
     [](const SidecarEntry &e) -> QJsonValue { return e.picture.postId; },
     {{u'p', CHINESE_TEXT_NOOP("pictrove::SettingsValidation", "?p:微博(帖子)的编号"),
       ENGLISH_TEXT_NOOP("pictrove::CliHelp", "?p post id"),
       [](const PictureNaming &in) { return in.picture.postId; }}}},
    {"picture_id", ENGLISH_TEXT_NOOP("pictrove::CliHelp", "picture id"),
     [](const SidecarEntry &e) -> QJsonValue { return e.picture.pictureId; },
     {{u'i', CHINESE_TEXT_NOOP("pictrove::SettingsValidation", "?i:图片的编号"),
       ENGLISH_TEXT_NOOP("pictrove::CliHelp", "?i picture id"),
       [](const PictureNaming &in) { return in.picture.pictureId; }}}},
    // The number comes from the order the post's pictures were listed in; the sidecar
    // line is written from the saved file alone and does not have it.
    {nullptr, nullptr, nullptr,
     {{u'n', CHINESE_TEXT_NOOP("pictrove::SettingsValidation", "?n:图片在它那条微博中的序号(1,2,3...)"),
       ENGLISH_TEXT_NOOP("pictrove::CliHelp", "?n the picture's number within its post"),
       [](const PictureNaming &in) { return in.numberInPost > 0 ? QString::number(in.numberInPost) : QString(); }}}},
    // The escape is the owner's id alone; the sidecar names an owner without one by its name.
    {"owner", ENGLISH_TEXT_NOOP("pictrove::CliHelp", "owner"),
     [](const SidecarEntry &e) -> QJsonValue { return e.owner; },
     {{u'o', CHINESE_TEXT_NOOP("pictrove::SettingsValidation", "?o:用户的编号(uid)"),
       ENGLISH_TEXT_NOOP("pictrove::CliHelp", "?o the owner's id"),
       [](const PictureNaming &in) { return in.ownerId; }}}},
    {"file", ENGLISH_TEXT_NOOP("pictrove::CliHelp", "file name"),
     [](const SidecarEntry &e) -> QJsonValue { return e.fileName; }, {}},
    {"kind", ENGLISH_TEXT_NOOP("pictrove::CliHelp", "media kind"),
     [](const SidecarEntry &e) -> QJsonValue { return mediaKindName(e.picture.kind); }, {}},
    {"post_text", ENGLISH_TEXT_NOOP("pictrove::CliHelp", "post text"),
     [](const SidecarEntry &e) -> QJsonValue { return e.picture.postText; }, {}},
    {"address", ENGLISH_TEXT_NOOP("pictrove::CliHelp", "address"),
     [](const SidecarEntry &e) -> QJsonValue { return e.picture.address; }, {}},
    {"album", ENGLISH_TEXT_NOOP("pictrove::CliHelp", "album"),
     [](const SidecarEntry &e) -> QJsonValue { return e.album; }, {}},
    {"retweet_of", ENGLISH_TEXT_NOOP("pictrove::CliHelp", "the retweeted post's author"),
     [](const SidecarEntry &e) -> QJsonValue {
         if (!isRetweeted(e.picture))
             return QJsonValue::Undefined;
         return QJsonObject{{QStringLiteral("uid"), e.picture.retweetOfUid},
                            {QStringLiteral("name"), e.picture.retweetOfName}};
     },
     {}},
    {"retweeted_by_post", ENGLISH_TEXT_NOOP("pictrove::CliHelp", "the retweeting post"),
     [](const SidecarEntry &e) -> QJsonValue {
         return isRetweeted(e.picture) ? QJsonValue(e.picture.retweetedByPost) : QJsonValue(QJsonValue::Undefined);
     },
     {}},
};

QString cliText(const char *text)
{
    return QCoreApplication::translate("pictrove::CliHelp", text);
}

}  // namespace

std::span<const PictureFact> pictureFacts()
{
    return kFacts;
}

QString mediaKindName(MediaKind kind)
{
    switch (kind) {
    case MediaKind::Still: break;
    case MediaKind::Animated: return QStringLiteral("animated");
    case MediaKind::LiveMotion: return QStringLiteral("live-motion");
    case MediaKind::Video: return QStringLiteral("video");
    }
    return QStringLiteral("still");
}

QString servicePostTimeText(int64_t postTime, const char *format)
{
    if (postTime <= 0)
        return QString();
    const QDateTime time = QDateTime::fromSecsSinceEpoch(postTime, QTimeZone(kServiceUtcOffsetSeconds));
    return time.toString(QLatin1StringView(format));
}

QString postEscapeHelpText()
{
    const auto line = [](const char *text) { return QCoreApplication::translate("pictrove::SettingsValidation", text); };
    QStringList text{line(CHINESE_TEXT_NOOP("pictrove::SettingsValidation",
                                            "文件名的前后缀还支持以下转义字符（问号为英文的问号，字母为小写）："))};
    for (const PictureFact &fact : kFacts) {
        for (const NameEscape &escape : fact.escapes) {
            if (escape.letter)
                text.append(line(escape.help));
        }
    }
    for (const char *tail : {
             CHINESE_TEXT_NOOP("pictrove::SettingsValidation", "网站没有给出的值转为空字符串；文件名重复时照常在后面加上(1)、(2)..."),
             CHINESE_TEXT_NOOP("pictrove::SettingsValidation", "例：文件名选“序号”，前缀为 ?d_?p_，第一张图片得到 20240131_4999999999999999_1.jpg"),
             CHINESE_TEXT_NOOP("pictrove::SettingsValidation", "例：文件名选“网址”，前缀为 ?d_?t_?n_，得到 20240131_235959_2_006abc.jpg"),
             CHINESE_TEXT_NOOP("pictrove::SettingsValidation", "相册名的前后缀不支持这些转义字符"),
         })
        text.append(line(tail));
    return text.join(QLatin1Char('\n'));
}

QString commandLineEscapeList()
{
    QStringList escapes;
    for (const PictureFact &fact : kFacts) {
        for (const NameEscape &escape : fact.escapes) {
            if (escape.letter)
                escapes.append(cliText(escape.commandLineHelp));
        }
    }
    return escapes.join(cliText(ENGLISH_TEXT_NOOP("pictrove::CliHelp", ", ")));
}

QString commandLineSidecarList()
{
    QStringList facts;
    for (const PictureFact &fact : kFacts) {
        if (fact.sidecarKey)
            facts.append(cliText(fact.sidecarHelp));
    }
    return facts.join(cliText(ENGLISH_TEXT_NOOP("pictrove::CliHelp", ", ")));
}

}  // namespace pictrove
