// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/startup/StartupConfig.h"

#include "text/Scramble.h"
#include "text/Translations.h"

#include <QCoreApplication>

namespace pictrove {

namespace {

// obscureString with the service constants' key (sources/SourceConfigService.cpp).
const char16_t *const kStoredKey = u"Pictrove-1028";
// These are scrambled texts, with the Chinese versions first. stored() unscrambles the one for the
// installed language, and the English pair exists because lupdate cannot see scrambled text.
const char *const kUpdateMessage =
    "1834535D5D52397C63706E6E724C2D6B433A2621202173647935103C4C493D763824670A000F1377442F486B33252B6C7D"
    "031D3564702678405B3A6C736D";
const char *const kStatusPrefix = "6F22483F48745F59";
// The same two in English: scrambled texts are out of lupdate's sight.
const char *const kUpdateMessageEnglish =
    "EEB69CCDEEFAB089CE9ACEA0BDA6A2A98F96CEEFABE2E5FDB4D2CD8DA3A4A4C4B6D3C0ADE4E6BABDBEAAA3E7C6E2EFABE990CEFEF4BE"
    "A1AEA9E7DFF7FBEEB6B0D9F3B1BABDA2B1CAB6E8E3E8FEA9F9BEA1BCA8B481";
const char *const kStatusPrefixEnglish = "FCF9E9F9EE90CCA9E9B7BABBA4A9C8E5";

// This delay is passed to endProgramAfter only once an update has been announced.
constexpr int kUpdateExitDelayMs = 3000;

QString stored(const char *chinese, const char *english)
{
    // The language is chosen at each call, and any value other than English gets the Chinese text.
    const char *scrambled = installedLanguage() == UiLanguage::English ? english : chinese;
    return obscureString(QString::fromLatin1(scrambled), false, QString::fromUtf16(kStoredKey));
}

}  // namespace

QString updateAnnouncement()
{
    return stored(kUpdateMessage, kUpdateMessageEnglish);
}

QString configStatusLabel()
{
    return stored(kStatusPrefix, kStatusPrefixEnglish);
}

bool checkForUpdate(StartupWindow &window, const SourceConfigService &service)
{
    const ServiceValues values = service.values();
    // With no answer, or when item 0 is not newer according to isNewerVersion, the service status
    // goes to the notice line after the label, and nothing else changes.
    if (!service.answered() || !isNewerVersion(values.item(0))) {
        window.setNotice(configStatusLabel() + service.statusText());
        return false;
    }

    // The window carries out the calls in this order: the link, the message, the browser, and then
    // the delayed end, which waits for the earlier steps.
    window.showUpdateLink();
    window.showMessage(updateAnnouncement(), QCoreApplication::translate("pictrove::StartupConfig", "提示"));
    // Item 1 is opened only when the service sent one, and the program ends either way.
    if (!values.item(1).isEmpty())
        window.open(values.item(1));
    window.endProgramAfter(kUpdateExitDelayMs);
    return true;
}

void loadSourceConfig(StartupWindow &window, SourceConfigService &service)
{
    QStringList names;
    // names stays empty when the service gives none, and the selector then keeps its own entries.
    // The update check runs in both cases, and its result is not used here.
    service.query(configurationKey(), names);
    if (!names.isEmpty())
        window.setSourceTypes(names);
    checkForUpdate(window, service);
}

}  // namespace pictrove
