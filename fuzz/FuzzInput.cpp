// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzInput.h"

#include <cstdio>
#include <cstdlib>

namespace pictrove::fuzz {

void propertyBroken(const char *what, const QString &value)
{
    // The value is printed as UTF-8 in quotes before aborting, so the log shows it.
    std::fprintf(stderr, "property broken: %s: \"%s\"\n", what, value.toUtf8().constData());
    std::abort();
}

}  // namespace pictrove::fuzz
