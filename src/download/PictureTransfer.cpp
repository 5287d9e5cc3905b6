// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/PictureTransfer.h"

#include "download/Folders.h"
#include "net/PageFetcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace pictrove {

namespace {

// The names of the statuses a picture host answers with most, in the reader's words;
// the code itself stays in the reason, so an unusual one is still said.
const struct {
    int code;
    const char *name;
} kStatusNames[] = {
    {400, QT_TRANSLATE_NOOP("pictrove::PictureTransfer", "请求无效")},
    {401, QT_TRANSLATE_NOOP("pictrove::PictureTransfer", "需要登录")},
    {403, QT_TRANSLATE_NOOP("pictrove::PictureTransfer", "拒绝访问")},
    {404, QT_TRANSLATE_NOOP("pictrove::PictureTransfer", "未找到")},
    {410, QT_TRANSLATE_NOOP("pictrove::PictureTransfer", "已删除")},
    {429, QT_TRANSLATE_NOOP("pictrove::PictureTransfer", "请求过于频繁")},
    {500, QT_TRANSLATE_NOOP("pictrove::PictureTransfer", "服务器内部错误")},
    {502, QT_TRANSLATE_NOOP("pictrove::PictureTransfer", "网关错误")},
    {503, QT_TRANSLATE_NOOP("pictrove::PictureTransfer", "服务不可用")},
    {504, QT_TRANSLATE_NOOP("pictrove::PictureTransfer", "网关超时")},
};

// "服务器回答 404（未找到）": the status code, and its name when it is a common one.
QString statusReason(int code)
{
    for (const auto &status : kStatusNames) {
        if (status.code == code)
            return QCoreApplication::translate("pictrove::PictureTransfer", "服务器回答 %1（%2）")
                .arg(code)
                .arg(QCoreApplication::translate("pictrove::PictureTransfer", status.name));
    }
    return QCoreApplication::translate("pictrove::PictureTransfer", "服务器回答 %1").arg(code);
}

// Why an answer that arrived whole is not the picture.
QString refusalReason(BodyRefusal refusal)
{
    switch (refusal) {
    case BodyRefusal::Empty: return QCoreApplication::translate("pictrove::PictureTransfer", "空文件");
    case BodyRefusal::LoginPage: return QCoreApplication::translate("pictrove::PictureTransfer", "不是图片：登录页面");
    case BodyRefusal::WebPage: return QCoreApplication::translate("pictrove::PictureTransfer", "不是图片：网页");
    case BodyRefusal::Json: return QCoreApplication::translate("pictrove::PictureTransfer", "不是图片：JSON 应答");
    case BodyRefusal::Text: return QCoreApplication::translate("pictrove::PictureTransfer", "不是图片：文字");
    case BodyRefusal::None: break;
    }
    return QString();
}

// Why a transfer did not arrive, for the failure list: the status of the last answer, or what was wrong with its body, or the lack of an answer.
QString failureReason(const PageResponse &response)
{
    if (response.cancelled)
        return QCoreApplication::translate("pictrove::PictureTransfer", "已停止");
    // Before the status: the last answer may be the redirect that named the address.
    if (response.unsupportedAddress)
        return QCoreApplication::translate("pictrove::PictureTransfer", "不支持的地址");
    if (response.localAddress)
        return QCoreApplication::translate("pictrove::PictureTransfer", "地址指向本机或局域网");
    const QString statusLine = response.statusLine();
    if (!statusLine.isEmpty() && response.statusCode() != 200)
        return statusReason(response.statusCode());
    if (response.bodyRefusal != BodyRefusal::None)
        return refusalReason(response.bodyRefusal);
    if (response.overSizeCap)
        return QCoreApplication::translate("pictrove::PictureTransfer", "文件超过大小上限");
    if (response.tooSlow)
        return QCoreApplication::translate("pictrove::PictureTransfer", "传输过慢");
    if (response.overContentLength)
        return QCoreApplication::translate("pictrove::PictureTransfer", "文件长于服务器所说的长度");
    return statusLine.isEmpty() ? QCoreApplication::translate("pictrove::PictureTransfer", "服务器没有回答")
                                : QCoreApplication::translate("pictrove::PictureTransfer", "文件不完整或超出大小限制");
}

// The walls of one transfer: its kind's size cap, the low-speed floor and its share of
// the user's speed limit (libcurl limits one transfer; the user means the run). A speed
// limit near the floor would fail every transfer it slows, so the floor stays below half
// of it.
void applyLimits(PageRequest &request, const TransferLimits &limits, MediaKind kind, int transfersAtOnce)
{
    const bool moving = kind == MediaKind::Video || kind == MediaKind::LiveMotion;
    request.maxBodyBytes = moving ? limits.videoCap : limits.pictureCap;
    if (limits.rateLimitKB > 0)
        request.maxReceiveBytesPerSecond = std::max<qint64>(qint64(limits.rateLimitKB) * 1024 / std::max(transfersAtOnce, 1), 1024);
    request.lowSpeedSeconds = limits.lowSpeedSeconds;
    request.lowSpeedBytesPerSecond = limits.lowSpeedBytesPerSecond;
    if (request.maxReceiveBytesPerSecond > 0)
        request.lowSpeedBytesPerSecond = uint32_t(std::min<qint64>(request.lowSpeedBytesPerSecond, request.maxReceiveBytesPerSecond / 2));
}

// Why nothing can be saved at `path` in `folder`, before anything is fetched; empty when
// it can. A picture's name is one path component, so the first test is a last wall that
// never refuses a name the naming made; the others find what another program put there.
QString unusableTarget(const QString &folder, const QString &path)
{
    if (!isInsideFolder(folder, path) || QDir::cleanPath(path) == QDir::cleanPath(folder))
        return QCoreApplication::translate("pictrove::PictureTransfer", "保存位置不在相册文件夹之内：%1").arg(path);
    const QFileInfo info(QDir::cleanPath(folder));  // "x/" is no file even where x is one
    const QString shown = QDir::toNativeSeparators(info.filePath());
    if (info.exists() && !info.isDir())
        return QCoreApplication::translate("pictrove::PictureTransfer", "相册文件夹被同名文件占用：%1").arg(shown);
    if (!info.exists())
        return QCoreApplication::translate("pictrove::PictureTransfer", "无法创建相册文件夹：%1").arg(shown);
    return QString();
}

}  // namespace

