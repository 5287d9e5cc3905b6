// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language the program speaks. Its texts are written in Chinese in the sources
// and pass through Qt's translation system; an English translation ships with it.
// The command-line help and usage errors are written in English and translated to
// Chinese.
// Qt's own texts (the Yes/No of a message box, the file dialogs) follow the same
// language through Qt's translation files from the system.

#include <QString>

#include <optional>

class QCoreApplication;

namespace pictrove {

enum class UiLanguage { Chinese, English };

// Chinese for a zh_* locale, English for any other. Looks at LC_ALL, LC_MESSAGES and
// LANG in that order, as the C library does for messages; none set means "C".
UiLanguage languageOfEnvironment();
UiLanguage languageOfLocaleName(const QString &name);

// "zh", "zh_CN", "zh-TW", "chinese", "en", "en_US", "english" (any letter case);
// nothing for anything else.
std::optional<UiLanguage> parseLanguage(const QString &name);
// "zh_CN" or "en": what a settings file keeps.
QString languageCode(UiLanguage language);

// Installs the program's translation for `language` (the build's pictrove_en.qm or
// pictrove_zh_CN.qm, from the install's translations folder or the program's embedded
// copy) and Qt's own, in place of those an earlier call installed. False when the
// program's translation could not be loaded: the program then speaks its source
// texts, Chinese, and its command-line help English.
bool installTranslations(QCoreApplication &app, UiLanguage language);

// The language of the last installTranslations whose program translation loaded;
// Chinese, the source texts' language, before any.
UiLanguage installedLanguage();

}  // namespace pictrove
