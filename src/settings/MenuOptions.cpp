// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/MenuOptions.h"

#include "settings/SourceType.h"

namespace pictrove {

namespace {

// The options the menu may show and change; isMenuOption, optionChecked and toggleOption refuse
// any other bit, so a bit left out of this list cannot be changed from the menu.
constexpr uint16_t kMenuOptions[] = {
    kOptionThunderListOnly,  kOptionTitleFile,               kOptionFixOrder,
    kOptionFixFormat,        kOptionSkipPrevious,            kOptionOpenFolder,
    kOptionShopMainPictures, kOptionShopDescriptionPictures, kOptionYupooLarge,
};

constexpr SourceType kShopSourceTypes[] = {SourceType::Shops, SourceType::Jd};

}  // namespace

bool isMenuOption(uint16_t option)
{
    for (const uint16_t known : kMenuOptions) {
        if (known == option)
            return true;
    }
    return false;
}

bool optionChecked(const NameRules &rules, uint16_t option)
{
    return isMenuOption(option) && (rules.options & option) != 0;
}

bool toggleOption(NameRules &rules, uint16_t option)
{
    if (!isMenuOption(option))
        return false;
    // Clearing returns true as well: the result tells whether the option is a menu option, not its
    // new state.
    if (rules.options & option) {
        rules.options &= uint16_t(~option);
        return true;
    }
    rules.options |= option;
    // The two shop options exclude each other: setting one clears the other, while clearing either
    // leaves the other alone, so both may end up off.
    if (option == kOptionShopMainPictures)
        rules.options &= uint16_t(~kOptionShopDescriptionPictures);
    else if (option == kOptionShopDescriptionPictures)
        rules.options &= uint16_t(~kOptionShopMainPictures);
    return true;
}

bool optionEnabled(uint16_t option, SourceType type)
{
    if (option == kOptionYupooLarge)
        return type == SourceType::Yupoo;
    if (option == kOptionShopMainPictures || option == kOptionShopDescriptionPictures) {
        for (const SourceType shop : kShopSourceTypes) {
            if (type == shop)
                return true;
        }
        return false;
    }
    // Options without a rule above, unknown bits included, are enabled for every source type.
    return true;
}

}  // namespace pictrove
