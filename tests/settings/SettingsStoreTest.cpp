// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsImage.h"
#include "settings/SettingsStore.h"
#include "settings/SourceType.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QTemporaryDir>

namespace pictrove {

namespace {

// Each test gets its own fresh temporary folder, deleted by QTemporaryDir when the fixture is
// destroyed.
class SettingsStore : public ::testing::Test {
protected:
    // Ends in a slash, the form every loadSettings and saveSettings call here receives.
    QString folder() const { return m_dir.path() + u'/'; }
    QString settingsFile() const { return folder() + QStringLiteral("soft.dat"); }

    void writeFile(const QByteArray &bytes) const
    {
        QFile file(settingsFile());
        // An ASSERT here returns only from this helper, but gtest still records the failure
        // against the running test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray readFile() const
    {
        QFile file(settingsFile());
        // A missing or unopenable file reads as an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Everything in the folder besides "soft.dat": leftovers of a failed save.
    QStringList strayFiles() const
    {
        // Hidden and system entries are listed too, so a leftover temporary file whose name starts
        // with a dot is not missed.
        QStringList names = QDir(folder()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        names.removeAll(QStringLiteral("soft.dat"));
        return names;
    }

    QTemporaryDir m_dir;
};

// The first-start options per source type; every other type gets kOptionOpenFolder only.
void expectFirstStart(const SettingsBlock &block)
{
    for (int i = 0; i < kSourceTypeRecordCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(block.downloadParams[i], (DownloadParams{0, 0, 5, 30}));
        uint16_t flags = 0x0010;
        if (i == 7)
            flags = 0x0092;
        else if (i == 11 || i == 16)
            flags = 0x0012;
        EXPECT_EQ(block.nameRules[i].options, flags);
        EXPECT_EQ(block.nameRules[i].fileBase, i == 8 ? 1 : 0);
        EXPECT_EQ(block.nameRules[i].folderBase, 0);
        EXPECT_EQ(block.nameRules[i].filePrefix, i == 17 ? QStringLiteral("?2) ") : QString());
    }
}

}  // namespace

TEST_F(SettingsStore, FirstStartWithoutUsableFile)
{
    struct Case {
        const char *name;
        bool createEmptyFile;
        SettingsLoadStatus status;
    };
    const Case cases[] = {
        {"missing", false, kSettingsMissing},
        {"empty", true, kSettingsEmpty},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without the file, whatever an earlier case left behind.
        QFile::remove(settingsFile());
        if (c.createEmptyFile)
            writeFile(QByteArray());
        SettingsBlock block;
        // A stale history entry shows that loading resets the whole block, not only the records it
        // reads.
        block.ownerHistory[0] = QStringLiteral("stale");
        const SettingsLoadResult result = loadSettings(folder(), block);
        EXPECT_EQ(result.status, c.status);
        EXPECT_TRUE(result.saved);
        expectFirstStart(block);
        EXPECT_TRUE(block.ownerHistory[0].isEmpty());
        // The first-start values are saved at once, byte for byte as toSettingsImage lays them
        // out.
        EXPECT_EQ(readFile(), toSettingsImage(block));
    }
}

TEST_F(SettingsStore, LimitsApplyToStoredValues)
{
    struct Case {
        DownloadParams stored;
        DownloadParams loaded;
    };
    // On load, threads outside 1 to 15 fall back to 5 and a time-out under 10 falls back to 30. So
    // 0, 16 and 65535 threads give 5, and time-outs of 9 and 0 give 30. Sizes, and a time-out of
    // 65535, are kept as stored.
    const Case cases[] = {
        {{0, 0, 0, 30}, {0, 0, 5, 30}},
        {{0, 0, 16, 10}, {0, 0, 5, 10}},
        {{0, 0, 15, 9}, {0, 0, 15, 30}},
        {{0, 0, 1, 0}, {0, 0, 1, 30}},
        {{64, 4464, 65535, 65535}, {64, 4464, 5, 65535}},
    };
    SettingsBlock stored;
    // The five cases fill the first five parameter records.
    for (int i = 0; i < int(std::size(cases)); ++i)
        stored.downloadParams[i] = cases[i].stored;
    stored.nameRules[settingsIndex(SourceType::Yupoo)].options = 0x0004;
    stored.savePathHistory[0] = QStringLiteral("D:/图片/");
    writeFile(toSettingsImage(stored));

    SettingsBlock block;
    const SettingsLoadResult result = loadSettings(folder(), block);
    EXPECT_EQ(result.status, kSettingsRead);
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(block.downloadParams[i], cases[i].loaded) << "type " << i;
    // A record that was read keeps its own options: no first-start values.
    EXPECT_EQ(block.nameRules[settingsIndex(SourceType::Yupoo)].options, 0x0004);
    EXPECT_EQ(block.nameRules[settingsIndex(SourceType::QqZone)].options, 0);
    EXPECT_EQ(block.nameRules[settingsIndex(SourceType::Instagram)].filePrefix, QString());
    EXPECT_EQ(block.savePathHistory[0], QStringLiteral("D:/图片/"));
    // The file is rewritten with the corrected values, so the disk matches what was loaded.
    EXPECT_EQ(readFile(), toSettingsImage(block));
}

TEST_F(SettingsStore, ShortFileReadsAsZeroTail)
{
    SettingsBlock stored;
    for (auto &params : stored.downloadParams)
        params = {10, 20, 3, 60};
    const int qqZone = settingsIndex(SourceType::QqZone);  // the first name-rule record
    stored.nameRules[qqZone].filePrefix = QStringLiteral("abcdef");
    stored.nameRules[qqZone].options = 0x0040;
    // 192 bytes hold all 24 parameter records of 8 bytes each. The 6 bytes after them are three
    // UTF-16 units, so QQ Zone's prefix reads as "abc" and everything later, its options included,
    // reads as zero.
    writeFile(toSettingsImage(stored).left(192 + 6));  // all parameters and QQ Zone's "abc"

    SettingsBlock block;
    EXPECT_EQ(loadSettings(folder(), block).status, kSettingsReadShort);
    for (const DownloadParams &params : block.downloadParams)
        EXPECT_EQ(params, (DownloadParams{10, 20, 3, 60}));
    EXPECT_EQ(block.nameRules[qqZone].filePrefix, QStringLiteral("abc"));
    EXPECT_EQ(block.nameRules[qqZone].options, 0);
    // A short file still counts as read, so no record, Yupoo's included, gets first-start flags.
    EXPECT_EQ(block.nameRules[settingsIndex(SourceType::Yupoo)].options, 0);
    // Loading rewrites the short file at the full record size.
    EXPECT_EQ(readFile().size(), 19808);
}

// A file larger than the record is no record of ours: read as one, any large file gave
// settings (a minimum size that every picture failed). It is not read but moved aside
// as "soft.dat.bad", replacing an older one, and the first-start values are saved.
TEST_F(SettingsStore, FileLargerThanTheRecordIsSetAside)
{
    SettingsBlock stored;
    for (auto &params : stored.downloadParams)
        params = {257, 0, 3, 60};
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"one byte more than the record", toSettingsImage(stored) + '\0'},
        {"megabytes", toSettingsImage(stored).repeated(200)},
    };
    const QString aside = folder() + QStringLiteral("soft.dat.bad");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(c.bytes);
        SettingsBlock block;
        const SettingsLoadResult result = loadSettings(folder(), block);
        EXPECT_EQ(result.status, kSettingsTooLarge);
        EXPECT_EQ(result.setAside, aside);
        EXPECT_TRUE(result.saved);
        expectFirstStart(block);
        EXPECT_EQ(readFile(), toSettingsImage(block));
        QFile bad(aside);
        ASSERT_TRUE(bad.open(QIODevice::ReadOnly));
        // The set-aside file holds the oversized bytes unchanged, and no temporary file is left
        // beside it.
        EXPECT_TRUE(bad.readAll() == c.bytes);
        EXPECT_EQ(strayFiles(), QStringList{"soft.dat.bad"});
    }
}

// A "soft.dat" that cannot be read (here: a folder of that name, which also cannot be
// replaced) gives the first-start values in memory and reports that nothing was saved.
TEST_F(SettingsStore, UnreadableFileGivesFirstStartValues)
{
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("soft.dat")));
    SettingsBlock block;
    const SettingsLoadResult result = loadSettings(folder(), block);
    EXPECT_EQ(result.status, kSettingsUnreadable);
    EXPECT_FALSE(result.saved);
    expectFirstStart(block);
}

