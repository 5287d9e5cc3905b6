// SPDX-License-Identifier: GPL-3.0-or-later
// pictrove-cli's command line (arguments separated by NUL), the album choice, and what
// follows the arguments' empty one as an owners file's text.
#include "FuzzInput.h"
#include "cli/AlbumChoice.h"
#include "cli/CliOptions.h"
#include "settings/OwnersFile.h"

using namespace pictrove;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::FuzzInput input(data, size);
    // The first byte is the album count, 0 to 255, so an empty input checks a choice against a
    // list of none.
    const int albumCount = input.takeByte();
    const QString choice = QString::fromUtf8(input.takeUntil('\0'));
    // Only an accepted choice is checked: each position it gives must be a zero-based index below
    // the count.
    if (const std::optional<QList<int>> chosen = parseAlbumChoice(choice, albumCount)) {
        for (const int index : *chosen) {
            if (index < 0 || index >= albumCount)
                fuzz::propertyBroken("album choice outside the list", choice);
        }
    }
    QStringList arguments{QStringLiteral("pictrove-cli")};
    // Arguments run until an empty part, so two NULs in a row end them and leave what follows for
    // the owners file; the end of the input also ends them.
    for (QByteArray part = input.takeUntil('\0'); !part.isEmpty(); part = input.takeUntil('\0'))
        arguments.append(QString::fromUtf8(part));
    QString error;
    const std::optional<CliOptions> options = parseCliOptions(arguments, error);
    if (options && options->range && !options->range->isOrdered())
        fuzz::propertyBroken("a date range that ends before it starts", arguments.join(u' '));
    // Each address the owners file yields must be non-empty, not a comment and already trimmed.
    for (const QString &address : ownerAddressesIn(input.rest())) {
        if (address.isEmpty() || address.startsWith(u'#') || address != address.trimmed())
            fuzz::propertyBroken("owners file line kept blank, commented or untrimmed", address);
    }
    return 0;
}
