// The preset folder rule, preset names and the list of preset files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "presets/preset_folder.h"

namespace cantovox {
namespace {

// Creates an empty file, failing the test if the path cannot be opened for writing.
void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

// PresetNameOf cuts at the last dot only when exactly four characters follow it. Otherwise the
// whole file name is the preset name. The count is in QString characters, so a Chinese extension
// of four characters is cut too.
TEST(PresetNameOf, EndsTheNameAtADotFollowedByExactlyFourCharacters) {
    const struct {
        const char* file;
        const char* name;
    } cases[] = {
        {"abc.Nddt", "abc"},
        {"a.b.Nddt", "a.b"},
        {"abc.Nddtx", "abc.Nddtx"},  // five characters: the whole file name
        {"abc.txt", "abc.txt"},
        {"abc.wxyz", "abc"},  // any four characters
        {".Nddt", ""},
        {"x.Nddt.Nddt", "x.Nddt"},
        {"a.b", "a.b"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PresetNameOf(QString::fromUtf8(c.file)), QString::fromUtf8(c.name)) << c.file;
    }
    // Characters, not bytes: a Chinese name keeps its four-character rule.
    EXPECT_EQ(PresetNameOf(QStringLiteral("歌厅.Nddt")), QStringLiteral("歌厅"));
    EXPECT_EQ(PresetNameOf(QStringLiteral("歌厅.歌厅歌厅")), QStringLiteral("歌厅"));
}

// The directory e.Nddt is left out and so is d.txt. c.Nddtx is listed under its full name, as
// PresetNameOf gives it. The expected list fixes the sort order. A folder that does not exist
// yields an empty list.
TEST(ListPresetNames, ListsMatchingFilesSortedByName) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* file : {"b.Nddt", "a.b.Nddt", "c.Nddtx", "d.txt", "A.Nddt", "B2.Nddt"}) {
        touch(dir.filePath(file));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir("e.Nddt"));
    EXPECT_EQ(ListPresetNames(dir.path()), (QStringList{"a.b", "A", "b", "B2", "c.Nddtx"}));
    EXPECT_EQ(ListPresetNames(dir.filePath("absent")), QStringList{});
}

// Each test gets a fresh root folder, and path builds paths inside it.
class PresetFolderTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(root.isValid()); }
    QString path(const QString& rel) const { return root.filePath(rel); }
    QTemporaryDir root;
};

// A writable program folder gets Mode/Z7Mode created inside it, and the data home is never
// touched. The writability check leaves no entry behind, and a second call returns the same
// folder.
TEST_F(PresetFolderTest, UsesTheProgramFolderWhenWritable) {
    ASSERT_TRUE(QDir(root.path()).mkdir("bin"));
    const QString folder = PreparePresetFolder({path("bin"), path("data"), {}});
    EXPECT_EQ(folder, path("bin/Mode/Z7Mode"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_FALSE(QFileInfo::exists(path("data")));
    // Nothing is left behind by the writability check.
    EXPECT_EQ(QDir(path("bin/Mode/Z7Mode"))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{});
    // A second start finds the folder there.
    EXPECT_EQ(PreparePresetFolder({path("bin"), path("data"), {}}), folder);
}

TEST_F(PresetFolderTest, FallsBackToTheDataHomeWhenTheProgramFolderCannotHoldIt) {
    // A regular file where the program folder's parent should be: nothing can be created.
    touch(path("file"));
    // The program folder sits under a regular file and cannot be created. The fallback is the data
    // home with cantovox/Mode/Z7Mode under it.
    const QString folder = PreparePresetFolder({path("file/bin"), path("data"), {}});
    EXPECT_EQ(folder, path("data/cantovox/Mode/Z7Mode"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(PresetFolderTest, AnInstalledProgramKeepsPresetsInTheDataHomeEvenWhenItsFolderIsWritable) {
    // The layout that the install rules make: <prefix>/bin beside the desktop entry.
    ASSERT_TRUE(CreateFolderLevels(path("usr/bin")));
    ASSERT_TRUE(CreateFolderLevels(path("usr/share/applications")));
    touch(path("usr/share/applications/cantovox.desktop"));
    EXPECT_TRUE(IsInstalledProgramFolder(path("usr/bin")));
    const QString folder = PreparePresetFolder({path("usr/bin"), path("data"), {}});
    EXPECT_EQ(folder, path("data/cantovox/Mode/Z7Mode"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_FALSE(QFileInfo::exists(path("usr/bin/Mode")));

    // Not installed: another program's desktop entry, or a folder not named bin.
    ASSERT_TRUE(CreateFolderLevels(path("other/bin")));
    ASSERT_TRUE(CreateFolderLevels(path("other/share/applications")));
    touch(path("other/share/applications/something.desktop"));
    ASSERT_TRUE(CreateFolderLevels(path("tree/app")));
    ASSERT_TRUE(CreateFolderLevels(path("tree/share/applications")));
    touch(path("tree/share/applications/cantovox.desktop"));
    // Either a different desktop entry or a folder not named bin makes the program folder count as
    // not installed, so it is used again.
    for (const char* rel : {"other/bin", "tree/app"}) {
        EXPECT_FALSE(IsInstalledProgramFolder(path(rel))) << rel;
        EXPECT_EQ(PreparePresetFolder({path(rel), path("data"), {}}),
                  path(QString::fromUtf8(rel) + "/Mode/Z7Mode"))
            << rel;
    }
}

// An override is used as the preset folder itself, with no Mode/Z7Mode added. It is created when
// missing, and the program folder is not touched.
TEST_F(PresetFolderTest, AnOverrideIsTheFolderItself) {
    ASSERT_TRUE(QDir(root.path()).mkdir("bin"));
    const QString folder = PreparePresetFolder({path("bin"), path("data"), path("mine/presets")});
    EXPECT_EQ(folder, path("mine/presets"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_FALSE(QFileInfo::exists(path("bin/Mode")));
}

// CreateFolderLevels returns true when the whole path exists afterwards, including when it was
// already there. It returns false for an empty path or when one level is a regular file.
TEST_F(PresetFolderTest, CreatesEachMissingLevelAndReportsWhatItGot) {
    EXPECT_TRUE(CreateFolderLevels(path("a/b/c")));
    EXPECT_TRUE(QFileInfo(path("a/b/c")).isDir());
    EXPECT_TRUE(CreateFolderLevels(path("a/b/c")));  // already there
    touch(path("a/f"));
    EXPECT_FALSE(CreateFolderLevels(path("a/f/g")));
    EXPECT_FALSE(CreateFolderLevels(QString()));
}

}  // namespace
}  // namespace cantovox
