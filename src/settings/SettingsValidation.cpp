// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsValidation.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <limits>

namespace pictrove {

// Accepts only an optional sign followed by decimal digits; anything else gives 0 rather than a
// failure, including empty or sign-only text, inner spaces or a decimal point: " -3 " gives -3,
// while "12a" and "1e3" give 0.
int readNumberField(const QString &text)
{
    const QString trimmed = text.trimmed();
    qsizetype pos = 0;
    bool negative = false;
    if (pos < trimmed.size() && (trimmed[pos] == u'-' || trimmed[pos] == u'+')) {
        negative = trimmed[pos] == u'-';
        ++pos;
    }
    if (pos == trimmed.size())
        return 0;
    qint64 value = 0;
    for (; pos < trimmed.size(); ++pos) {
        const char16_t c = trimmed[pos].unicode();
        if (c < u'0' || c > u'9')
            return 0;
        value = value * 10 + (c - u'0');
        // Gives up once the magnitude passes INT_MAX + 1, the magnitude of INT_MIN, so the qint64
        // never overflows; "-2147483648" survives and is accepted below, "2147483648" is turned
        // into 0 there.
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            return 0;
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return 0;
    return int(value);
}

std::optional<DownloadParams> validateDownloadParams(const DownloadParamInput &input)
{
    // The record holds 16-bit values, so the range check looks at what would be
    // stored: 65537 threads is one thread, -1 seconds is 65535 seconds.
    DownloadParams params;
    // Each conversion to uint16_t keeps the value modulo 65536, so 65536 threads becomes 0 and is
    // refused, while 65537 becomes 1 and passes.
    params.threads = uint16_t(readNumberField(input.threads));
    params.timeoutSeconds = uint16_t(readNumberField(input.timeout));
    params.minKB = uint16_t(readNumberField(input.minKB));
    params.maxKB = uint16_t(readNumberField(input.maxKB));
    // Only whether some check fails matters here; which one failed is left to
    // downloadParamsProblem.
    if (downloadParamsProblem(params) != DownloadParamsProblem::None)
        return std::nullopt;
    return params;
}

bool sizeLimitsConflict(int minKB, int maxKB)
{
    // A maximum of 0 means no limit, so min 500 with max 0 passes while min 500 with max 100
    // conflicts.
    return maxKB != 0 && minKB > maxKB;
}

DownloadParamsProblem downloadParamsProblem(const DownloadParams &params)
{
    // Only the first failing check is reported, in the order threads, time-out, size limits.
    if (params.threads < 1 || params.threads > kMaxThreads)
        return DownloadParamsProblem::Threads;
    if (params.timeoutSeconds < kMinTimeoutSeconds)
        return DownloadParamsProblem::Timeout;
    if (sizeLimitsConflict(params.minKB, params.maxKB))
        return DownloadParamsProblem::MinAboveMax;
    return DownloadParamsProblem::None;
}

QString downloadParamsProblemText(DownloadParamsProblem problem)
{
    switch (problem) {
    // None has no text and falls through to the empty string.
    case DownloadParamsProblem::None:
        break;
    case DownloadParamsProblem::Threads:
        return QCoreApplication::translate("pictrove::SettingsValidation", "线程数须在 1 到 %1 之间").arg(kMaxThreads);
    case DownloadParamsProblem::Timeout:
        return QCoreApplication::translate("pictrove::SettingsValidation", "超时不能少于 %1 秒").arg(kMinTimeoutSeconds);
    case DownloadParamsProblem::MinAboveMax:
        return QCoreApplication::translate("pictrove::SettingsValidation", "最小值不能大于最大值（最大值 0 为不限）");
    }
    return QString();
}

QString cutNameInput(const QString &text)
{
    // Longer input is cut to kMaxNameInputLength code units, one fewer when the last kept unit
    // would be a high surrogate, so no half pair is stored.
    if (text.size() <= kMaxNameInputLength)
        return text;
    qsizetype length = kMaxNameInputLength;
    if (text[length - 1].isHighSurrogate())
        --length;
    return text.left(length);
}

void storeNameRuleInput(NameRules &rules, const NameRuleInput &input)
{
    rules.filePrefix = cutNameInput(input.filePrefix);
    rules.fileSuffix = cutNameInput(input.fileSuffix);
    rules.findText = cutNameInput(input.find);
    rules.replaceText = cutNameInput(input.replace);
    rules.folderPrefix = cutNameInput(input.folderPrefix);
    rules.folderSuffix = cutNameInput(input.folderSuffix);
    // An out-of-range base falls back to description or album name instead of being refused;
    // fileBase takes 0 to 2, folderBase only 0 or 1.
    rules.fileBase = (input.fileBase >= kFileBaseDescription && input.fileBase <= kFileBaseAddress)
                          ? uint8_t(input.fileBase)
                          : kFileBaseDescription;
    rules.folderBase = (input.folderBase == kFolderBaseAlbumName || input.folderBase == kFolderBaseNone)
                            ? uint8_t(input.folderBase)
                            : kFolderBaseAlbumName;
}

namespace {

// A character a file name cannot hold; "?" is left out: it starts the rules' escapes.
// In the replacement "|" separates the replacements of a list (text/TextScan's
// replaceEach), so there it is allowed too.
bool refusedInName(QChar c, bool replacement)
{
    // Any character from 0x20 up that is not listed here is allowed, "?" and non-ASCII text
    // included.
    switch (c.unicode()) {
    case u'|':
        return !replacement;
    case u'\\':
    case u'/':
    case u':':
    case u'*':
    case u'"':
    case u'<':
    case u'>':
        return true;
    default:
        return c.unicode() < 0x20;
    }
}

}  // namespace

std::optional<NameRuleProblem> nameRuleProblem(const NameRuleInput &input)
{
    // The find text is not checked; the other five fields are checked in this order, and only the
    // first refused one is reported.
    const struct {
        NameRuleField field;
        const QString &text;
        const char *name;
    } fields[] = {
        {NameRuleField::FilePrefix, input.filePrefix, QT_TRANSLATE_NOOP("pictrove::SettingsValidation", "文件名前缀")},
        {NameRuleField::FileSuffix, input.fileSuffix, QT_TRANSLATE_NOOP("pictrove::SettingsValidation", "文件名后缀")},
        {NameRuleField::Replace, input.replace, QT_TRANSLATE_NOOP("pictrove::SettingsValidation", "替换为")},
        {NameRuleField::FolderPrefix, input.folderPrefix, QT_TRANSLATE_NOOP("pictrove::SettingsValidation", "相册路径前缀")},
        {NameRuleField::FolderSuffix, input.folderSuffix, QT_TRANSLATE_NOOP("pictrove::SettingsValidation", "相册路径后缀")},
    };
    for (const auto &f : fields) {
        const bool replacement = f.field == NameRuleField::Replace;
        // ".." is refused anywhere in a field, so "a..b" fails; "|" fails in every field except
        // the replacement.
        const bool refused = f.text.contains(QLatin1String(".."))
                             || std::any_of(f.text.begin(), f.text.end(),
                                            [replacement](QChar c) { return refusedInName(c, replacement); });
        if (refused)
            return NameRuleProblem{
                // The field name is translated here; QT_TRANSLATE_NOOP above only marks the
                // literals for extraction under the same context.
                f.field, QCoreApplication::translate("pictrove::SettingsValidation", "%1不能含有 \\ / : * \" < > | 或 ..（文件名中不能用）")
                             .arg(QCoreApplication::translate("pictrove::SettingsValidation", f.name))};
    }
    return std::nullopt;
}

QString prefixSuffixHelpText()
{
    // The lines are marked for extraction here and translated one by one on each call, so the help
    // follows the language in force at that moment.
    static const char *const lines[] = {
        QT_TRANSLATE_NOOP("pictrove::SettingsValidation", "设置前后缀，可以在图片本来的文件名前后加上指定的字符"),
        QT_TRANSLATE_NOOP("pictrove::SettingsValidation", "如：图片本来的文件名为：tolmar.jpg，如果前缀为空，后缀为_com"),
        QT_TRANSLATE_NOOP("pictrove::SettingsValidation", "则最后图片名将变为tolmar_com.jpg"),
        QT_TRANSLATE_NOOP("pictrove::SettingsValidation", "如果前缀为www_，后缀为_com"),
        QT_TRANSLATE_NOOP("pictrove::SettingsValidation", "则最后图片名将变为www_tolmar_com.jpg"),
        QT_TRANSLATE_NOOP("pictrove::SettingsValidation", "相册名那里前后缀一样"),
        QT_TRANSLATE_NOOP("pictrove::SettingsValidation", "同时，支持转义字符，当前后缀中含有转义字符时，程序会将转义字符转换为转义字符所表示的字符串"),
        QT_TRANSLATE_NOOP("pictrove::SettingsValidation", "转义字符如下（问号为英文的问号，相册名的转义字符只支持?1,?3,?9）："),
        QT_TRANSLATE_NOOP("pictrove::SettingsValidation", "?1:相册名称"),
        QT_TRANSLATE_NOOP("pictrove::SettingsValidation", "?2:图片在相册中的序号"),
        QT_TRANSLATE_NOOP("pictrove::SettingsValidation", "?3:相册在列表中的序号(格式为：1,2,3...)"),
        QT_TRANSLATE_NOOP("pictrove::SettingsValidation", "?4:未定义"),
        QT_TRANSLATE_NOOP("pictrove::SettingsValidation", "?5:未定义"),
        QT_TRANSLATE_NOOP("pictrove::SettingsValidation", "?6:选中的相册数"),
        QT_TRANSLATE_NOOP("pictrove::SettingsValidation", "?7:总共的相册数(选中的+未选中的)"),
        QT_TRANSLATE_NOOP("pictrove::SettingsValidation", "?9:相册在列表中的序号(格式为：0001,0002,0003...)"),
    };
    QStringList text;
    for (const char *line : lines)
        text.append(QCoreApplication::translate("pictrove::SettingsValidation", line));
    // Joined with newlines and no trailing one.
    return text.join(QLatin1Char('\n'));
}

}  // namespace pictrove
