// Preference store: typed round trip through the file, deletes, corrupt and newer files.
#include "engine/core/PreferenceStore.h"

#include <gtest/gtest.h>

#include "ScratchFolder.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace {
using engine::Files;
using engine::PreferenceStore;

// The store is one static object for the whole process, so each test points it at a file in its
// own scratch folder and lets go of that path afterwards. GoogleTest builds a new fixture for each
// test, so no file is shared between them.
class PreferenceStoreTest : public testing::Test {
protected:
    void SetUp() override { PreferenceStore::SetFilePath(m_Path); }
    void TearDown() override { PreferenceStore::SetFilePath(""); }
    // Forgets memory and reads the file again on next use.
    void Reload() { PreferenceStore::SetFilePath(m_Path); }

    // Must be declared before m_Path, whose initializer uses it: members are initialized in the
    // order of declaration.
    test::ScratchFolder m_Dir;
    // The config folder is not created here, so the first Save has to do it.
    std::string m_Path = m_Dir / "config/preferences.xml";
};

TEST_F(PreferenceStoreTest, RoundTripThroughTheFile) {
    EXPECT_EQ(PreferenceStore::GetString("Language", "English"), "English") << "no file yet: defaults";
    // The literal is split because a hex escape takes in every hex digit that follows: "\xa7ais"
    // would swallow the a. The two bytes are one UTF-8 letter, and the ampersand and quotes must
    // be escaped in the XML.
    PreferenceStore::SetString("Language",
                               "Fran\xc3\xa7"
                               "ais & \"co\"");
    PreferenceStore::SetInt("AltControls", 1);
    // 0.1 has no exact binary form, and the check after the reload is for equality, so the file
    // must hold enough digits to give back the same float.
    PreferenceStore::SetFloat("Volume", 0.1f);
    PreferenceStore::SetInt("Negative", -7);
    PreferenceStore::SetString("Empty", "");
    ASSERT_TRUE(PreferenceStore::Save()) << "the config folder is created";

    Reload();
    EXPECT_EQ(PreferenceStore::GetString("Language"),
              "Fran\xc3\xa7"
              "ais & \"co\"");
    EXPECT_EQ(PreferenceStore::GetInt("AltControls"), 1);
    EXPECT_EQ(PreferenceStore::GetFloat("Volume"), 0.1f);
    EXPECT_EQ(PreferenceStore::GetInt("Negative"), -7);
    EXPECT_TRUE(PreferenceStore::HasKey("Empty"));
    // A stored empty text counts as a value, so the default is not used.
    EXPECT_EQ(PreferenceStore::GetString("Empty", "x"), "");

    // One type per key: a getter of another type sees the default, a setter replaces.
    EXPECT_EQ(PreferenceStore::GetInt("Language", 5), 5);
    EXPECT_EQ(PreferenceStore::GetFloat("AltControls", 2.5f), 2.5f);
    // The float takes the place of the integer under this key, so GetInt below falls back to its
    // default of -1.
    PreferenceStore::SetFloat("AltControls", 3.0f);
    EXPECT_EQ(PreferenceStore::GetInt("AltControls", -1), -1);
    EXPECT_EQ(PreferenceStore::GetFloat("AltControls"), 3.0f);

    PreferenceStore::DeleteKey("Language");
    // Deleting a key that does not exist is allowed and changes nothing.
    PreferenceStore::DeleteKey("NeverSet");
    EXPECT_FALSE(PreferenceStore::HasKey("Language"));
    // Drops the unsaved delete and reads the file as the Save above left it.
    Reload();
    EXPECT_TRUE(PreferenceStore::HasKey("Language")) << "changes stay in memory until Save";
    PreferenceStore::DeleteAll();
    EXPECT_FALSE(PreferenceStore::HasKey("AltControls"));
    ASSERT_TRUE(PreferenceStore::Save());
    Reload();
    EXPECT_FALSE(PreferenceStore::HasKey("Volume"));
}

TEST_F(PreferenceStoreTest, CorruptOrNewerFileStartsEmptyAndIsKeptAside) {
    struct Case {
        const char* name;
        const char* content;
    };
    // Several cases hold a good entry for A ahead of the fault. The file is taken whole or not at
    // all, so A must be missing in those too.
    const Case cases[] = {
        {"truncated",
         "<?xml version=\"1.0\"?>\n<Preferences version=\"1\">\n  <Int key=\"A\" value=\"1\" />\n  <Str"},
        {"bad number", "<Preferences version=\"1\"><Int key=\"A\" value=\"one\"/></Preferences>"},
        {"unknown entry", "<Preferences version=\"1\"><Bool key=\"A\" value=\"true\"/></Preferences>"},
        {"newer version", "<Preferences version=\"2\"><Int key=\"A\" value=\"1\"/></Preferences>"},
        {"other file", "<Save version=\"1\"/>"},
        {"repeated key",
         "<Preferences version=\"1\"><Int key=\"A\" value=\"1\"/><Int key=\"A\" value=\"2\"/></Preferences>"},
        {"binary junk", "\x01\x02\xff\xfe"},
    };
    ASSERT_TRUE(Files::CreateFolders(Files::FolderOf(m_Path)));
    // Each round writes the file anew, since the round before moved it aside, and its .broken copy
    // replaces the previous one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Files::WriteText(m_Path, c.content));
        Reload();
        // Created after Reload and still in time: the file is read on first use, so the error is
        // logged by the HasKey call below.
        engine::MemoryLogSink log;
        EXPECT_FALSE(PreferenceStore::HasKey("A"));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("preferences.xml")) << "the error names the file";
        std::string aside;
        ASSERT_TRUE(Files::ReadText(m_Path + ".broken", aside));
        EXPECT_EQ(aside, c.content) << "the bad file is kept, byte for byte";
        EXPECT_FALSE(Files::Exists(m_Path));
    }
    // Setting a broken file aside does not disable the store; it can save a new file at the old
    // path.
    PreferenceStore::SetInt("A", 4);
    ASSERT_TRUE(PreferenceStore::Save());
    Reload();
    EXPECT_EQ(PreferenceStore::GetInt("A"), 4);
}