PictureOutcome transferPicture(const TransferJob &job, int index)
{
    PictureOutcome outcome;
    const QueuedPicture &queued = job.pictures.at(index);
    const QString path = job.folder + queued.fileName;
    outcome.reason = unusableTarget(job.folder, path);
    if (!outcome.reason.isEmpty())
        return outcome;
    try {
        PageRequest request{QString(), QString()};
        PageResponse response;

        request.url = queued.picture.address;
        const QString &fallback = queued.picture.fallbackAddress;

        request.readTimeoutMs = int32_t(job.settings.timeoutSeconds) * 1000;
        request.timeoutMs = 20000;
        request.headers = queued.picture.headers;
        request.minKB = job.settings.minKB;
        request.maxKB = job.settings.maxKB;
        request.savePath = path;
        request.attempts = 2;
        request.retryDelaySec = 1;
        request.mediaExpected = true;
        request.publicHostsOnly = true;
        request.stopRequested = job.stopRequested;
        applyLimits(request, job.limits, queued.picture.kind, job.settings.threads);
        outcome.saved = fetch(request, response, kFetchInflateForChecks);

        // A picture the size limits leave out is the picture; its fallback would be too, and
        // so would one past the cap.
        if (!response.cancelled && !response.outsideSizeLimits && !response.overSizeCap && !fallback.isEmpty()) {
            const qint64 received = response.receivedLength;
            // Some hosts answer a missing picture with a small placeholder instead of
            // an error: for them a short body also calls for the fallback. A page in
            // place of the picture says this address does not give it either.
            const bool placeholder =
                fallback.indexOf(QLatin1String(".topitme.")) >= 1 && received < 600;
            if (received < 1 || placeholder || response.bodyRefusal != BodyRefusal::None) {
                request.url = fallback;
                outcome.saved = fetch(request, response, kFetchInflateForChecks);
            }
        }
        if (outcome.saved) {
            outcome.bytes = response.receivedLength;
        } else if (response.cancelled) {
            outcome.stopped = true;
            outcome.reason = failureReason(response);
        } else if (response.outsideSizeLimits) {
            outcome.outsideSizeLimits = true;
            outcome.reason = QCoreApplication::translate("pictrove::PictureTransfer", "大小限制");
        } else if (response.noSpace) {
            outcome.noSpace = true;
            outcome.reason = QCoreApplication::translate("pictrove::PictureTransfer", "磁盘空间不足");
        } else {
            outcome.reason = failureReason(response);
        }
    } catch (...) {
        // A picture that cannot be fetched just leaves no file.
        outcome.saved = false;
        outcome.reason = QCoreApplication::translate("pictrove::PictureTransfer", "内部错误");
    }
    return outcome;
}

}  // namespace pictrove
