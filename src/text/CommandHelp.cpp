// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/CommandHelp.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

namespace pictrove {

namespace {

// Help lines wrap at 80 display columns; item texts start at column 22, beside their term or under
// it.
constexpr int kWidth = 80;
constexpr int kTermColumn = 22;

// The words of `text`; a bracketed group such as "[--albums SPEC]" counts as one word,
// so a line never breaks inside it.
QStringList unbreakableWords(const QString &text)
{
    // depth counts brackets still open: while above zero each word joins the previous one with a
    // space, so "[--albums SPEC] DIR" gives "[--albums SPEC]" and "DIR".
    QStringList words;
    int depth = 0;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (depth > 0)
            words.last() += u' ' + word;
        else
            words.append(word);
        depth += int(word.count(u'[')) - int(word.count(u']'));
    }
    return words;
}

// A character a terminal draws two columns wide: the CJK ideographs and syllables,
// and the full-width forms and punctuation Chinese text uses.
bool isWide(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0xA4CF) || (u >= 0xAC00 && u <= 0xD7A3)
        || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFF60)
        || (u >= 0xFFE0 && u <= 0xFFE6);
}

// Counts per UTF-16 unit, so a character outside the basic plane counts as two columns, one per
// surrogate.
int displayWidth(QStringView text)
{
    int width = 0;
    for (const QChar c : text)
        width += isWide(c) ? 2 : 1;
    return width;
}

// Chinese has no spaces: a line may break between two characters when one of them is
// wide, but never before a closing mark or after an opening one.
bool mayBreakBetween(QChar before, QChar after)
{
    static const QString kNoLineStart = QStringLiteral("，。、；：！？）」』”’》〉…·");
    static const QString kNoLineEnd = QStringLiteral("（「『“‘《〈");
    // Between "中" and "文" a break is allowed; between "文" and "，" it is not, as the comma may not
    // start a line.
    return (isWide(before) || isWide(after)) && !kNoLineStart.contains(after) && !kNoLineEnd.contains(before);
}

// A stretch appendWrapped places whole; spaceBefore holds only for the first piece of a word after
// the first word, so the pieces of one Chinese word join without a space.
struct WrapPiece {
    QString text;
    bool spaceBefore;
};

QList<WrapPiece> wrapPieces(const QString &text)
{
    QList<WrapPiece> pieces;
    for (const QString &word : unbreakableWords(text)) {
        qsizetype start = 0;
        for (qsizetype i = 1; i < word.size(); ++i) {
            // A word opening with a bracket is never split. Otherwise "中文字" after another word
            // gives "中" with a space before it, then "文" and "字" without.
            if (word.at(0) != u'[' && mayBreakBetween(word.at(i - 1), word.at(i))) {
                pieces.append({word.mid(start, i - start), start == 0 && !pieces.isEmpty()});
                start = i;
            }
        }
        pieces.append({word.mid(start), start == 0 && !pieces.isEmpty()});
    }
    return pieces;
}

// Appends `text` wrapped at kWidth columns: the first line continues `lead`, later
// lines start with `indent` spaces.
void appendWrapped(QString &out, const QString &lead, const QString &text, int indent)
{
    // lineHasWord keeps the first piece of each line on it even when wider than the line, so an
    // overlong piece cannot loop, and a piece that opens a new line drops its space.
    QString line = lead;
    int width = displayWidth(line);
    bool lineHasWord = false;
    for (const WrapPiece &piece : wrapPieces(text)) {
        const bool space = lineHasWord && piece.spaceBefore;
        const int pieceWidth = displayWidth(piece.text);
        // With width 78 and a spaced piece three columns wide, 78 + 1 + 3 = 82 passes 80: the line
        // goes out and the piece starts the next one after the indent.
        if (lineHasWord && width + (space ? 1 : 0) + pieceWidth > kWidth) {
            out += line + u'\n';
            line = QString(indent, u' ');
            width = indent;
            lineHasWord = false;
        } else if (space) {
            line += u' ';
            ++width;
        }
        line += piece.text;
        width += pieceWidth;
        lineHasWord = true;
    }
    out += line + u'\n';
}

