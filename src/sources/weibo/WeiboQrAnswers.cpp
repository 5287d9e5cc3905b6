// SPDX-License-Identifier: GPL-3.0-or-later
#include "sources/weibo/WeiboQrAnswers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QUrl>
#include <QUrlQuery>

namespace pictrove {

namespace {

// The Sina passport's login with a ticket, answering the cross-domain addresses to visit.
constexpr char16_t kSinaTicketLogin[] =
    u"https://login.sina.com.cn/sso/login.php?entry=weibo&returntype=TEXT&crossdomain=1&cdult=3"
    u"&domain=weibo.com&savestate=30&alt=";

// The JSON object of an answer; a JSONP wrapper ("cb({...});") is taken off.
QJsonObject jsonObjectOf(const QString &text)
{
    // The object runs from the first "{" to the last "}", so a JSONP wrapper such as
    // cb({"retcode":20000000}); gives up {"retcode":20000000}. Text with no braces, or with a "}"
    // only before the first "{", or whose slice is not a JSON object, gives an empty object.
    const qsizetype open = text.indexOf(QLatin1Char('{'));
    const qsizetype close = text.lastIndexOf(QLatin1Char('}'));
    if (open < 0 || close < open)
        return QJsonObject();
    const QJsonDocument document = QJsonDocument::fromJson(text.mid(open, close - open + 1).toUtf8());
    return document.isObject() ? document.object() : QJsonObject();
}

// Return codes come as numbers and as strings.
int retcodeOf(const QJsonObject &answer, bool &present)
{
    // `present` is false when the key is absent, is neither a number nor a string, or is a string
    // that does not read as an integer. This lets callers tell a missing code from a code of 0.
    const QJsonValue value = answer.value(QStringLiteral("retcode"));
    present = value.isDouble() || value.isString();
    if (value.isString())
        return value.toString().toInt(&present);
    return value.toInt();
}

// Falls back to "message" only when "msg" is absent or empty.
QString messageOf(const QJsonObject &answer)
{
    const QString msg = answer.value(QStringLiteral("msg")).toString();
    return msg.isEmpty() ? answer.value(QStringLiteral("message")).toString() : msg;
}

// An id given as a string is taken as it stands. A positive number is written as an integer, so
// 12345.0 gives "12345". Zero, negatives and other types give an empty string.
QString idText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble() && value.toDouble() > 0)
        return QString::number(qint64(value.toDouble()));
    return QString();
}

}  // namespace

QrCodeAnswer readQrCodeAnswer(const QString &text)
{
    // The message is read whatever the return code, so a refusal keeps the passport's words. The
    // id and the encoded text are only filled on kQrRetcodeSuccess, so valid() is false otherwise.
    QrCodeAnswer answer;
    const QJsonObject json = jsonObjectOf(text);
    bool present = false;
    const int retcode = retcodeOf(json, present);
    answer.message = messageOf(json);
    if (!present || retcode != kQrRetcodeSuccess)
        return answer;
    const QJsonObject data = json.value(QStringLiteral("data")).toObject();
    answer.qrid = data.value(QStringLiteral("qrid")).toString();
    const QUrl image(data.value(QStringLiteral("image")).toString());
    // The "data" query value is fully decoded, so percent escapes in it come back as the plain
    // text the code must encode.
    if (image.isValid())
        answer.encodedText = QUrlQuery(image).queryItemValue(QStringLiteral("data"), QUrl::FullyDecoded);
    return answer;
}

QrCheckAnswer readQrCheckAnswer(const QString &text)
{
    // The state stays Unreadable unless a return code was read. The retcode and message are kept
    // in every case, for the caller's report.
    QrCheckAnswer answer;
    const QJsonObject json = jsonObjectOf(text);
    bool present = false;
    answer.retcode = retcodeOf(json, present);
    answer.message = messageOf(json);
    if (!present)
        return answer;
    switch (answer.retcode) {
    case kQrRetcodeNotScanned:
        answer.state = QrCheckState::NotScanned;
        break;
    case kQrRetcodeScanned:
        answer.state = QrCheckState::Scanned;
        break;
    case kQrRetcodeExpired:
        answer.state = QrCheckState::Expired;
        break;
    case kQrRetcodeSuccess: {
        const QJsonObject data = json.value(QStringLiteral("data")).toObject();
        answer.loginAddress = data.value(QStringLiteral("url")).toString();
        // The older passport hands over the ticket alone, for its own login address.
        const QString alt = data.value(QStringLiteral("alt")).toString();
        // The "alt" ticket is percent-encoded before it is appended, so characters such as "&" or
        // "=" cannot end the query early.
        if (answer.loginAddress.isEmpty() && !alt.isEmpty())
            answer.loginAddress = QString::fromUtf16(kSinaTicketLogin) + QString::fromLatin1(QUrl::toPercentEncoding(alt));
        // A confirmation without a passport address to take the ticket to is no login.
        answer.state = isPassportAddress(answer.loginAddress) ? QrCheckState::Confirmed : QrCheckState::Unreadable;
        break;
    }
    default:
        answer.state = QrCheckState::Refused;
        break;
    }
    return answer;
}

bool isPassportAddress(const QString &address)
{
    // StrictMode rejects malformed addresses rather than mending them.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return false;
    // A host matches a listed domain exactly or as one of its subdomains. For example,
    // "passport.weibo.com" passes, while "notweibo.com" and "weibo.com.example.org" fail, because
    // the suffix must begin with a dot.
    const QString host = url.host().toLower();
    static const QString kPassportDomains[] = {
        QStringLiteral("weibo.com"),
        QStringLiteral("weibo.cn"),
        QStringLiteral("sina.com.cn"),
    };
    for (const QString &domain : kPassportDomains)
        if (host == domain || host.endsWith(QLatin1Char('.') + domain))
            return true;
    return false;
}

QStringList crossDomainAddressesOf(const QString &text)
{
    // Addresses are kept in the page's order; duplicates and any non-passport address are dropped.
    QStringList addresses;
    const QJsonArray list = jsonObjectOf(text).value(QStringLiteral("crossDomainUrlList")).toArray();
    for (const QJsonValue &value : list) {
        const QString address = value.toString();
        if (isPassportAddress(address) && !addresses.contains(address))
            addresses.append(address);
    }
    return addresses;
}

QString viewerUidOf(const QJsonObject &answer)
{
    // Only an explicit "login": false means logged out. A missing "login" still lets the id be
    // read, first from "uid", then from "user.idstr".
    const QJsonObject data = answer.value(QStringLiteral("data")).toObject();
    const QJsonValue login = data.value(QStringLiteral("login"));
    if (login.isBool() && !login.toBool())
        return QString();
    const QString uid = idText(data.value(QStringLiteral("uid")));
    if (!uid.isEmpty())
        return uid;
    return idText(data.value(QStringLiteral("user")).toObject().value(QStringLiteral("idstr")));
}

}  // namespace pictrove
