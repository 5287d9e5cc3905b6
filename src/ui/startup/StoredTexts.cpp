// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/startup/StoredTexts.h"

#include "text/Scramble.h"
#include "text/Translations.h"

#include <QCoreApplication>

namespace pictrove {

namespace {

// obscureString with this key. tests/ui/StoredTextsTest.cpp holds the plain texts and
// prints the scrambled form of a changed one.
const char16_t *const kKey = u"Pictrove-desk";

// These are scrambled with kKey, and plain() restores them. Each has an English twin below because
// lupdate cannot reach scrambled text.
const char *const kBanner =
    "14204F2647295A59D2CDCBF3EFE0DDF9EAEE2E2A5C291E62556C264E406B4346254D572A4D2D2F381A75277C2C20326B1A3A"
    "556C264E372D282141284C0249303D371B70294F42703B7B68682F6F2F58372C444F44513B633A39";
const char *const kSplash =
    "AFCE96CE9CCE8BCE8DCE90CE89CE9ACED2CD4E67584E69622A242E3C5C6706412C4D5C0E56285F39556D4C113A372D39";
const char *const kAbout =
    "AFCE96CE9CCE8BCE8DCE90CE89CE9ACED2CD4B584C5F1D3F23465E7B47386032556C264E53664A325F4B4E0A223E324B";
// The same three in English.
const char *const kBannerEnglish =
    "F8F3F0E8E2FDECBAA6F4BADCFDCCE2EEE4FB90CCB3BAA2FAE9F8F18FE2F4EEADF1EDFEA0FEE98CCEB4C0F0BCEAE3B0E8F6B0EEF7ACFB"
    "D8F8F9F9A1B0EAF6BBF8F1AC351FD1F98BCEADD1E5F8A7F6E92D2583B69CCEE3E290CEFA9ACED2CDEF9ACDE9B4CEFAFEFEE0E3A9EE"
    "BDBBF1E9F1DFB6FDE5E9B0EAF6BBF8F1AC351FD2F3FCE3FCE6FBB63A2BA2";
const char *const kSplashEnglish =
    "AFCE96CE9CCE8BCE8DCE90CE89CE9ACED2CD9BCDE9ACE7DBF7EE8BCEE4FEEEB6D2CDE99ACEEDF0C6F8FBABF9F8ECBAA1F4EFFEF7CAB6"
    "EFEEF9E4E0F4B5E83B21";
const char *const kAboutEnglish =
    "AFCE96CE9CCE8BCE8DCE90CE89CE9ACED2CD3A30ACF6DAFAF7ABE990CEFEF4BEF4FBE8F1DDB6FAE48DCEB0DAF3BCFABAEEF8C0F1BCEA"
    "E3F4A9C9BB9BCCFBACC3CA96CEFEE4ADE0E19ACCA6F4BAEDF8CDE3F1F8";
// Only the home page address has a single form for both languages.
const char *const kHomePage = "C7E2E8FBFEAAA6B5A29BCDF9F8E6C0E0F9A5E8E8E8F7A2F79ACEA3";

QString plain(const char *scrambled)
{
    // The text is unscrambled afresh on every call and nothing is cached, so each getter pays the
    // cost every time it is asked.
    return obscureString(QString::fromLatin1(scrambled), false, QString::fromUtf16(kKey));
}

QString inLanguage(const char *chinese, const char *english)
{
    // Any installedLanguage value other than English takes the Chinese text.
    return plain(installedLanguage() == UiLanguage::English ? english : chinese);
}

}  // namespace

// The language is looked up when each getter is called, not once at start.
QString bannerText() { return inLanguage(kBanner, kBannerEnglish); }
QString splashText() { return inLanguage(kSplash, kSplashEnglish); }
QString aboutText() { return inLanguage(kAbout, kAboutEnglish); }
QString homePageAddress() { return plain(kHomePage); }
// The caption is an ordinary translated text under the context pictrove::StoredTexts, and lupdate
// sees it because it is not scrambled.
QString homePageCaption() { return QCoreApplication::translate("pictrove::StoredTexts", "Pictrove 主页与联系方式"); }

}  // namespace pictrove
