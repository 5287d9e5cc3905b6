// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the two settings dialogs (下载参数, 文件名规则) do with the user's input,
// without the widgets: reading number fields, the validity rules and the words for
// what breaks them, the 16-bit and 38-character cuts, and the help text of 前后缀说明.
// The dialogs call these as the user types and on OK; pictrove-cli applies the same
// size-limit rule to its options; tests call them directly.

#include "settings/SettingsBlock.h"

#include <QString>

#include <optional>

namespace pictrove {

// The four number fields of the download-parameter dialog, as typed.
struct DownloadParamInput {
    QString threads;
    QString timeout;
    QString minKB;
    QString maxKB;
};

// The message shown when a date range starts after it ends (DateRange::isOrdered).
inline constexpr const char *kDateRangeOrderMessage =
    QT_TRANSLATE_NOOP("pictrove::SettingsValidation", "开始日期不能晚于结束日期");

// What is wrong with a set of download parameters, in the order they are judged.
enum class DownloadParamsProblem {
    None,
    Threads,          // outside 1..kMaxThreads
    Timeout,          // below kMinTimeoutSeconds
    MinAboveMax,      // the smallest picture kept is larger than the largest (0: no limit)
};

// The size limits leave no picture to keep: a minimum above a maximum that is set.
// Both front ends refuse it (the desktop dialog at its field, pictrove-cli's options):
// with it every picture of a run would be skipped.
bool sizeLimitsConflict(int minKB, int maxKB);

DownloadParamsProblem downloadParamsProblem(const DownloadParams &params);

// The words for a problem, said beside the field it concerns; empty for None.
QString downloadParamsProblemText(DownloadParamsProblem problem);

// A field as a signed decimal integer: blanks around it and one sign allowed, digits
// only otherwise. Anything else (letters, an empty field, a number beyond 32 bits)
// reads as 0.
int readNumberField(const QString &text);

// The record OK stores: each value cut to 16 bits. Empty when the values, judged after
// the cut, have a problem (downloadParamsProblem); the caller then says so and keeps
// the record as it was.
std::optional<DownloadParams> validateDownloadParams(const DownloadParamInput &input);

// The most a name-rule edit keeps: the stored field holds this many code units plus
// the terminator.
constexpr int kMaxNameInputLength = 38;

// `text` cut to kMaxNameInputLength code units. A cut that would split a surrogate pair
// drops its first half too, so no lone half reaches a file name.
QString cutNameInput(const QString &text);

// The file-name dialog's input as read on OK.
struct NameRuleInput {
    QString filePrefix;
    QString fileSuffix;
    QString find;
    QString replace;
    QString folderPrefix;
    QString folderSuffix;
    int fileBase = kFileBaseDescription;  // checked radio of 描述/序号/网址, -1 none
    int folderBase = kFolderBaseAlbumName;  // checked radio of 相册名/无, -1 none
};

// Stores the input into `rules` (texts cut by cutNameInput). The option bits are left
// alone. A radio group without a checked button, which only a stored value out of
// range leaves behind, stores the group's first choice.
void storeNameRuleInput(NameRules &rules, const NameRuleInput &input);

// A field of the file-name rules that would put into a path what a file name cannot
// hold: a separator, a character no file system takes (\ / : * " < > |) or "..", a
// step out of the folder. "?" stays allowed: it starts an escape, and so does "|" in
// the replacement, where it separates a list. The text to find is not judged: it
// matches names, it does not make them.
enum class NameRuleField { FilePrefix, FileSuffix, Replace, FolderPrefix, FolderSuffix };

struct NameRuleProblem {
    NameRuleField field;
    QString message;  // names the field and what it may not hold
};

// The first field (in the dialog's order) with a refused text; nullopt when all are
// fine. The cleaning of names (text/CleanName) would otherwise drop these characters
// without a word, and a rule saved by an older version still gets that cleaning.
std::optional<NameRuleProblem> nameRuleProblem(const NameRuleInput &input);

// The text of the link 前后缀说明: sixteen lines joined by single line feeds, each
// translated under "pictrove::SettingsValidation". The link 发布信息转义 beside it
// explains the post's letter escapes, from the picture facts (download/PictureFacts).
QString prefixSuffixHelpText();

}  // namespace pictrove
