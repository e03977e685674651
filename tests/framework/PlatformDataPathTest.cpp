// Data folders and the move-in of saves and profile from the external folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "ScratchFolder.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "framework/PlatformDataPath.h"

namespace {
namespace fs = std::filesystem;
using engine::Files;

// The result of ReadText is not looked at, so a file that cannot be read shows up as a text
// mismatch at the caller, each of which expects some text.
std::string Read(const std::string& path) {
    std::string s;
    Files::ReadText(path, s);
    return s;
}

// Sets an internal and an external folder side by side in one scratch folder and points
// PlatformDataPath at them: the internal one through the data folder override, the external one
// through a preference.
class MoveIn : public ::testing::Test {
protected:
    void SetUp() override {
        Files::SetDataFolderOverride(m_Internal);
        // The store gets its file in the scratch folder before the external folder is set, so that
        // the setting goes into this test's preferences.
        engine::PreferenceStore::SetFilePath(m_Dir / "prefs.xml");
        engine::PreferenceStore::SetString(PlatformDataPath::kExternalFolderKey, m_External);
        ASSERT_TRUE(Files::CreateFolders(m_Internal));
        ASSERT_TRUE(Files::CreateFolders(m_External));
    }
    void TearDown() override {
        // Both settings are static, so without this the next test would start with this test's
        // folders.
        Files::SetDataFolderOverride("");
        engine::PreferenceStore::SetFilePath("");
    }
    // Writes a file and sets its time, in seconds before the fixture's start.
    void Put(const std::string& path, const std::string& text, int age = 0) {
        // The time has to be set after the write, since writing stamps the file with the current
        // time. A failed ASSERT here leaves this helper but not the calling test.
        ASSERT_TRUE(Files::WriteText(path, text));
        fs::last_write_time(path, m_Now - std::chrono::seconds(age));
    }
    std::string In(const std::string& name) const { return m_Internal + "/" + name; }
    std::string Ex(const std::string& name) const { return m_External + "/" + name; }

    // Has to stay above the two folder names: members are initialised in the order of their
    // declaration, and both names are built from it.
    test::ScratchFolder m_Dir;
    std::string m_Internal = m_Dir / "internal";
    std::string m_External = m_Dir / "external";
    engine::MemoryLogSink m_Log;
    // The endings are compared with their case, so ".xml" does not take in "Upper.XML".
    const std::vector<std::string> m_Kinds{".xml", ".Debug", ".bjsn"};
    // Taken once per fixture, so two files put with the same age get exactly the same time; the
    // "same time" case below rests on this.
    const fs::file_time_type m_Now = fs::file_time_type::clock::now();
};

TEST(PlatformDataPath, FoldersComeFromTheDataFolderAndTheSetting) {
    Files::SetDataFolderOverride("/tmp/cellbreak-data-test");
    EXPECT_EQ(PlatformDataPath::Path(), "/tmp/cellbreak-data-test");
    EXPECT_EQ(PlatformDataPath::GetPath(), "/tmp/cellbreak-data-test");
    Files::SetDataFolderOverride("");
    // Without an override the folder depends on the machine, so the expected value is asked for
    // instead of written down.
    EXPECT_EQ(PlatformDataPath::Path(), Files::DataFolder());
    test::ScratchFolder dir;
    // A preference file in a new scratch folder holds no external folder, so a setting made
    // elsewhere cannot leak into the next two checks.
    engine::PreferenceStore::SetFilePath(dir / "prefs.xml");
    EXPECT_EQ(PlatformDataPath::AndroidExternalPath(), "") << "none by default";
    EXPECT_FALSE(PlatformDataPath::MoveAllFromExternalToInternal({".xml"}));
    engine::PreferenceStore::SetFilePath("");
}

// A move-in copies the content under the same name and leaves the external file renamed with
// ".backup" added. The second call then answers false, because that ending is not among m_Kinds.
TEST_F(MoveIn, BothFilesMoveAndLeaveBackups) {
    Put(Ex("ExtendedSave.xml"), "profile");
    Put(Ex("VulmoSave.bjsn"), "save");
    EXPECT_TRUE(PlatformDataPath::MoveAllFromExternalToInternal(m_Kinds));
    EXPECT_EQ(Read(In("ExtendedSave.xml")), "profile");
    EXPECT_EQ(Read(In("VulmoSave.bjsn")), "save");
    EXPECT_FALSE(Files::Exists(Ex("ExtendedSave.xml")));
    EXPECT_EQ(Read(Ex("ExtendedSave.xml.backup")), "profile");
    EXPECT_EQ(Read(Ex("VulmoSave.bjsn.backup")), "save");
    // The class name in these messages is spelled with a small "p" in "path"; the match is on the
    // exact text.
    EXPECT_TRUE(m_Log.Contains("[PlatformDatapath::MoveFromExternalToInternal] Existing data found: " +
                               Ex("ExtendedSave.xml")));
    EXPECT_TRUE(m_Log.Contains("[PlatformDatapath::MoveFromExternalToInternal] Moving from '" +
                               Ex("ExtendedSave.xml") + "' to '" + In("ExtendedSave.xml") + "'"));
    EXPECT_FALSE(PlatformDataPath::MoveAllFromExternalToInternal(m_Kinds)) << "only backups are left";
}

// Ages count backwards, so the smaller one is the newer file: with internal 10 and external 100
// the internal file stays, with 100 and 10 it is overwritten. A tie goes to the internal file.
TEST_F(MoveIn, ANewerOrEqualInternalFileWins) {
    struct Case {
        const char* name;
        int internalAge;
        int externalAge;
        bool moved;
    };
    const Case cases[] = {
        {"internal newer", 10, 100, false},
        {"same time", 50, 50, false},
        {"external newer", 100, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the last round's backup so that the check below proves this round's. The first
        // round has none, which is why the result is not checked.
        Files::Delete(Ex("ExtendedSave.xml.backup"));
        Put(In("ExtendedSave.xml"), "internal", c.internalAge);
        Put(Ex("ExtendedSave.xml"), "external", c.externalAge);
        m_Log.Clear();
        EXPECT_EQ(PlatformDataPath::MoveFromExternalToInternal("ExtendedSave.xml"), c.moved);
        EXPECT_EQ(Read(In("ExtendedSave.xml")), c.moved ? "external" : "internal");
        // The external file becomes a backup whether it wins or loses, so a later move-in does not
        // meet it again.
        EXPECT_EQ(Read(Ex("ExtendedSave.xml.backup")), "external");
        EXPECT_FALSE(Files::Exists(Ex("ExtendedSave.xml")));
        EXPECT_TRUE(m_Log.Contains("Existing data also found: '" + In("ExtendedSave.xml") + "'"));
    }
}

// Of the five files just "Trace.Debug" qualifies: "Upper.XML" fails on case, "Old.xml.backup" on
// its last ending, "notes.txt" is not listed, and "sub/Deep.xml" lies one folder down.
TEST_F(MoveIn, OnlyListedKindsOfTheFolderItself) {
    Put(Ex("Upper.XML"), "a");
    Put(Ex("Old.xml.backup"), "b");
    Put(Ex("notes.txt"), "c");
    Put(Ex("Trace.Debug"), "d");
    ASSERT_TRUE(Files::CreateFolders(Ex("sub")));
    Put(Ex("sub/Deep.xml"), "e");
    EXPECT_TRUE(PlatformDataPath::MoveAllFromExternalToInternal(m_Kinds));
    std::vector<engine::FolderEntry> moved;
    ASSERT_TRUE(Files::List(m_Internal, moved));
    // An ASSERT, because the next line indexes the first entry.
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].name, "Trace.Debug");
    EXPECT_TRUE(Files::Exists(Ex("Upper.XML")));
    EXPECT_TRUE(Files::Exists(Ex("sub/Deep.xml")));
}

