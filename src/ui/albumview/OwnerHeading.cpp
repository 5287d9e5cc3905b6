// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/albumview/OwnerHeading.h"

#include "sources/AlbumRecord.h"
#include "sources/Source.h"

#include <QCoreApplication>
#include <QStringList>

namespace pictrove {

// Joins with " · " only the parts that are present: the name without its trailing slashes, then
// the source's owner page filled with the uid. With neither part it returns empty, and the album
// count is never shown alone.
QString ownerHeadingText(const OwnerInfo &owner, const Source *source, int albums)
{
    QStringList parts;
    // The name is kept as a folder name, with its "/".
    QString name = owner.name;
    // "主人//" becomes "主人"; a name made only of slashes ends up empty and is left out.
    while (name.endsWith(u'/'))
        name.chop(1);
    if (!name.isEmpty())
        parts.append(name);
    // The page needs all three: a uid, a source, and a non-empty ownerPage whose %1 takes the uid.
    if (!owner.uid.isEmpty() && source && *source->ownerPage)
        parts.append(QString::fromUtf16(source->ownerPage).arg(owner.uid));
    if (parts.isEmpty())
        return QString();
    parts.append(QCoreApplication::translate("pictrove::OwnerHeading", "%n 个相册", nullptr, albums));
    return parts.join(QStringLiteral(" · "));
}

}  // namespace pictrove
