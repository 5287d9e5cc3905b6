// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ExtensionSettings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <ostream>

namespace pictrove {

// gtest finds this PrintTo by argument-dependent lookup and uses it in failure messages. It prints
// one labelled field after another, with the endpoints joined by spaces.
void PrintTo(const ExtensionSettings &v, std::ostream *os)
{
    *os << "{v2 " << int(v.qzoneV2Charset) << ", v3 " << int(v.qzoneV3Charset) << ", name "
        << int(v.qzoneNameMethod) << ", price " << int(v.taobaoPriceInName) << ", adjust "
        << v.taobaoPriceAdjust << ", instagram " << int(v.instagramMode) << ", jd " << int(v.jdMode) << ", endpoints "
        << v.configEndpoints.join(QLatin1Char(' ')).toStdString() << ", weibo interval " << v.weiboPageIntervalMs << "}";
}

namespace {

// Builds an expected value from the seven scalar fields, with no configuration endpoints and a
// page interval of 1000 ms, which is what cases without a page interval key expect.
ExtensionSettings make(uint8_t v2, uint8_t v3, uint8_t name, uint8_t price, int32_t adjust, uint8_t instagram,
                       uint8_t jd)
{
    return ExtensionSettings{v2, v3, name, price, adjust, instagram, jd, {}, 1000};
}

}  // namespace

// Each case writes UTF-8 text to the file readExtensionSettings reads, in a fresh folder. Charset
// names match by case-sensitive prefix, so utf8 does not count as UTF8. Empty values keep a
// field's default while non-numeric ones give 0, matching GetInt's rules. One-byte fields keep the
// low byte, so 258 becomes 2.
TEST(readExtensionSettings, ConvertsEachKey)
{
    struct Case {
        const char *name;
        QString ini;
        ExtensionSettings expected;
    };
    const Case cases[] = {
        {"every key set",
         QStringLiteral("[QQ空间]\nV2编码=UTF8-BOM\nV3编码=BIG5\n取原始名方式=3\n"
                        "[淘宝]\n图片名中是否有价格=有价格\n价格增减=-15\n"
                        "[Instagram]\n图片获取方式=2\n[京东]\n图片获取方式=0\n"),
         make(2, 8, 3, 1, -15, 2, 0)},
        {"prefixes are case-sensitive",
         QStringLiteral("[QQ空间]\nV2编码=utf8\nV3编码=AUTO detect\n[淘宝]\n图片名中是否有价格=无\n"),
         make(0, 16, 1, 0, 0, 1, 1)},
        {"ANSI and unknown charsets",
         QStringLiteral("[QQ空间]\nV2编码=ANSI\nV3编码=GBK\n[淘宝]\n图片名中是否有价格= 有\n"),
         make(0, 0, 1, 1, 0, 1, 1)},
        {"empty and non-numeric values",
         QStringLiteral("[QQ空间]\n取原始名方式=\n[淘宝]\n价格增减=abc\n[Instagram]\n图片获取方式=\n"
                        "[京东]\n图片获取方式=x\n"),
         make(0, 0, 1, 0, 0, 1, 0)},
        {"empty price adjustment and one-byte fields",
         QStringLiteral("[淘宝]\n价格增减=\n[QQ空间]\n取原始名方式=258\n[京东]\n图片获取方式=255\n"),
         make(0, 0, 2, 0, 0, 1, 255)},
        {"empty file", QString(), ExtensionSettings()},
        {"configuration endpoints, blanks and empty items dropped",
         QStringLiteral("[来源配置]\n地址= https://a.example/sources.txt || https://b.example/cgi?app=x |  \n"),
         [] {
             // Endpoints are split on |, trimmed, and empty items dropped; every other field keeps
             // its default.
             ExtensionSettings v;
             v.configEndpoints = {QStringLiteral("https://a.example/sources.txt"),
                                  QStringLiteral("https://b.example/cgi?app=x")};
             return v;
         }()},
        {"Weibo page interval, bounded to a minute",
         QStringLiteral("[新浪微博]\n翻页间隔=250000\n"),
         [] {
             // A larger page interval is clamped to 60000 ms.
             ExtensionSettings v;
             v.weiboPageIntervalMs = 60000;
             return v;
         }()},
        {"Weibo page interval off", QStringLiteral("[新浪微博]\n翻页间隔=0\n"), [] {
             // Zero is kept as it is rather than raised to a minimum.
             ExtensionSettings v;
             v.weiboPageIntervalMs = 0;
             return v;
         }()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("下载器扩展设置.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.ini.toUtf8());
        file.close();
        EXPECT_EQ(readExtensionSettings(dir.path() + u'/'), c.expected);
    }
}

// An existing folder without the file gives make(0, 0, 1, 0, 0, 1, 1), while a folder that does
// not exist gives a default-constructed value.
TEST(readExtensionSettings, MissingFileGivesDefaults)
{
    QTemporaryDir dir;
    EXPECT_EQ(readExtensionSettings(dir.path() + u'/'), make(0, 0, 1, 0, 0, 1, 1));
    EXPECT_EQ(readExtensionSettings(dir.path() + QStringLiteral("/absent/")), ExtensionSettings());
}

}  // namespace pictrove