// There is one backup name per file, so the latest move-in's content replaces what an earlier one
// left.
TEST_F(MoveIn, AnOlderBackupIsReplaced) {
    Put(Ex("a.xml.backup"), "older");
    Put(Ex("a.xml"), "newer");
    EXPECT_TRUE(PlatformDataPath::MoveFromExternalToInternal("a.xml"));
    EXPECT_EQ(Read(Ex("a.xml.backup")), "newer");
}

// Runs through the cases that answer false: an empty folder, a named file that is missing, an
// external folder that does not exist, and one that is the data folder itself.
TEST_F(MoveIn, NothingToDo) {
    EXPECT_FALSE(PlatformDataPath::MoveAllFromExternalToInternal(m_Kinds)) << "empty folder";
    EXPECT_FALSE(PlatformDataPath::MoveFromExternalToInternal("missing.xml"));
    engine::PreferenceStore::SetString(PlatformDataPath::kExternalFolderKey, m_Dir / "absent");
    EXPECT_FALSE(PlatformDataPath::MoveAllFromExternalToInternal(m_Kinds));
    // The data folder itself named as the external one: its files must not become backups.
    engine::PreferenceStore::SetString(PlatformDataPath::kExternalFolderKey, m_Internal);
    Put(In("ExtendedSave.xml"), "profile");
    EXPECT_FALSE(PlatformDataPath::MoveAllFromExternalToInternal(m_Kinds));
    EXPECT_EQ(Read(In("ExtendedSave.xml")), "profile");
}

TEST_F(MoveIn, TheDataFolderIsCreatedWhenMissing) {
    // SetUp has already made the folder, so it has to be removed for the move to face a missing
    // one.
    ASSERT_TRUE(Files::Delete(m_Internal));
    Put(Ex("ExtendedSave.xml"), "profile");
    EXPECT_TRUE(PlatformDataPath::MoveAllFromExternalToInternal(m_Kinds));
    EXPECT_EQ(Read(In("ExtendedSave.xml")), "profile");
}

}  // namespace
