// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/CommandIds.h"

#include "settings/SettingsBlock.h"

namespace pictrove {

uint16_t optionBit(int command)
{
    // Pairs each check-mark command of <设置> with its option bit; kCommandNoArchiveOnce has no
    // entry, so it yields 0 like any command that is no option.
    static constexpr struct {
        int command;
        uint16_t bit;
    } kOptions[] = {
        {kCommandThunderListOnly, kOptionThunderListOnly},
        {kCommandTitleFile, kOptionTitleFile},
        {kCommandFixOrder, kOptionFixOrder},
        {kCommandFixFormat, kOptionFixFormat},
        {kCommandSkipPrevious, kOptionSkipPrevious},
        {kCommandOpenFolder, kOptionOpenFolder},
        {kCommandShopMainPictures, kOptionShopMainPictures},
        {kCommandShopDescriptionPictures, kOptionShopDescriptionPictures},
        {kCommandYupooLarge, kOptionYupooLarge},
    };
    // A linear search over the nine entries; an id with no entry, such as kCommandAbout, falls
    // through to 0.
    for (const auto &entry : kOptions) {
        if (entry.command == command)
            return entry.bit;
    }
    return 0;
}

}  // namespace pictrove
