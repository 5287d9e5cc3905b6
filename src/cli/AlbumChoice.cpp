// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/AlbumChoice.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

namespace pictrove {

// "all" in any case gives every position; otherwise comma-separated numbers and ranges from 1 to
// albumCount become sorted zero-based positions without repeats, and one bad piece refuses the
// whole choice: "3,1-2,2" with 4 albums gives 0, 1, 2.
std::optional<QList<int>> parseAlbumChoice(const QString &choice, int albumCount)
{
    const QString trimmed = choice.trimmed();
    QList<int> positions;
    if (trimmed.compare(QStringLiteral("all"), Qt::CaseInsensitive) == 0) {
        for (int i = 0; i < albumCount; ++i)
            positions.append(i);
        return positions;
    }
    // A blank choice is refused, while "all" with no albums gives an empty list.
    if (trimmed.isEmpty())
        return std::nullopt;

    QSet<int> seen;
    const auto row = [albumCount](const QString &text) -> std::optional<int> {
        bool ok = false;
        const int number = text.trimmed().toInt(&ok);
        if (!ok || number < 1 || number > albumCount)
            return std::nullopt;
        return number;
    };
    for (const QString &piece : trimmed.split(QLatin1Char(','))) {
        const qsizetype dash = piece.indexOf(QLatin1Char('-'));
        const auto first = row(dash < 0 ? piece : piece.left(dash));
        // Without a dash the piece is one number; a range needs both ends valid and in order, so
        // "3-2" and "-2" fail.
        const auto last = dash < 0 ? first : row(piece.mid(dash + 1));
        if (!first || !last || *last < *first)
            return std::nullopt;
        for (int number = *first; number <= *last; ++number)
            seen.insert(number - 1);
    }
    // The set drops repeats, and sorting is needed because its order is unspecified.
    positions = QList<int>(seen.cbegin(), seen.cend());
    std::sort(positions.begin(), positions.end());
    return positions;
}

}  // namespace pictrove
