// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/TransferLimits.h"

#include "net/AtomicFile.h"
#include "settings/IniReader.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace pictrove {

namespace {

// The section and key names that saveTransferLimits writes and readTransferLimits looks up;
// changing one leaves existing files unread, so their values fall back to the defaults.
const QString kSection = QStringLiteral("limits");
const QString kPictureCapKey = QStringLiteral("picture_max_mib");
const QString kVideoCapKey = QStringLiteral("video_max_mib");
const QString kRateLimitKey = QStringLiteral("rate_limit_kb");

QString pathIn(const QString &dataFolder)
{
    // No separator is added, so the folder must already end in "/"; "data" would name
    // "datalimits.ini" beside it.
    return dataFolder + QStringLiteral("limits.ini");
}

// A hand-edited 0 or a number past the range would switch the wall off or make it
// meaningless: the default stands instead.
uint32_t capOrDefault(const IniReader &ini, const QString &key, uint32_t fallback)
{
    // A negative entry converts to a large unsigned number, so it fails the upper bound just as an
    // oversized one does.
    const uint32_t value = ini.GetInt(kSection, key, fallback);
    return value >= 1 && value <= kMaxSizeCapMiB ? value : fallback;
}

// A cap of a run (the CLI's, in bytes) rounded up, so the stored one never shrinks it.
uint32_t wholeMiB(qint64 bytes)
{
    // Rounds up to whole MiB and clamps into 1..kMaxSizeCapMiB: 1536000 bytes gives (1536000 +
    // 1048575) / 1048576 = 2, and 0 bytes gives 1.
    return uint32_t(std::clamp<qint64>((bytes + bytesOf(1) - 1) / bytesOf(1), 1, kMaxSizeCapMiB));
}

}  // namespace

TransferLimits readTransferLimits(const QString &dataFolder)
{
    TransferLimits limits;
    // With an empty folder or no file, nothing is read and every field keeps its default.
    if (dataFolder.isEmpty() || !QFileInfo::exists(pathIn(dataFolder)))
        return limits;
    const IniReader ini(pathIn(dataFolder));
    limits.pictureCap = bytesOf(capOrDefault(ini, kPictureCapKey, kDefaultPictureCapMiB));
    limits.videoCap = bytesOf(capOrDefault(ini, kVideoCapKey, kDefaultVideoCapMiB));
    // A missing rate reads as 0, no limit; a rate above kMaxRateLimitKB also becomes 0 instead of
    // being clamped.
    const uint32_t rate = ini.GetInt(kSection, kRateLimitKey, 0);
    limits.rateLimitKB = rate <= kMaxRateLimitKB ? rate : 0;
    return limits;
}

bool saveTransferLimits(const QString &dataFolder, const TransferLimits &limits)
{
    // The file is rewritten whole: one section with three keys, the caps in rounded-up MiB. The
    // low-speed fields are never stored.
    const QString file = QStringLiteral("[%1]\n%2=%3\n%4=%5\n%6=%7\n")
                             .arg(kSection)
                             .arg(kPictureCapKey)
                             .arg(wholeMiB(limits.pictureCap))
                             .arg(kVideoCapKey)
                             .arg(wholeMiB(limits.videoCap))
                             .arg(kRateLimitKey)
                             .arg(limits.rateLimitKB);
    return writeFileAtomically(pathIn(dataFolder), file.toUtf8());
}

std::optional<qint64> parseByteSize(const QString &text)
{
    // 20 characters allows 19 digits plus a suffix, which already reaches past the qint64 range;
    // longer text is refused before any parsing.
    if (text.isEmpty() || text.size() > 20)
        return std::nullopt;
    QString digits = text;
    int shift = 0;
    // Only the last character can be a suffix, and either case is accepted; each suffix is a
    // binary shift, so "2K" is 2 << 10 = 2048.
    switch (digits.back().toUpper().unicode()) {
    case u'K': shift = 10; break;
    case u'M': shift = 20; break;
    case u'G': shift = 30; break;
    default: break;
    }
    if (shift != 0)
        digits.chop(1);
    if (digits.isEmpty())
        return std::nullopt;
    // Only ASCII digits pass, which refuses the signs and blanks that toLongLong would otherwise
    // accept, as well as a second suffix.
    for (const QChar c : std::as_const(digits)) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 number = digits.toLongLong(&ok);
    // The number must still fit after the shift; with G (shift 30), anything above 2^33 − 1 is
    // refused.
    if (!ok || number > (std::numeric_limits<qint64>::max() >> shift))
        return std::nullopt;
    const qint64 bytes = number << shift;
    // "0", "0K" and "1023" are refused, while "1K" gives exactly 1024.
    if (bytes < 1024)
        return std::nullopt;
    return bytes;
}

}  // namespace pictrove
