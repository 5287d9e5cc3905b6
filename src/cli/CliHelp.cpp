// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliHelp.h"

#include "download/PictureFacts.h"

namespace pictrove {

namespace {

// Each entry is one usage form of the command. The entries are plain literals and are not marked
// for translation, unlike the texts below. The program name is kept apart in cliHelp's
// "pictrove-cli" member.
const char *const kSynopsis[] = {
    "[--data-dir DIR] [--cookies FILE] list ADDRESS",
    "[--data-dir DIR] [--cookies FILE] download ADDRESS [--albums SPEC] [--save DIR] [--threads N] "
    "[--timeout S] [--min-kb N] [--max-kb N] [--fix-format] [--fix-order] [--title-file] [--thunder-list] "
    "[--skip-previous] [--no-archive] [--refetch] [--no-live-motion] [--no-videos] [--retweets] [--no-post-times] [--sidecar] "
    "[--since YYYY-MM-DD] [--until YYYY-MM-DD] [--max-file-size SIZE] [--limit-rate KB] [--failed-list FILE]",
    ("[--data-dir DIR] [--cookies FILE] update [OWNER...] [--owners-file FILE] [--save DIR] [--threads N] "
     "[--timeout S] [--max-file-size SIZE] [--limit-rate KB] [--no-live-motion] [--no-videos] [--retweets] [--no-post-times] [--sidecar] [--since YYYY-MM-DD] "
     "[--until YYYY-MM-DD] [--failed-list FILE]"),
    "[--data-dir DIR] [--cookies FILE] missing ADDRESS [--failed-list FILE]",
    "[--data-dir DIR] login | whoami | logout",
    "--help | --version",
};
// --lang goes with every command above.

const char *const kDescription =
    QT_TRANSLATE_NOOP("pictrove::CliHelp", "Lists or downloads the photo albums of a Sina blog or Sina Weibo owner, with the engine and the "
    "settings of the desktop program pictrove.");

// Each HelpItem pairs a term, which is never translated, with a text marked by QT_TRANSLATE_NOOP.
// The macro only tags the literal for the translation tools under the context "pictrove::CliHelp"
// and leaves it as the source text. That context is the same string cliHelp puts into the
// CommandHelp, so a text meant for translation should keep it.
const HelpItem kCommands[] = {
    {"list ADDRESS", QT_TRANSLATE_NOOP("pictrove::CliHelp", "print the owner's albums: number, name, picture count, remark (tab-separated)")},
    {"download ADDRESS", QT_TRANSLATE_NOOP("pictrove::CliHelp", "download the chosen albums, one folder per album under the save folder")},
    // Keeping owners current, from the download archive.
    {"update OWNER...",
     QT_TRANSLATE_NOOP("pictrove::CliHelp", "for each owner address given (and each one in --owners-file), one after another at the pace the service "
     "allows: list the owner again, then download, in every album the download archive holds something of for "
     "that owner, only what is new (as --skip-previous, also in the middle of an album); albums never "
     "downloaded are left alone. Prints a line per owner on stdout: the address, its exit status and what "
     "became of it. This is the command to put in cron or a systemd timer")},
    {"missing ADDRESS",
     QT_TRANSLATE_NOOP("pictrove::CliHelp", "list the owner's albums and their pictures again (fetching no picture) and print, per album, a line "
     "\"# number, name, 已存档 archived/listed\", then each picture the download archive does not hold as "
     "--failed-list writes it: address, a tab, the reason its last download failed or 未存档 when it "
     "was never tried. Exits 0 when nothing is missing, 8 when something is, 5 when an album could not "
     "be listed whole")},
    // The Weibo login.
    {"login",
     QT_TRANSLATE_NOOP("pictrove::CliHelp", "log in to Weibo by scanning the code it draws in the terminal with the Weibo phone app, then confirming "
     "there; prints each state, ends once Weibo names the account (an expired code is renewed once); the "
     "login is saved in the cookie store of the data folder, where the desktop program finds it too")},
    {"whoami", QT_TRANSLATE_NOOP("pictrove::CliHelp", "print the Weibo account of the saved login, or say that there is none or that it has run out")},
    {"logout", QT_TRANSLATE_NOOP("pictrove::CliHelp", "forget the saved Weibo login")},
};

// These options are accepted only with update. parseCliOptions rejects --owners-file for any other
// command, which is why they have a section of their own in kSections.
const HelpItem kUpdateOptions[] = {
    {"--owners-file FILE",
     QT_TRANSLATE_NOOP("pictrove::CliHelp", "update: also every owner address in FILE, one a line; blank lines and lines starting with # are left "
     "out. A line that is no address is reported and counted in the exit status; the other owners still run")},
};

// cliOptionHelp also hands this array to the checks that each listed option is understood. An
// option added to parseCliOptions needs its entry here, and an entry here needs its branch there.
// The --sidecar text carries the {sidecar} token that withPictureFacts replaces.
const HelpItem kOptions[] = {
    {"--data-dir DIR",
     QT_TRANSLATE_NOOP("pictrove::CliHelp", "folder of soft.dat, the extension settings and the cookie store (default: the current folder when "
     "it holds a soft.dat, else ~/.local/share/Pictrove, the desktop program's folder, whose logins "
     "are used)")},
    {"--cookies FILE", QT_TRANSLATE_NOOP("pictrove::CliHelp", "first import the cookies of a Netscape-format cookie file (a browser login)")},
    {"--albums SPEC", QT_TRANSLATE_NOOP("pictrove::CliHelp", "album numbers as list prints them: 3, 1,4, 2-5 or all (default: all)")},
    {"--save DIR",
     QT_TRANSLATE_NOOP("pictrove::CliHelp", "save folder (default: the last save path used, else ~/Pictures/Pictrove, or the data folder when "
     "it is the current folder; for update, the save folder the download archive recorded the owner's pictures in, "
     "and only for an owner it recorded none of, the default)")},
    {"--threads N", QT_TRANSLATE_NOOP("pictrove::CliHelp", "parallel transfers for this run, 1-15")},
    {"--timeout S", QT_TRANSLATE_NOOP("pictrove::CliHelp", "network time-out in seconds for this run, 10 or more")},
    {"--min-kb N", QT_TRANSLATE_NOOP("pictrove::CliHelp", "skip pictures smaller than N KB in this run")},
    {"--max-kb N", QT_TRANSLATE_NOOP("pictrove::CliHelp", "skip pictures larger than N KB in this run (0: no limit)")},
    {"--max-file-size SIZE",
     QT_TRANSLATE_NOOP("pictrove::CliHelp", "the largest file of any kind in this run, such as 500M or 2G; a larger one fails and is not kept "
     "(default, in limits.ini: 100M for pictures, 4G for videos and live photos' moving parts)")},
    {"--limit-rate KB", QT_TRANSLATE_NOOP("pictrove::CliHelp", "receive at most KB kilobytes a second in this run, all parallel transfers together (0: no limit)")},
    {"--fix-format", QT_TRANSLATE_NOOP("pictrove::CliHelp", "correct each picture's extension to its real format")},
    {"--fix-order", QT_TRANSLATE_NOOP("pictrove::CliHelp", "stamp the pictures' times so they sort in album order")},
    {"--title-file", QT_TRANSLATE_NOOP("pictrove::CliHelp", "also write each picture's title into the album's title file")},
    {"--thunder-list", QT_TRANSLATE_NOOP("pictrove::CliHelp", "write a Thunder download list per album instead of downloading")},
    {"--skip-previous", QT_TRANSLATE_NOOP("pictrove::CliHelp", "stop listing an album at the first picture of its last complete download (its marker file), so only the pictures added since are listed")},
    {"--no-archive", QT_TRANSLATE_NOOP("pictrove::CliHelp", "neither read nor write the download archive (archive.sqlite in the data folder) in this run: only the files already there count")},
    {"--refetch", QT_TRANSLATE_NOOP("pictrove::CliHelp", "fetch every listed picture again in this run, over the files already there. Without it a download continues where an earlier one stopped: a picture in the download archive (wherever its file is now) or whose whole file is already there under the name the rules give it is not fetched again (such a file is recorded in the archive without fetching it) and counts as 跳过 N 张（已下载）")},
    {"--no-live-motion",
     QT_TRANSLATE_NOOP("pictrove::CliHelp", "save only the still of a live photo, not its moving part (name.mov beside name.jpg) in this run")},
    {"--no-videos", QT_TRANSLATE_NOOP("pictrove::CliHelp", "leave the posts' videos out of this run")},
    {"--retweets",
     QT_TRANSLATE_NOOP("pictrove::CliHelp", "also save the media of the posts a Weibo owner retweeted, in this run (the sidecar names their "
     "author and the retweeting post)")},
    {"--no-post-times",
     QT_TRANSLATE_NOOP("pictrove::CliHelp", "keep the files' times as they arrived (or as --fix-order stamps them) instead of setting each file's "
     "modification time to its post's time, in this run")},
    {"--sidecar",
     QT_TRANSLATE_NOOP("pictrove::CliHelp", "write pictrove.jsonl into each album folder in this run: one JSON line per saved file ({sidecar})")},
    {"--since YYYY-MM-DD",
     QT_TRANSLATE_NOOP("pictrove::CliHelp", "download only pictures posted on or after this day (local time) in this run; pictures the service "
     "gives no post time are kept and counted")},
    {"--until YYYY-MM-DD",
     QT_TRANSLATE_NOOP("pictrove::CliHelp", "download only pictures posted on or before this day (local time) in this run. Either of --since and "
     "--until replaces the range kept in range.ini for this run; the end not given is open")},
    {"--failed-list FILE",
     QT_TRANSLATE_NOOP("pictrove::CliHelp", "write the pictures that did not arrive to FILE, one per line: address, a tab, the reason (UTF-8), "
     "so a script can retry them")},
    {"--lang zh|en",
     QT_TRANSLATE_NOOP("pictrove::CliHelp", "the language of the messages in this run: zh (Chinese) or en (English); without it, the locale's "
     "(LC_ALL, LC_MESSAGES, LANG): Chinese for zh_*, English otherwise")},
    {"--help", QT_TRANSLATE_NOOP("pictrove::CliHelp", "show this help")},
    {"--version", QT_TRANSLATE_NOOP("pictrove::CliHelp", "show the version")},
};

// These are free paragraphs with no term. The fourth one holds the {escapes} token that
// withPictureFacts fills in.
const char *const kNotes[] = {
    QT_TRANSLATE_NOOP("pictrove::CliHelp", "Run-only options (--threads, --fix-format, ...) apply to one run and are never saved."),
    QT_TRANSLATE_NOOP("pictrove::CliHelp", "Weibo posts give more than pictures: a GIF is saved as .gif, a live photo as its still and its "
    "moving part side by side (name.jpg, name.mov), a video as .mp4. The desktop program's download "
    "settings (下载参数设置) turn moving parts and videos off for good (media.ini in the data folder); "
    "--no-live-motion and --no-videos do it for one run. The media of the posts an owner retweeted are "
    "left out unless those settings or --retweets ask for them."),
    QT_TRANSLATE_NOOP("pictrove::CliHelp", "Each saved file's modification time is its post's time when the service gives one (post.ini in the "
    "data folder, file_time_from_post=0 turns it off for good). With --fix-order too, the post times win "
    "in an album where every picture has one; otherwise the album keeps the made-up order."),
    QT_TRANSLATE_NOOP("pictrove::CliHelp", "File names take the post's letter escapes in the rules' prefix and suffix: {escapes}; a value the "
    "service does not give is empty, and the usual (1), (2) keeps names apart."),
    QT_TRANSLATE_NOOP("pictrove::CliHelp", "After a download a summary line on stderr counts the pictures saved, skipped (already there) and "
    "failed, those a stop or a full disk left untried, and the albums left incomplete (a list page still "
    "failed after three tries)."),
    QT_TRANSLATE_NOOP("pictrove::CliHelp", "A date range (the desktop program's download settings keep it in range.ini in the data folder, for "
     "every download and update; --since and --until set it for one run) leaves out the pictures posted "
     "outside it: they are neither fetched nor counted as failures. Pictures without a post time are "
     "kept, and the summary says how many (N 张没有发布时间). Weibo lists newest first, so a listing stops "
     "at the first page posted wholly before the range; an album walked for a range gets no marker file."),
    QT_TRANSLATE_NOOP("pictrove::CliHelp", "update ends with the worst of its owners' exit statuses, worst first: 130, 2, 3, 4, 5, 1, 8, 0. An "
     "owner whose albums the download archive knows nothing of has nothing to update (status 1): download "
     "it once first. --no-archive cannot be used with update."),
    QT_TRANSLATE_NOOP("pictrove::CliHelp", "When the download archive knows the owner, list prints a fifth column, 已存档 N/M: N of the album's M "
     "pictures are archived; then, when not zero, · 缺文件 K: K of those files are gone from under the save "
     "folder (--save DIR, else the last save path used; with neither the files are not looked for), and "
     "· 失败 F: F pictures failed their last download."),
};

// The codes the commands return are listed here. For example, logoutCommand's failed cookie save
// is under 3, whoami's missing or expired login under 4, and an unanswered login or whoami under
// 6. A new status returned anywhere belongs in this table as well.
const HelpItem kExitStatus[] = {
    {"0", QT_TRANSLATE_NOOP("pictrove::CliHelp", "done")},
    {"1", QT_TRANSLATE_NOOP("pictrove::CliHelp", "no album listed or chosen")},
    {"2", QT_TRANSLATE_NOOP("pictrove::CliHelp", "bad usage or not a web address")},
    {"3", QT_TRANSLATE_NOOP("pictrove::CliHelp", "the save folder could not be created (logout: the cookie store could not be written)")},
    {"4", QT_TRANSLATE_NOOP("pictrove::CliHelp", "the owner's albums need a login: log in with pictrove-cli login or the desktop program, or give a "
          "browser's cookies with --cookies FILE; or the saved Weibo login has run out (log in again with "
          "pictrove-cli login); login: the code expired twice or Weibo refused, with the reason; whoami: no "
          "saved login, or it has run out")},
    {"5", QT_TRANSLATE_NOOP("pictrove::CliHelp", "some pictures did not arrive, an album is incomplete, a post's media could not be read, or the disk is full")},
    {"6", QT_TRANSLATE_NOOP("pictrove::CliHelp", "login, whoami: the Weibo passport or Weibo gave no answer that can be used")},
    {"8", QT_TRANSLATE_NOOP("pictrove::CliHelp", "missing: the service lists pictures the download archive does not hold")},
    {"130", QT_TRANSLATE_NOOP("pictrove::CliHelp", "interrupted")},
};

// Each HelpExample pairs a translatable caption with a literal block that stays untranslated. The
// systemd service passes --save, while the crontab line leaves it out. Without it, update uses the
// save folder the download archive recorded for each owner. With Persistent=true, systemd runs a
// nightly start that was missed, such as one while the machine was off, at the next boot.
// RandomizedDelaySec spreads the start over 03:30 to 04:00.
const HelpExample kExamples[] = {
    {QT_TRANSLATE_NOOP("pictrove::CliHelp", "Keep the owners of ~/owners.txt current every night: a systemd user service "
                       "~/.config/systemd/user/pictrove-update.service ..."),
     "[Unit]\n"
     "Description=Download what is new from the owners I keep\n"
     "\n"
     "[Service]\n"
     "Type=oneshot\n"
     "ExecStart=/usr/bin/pictrove-cli update --owners-file %h/owners.txt --save %h/Pictures/Pictrove\n"},
    {QT_TRANSLATE_NOOP("pictrove::CliHelp", "... and its timer ~/.config/systemd/user/pictrove-update.timer, started with "
                       "systemctl --user enable --now pictrove-update.timer:"),
     "[Unit]\n"
     "Description=Update the owners every night\n"
     "\n"
     "[Timer]\n"
     "OnCalendar=*-*-* 03:30\n"
     "RandomizedDelaySec=30min\n"
     "Persistent=true\n"
     "\n"
     "[Install]\n"
     "WantedBy=timers.target\n"},
    {QT_TRANSLATE_NOOP("pictrove::CliHelp", "Or a crontab line (crontab -e):"),
     "30 3 * * * pictrove-cli update --owners-file $HOME/owners.txt >> $HOME/pictrove-update.log 2>&1\n"},
};

// The section titles are marked for translation like the texts. kUpdateOptions comes after the
// general options.
const HelpSection kSections[] = {
    {QT_TRANSLATE_NOOP("pictrove::CliHelp", "Commands"), kCommands},
    {QT_TRANSLATE_NOOP("pictrove::CliHelp", "Options"), kOptions},
    {QT_TRANSLATE_NOOP("pictrove::CliHelp", "Update options"), kUpdateOptions},
};

// The escapes and the sidecar's facts as the picture facts list them.
QString withPictureFacts(const QString &text)
{
    // The help text is copied, so it is returned unchanged when it holds neither token. cliHelp
    // hands this function to CommandHelp as its last member.
    QString out = text;
    // Checking with contains first means a list is built only for the text that names it. Only the
    // exact token, braces included, is replaced.
    if (out.contains(QLatin1StringView("{escapes}")))
        out.replace(QLatin1StringView("{escapes}"), commandLineEscapeList());
    if (out.contains(QLatin1StringView("{sidecar}")))
        out.replace(QLatin1StringView("{sidecar}"), commandLineSidecarList());
    return out;
}

}  // namespace

// Nothing is passed that depends on run time, so the table is the same for --help and for the man
// page writer.
const CommandHelp &cliHelp()
{
    // The function-local static is built once, on the first call, with thread-safe initialization
    // by the C++ rules. The reference returned stays valid until the program ends.
    static const CommandHelp help{
        "pictrove-cli",
        "list and download the photo albums of Sina blog and Sina Weibo owners",
        kSynopsis,
        kDescription,
        kSections,
        kNotes,
        kExitStatus,
        kExamples,
        "pictrove::CliHelp",
        withPictureFacts,
    };
    return help;
}

std::span<const HelpItem> cliOptionHelp()
{
    // The array converts to a span that carries its element count, so every entry of kOptions is
    // seen.
    return kOptions;
}

QString cliUsage()
{
    // This is the full --help text.
    return helpText(cliHelp());
}

QString cliUsageReminder()
{
    // This is the short reminder printed after a usage error's reason.
    return usageText(cliHelp());
}

}  // namespace pictrove
