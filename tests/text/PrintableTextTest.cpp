// SPDX-License-Identifier: GPL-3.0-or-later
// Service text on its way to a terminal, a window or a file name: the controls and bidi
// overrides go, every other character stays.
#include "text/CleanName.h"
#include "text/PrintableText.h"

#include <gtest/gtest.h>

#include <QString>

#include <string_view>

namespace pictrove {

TEST(printableText, DropsControlsDelAndBidiOverridesOnly)
{
    using namespace std::string_view_literals;
    const struct {
        const char *what;
        std::u16string_view text;  // a NUL inside must not end it
        std::u16string_view expected;
    } cases[] = {
        {"plain text stays", u"家 Family 2024"sv, u"家 Family 2024"sv},
        {"a title escape", u"\x1b]0;pwned\x07name"sv, u"]0;pwnedname"sv},
        {"clear screen", u"\x1b[2J\x1b[Halbum"sv, u"[2J[Halbum"sv},
        {"line breaks and tabs", u"a\tb\nc\rd"sv, u"abcd"sv},
        {"NUL and DEL", u"a\u0000b\u007fc"sv, u"abc"sv},
        {"C1 controls", u"a\u0085b\u009bc\u0080\u009f"sv, u"abc"sv},
        {"right-to-left override", u"photo\u202Egpj.exe"sv, u"photogpj.exe"sv},
        {"every embedding and override", u"\u202A\u202B\u202C\u202D\u202Ex"sv, u"x"sv},
        {"isolates", u"\u2066a\u2067b\u2068c\u2069"sv, u"abc"sv},
        {"neighbours of the ranges stay", u"\u00A0\u2029\u202F\u2065\u206A"sv, u"\u00A0\u2029\u202F\u2065\u206A"sv},
        {"a surrogate pair stays", u"\U0001F600"sv, u"\U0001F600"sv},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(printableText(QString::fromUtf16(c.text.data(), qsizetype(c.text.size()))),
                  QString::fromUtf16(c.expected.data(), qsizetype(c.expected.size())));
    }
}

// Name cleaning drops them too, and a tab still becomes "_" as before.
TEST(printableText, NameCleaningDropsThem)
{
    EXPECT_EQ(cleanName(QString::fromUtf16(u"\x1b[31mred\x1b[0m\tphoto\u202Egpj.exe"), 0, false),
              QString::fromUtf16(u"[31mred[0m_photogpj.exe"));
    EXPECT_EQ(cleanName(QString::fromUtf16(u"\u202E\x1b\u0085"), kCleanNameTimeFallback, false), QString());
}

}  // namespace pictrove
