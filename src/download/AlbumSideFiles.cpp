// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/AlbumSideFiles.h"

#include "download/FileNaming.h"
#include "text/Charsets.h"
#include "text/CleanName.h"

#include <QFile>

namespace pictrove {

namespace {

QByteArray utf16le(const QString &text)
{
    // Each UTF-16 code unit goes out low byte first, so "A" (0x0041) becomes 41 00; a surrogate
    // pair passes as its two units in order.
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

QString markerPath(const QString &folder)
{
    return folder + QString::fromUtf16(kMarkerFileName);
}

}  // namespace

bool writeThunderList(const QString &path, const QList<QueuedPicture> &pictures)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The whole list is built in memory and written in one call; every line ends in CR LF.
    QByteArray bytes;
    for (const QueuedPicture &queued : pictures) {
        bytes += toGbk(queued.picture.address) + "\r\n";
        if (!queued.picture.fallbackAddress.isEmpty())
            bytes += toGbk(queued.picture.fallbackAddress) + "\r\n";
    }
    file.write(bytes);
    return true;
}

void appendTitleLine(const QString &path, const QString &title, int count)
{
    QFile file(path);
    // The first picture's line starts a fresh file with FF FE, the UTF-16LE byte-order mark; a
    // count of 0 is treated the same.
    if (count < 2) {
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        file.write("\xFF\xFE", 2);
    } else {
        // Never create it here: a missing file means the album's first line failed,
        // and a headless file would read as 8-bit text.
        if (!file.exists() || !file.open(QIODevice::ReadWrite))
            return;
        // ReadWrite keeps the old content, so the write position is moved to the end to append.
        file.seek(file.size());
    }
    file.write(utf16le(title + QStringLiteral("\r\n")));
}

void writeMarkerFile(const QString &folder, const Picture &first)
{
    // Without a fallback address the marker is one line with no line end, which readMarkerFile
    // returns whole.
    QString text = first.address;
    if (!first.fallbackAddress.isEmpty())
        text += QStringLiteral("\r\n") + first.fallbackAddress;
    QFile file(markerPath(folder));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(utf16le(text));
}

QString readMarkerFile(const QString &folder)
{
    QFile file(markerPath(folder));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    QString text;
    text.reserve(bytes.size() / 2);
    // Bytes are paired low first and an odd last byte is ignored: bytes 61 00 0D 00 0A 00 give
    // "a\r" before the stop at LF, and the chop below leaves "a".
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const char16_t unit = char16_t(uchar(bytes[i]) | (uchar(bytes[i + 1]) << 8));
        if (unit == u'\n')
            break;
        text.append(QChar(unit));
    }
    // A picture with a fallback address is written as two lines: the first is its
    // address alone.
    if (text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}

QString albumFilePath(const QString &folder, const QString &albumName, const QString &suffix)
{
    return folder + fitUtf8(cleanName(albumName, 0, false), suffix) + suffix;
}

}  // namespace pictrove
