// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language the user chose in 帮助 → 语言 / Language, kept in "language.ini" in
// the data folder ("soft.dat" keeps its layout). No choice means the system's.

#include "text/Translations.h"

#include <QString>

#include <optional>

namespace pictrove {

std::optional<UiLanguage> readLanguageChoice(const QString &dataFolder);
// Nothing: follow the system again. False when the file could not be written.
bool saveLanguageChoice(const QString &dataFolder, std::optional<UiLanguage> language);

}  // namespace pictrove