// A text of the table in the language of the installed translators.
QString translated(const CommandHelp &help, const char *text)
{
    // A null translationContext leaves the text as written; fillIn runs after translation, so it
    // fills in the translated text.
    const QString out =
        help.translationContext ? QCoreApplication::translate(help.translationContext, text) : QString::fromUtf8(text);
    return help.fillIn ? help.fillIn(out) : out;
}

// A text of the table as written, for the manual page, which stays English.
QString untranslated(const CommandHelp &help, const char *text)
{
    const QString out = QString::fromUtf8(text);
    return help.fillIn ? help.fillIn(out) : out;
}

void appendItems(QString &out, const CommandHelp &help, const HelpSection &section)
{
    out += QCoreApplication::translate("pictrove::CommandHelp", "%1:").arg(translated(help, section.heading)) + u'\n';
    for (const HelpItem &item : section.items) {
        QString lead = QStringLiteral("  ") + QLatin1String(item.term);
        // A term whose length plus two fits in 22 units is padded to column 22, as "  --albums
        // SPEC" (15) is; a longer one gets two spaces with its text beside it, later lines still
        // indented to column 22.
        lead = lead.size() + 2 <= kTermColumn ? lead.leftJustified(kTermColumn, u' ') : lead + QStringLiteral("  ");
        appendWrapped(out, lead, translated(help, item.text), kTermColumn);
    }
}

// Text for roff: hyphens as minus signs (so options can be searched and copied), and
// no line taken for a request.
QByteArray roff(const QString &text)
{
    QByteArray out = text.toUtf8();
    // Backslashes are escaped before hyphens gain theirs, so the added ones are not doubled; a
    // leading dot or apostrophe gets the zero-width \& so the line is not read as a request.
    out.replace("\\", "\\e");
    out.replace("-", "\\-");
    if (out.startsWith('.') || out.startsWith('\''))
        out.prepend("\\&");
    return out;
}

bool isPlaceholder(const QString &word)
{
    // Words with a letter and no lower-case one: "DIR" and "N" are placeholders, "--albums" is
    // not, and "|" or "--" hold no letter and are not.
    bool letter = false;
    for (const QChar c : word) {
        if (c.isLower())
            return false;
        letter = letter || c.isLetter();
    }
    return letter;
}

// Option and command names bold, the placeholders (DIR, N) italic, brackets and "|"
// plain.
QByteArray roffStyled(const QString &text)
{
    QByteArrayList words;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        qsizetype start = 0;
        qsizetype end = word.size();
        // Leading '[' and trailing ']' stay outside the font change: "[--albums" becomes a plain
        // bracket and a bold option, "SPEC]" an italic SPEC and a plain bracket.
        while (start < end && word.at(start) == u'[')
            ++start;
        while (end > start && word.at(end - 1) == u']')
            --end;
        const QString core = word.mid(start, end - start);
        QByteArray styled;
        if (core == QLatin1String("|"))
            styled = "|";
        else if (isPlaceholder(core))
            styled = "\\fI" + roff(core) + "\\fR";
        else
            styled = "\\fB" + roff(core) + "\\fR";
        words.append(roff(word.left(start)) + styled + roff(word.mid(end)));
    }
    return words.join(' ');
}

void appendManItems(QByteArray &out, const CommandHelp &help, const QByteArray &section, std::span<const HelpItem> items)
{
    // Each item is a tagged paragraph: the styled term on one line, its untranslated text on the
    // next.
    out += ".SH " + section + "\n";
    for (const HelpItem &item : items)
        out += ".TP\n" + roffStyled(QString::fromUtf8(item.term)) + "\n" + roff(untranslated(help, item.text)) + "\n";
}

QStringList exampleLines(const HelpExample &example)
{
    // Text ending in a newline splits into a last empty line, dropped so no blank line follows the
    // example.
    QStringList lines = QString::fromUtf8(example.text).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

}  // namespace

namespace {

// The usage lines, "usage: " before the first, the others under it.
QString synopsisText(const CommandHelp &help)
{
    QString out;
    const QString program = QString::fromUtf8(help.program) + u' ';
    const QString usage = QCoreApplication::translate("pictrove::CommandHelp", "usage: ");
    const int usageWidth = displayWidth(usage);
    for (const char *line : help.synopsis) {
        // Later usage lines start with blanks as wide as "usage: " so the program names line up;
        // wrapped lines indent past the program name as well.
        const QString lead = (out.isEmpty() ? usage : QString(usageWidth, u' ')) + program;
        appendWrapped(out, lead, QString::fromUtf8(line), int(usageWidth + program.size()));
    }
    return out;
}

}  // namespace

