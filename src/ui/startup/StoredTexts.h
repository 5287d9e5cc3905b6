// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop program's own constant texts that are kept out of plain sight in the
// binary (banner, splash, About line, home page), unscrambled when shown. Being out
// of sight they are out of lupdate's sight too: each is kept scrambled in both
// languages, and the one of the language installed (installedLanguage) is shown.

#include <QString>

namespace pictrove {

QString bannerText();
QString splashText();
QString aboutText();
QString homePageAddress();
// Caption of the home-page link (1032), a plain translated text.
QString homePageCaption();

}  // namespace pictrove
