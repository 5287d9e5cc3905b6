// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/IniReader.h"
#include "text/Charsets.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

namespace pictrove {

namespace {

// Hand-edited shape: comments, blanks around names and values, mixed letter case,
// CRLF line ends, a value in quotes, a second section of the same name.
const QString kIni = QStringLiteral(
    "; 扩展设置\r\n"
    "orphan=before any section\r\n"
    "[ qq空间 ]\r\n"
    "  v2编码 = UTF8-BOM  \r\n"
    "取原始名方式=3\r\n"
    "取原始名方式=4\r\n"
    "empty=\r\n"
    "no equals sign\r\n"
    "[Instagram]\n"
    "Name = \"quoted value\"\n"
    "Url=http://a/b?c=d\n"
    "[QQ空间]\n"
    "V3编码=BIG5\n");

// Turns the sample into the bytes of one encoding. UTF-16LE gets the FF FE mark and each code unit
// low byte first. The UTF-8 forms come with or without their three-byte mark. Any other name goes
// through toGbk.
QByteArray encode(const QString &text, const char *encoding)
{
    const QByteArray name(encoding);
    if (name == "utf16le-bom") {
        QByteArray bytes("\xFF\xFE");
        for (QChar c : text) {
            bytes.append(char(c.unicode() & 0xFF));
            bytes.append(char(c.unicode() >> 8));
        }
        return bytes;
    }
    if (name == "utf8-bom")
        return "\xEF\xBB\xBF" + text.toUtf8();
    if (name == "utf8")
        return text.toUtf8();
    return toGbk(text);
}

// Every call rewrites the same test.ini with truncation, so each case reads only its own bytes.
QString writeIni(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath(QStringLiteral("test.ini"));
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
    return path;
}

}  // namespace

// The same hand-edited sample must read alike in all four encodings. Section and key names are
// trimmed and matched ignoring case, and quotes around a value are dropped. A value keeps any =
// after the first, and the first key and the first section of a name win. An empty value comes
// back empty rather than as the default. Lines without = or before any section cannot be reached.
TEST(IniReader, ReadsEveryEncodingIgnoringCase)
{
    QTemporaryDir dir;
    for (const char *encoding : {"utf16le-bom", "utf8-bom", "utf8", "gbk"}) {
        SCOPED_TRACE(encoding);
        const QByteArray bytes = encode(kIni, encoding);
        // Confirms the GBK bytes are not valid UTF-8, so this round really tests text that cannot
        // be read as UTF-8.
        if (QByteArray(encoding) == "gbk") {
            QStringDecoder utf8(QStringDecoder::Utf8);
            const QString decoded = utf8(bytes);  // decoding happens on conversion
            ASSERT_TRUE(utf8.hasError()) << "the GBK sample must not pass for UTF-8";
        }
        const IniReader ini(writeIni(dir, bytes));
        EXPECT_EQ(ini.getString(QStringLiteral("QQ空间"), QStringLiteral("V2编码"), QStringLiteral("ANSI")),
                  QStringLiteral("UTF8-BOM"));
        EXPECT_EQ(ini.getString(QStringLiteral("INSTAGRAM"), QStringLiteral("name"), {}),
                  QStringLiteral("quoted value"));
        EXPECT_EQ(ini.getString(QStringLiteral("instagram"), QStringLiteral("URL"), {}),
                  QStringLiteral("http://a/b?c=d"));
        EXPECT_EQ(ini.GetInt(QStringLiteral("qq空间"), QStringLiteral("取原始名方式"), 1), 3u) << "first key wins";
        EXPECT_EQ(ini.getString(QStringLiteral("qq空间"), QStringLiteral("V3编码"), QStringLiteral("ANSI")),
                  QStringLiteral("ANSI")) << "only the first section of a name counts";
        EXPECT_EQ(ini.getString(QStringLiteral("qq空间"), QStringLiteral("empty"), QStringLiteral("dflt")), QString());
        EXPECT_EQ(ini.getString(QStringLiteral("qq空间"), QStringLiteral("no equals sign"), QStringLiteral("dflt")),
                  QStringLiteral("dflt"));
        EXPECT_EQ(ini.getString(QString(), QStringLiteral("orphan"), QStringLiteral("dflt")), QStringLiteral("dflt"));
        EXPECT_EQ(ini.getString(QStringLiteral("京东"), QStringLiteral("x"), QStringLiteral("dflt")), QStringLiteral("dflt"));
    }

    // A missing file gives every lookup its default.
    const IniReader missing(dir.filePath(QStringLiteral("absent.ini")));
    EXPECT_EQ(missing.getString(QStringLiteral("QQ空间"), QStringLiteral("V2编码"), QStringLiteral("ANSI")),
              QStringLiteral("ANSI"));
    EXPECT_EQ(missing.GetInt(QStringLiteral("QQ空间"), QStringLiteral("取原始名方式"), 7), 7u);
}

// GetInt ignores blanks around the value, takes an optional sign and the digits after it, and
// ignores the rest. No digits give 0, but an empty value gives the default. A minus wraps in 32
// bits, so -1 is 4294967295, and too many digits saturate at 4294967295. Only 64 characters are
// read: 63 zeros then 5 gives 5, and 64 zeros then 5 gives 0.
TEST(IniReader, GetIntTakesLeadingDigits)
{
    struct Case {
        QString value;
        uint32_t expected;
    };
    const Case cases[] = {
        {QString(), 77},  // empty value: the default
        {QStringLiteral("42"), 42},
        {QStringLiteral(" 42 "), 42},
        {QStringLiteral("42abc"), 42},
        {QStringLiteral("abc"), 0},
        {QStringLiteral("+7"), 7},
        {QStringLiteral("-1"), 4294967295u},
        {QStringLiteral("-15"), uint32_t(-15)},
        {QStringLiteral("-abc"), 0},
        {QStringLiteral("4294967295"), 4294967295u},
        {QStringLiteral("99999999999"), 4294967295u},
        {QString(63, u'0') + u'5', 5},
        {QString(64, u'0') + u'5', 0},  // only the first 64 characters are looked at
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        // Section and key are written in lower case and looked up in upper case, so each case also
        // checks case-insensitive lookup.
        const IniReader ini(writeIni(dir, (QStringLiteral("[s]\nk=") + c.value + u'\n').toUtf8()));
        EXPECT_EQ(ini.GetInt(QStringLiteral("S"), QStringLiteral("K"), 77), c.expected);
    }
}

}  // namespace pictrove
