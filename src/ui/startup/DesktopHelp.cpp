// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/startup/DesktopHelp.h"

namespace pictrove {

namespace {

// Two usage lines: a normal start with an optional data folder and address, or one of the two
// options that print text instead of opening the window.
const char *const kSynopsis[] = {
    "[--data-dir DIR] [ADDRESS]",
    "--help | --version",
};

// QT_TRANSLATE_NOOP only marks the text for lupdate under the context pictrove::DesktopHelp, and
// the pointer keeps the untranslated source. The same context string is given as the table's last
// field.
const char *const kDescription =
    QT_TRANSLATE_NOOP("pictrove::DesktopHelp", "Starts the album downloader for Sina blog and Sina Weibo owners. With an ADDRESS, an owner's page "
    "(the menu entry passes a link dropped on it), the address box is filled and Get List runs as soon as "
    "the window is ready.");

// Each item pairs a literal option term, which is left untranslated because it is typed as
// written, with its marked explanation.
const HelpItem kOptions[] = {
    {"--data-dir DIR",
     QT_TRANSLATE_NOOP("pictrove::DesktopHelp", "folder of soft.dat, the extension settings, the logins (cookie store and login browser) and the "
     "thumbnail cache (default: the current folder when it holds a soft.dat, else ~/.local/share/Pictrove, "
     "which pictrove-cli uses too)")},
    {"--help", QT_TRANSLATE_NOOP("pictrove::DesktopHelp", "show this help")},
    {"--version", QT_TRANSLATE_NOOP("pictrove::DesktopHelp", "show the version")},
};

const HelpSection kSections[] = {
    {QT_TRANSLATE_NOOP("pictrove::DesktopHelp", "Options"), kOptions},
};

const char *const kNotes[] = {
    QT_TRANSLATE_NOOP("pictrove::DesktopHelp", "Pictures go to ~/Pictures/Pictrove until a save path is chosen. Qt's own options (-platform, -style, "
    "...) are understood as well."),
    QT_TRANSLATE_NOOP("pictrove::DesktopHelp", "pictrove-cli lists and downloads the same albums from a shell, with the same settings and logins."),
};

}  // namespace

const CommandHelp &desktopHelp()
{
    // This is a function-local static, so it is built once on the first call, with thread-safe
    // start-up by C++ rules. The returned reference stays valid for the whole run. The two empty
    // braces leave those CommandHelp fields at their defaults.
    static const CommandHelp help{
        "pictrove",
        "download whole photo albums of Sina blog and Sina Weibo owners",
        kSynopsis,
        kDescription,
        kSections,
        kNotes,
        {},
        {},
        "pictrove::DesktopHelp",
    };
    return help;
}

}  // namespace pictrove