// "preferences.xml.broken" is a folder with a file in it, so the broken file cannot be moved there.
TEST_F(PreferenceStoreTest, ABrokenFileThatCannotBeMovedAsideIsKeptAndNotOverwritten) {
    const std::string broken = "<Preferences version=\"1\"><Int key=\"A\" value=\"one\"/></Preferences>";
    ASSERT_TRUE(Files::CreateFolders(m_Path + ".broken"));
    ASSERT_TRUE(Files::WriteText(m_Path + ".broken/x", "x"));
    ASSERT_TRUE(Files::WriteText(m_Path, broken));
    Reload();
    engine::MemoryLogSink log;
    EXPECT_FALSE(PreferenceStore::HasKey("A"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the file is kept"));
    // Setting still works in memory. It is Save that must refuse, since writing would destroy the
    // file that could not be moved.
    PreferenceStore::SetInt("A", 2);
    EXPECT_FALSE(PreferenceStore::Save());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "preferences not saved"));
    std::string kept;
    ASSERT_TRUE(Files::ReadText(m_Path, kept));
    EXPECT_EQ(kept, broken) << "the player's file is left byte for byte";
}

TEST_F(PreferenceStoreTest, LimitsHoldForTheFileAndTheSetters) {
    engine::MemoryLogSink log;
    PreferenceStore::SetString(std::string(PreferenceStore::kMaxKeyBytes + 1, 'k'), "v");
    PreferenceStore::SetString("Long", std::string(PreferenceStore::kMaxValueBytes + 1, 'v'));
    // The limit is inclusive. Of the three calls, the key and the value that are one byte too long
    // log an error each, and this one passes, which makes the count 2.
    PreferenceStore::SetString("Fits", std::string(PreferenceStore::kMaxValueBytes, 'v'));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_FALSE(PreferenceStore::HasKey("Long"));
    ASSERT_TRUE(PreferenceStore::Save());
    Reload();
    EXPECT_EQ(PreferenceStore::GetString("Fits").size(), PreferenceStore::kMaxValueBytes)
        << "what is set reads back";

    // Written by hand because the setter would refuse such a key; the reader has to apply the
    // limit on its own.
    ASSERT_TRUE(Files::WriteText(m_Path, "<Preferences version=\"1\"><String key=\"" +
                                             std::string(PreferenceStore::kMaxKeyBytes + 1, 'k') +
                                             "\" value=\"\"/></Preferences>"));
    Reload();
    // This call makes the store read the file; without a use after Reload nothing would be set
    // aside yet.
    EXPECT_EQ(PreferenceStore::GetInt("A"), 0);
    EXPECT_TRUE(Files::Exists(m_Path + ".broken")) << "a file beyond the limits is set aside";
}

TEST_F(PreferenceStoreTest, FailedSaveKeepsThePreviousFile) {
    PreferenceStore::SetInt("A", 1);
    ASSERT_TRUE(PreferenceStore::Save());
    PreferenceStore::SetInt("A", 2);
    engine::MemoryLogSink log;
    // Fails each write until it is cleared, which happens before the checks so that no later write
    // is affected.
    Files::SetWriteFaultHook([](const std::string&) { return true; });
    EXPECT_FALSE(PreferenceStore::Save());
    Files::SetWriteFaultHook(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "preferences.xml"));
    // Memory still holds 2, so only a fresh read can show that the file kept 1.
    Reload();
    EXPECT_EQ(PreferenceStore::GetInt("A"), 1);
}

// A plain TEST without the fixture, and so under another suite name: GoogleTest does not allow
// TEST and TEST_F in one suite.
TEST(PreferenceStore, DefaultFileIsInTheConfigFolder) {
    Files::SetConfigFolderOverride("/cfg/cellbreak");
    PreferenceStore::SetFilePath("");
    EXPECT_EQ(PreferenceStore::GetFilePath(), "/cfg/cellbreak/preferences.xml");
    Files::SetConfigFolderOverride("");
}

}  // namespace
