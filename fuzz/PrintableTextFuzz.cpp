// SPDX-License-Identifier: GPL-3.0-or-later
// Service text on its way to a terminal or a file name, as UTF-8 and as UTF-16 (lone
// surrogates included): what comes out holds no control or bidi override, keeps every
// other character in order, and a second pass changes nothing; name cleaning agrees.
#include "FuzzInput.h"
#include "text/CleanName.h"
#include "text/PrintableText.h"

#include <algorithm>
#include <cstring>

using namespace pictrove;

namespace {

void check(const QString &text)
{
    const QString shown = printableText(text);
    if (std::any_of(shown.begin(), shown.end(), isUnprintable))
        fuzz::propertyBroken("an unprintable character was kept", shown);
    QString kept;
    for (const QChar c : text) {
        if (!isUnprintable(c))
            kept += c;
    }
    if (kept != shown)
        fuzz::propertyBroken("a printable character was dropped or moved", shown);
    if (printableText(shown) != shown)
        fuzz::propertyBroken("a second pass changed the text", shown);
    for (const bool withFallback : {false, true}) {
        const QString name = cleanName(text, kCleanNameTimeFallback, withFallback);
        if (std::any_of(name.begin(), name.end(), isUnprintable))
            fuzz::propertyBroken("a cleaned name keeps an unprintable character", name);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    check(QString::fromUtf8(bytes));
    QString units(bytes.size() / 2, Qt::Uninitialized);  // copied: the input may be unaligned
    std::memcpy(units.data(), bytes.constData(), size_t(units.size()) * sizeof(QChar));
    check(units);
    return 0;
}
