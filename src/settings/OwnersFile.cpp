// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/OwnersFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace pictrove {

namespace {

// Thousands of owners fit in far less; a larger file is not a list of addresses.
constexpr qint64 kMaxOwnersFileBytes = 4 * 1024 * 1024;

}  // namespace

// Splitting on '\n' alone also serves files with "\r\n" endings, because trimmed() strips the
// carriage return; a line of only spaces trims to empty and is skipped.
QStringList ownerAddressesIn(const QByteArray &text)
{
    QStringList addresses;
    for (const QByteArray &raw : text.split('\n')) {
        // Trimming before the "#" test makes an indented "  # note" a comment too.
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        addresses.append(line);
    }
    return addresses;
}

std::optional<QStringList> readOwnersFile(const QString &path, QString &error)
{
    const QFileInfo info(path);
    if (!info.isFile()) {
        error = info.exists() ? QCoreApplication::translate("pictrove::OwnersFile", "not a file") : QCoreApplication::translate("pictrove::OwnersFile", "no such file");
        return std::nullopt;
    }
    // The size is checked before opening, so an oversized file is refused unread; with the 4 MiB
    // limit the message reads "larger than 4 MiB".
    if (info.size() > kMaxOwnersFileBytes) {
        error = QCoreApplication::translate("pictrove::OwnersFile", "larger than %1 MiB").arg(kMaxOwnersFileBytes / (1024 * 1024));
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return std::nullopt;
    }
    // Reading is capped at one byte past the limit, so memory stays bounded even if the file grew
    // after the size check.
    const QByteArray text = file.read(kMaxOwnersFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        return std::nullopt;
    }
    return ownerAddressesIn(text);
}

}  // namespace pictrove