TEST_F(SettingsStore, SaveThenLoadRoundTrips)
{
    SettingsBlock block;
    // Loading first creates the file with first-start values, so the save below replaces an
    // existing file.
    loadSettings(folder(), block);
    const int sina = settingsIndex(SourceType::Sina);
    block.downloadParams[sina] = {1, 2000, 15, 10};
    block.nameRules[sina].folderPrefix = QStringLiteral("?9_");
    block.nameRules[sina].options = 0x004F;
    ASSERT_TRUE(addHistory(block, kHistoryOwner, QStringLiteral("http://weibo.com/u/123")));
    ASSERT_TRUE(saveSettings(folder(), block));

    SettingsBlock loaded;
    EXPECT_EQ(loadSettings(folder(), loaded).status, kSettingsRead);
    EXPECT_EQ(loaded, block);
    EXPECT_TRUE(strayFiles().isEmpty()) << strayFiles().join(u' ').toStdString();

    // A save into a folder that does not exist returns false.
    EXPECT_FALSE(saveSettings(folder() + QStringLiteral("no-such-folder/"), block));
}

// A full disk: writes beyond a small file-size limit fail with EFBIG, as they would
// with no space left. Writing "soft.dat" in place would leave it cut short.
TEST_F(SettingsStore, FullDiskKeepsThePreviousFile)
{
    SettingsBlock block;
    loadSettings(folder(), block);
    const QByteArray previous = readFile();
    ASSERT_EQ(previous.size(), 19808);
    block.downloadParams[settingsIndex(SourceType::Sina)].threads = 9;

    bool saved = false;
    {
        // The limit holds only inside this block, so the file can be read back afterwards. 4096
        // bytes is below the 19808-byte record, so the save must fail.
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.active());
        saved = saveSettings(folder(), block);
    }

    EXPECT_FALSE(saved);
    EXPECT_EQ(readFile(), previous);
    // No partly written temporary file stays behind after the failed save.
    EXPECT_TRUE(strayFiles().isEmpty()) << strayFiles().join(u' ').toStdString();
}

TEST_F(SettingsStore, UnwritableFolderKeepsThePreviousFile)
{
    SettingsBlock block;
    loadSettings(folder(), block);
    const QByteArray previous = readFile();
    block.downloadParams[settingsIndex(SourceType::Sina)].threads = 9;

    // The owner may read and enter the folder but not create files in it.
    QFile::setPermissions(folder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile probe(folder() + QStringLiteral("probe"));
    // A probe file shows whether the permission actually binds, and it is removed at once so it
    // can never count as a stray.
    const bool folderWritable = probe.open(QIODevice::WriteOnly);
    probe.remove();
    // Saving is tried only when the probe failed, so a user the permissions do not bind never
    // rewrites the file.
    const bool saved = !folderWritable && saveSettings(folder(), block);
    // Write permission is restored before skipping or checking, so QTemporaryDir can delete the
    // folder whatever the outcome.
    QFile::setPermissions(folder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (folderWritable)
        GTEST_SKIP() << "folder permissions do not bind this user (root)";

    EXPECT_FALSE(saved);
    EXPECT_EQ(readFile(), previous);
}

}  // namespace pictrove
