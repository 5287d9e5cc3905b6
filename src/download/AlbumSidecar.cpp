// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/AlbumSidecar.h"

#include "download/PictureFacts.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLatin1StringView>

#include <fcntl.h>
#include <unistd.h>

namespace pictrove {

// Facts without a sidecar key are skipped, and a fact whose value comes back undefined leaves its
// key out of the line altogether. A null value, such as a missing post time, is still written.
QByteArray sidecarLine(const SidecarEntry &entry)
{
    QJsonObject line;
    for (const PictureFact &fact : pictureFacts()) {
        if (!fact.sidecarKey)
            continue;
        const QJsonValue value = fact.sidecarValue(entry);
        if (!value.isUndefined())
            line.insert(QLatin1StringView(fact.sidecarKey), value);
    }
    return QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
}

bool appendSidecarLine(const QString &path, const QByteArray &line)
{
    // A new file gets mode 0644, reduced by the umask. O_APPEND puts each write at the current end
    // of the file, even when another process has appended since this one opened it.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const ssize_t written = ::write(fd, line.constData(), size_t(line.size()));
    ::close(fd);
    // A failed write returns -1 and a short write returns fewer bytes; both give false.
    return written == line.size();
}

}  // namespace pictrove
