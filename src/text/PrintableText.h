// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text from a service is text, not commands. Album names, nicks and post texts may carry
// terminal escapes, other control characters and the bidi overrides that show a name
// backwards ("gpj.exe"); printed raw they retitle or clear a terminal, kept in a file
// name they hide what the file is. Everything the program prints, shows or puts into a
// name passes through here.

#include <QChar>
#include <QString>

namespace pictrove {

// C0 controls (U+0000-U+001F, line feed and tab included), DEL, C1 controls
// (U+0080-U+009F) and the bidi embeddings, overrides and isolates (U+202A-U+202E,
// U+2066-U+2069).
bool isUnprintable(QChar c);

// `text` without its unprintable characters; the rest as it was.
QString printableText(const QString &text);

}  // namespace pictrove
