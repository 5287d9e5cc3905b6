// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bounds of one media transfer: the largest file of each kind, the slowest a body
// may arrive, and the user's speed limit. A hostile or broken host can send a body that
// never ends, fast or a few bytes at a time; without these a worker (and the disk) is
// held for ever. Kept in "limits.ini" in the data folder, beside "soft.dat", whose fixed
// record has no room for them; pictrove-cli's --max-file-size and --limit-rate replace
// them for one run.

#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <optional>

namespace pictrove {

inline constexpr uint32_t kDefaultPictureCapMiB = 100;
inline constexpr uint32_t kDefaultVideoCapMiB = 4096;
// What the settings accept: a cap of 1 MiB to 1 TiB, a speed limit up to 1 GB/s.
inline constexpr uint32_t kMaxSizeCapMiB = 1024 * 1024;
inline constexpr uint32_t kMaxRateLimitKB = 1000 * 1000;

constexpr qint64 bytesOf(uint32_t mebibytes)
{
    return qint64(mebibytes) * 1024 * 1024;
}

struct TransferLimits {
    // Bytes; stored in whole MiB.
    qint64 pictureCap = bytesOf(kDefaultPictureCapMiB);  // a still or an animated picture
    qint64 videoCap = bytesOf(kDefaultVideoCapMiB);      // a video or a live photo's moving part
    uint32_t rateLimitKB = 0;  // KB/s of the whole run, shared by its transfers; 0: no limit
    // Not stored: below lowSpeedBytesPerSecond for lowSpeedSeconds a transfer fails and
    // is tried again. Tests shorten the window.
    int32_t lowSpeedSeconds = 60;
    uint32_t lowSpeedBytesPerSecond = 1024;

    bool operator==(const TransferLimits &) const = default;
};

// The limits stored in `dataFolder` + "limits.ini" (`dataFolder` ends in "/"); the
// defaults for a missing file, and each value's default when it is missing or outside
// what the settings accept.
TransferLimits readTransferLimits(const QString &dataFolder);

// Replaces "limits.ini" whole (AtomicFile). False when it could not be written.
bool saveTransferLimits(const QString &dataFolder, const TransferLimits &limits);

// A size written as a number of bytes with an optional K, M or G (binary, either case):
// "500M", "2G", "1048576". At least 1 KiB; nothing else.
std::optional<qint64> parseByteSize(const QString &text);

}  // namespace pictrove
