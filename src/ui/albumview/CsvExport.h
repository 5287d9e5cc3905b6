// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The album list as a CSV file for spreadsheet programs: a title line, then one line
// per album the grid shows (a filter's rows only), with the columns that carry
// something for every album: 序号, 名称, 图片数 (a plain number, empty when unknown),
// 备注 and 地址. CR LF line ends. GBK by default, which the spreadsheet programs of a
// Chinese desktop open as they are; UTF-8 with a byte-order mark on request, for those
// that assume UTF-8 (and for names GBK cannot hold).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace pictrove {

class AlbumGrid;
struct AlbumRecord;

enum class CsvEncoding { Gbk, Utf8WithBom };

// The Save As dialog's file types, in CsvEncoding order.
QStringList csvFileTypes();

// One cell as exported: apostrophes removed, double quotes doubled, and each comma
// written as apostrophe-comma-apostrophe.
QString csvCell(const QString &text);

// The albums the grid shows, in the order it shows them (list rows or thumbnail cells).
QList<int> shownAlbums(const AlbumGrid &grid);

// The bytes of the export of `albums` (indices into `records`).
QByteArray albumListCsv(const QList<AlbumRecord> &records, const QList<int> &albums, CsvEncoding encoding);

// The name the Save As dialog suggests: "<owner>-相册列表.csv", or "相册列表.csv" before
// an owner's name is known; the owner's name as a file name (no separators).
QString suggestedCsvName(const QString &ownerName);

// Writes `bytes` to `path`, replacing the file only when complete. False when it could
// not be written.
bool writeCsvFile(const QString &path, const QByteArray &bytes);

}  // namespace pictrove