QString usageText(const CommandHelp &help)
{
    QString out = synopsisText(help);
    out += u'\n';
    appendWrapped(out, QString(),
                  QCoreApplication::translate("pictrove::CommandHelp", "Try '%1 --help' for more.")
                      .arg(QString::fromUtf8(help.program)),
                  0);
    return out;
}

QString helpText(const CommandHelp &help)
{
    // Blocks in order, each after a blank line: synopsis, description, sections, notes, exit
    // codes, examples.
    QString out = synopsisText(help);
    out += u'\n';
    appendWrapped(out, QString(), translated(help, help.description), 0);
    for (const HelpSection &section : help.sections) {
        out += u'\n';
        appendItems(out, help, section);
    }
    for (const char *note : help.notes) {
        out += u'\n';
        appendWrapped(out, QString(), translated(help, note), 0);
    }
    // All exit codes share one wrapped sentence, each term followed by its text, joined by the
    // translated separator.
    if (!help.exitStatus.empty()) {
        QStringList codes;
        for (const HelpItem &item : help.exitStatus)
            codes.append(QString::fromUtf8(item.term) + u' ' + translated(help, item.text));
        out += u'\n';
        const QString separator = QCoreApplication::translate("pictrove::CommandHelp", ", ");
        appendWrapped(out, QString(), QCoreApplication::translate("pictrove::CommandHelp", "Exit status: %1.").arg(codes.join(separator)), 0);
    }
    for (const HelpExample &example : help.examples) {
        out += u'\n';
        appendWrapped(out, QString(), translated(help, example.caption), 0);
        for (const QString &line : exampleLines(example))
            out += line.isEmpty() ? QStringLiteral("\n") : QStringLiteral("    ") + line + u'\n';
    }
    return out;
}

QByteArray manPage(const CommandHelp &help, const QString &version, const QString &date)
{
    const QString program = QString::fromUtf8(help.program);
    // The title line: upper-case program name, manual section 1, the date, the program with its
    // version, and the manual's title.
    QByteArray out = ".TH " + roff(program.toUpper()) + " 1 \"" + roff(date) + "\" \"" + roff(program) + " "
                     + roff(version) + "\" \"User Commands\"\n";
    // Option names must not be hyphenated, nor the synopsis stretched to the margin.
    out += ".nh\n.ad l\n";
    out += ".SH NAME\n" + roff(program) + " \\- " + roff(QString::fromUtf8(help.summary)) + "\n";
    out += ".SH SYNOPSIS\n";
    for (const char *line : help.synopsis)
        out += ".B " + roff(program) + "\n" + roffStyled(QString::fromUtf8(line)) + "\n.br\n";
    out += ".SH DESCRIPTION\n" + roff(untranslated(help, help.description)) + "\n";
    for (const char *note : help.notes)
        out += ".PP\n" + roff(untranslated(help, note)) + "\n";
    for (const HelpSection &section : help.sections)
        appendManItems(out, help, QString::fromUtf8(section.heading).toUpper().toUtf8(), section.items);
    if (!help.exitStatus.empty())
        appendManItems(out, help, "EXIT STATUS", help.exitStatus);
    if (!help.examples.empty())
        out += ".SH EXAMPLES\n";
    for (const HelpExample &example : help.examples) {
        // Each example: its caption as a paragraph, then its lines indented in no-fill mode, so
        // they keep their line breaks.
        out += ".PP\n" + roff(QString::fromUtf8(example.caption)) + "\n.PP\n.RS 4\n.nf\n";
        for (const QString &line : exampleLines(example))
            out += roff(line) + "\n";
        out += ".fi\n.RE\n";
    }
    return out;
}

// Expects exactly FILE, VERSION and DATE after the program name: 2 for any other count, 1 when the
// file cannot be opened or takes fewer bytes than the page has, 0 once written.
int writeManPageMain(const CommandHelp &help, int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FILE VERSION DATE\n", argv[0]);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    const QByteArray page = manPage(help, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(page) != page.size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

}  // namespace pictrove
