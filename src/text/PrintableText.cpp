// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/PrintableText.h"

#include <algorithm>

namespace pictrove {

bool isUnprintable(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

QString printableText(const QString &text)
{
    // Most texts hold none: they are returned without a copy.
    if (std::none_of(text.begin(), text.end(), isUnprintable))
        return text;
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (!isUnprintable(c))
            kept += c;
    }
    return kept;
}

}  // namespace pictrove
