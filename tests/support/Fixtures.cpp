// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Fixtures.h"

#include <QFile>

namespace pictrove {

QString fixturePath(const QString &name)
{
    // PICTROVE_FIXTURES_DIR must be a string literal, since it is pasted onto "/" at compile time;
    // `name` is appended unchecked.
    return QStringLiteral(PICTROVE_FIXTURES_DIR "/") + name;
}

QByteArray readFixture(const QString &name)
{
    QFile file(fixturePath(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

void writeNoWeiboPauses(const QString &dataFolder)
{
    QFile ini(dataFolder + QStringLiteral("下载器扩展设置.ini"));
    // Any existing settings file is truncated; a failed open or write aborts the run.
    if (!ini.open(QIODevice::WriteOnly) || ini.write("[新浪微博]\n翻页间隔=0\n") < 0)
        qFatal("cannot write %s", qPrintable(ini.fileName()));
}

}  // namespace pictrove
