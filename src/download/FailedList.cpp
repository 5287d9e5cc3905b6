// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/FailedList.h"

#include "text/PrintableText.h"

#include <QSaveFile>

namespace pictrove {

QString failedListLine(const QString &address, const QString &reason)
{
    // Tabs and line ends become spaces before printableText runs, so an address "a\tb" becomes "a
    // b" and the tab joined in below still separates the two fields.
    const auto field = [](QString text) {
        text.replace(QLatin1Char('\t'), QLatin1Char(' '));
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return printableText(text);
    };
    return field(address) + QLatin1Char('\t') + field(reason);
}

bool writeFailedList(const QString &path, const QStringList &lines)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + '\n';
    // A short write skips commit(), so QSaveFile drops its partial copy and the file at `path` is
    // left as it was.
    return file.write(bytes) == bytes.size() && file.commit();
}

}  // namespace pictrove
