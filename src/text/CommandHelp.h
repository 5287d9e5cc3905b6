// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A program's help kept once, as a table, and written two ways: the --help text for an
// 80-column terminal and the manual page in man(7) format. Each front end describes
// itself with one CommandHelp; the build writes its manual page from the same table,
// so the two never disagree.
//
// The help is written in English (it grew up with the manual page, which stays
// English); its texts are marked with QT_TRANSLATE_NOOP under the table's context, and
// --help speaks the program's language through translations/pictrove_zh_CN.ts.

#include <QByteArray>
#include <QString>

#include <span>

namespace pictrove {

// A command, an option or an exit status and what it does: {"--save DIR", "save folder"}.
// Words in capitals are placeholders (italic in the manual page).
struct HelpItem {
    const char *term;
    const char *text;
};

struct HelpSection {
    const char *heading;  // "Options": a heading on the terminal, "OPTIONS" in the manual page
    std::span<const HelpItem> items;
};

// Lines shown as they are (files to copy, commands to type), after a sentence that
// says what they are.
struct HelpExample {
    const char *caption;
    const char *text;  // lines, each ending in "\n"
};

struct CommandHelp {
    const char *program;
    const char *summary;                   // the manual page's NAME line
    std::span<const char *const> synopsis;  // the usage lines after the program name
    const char *description;
    std::span<const HelpSection> sections;
    std::span<const char *const> notes;    // paragraphs after the sections (the description in the manual page)
    std::span<const HelpItem> exitStatus;  // may be empty
    std::span<const HelpExample> examples = {};  // may be empty
    // The translation context of the texts marked in the table; the headings, the
    // descriptions, the notes and the examples' captions are translated, the terms,
    // the synopsis and the examples' lines are not.
    const char *translationContext = nullptr;
    // Lists kept in a table of their own, written into a text after its translation where
    // the text holds their marker ("{escapes}"): the table stays the only place a fact is
    // named, and the translators keep the marker where their language puts the list.
    QString (*fillIn)(const QString &text) = nullptr;
};

// In the language of the translators installed; wrapped at 80 columns, where a Chinese
// character takes two and a line may break between two of them.
QString helpText(const CommandHelp &help);

// What a usage error prints after its reason: the usage lines of helpText and where the
// rest is ("Try 'pictrove-cli --help' for more."), not the whole help, which would push
// the reason off the screen.
QString usageText(const CommandHelp &help);

// `date` as YYYY-MM-DD.
QByteArray manPage(const CommandHelp &help, const QString &version, const QString &date);

// The body of the build's manual page writers: "WRITER FILE VERSION DATE" writes
// manPage(help, VERSION, DATE) to FILE. Returns the exit status.
int writeManPageMain(const CommandHelp &help, int argc, char *argv[]);

}  // namespace pictrove
