// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/albumview/CsvExport.h"

#include "grid/AlbumGrid.h"
#include "sources/AlbumColumns.h"
#include "sources/AlbumRecord.h"
#include "text/Charsets.h"
#include "text/CleanName.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QSet>

namespace pictrove {

QStringList csvFileTypes()
{
    return {QCoreApplication::translate("pictrove::CsvExport", "CSV 表格，GBK 编码 (*.csv)"),
            QCoreApplication::translate("pictrove::CsvExport", "CSV 表格，UTF-8 编码 (*.csv)")};
}

QString csvCell(const QString &text)
{
    QString cell = text;
    cell.remove(QLatin1Char('\''));
    cell.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    cell.replace(QLatin1Char(','), QStringLiteral("','"));
    return cell;
}

QList<int> shownAlbums(const AlbumGrid &grid)
{
    // Every shown album carries its index in one cell: a list row in its first column,
    // a thumbnail in its own cell.
    QList<int> albums;
    QSet<int> seen;
    for (int row = grid.fixedRowCount(); row < grid.gridRowCount(); ++row) {
        // Rows a filter hides are no part of what the user sees: not exported.
        if (grid.isGridRowHidden(row))
            continue;
        for (int column = 0; column < grid.gridColumnCount(); ++column) {
            const int album = grid.cellData(row, column);
            if (album >= 0 && !seen.contains(album)) {
                seen.insert(album);
                albums.append(album);
            }
        }
    }
    return albums;
}

QByteArray albumListCsv(const QList<AlbumRecord> &records, const QList<int> &albums, CsvEncoding encoding)
{
    // The file's own words stay as they are in every language: spreadsheets and scripts
    // made for the export read its title line and 备注 column by these words.
    QString text = QStringLiteral("序号,名称,图片数,备注,地址\r\n");
    for (const int index : albums) {
        if (index < 0 || index >= records.size())
            continue;
        const AlbumRecord &album = records.at(index);
        const QStringList cells = {
            QString::number(index + 1),
            album.name,
            album.pictureCount >= 0 ? QString::number(album.pictureCount) : QString(),
            albumRemarkText(album.accessFlags),
            album.url,
        };
        QStringList line;
        for (const QString &cell : cells)
            line.append(csvCell(cell));
        text += line.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    if (encoding == CsvEncoding::Utf8WithBom)
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    return toGbk(text);
}

QString suggestedCsvName(const QString &ownerName)
{
    const QString owner = cleanName(ownerName, 0, false);
    const QString name = QCoreApplication::translate("pictrove::CsvExport", "相册列表.csv");
    return owner.isEmpty() ? name : owner + QLatin1Char('-') + name;
}

bool writeCsvFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The flush on its own: commit does not notice when flushing the last buffered bytes
    // fails, and would put a cut file in place of the old one.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace pictrove
