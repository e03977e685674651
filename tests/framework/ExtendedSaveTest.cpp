// Profile store: value forms through the file, defaults, the once-a-frame file work, broken files.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "ScratchFolder.h"
#include "TestApp.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/xml/XmlDocument.h"
#include "framework/Encryption.h"
#include "framework/ExtendedSave.h"
#include "platform/StatSystem.h"

namespace {
using engine::Files;
using Combo = CraftedItemTracking::ItemCombo;

// A null pointer leaves the field unset, which is not the same as an empty string: an unset field
// has no attribute in the document, while an empty attribute reads back as a set but empty value.
Combo MakeCombo(const char* final, const char* in1, const char* in2, const char* in3, int count) {
    Combo c;
    if (final) c.finalItem = final;
    if (in1) c.itemIn1 = in1;
    if (in2) c.itemIn2 = in2;
    if (in3) c.itemIn3 = in3;
    c.count = count;
    return c;
}

// Runs the store against a data folder and a preference file inside a scratch folder. Start()
// stands for one run of the game; calling it again ends that run and begins the next on the same
// files, which is how the tests tell what reached the disk from what was only in memory.
class Profile : public ::testing::Test {
protected:
    void SetUp() override {
        Files::SetDataFolderOverride(m_Dir / "data");
        engine::PreferenceStore::SetFilePath(m_Dir / "prefs.xml");
    }
    // The application goes first, because quitting can still write a pending change. Were the
    // folder override cleared before that, the write would land outside the scratch folder.
    void TearDown() override {
        m_App.reset();
        Files::SetDataFolderOverride("");
        engine::PreferenceStore::SetFilePath("");
    }
    // A fresh run: new application, new store; one frame loads the profile.
    ExtendedSave* Start(bool load = true) {
        // The old application must be gone before the new store is made: a change still pending is
        // written as it quits, and only the first store alive counts, which the check on
        // Instance() below relies on.
        m_App.reset();
        m_App = std::make_unique<test::TestApp>();
        ExtendedSave* s = engine::GameObject::Create("Profile")->AddComponent<ExtendedSave>();
        EXPECT_EQ(ExtendedSave::Instance(), s);
        // With load set to false the store is returned before its first load, so a test can add a
        // listener or make a change ahead of it.
        if (load) m_App->Frames(1);
        return s;
    }
    // The handler holds its own share of the counter, so it can still count a write that finishes
    // while the application is being torn down. Calling this again starts a new counter at 0.
    void CountWrites(ExtendedSave* s) {
        m_Writes = std::make_shared<int>(0);
        s->m_SaveFile.Add([n = m_Writes] { ++*n; });
    }
    std::string FileText() {
        std::vector<uint8_t> bytes;
        if (!Files::ReadBytes(ExtendedSave::SaveFilePath(), bytes)) return "<none>";
        return Encryption::DecryptData(bytes);
    }
    // Puts a file in place as if an earlier run had left it, so it belongs before Start(). With
    // scramble off the bytes are stored raw, which the store has to refuse even when they are
    // well-formed XML.
    void WriteFile(std::string_view text, bool scramble = true) {
        ASSERT_TRUE(Files::CreateFolders(m_Dir / "data"));
        std::vector<uint8_t> bytes =
            scramble ? Encryption::EncryptData(text) : std::vector<uint8_t>(text.begin(), text.end());
        ASSERT_TRUE(Files::WriteBytes(ExtendedSave::SaveFilePath(), bytes));
    }

    // Declared first and so destroyed last, after the application that may still use the folder.
    test::ScratchFolder m_Dir;
    std::unique_ptr<test::TestApp> m_App;
    std::shared_ptr<int> m_Writes;
};

TEST_F(Profile, NoFileLoadsAnEmptyProfile) {
    // The listener below has to be in place before the first frame, since that frame does the
    // load.
    ExtendedSave* s = Start(false);
    EXPECT_EQ(s->result(), ExtSaveResult::kPending);
    int loads = 0;
    s->m_LoadFile.Add([&] {
        ++loads;
        EXPECT_EQ(s->result(), ExtSaveResult::kSuccess) << "the result is set before the event";
    });
    m_App->Frames(1);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(s->result(), ExtSaveResult::kSuccess);
    EXPECT_FALSE(s->DoesSaveFileExist());
    EXPECT_EQ(s->GetInt("Missing", 7), 7);
    m_App->Frames(2);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(s->DoesSaveFileExist()) << "nothing changed, nothing written";
}

TEST_F(Profile, EveryValueFormRoundTripsThroughTheFile) {
    ExtendedSave* s = Start();
    s->SetInt("MusicStatus", -12);
    s->SetFloat("MusicVolume", 0.1f);
    // The floats are compared exactly after the round trip, so their text must hold enough digits.
    // Written with six decimals, 1e-30 would come back as 0.
    s->SetFloat("Tiny", 1e-30f);
    // Holds the characters XML has to escape, a line break and UTF-8 text of two bytes a letter.
    // The next value is blanks only, which pugixml drops when it parses with its default options.
    s->SetString("LastMapSaved", "Vulmo <&> \"1\"\n\xD0\x9F\xD1\x80\xD0\xB8");
    s->SetString("Blanks", "   ");
    s->SetBitArray("LevelsCompleted", {true, false, true});
    // The second entry has no field set and a count of 0. It must still come back as an entry, so
    // the list read later has two.
    const ExtendedSave::ItemComboList combos{MakeCombo("Knife", "Comb", "Razor", nullptr, 3),
                                             MakeCombo(nullptr, nullptr, nullptr, nullptr, 0)};
    s->SetItemComboList("Recipes", &combos);
    s->SetCharacterData("Characters", {"Inmate_1", "Rolf \"the\" Bolt", 4});
    s->SaveDLCItem({"dlcid-0", "Island", true, false});
    m_App->Frames(1);
    ASSERT_TRUE(s->DoesSaveFileExist());

    // A new application and a new store: what is read from here on came through the file.
    s = Start();
    ASSERT_EQ(s->result(), ExtSaveResult::kSuccess);
    EXPECT_EQ(s->GetInt("MusicStatus", 0), -12);
    EXPECT_EQ(s->GetFloat("MusicVolume", 0), 0.1f);
    EXPECT_EQ(s->GetFloat("Tiny", 0), 1e-30f);
    EXPECT_EQ(s->GetString("LastMapSaved", ""), "Vulmo <&> \"1\"\n\xD0\x9F\xD1\x80\xD0\xB8");
    EXPECT_EQ(s->GetString("Blanks", "x"), "   ");
    EXPECT_EQ(s->GetBitArray("LevelsCompleted", {}), (std::vector<bool>{true, false, true}));
    ExtendedSave::ItemComboList read;
    ASSERT_TRUE(s->GetItemComboList("Recipes", read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].finalItem, "Knife");
    EXPECT_EQ(read[0].itemIn2, "Razor");
    EXPECT_FALSE(read[0].itemIn3.has_value());
    EXPECT_EQ(read[0].count, 3);
    EXPECT_FALSE(read[1].finalItem.has_value());
    DLCItem dlc;
    ASSERT_TRUE(s->LoadDLCItem(dlc, "dlcid-0"));
    EXPECT_EQ(dlc.productId, "dlcid-0");
    EXPECT_EQ(dlc.name, "Island");
    EXPECT_TRUE(dlc.bCompleted);
    EXPECT_FALSE(dlc.bNew);
    pugi::xml_node c = s->Document().document_element().child("Characters").child("Inmate_1");
    EXPECT_STREQ(c.attribute("name").value(), "Rolf \"the\" Bolt");
    EXPECT_STREQ(c.attribute("animID").value(), "4");

    const std::string text = FileText();
    EXPECT_EQ(text.find("<?xml"), std::string::npos) << "no declaration";
    EXPECT_NE(text.find("<LevelsCompleted i0=\"1\" i1=\"0\" i2=\"1\" />"), std::string::npos) << text;
    // The element name is "id" followed by the product id, so "dlcid-0" becomes "iddlcid-0". Flags
    // are written as True and False here, while bit arrays use 1 and 0.
    EXPECT_NE(text.find("<iddlcid-0 name=\"Island\" completed=\"True\" new=\"False\" />"), std::string::npos)
        << text;
}

TEST_F(Profile, BadTextGivesDefaults) {
    // A hand-made profile with one kind of damage per element. It is sound XML with the right
    // root, so the load succeeds and the getters have to cope with the values.
    WriteFile(
        "<ExtendedSave><A>12x</A><B> +41 </B><C>abc</C><D>2.5</D><E/>"
        "<Bits i0=\"5\" i1=\"x\" i2=\"-1\" i4=\"1\"/><NoBits j0=\"1\"/>"
        "<DLCItems><idp completed=\"maybe\" new=\"perhaps\"/><idq completed=\" TRUE \"/></DLCItems>"
        "<Recipes><item0 count=\"many\" finalItem=\"\"/><other/></Recipes></ExtendedSave>");
    ExtendedSave* s = Start();
    ASSERT_EQ(s->result(), ExtSaveResult::kSuccess);
    // The whole text must be a number: "12x" gives the default, not 12. Blanks around it and a
    // plus sign are accepted, as the next line shows.
    EXPECT_EQ(s->GetInt("A", 9), 9);
    EXPECT_EQ(s->GetInt("B", 9), 41);
    // Floats differ from integers here: text that is no number gives 0, and the default is kept
    // for a missing element.
    EXPECT_EQ(s->GetFloat("C", 9), 0.0f) << "present but not a number";
    EXPECT_EQ(s->GetFloat("D", 9), 2.5f);
    EXPECT_EQ(s->GetFloat("Missing", 9), 9.0f);
    // An element that is present but empty gives an empty string; only a missing one gives the
    // default.
    EXPECT_EQ(s->GetString("E", "d"), "");
    EXPECT_EQ(s->GetString("Missing", "d"), "d");
    // "5" reads as true, "x" and "-1" as false. The missing i3 ends the array, so i4 is not
    // reached and the result has three bits, not five.
    EXPECT_EQ(s->GetBitArray("Bits", {}), (std::vector<bool>{true, false, false})) << "stops at i3";
    EXPECT_EQ(s->GetBitArray("NoBits", {true}), std::vector<bool>{true});
    DLCItem p;
    ASSERT_TRUE(s->LoadDLCItem(p, "p"));
    EXPECT_FALSE(p.bCompleted);
    EXPECT_TRUE(p.bNew) << "unreadable: true";
    DLCItem q;
    ASSERT_TRUE(s->LoadDLCItem(q, "q"));
    EXPECT_TRUE(q.bCompleted);
    EXPECT_TRUE(q.bNew) << "absent: true";
    // A failed load must leave the caller's item as it was.
    DLCItem none{"keep", "same", true, false};
    EXPECT_FALSE(s->LoadDLCItem(none, "r"));
    EXPECT_EQ(none.name, "same");
    // Starts with one entry to show that reading adds to the list. The two children bring it to
    // three, and the one named "other" counts as well: the reader does not ask for the item names.
    ExtendedSave::ItemComboList read(1);
    ASSERT_TRUE(s->GetItemComboList("Recipes", read));
    ASSERT_EQ(read.size(), 3u) << "appended, not cleared";
    EXPECT_EQ(read[1].finalItem, "");
    // An unreadable count gives 0 and does not drop the entry.
    EXPECT_EQ(read[1].count, 0);
    EXPECT_FALSE(read[2].finalItem.has_value());
    EXPECT_FALSE(s->GetItemComboList("Missing", read));
}

TEST_F(Profile, BitArrayMerge) {
    ExtendedSave* s = Start();
    // The stored bits come first and the default supplies only the positions after them. Three
    // stored bits 1, 0, 1 over these seven give 1, 0, 1 and then the default's last four, all
    // true. Nine stored bits are more than the default has and come back whole.
    const std::vector<bool> seven{false, false, false, true, true, true, true};
    s->SetBitArray("Three", {true, false, true});
    EXPECT_EQ(s->GetBitArray("Three", seven), (std::vector<bool>{true, false, true, true, true, true, true}));
    std::vector<bool> nine(9, true);
    s->SetBitArray("Nine", nine);
    EXPECT_EQ(s->GetBitArray("Nine", seven), nine);
    EXPECT_EQ(s->GetBitArray("Missing", seven), seven);
    s->SetString("Three", "text");
    // Writing an empty array clears the element but stores no bit, so a later read falls back on
    // the whole default.
    s->SetBitArray("Three", {});
    EXPECT_EQ(s->GetBitArray("Three", seven), seven) << "no bits stored";
    EXPECT_EQ(s->GetString("Three", "x"), "") << "the text went with the old bits";
}

TEST_F(Profile, AShorterRecipeListDropsTheLongerOnesTail) {
    ExtendedSave* s = Start();
    ExtendedSave::ItemComboList five;
    // The count doubles as the entry's index, so a count of 2 in the third entry also proves the
    // order.
    for (int i = 0; i < 5; ++i) five.push_back(MakeCombo("F", "A", "B", "C", i));
    s->SetItemComboList("Recipes", &five);
    // The first three of the five, with one field taken out of the middle entry. Writing it over
    // the longer list checks both the leftover entries and the leftover attribute.
    ExtendedSave::ItemComboList three(five.begin(), five.begin() + 3);
    three[1].itemIn3.reset();
    s->SetItemComboList("Recipes", &three);
    ExtendedSave::ItemComboList read;
    ASSERT_TRUE(s->GetItemComboList("Recipes", read));
    ASSERT_EQ(read.size(), 3u) << "item3 and item4 are gone, so reading does not bring them back";
    EXPECT_EQ(read[2].count, 2);
    EXPECT_FALSE(read[1].itemIn3.has_value()) << "a null value removes the old attribute";
    pugi::xml_node recipes = s->Document().document_element().child("Recipes");
    // The attribute is written for the list but not needed to read it: the list in
    // BadTextGivesDefaults has none and still gives its entries.
    EXPECT_STREQ(recipes.attribute("count").value(), "3");
    EXPECT_FALSE(recipes.child("item3"));
    // A stray child of another name (an edited file) goes too.
    recipes.append_child("stray").append_attribute("finalItem").set_value("X");
    s->SetItemComboList("Recipes", &three);
    read.clear();
    ASSERT_TRUE(s->GetItemComboList("Recipes", read));
    EXPECT_EQ(read.size(), 3u);
    // Writes out the changes made so far. Without this frame the result would still be pending,
    // and the check that the next two calls ask for no write could not pass.
    m_App->Frames(1);
    const int before = static_cast<int>(FileText().size());
    // A null list and an empty name are both ignored: the stored list is neither cleared nor
    // replaced.
    s->SetItemComboList("Recipes", nullptr);
    s->SetItemComboList("", &three);
    EXPECT_EQ(s->result(), ExtSaveResult::kSuccess) << "no write asked";
    EXPECT_EQ(static_cast<int>(FileText().size()), before);
}

TEST_F(Profile, OneWritePerFrameAfterChanges) {
    ExtendedSave* s = Start();
    CountWrites(s);
    s->SetInt("A", 1);
    s->SetInt("A", 2);
    s->SetString("B", "x");
    // A change turns the result to pending at once, while the file work waits for the frame. That
    // is how three changes end in a single write.
    EXPECT_EQ(s->result(), ExtSaveResult::kPending);
    EXPECT_EQ(*m_Writes, 0) << "nothing is written inside the frame";
    m_App->Frames(1);
    EXPECT_EQ(*m_Writes, 1);
    EXPECT_EQ(s->result(), ExtSaveResult::kSuccess);
    m_App->Frames(3);
    EXPECT_EQ(*m_Writes, 1);

    s->SetAutoSave(false);
    s->SetInt("A", 3);
    // With auto-save off a change asks for no write, so the result stays at success although
    // memory and file now differ.
    EXPECT_EQ(s->result(), ExtSaveResult::kSuccess);
    m_App->Frames(1);
    EXPECT_EQ(*m_Writes, 1) << "auto-save off: memory only";
    // An explicit Save() asks for a write even with auto-save off, and that write carries the
    // change made in the meantime.
    s->Save();
    s->SetAutoSave(true);
    m_App->Frames(1);
    EXPECT_EQ(*m_Writes, 2);
    EXPECT_NE(FileText().find("<A>3</A>"), std::string::npos);

    // Stronger than switching auto-save off: an explicit Save() is refused as well.
    s->SetSaveEnabled(false);
    s->SetInt("A", 4);
    s->Save();
    m_App->Frames(1);
    EXPECT_EQ(*m_Writes, 2) << "saving disabled";
}

TEST_F(Profile, WritesGoBeforeLoadsButNeverBeforeTheFirstLoad) {
    WriteFile("<ExtendedSave><Stored>1</Stored></ExtendedSave>");
    ExtendedSave* s = Start(false);
    // The change asks for a write while the first load is still outstanding. If that write went
    // first, it would replace the stored profile with a nearly empty one.
    s->SetInt("Early", 5);  // before the first load: must not replace the stored profile
    m_App->Frames(1);
    EXPECT_EQ(s->GetInt("Stored", 0), 1);
    EXPECT_EQ(FileText(), "<ExtendedSave><Stored>1</Stored></ExtendedSave>") << "not written yet";
    m_App->Frames(1);  // the held-back write, of the loaded profile
    EXPECT_EQ(s->result(), ExtSaveResult::kSuccess);

    int loads = 0;
    s->m_LoadFile.Add([&] { ++loads; });
    // Once the first load is done the order turns round. The write has to come first, or the load
    // would read a file that lacks this change. One request is served per frame, so the load takes
    // the second frame.
    s->SetInt("Later", 2);
    s->Load();
    m_App->Frames(1);
    EXPECT_EQ(loads, 0) << "the write first";
    EXPECT_NE(FileText().find("<Later>2</Later>"), std::string::npos);
    m_App->Frames(1);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(s->GetInt("Later", 0), 2);
}

TEST_F(Profile, UserRemovedHoldsRequestsAndNewUserStartsFresh) {
    ExtendedSave* s = Start();
    s->SetInt("A", 1);
    // The write asked for by the line above has not run yet. It must not run now that the user is
    // gone, so the frames that follow leave no file.
    s->UserRemoved();
    EXPECT_EQ(s->result(), ExtSaveResult::kNotReady);
    m_App->Frames(2);
    EXPECT_FALSE(s->DoesSaveFileExist());
    s->Load();
    EXPECT_EQ(s->result(), ExtSaveResult::kNotReady) << "no load without a user";
    s->NewUser();
    EXPECT_EQ(s->GetInt("A", 0), 0) << "a fresh document";
    m_App->Frames(1);
    EXPECT_EQ(s->result(), ExtSaveResult::kSuccess);
}

// A profile whose root holds elements nested depth levels deep in all.
std::string Nested(int depth) {
    // The root counts as level 1, so the loops start there: a depth of 1 gives the bare root, and
    // a depth of 3 puts two elements inside it.
    std::string text = "<ExtendedSave>";
    for (int i = 1; i < depth; ++i) text += "<a>";
    for (int i = 1; i < depth; ++i) text += "</a>";
    return text + "</ExtendedSave>";
}

TEST(ProfileText, WhatTheReaderAcceptsTheWriterWritesBack) {
    // The deepest profile the reader takes must survive being written and read again. If the
    // writer's text went past the reader's limits, a saved profile would be treated as broken on
    // the next start.
    pugi::xml_document doc;
    std::string error;
    ASSERT_TRUE(ExtendedSave::ParseProfileText(Nested(engine::XmlDocument::kMaxDepth), doc, error)) << error;
    std::string text;
    ASSERT_TRUE(ExtendedSave::ProfileText(doc, text));
    pugi::xml_document again;
    EXPECT_TRUE(ExtendedSave::ParseProfileText(text, again, error)) << error;
    // If lines were indented by their full depth, the text would grow with the square of the
    // nesting.
    EXPECT_LT(text.size(), 200'000u) << "indentation is bounded";
    // One level more than the limit is refused with an error that tells why.
    EXPECT_FALSE(ExtendedSave::ParseProfileText(Nested(engine::XmlDocument::kMaxDepth + 1), doc, error));
    EXPECT_NE(error.find("deeper than"), std::string::npos) << error;
}

TEST_F(Profile, ABrokenFileIsKeptAsideAndTheGameGoesOn) {
    struct Case {
        const char* name;
        std::string bytes;
        bool scramble;
    };
    const std::string good = "<ExtendedSave><A>1</A></ExtendedSave>";
    const Case cases[] = {
        {"garbage", "\x01\x02garbage\xFF", false},
        {"truncated", good.substr(0, good.size() - 6), true},
        {"plain XML, not scrambled", good, false},
        {"another root", "<Profile><A>1</A></Profile>", true},
        {"attribute twice", "<ExtendedSave><A x=\"1\" x=\"2\"/></ExtendedSave>", true},
        {"empty file", "", false},
        {"20,000 levels deep", Nested(20'000), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The copy kept in the round before must go, or it could stand in for one that this round
        // failed to make.
        Files::Delete(ExtendedSave::SaveFilePath() + ".broken");
        // The application of the round before is still alive here and is only dropped in Start().
        // It ended with nothing left to write, so its quitting does not overwrite this file.
        WriteFile(c.bytes, c.scramble);
        std::vector<uint8_t> original;
        ASSERT_TRUE(Files::ReadBytes(ExtendedSave::SaveFilePath(), original));
        engine::MemoryLogSink log;
        ExtendedSave* s = Start(false);
        // Begins with a value the load should not leave, so an event that never fires fails the
        // check too. The result is noted inside the event because the write of the fresh profile
        // changes it later.
        ExtSaveResult seen = ExtSaveResult::kNotReady;
        s->m_LoadFile.Add([&] { seen = s->result(); });
        m_App->Frames(1);
        EXPECT_EQ(seen, ExtSaveResult::kFailure);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ExtendedSave.xml.broken")) << "logged";
        // The default and not 1: nothing is taken over from the broken file, not even from the
        // cases where its value could be read.
        EXPECT_EQ(s->GetInt("A", 7), 7);
        std::vector<uint8_t> kept;
        ASSERT_TRUE(Files::ReadBytes(ExtendedSave::SaveFilePath() + ".broken", kept));
        EXPECT_EQ(kept, original);
        m_App->Frames(1);
        EXPECT_EQ(s->result(), ExtSaveResult::kSuccess) << "a fresh profile is written";
        // The fresh profile is a bare root element, written without any change having been made.
        EXPECT_EQ(FileText(), "<ExtendedSave />\n");
        s->SetInt("B", 2);
        m_App->Frames(1);
        // One more run, to show that the trouble is over: the replacement file loads normally and
        // keeps new values.
        s = Start();
        EXPECT_EQ(s->result(), ExtSaveResult::kSuccess);
        EXPECT_EQ(s->GetInt("B", 0), 2);
    }
}

TEST_F(Profile, BadNamesAreRefused) {
    ExtendedSave* s = Start();
    engine::MemoryLogSink log;
    // Names become XML element names, which may not be empty, start with a digit or contain a
    // blank. The five calls break one of these rules and log one error apiece.
    s->SetInt("1bad", 1);
    s->SetString("with space", "x");
    s->SetBitArray("", {true});
    // Only the inner name is bad. The check further down that the root has no child proves that
    // "Characters" was not left behind, half written.
    s->SetCharacterData("Characters", {"7up", "Name", 1});
    s->SaveDLCItem({"a b", "Name", false, true});
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 5);
    EXPECT_EQ(s->GetInt("1bad", 3), 3);
    EXPECT_EQ(s->result(), ExtSaveResult::kSuccess) << "nothing changed, no write asked";
    EXPECT_FALSE(s->Document().document_element().first_child()) << "the document is unchanged";
    DLCItem d;
    EXPECT_FALSE(s->LoadDLCItem(d, "a b"));
}

TEST_F(Profile, FailedWritesStayPendingAndRetry) {
    ExtendedSave* s = Start();
    CountWrites(s);
    engine::MemoryLogSink log;
    // The hook makes the first three attempts fail and lets the fourth through. The store tries
    // again in later frames without a new change, so two frames leave the write pending and two
    // more see it done.
    int faults = 3;
    Files::SetWriteFaultHook([&](const std::string&) { return faults-- > 0; });
    s->SetInt("A", 1);
    m_App->Frames(2);
    EXPECT_EQ(s->result(), ExtSaveResult::kPending);
    EXPECT_EQ(*m_Writes, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "the same failure is logged once";
    m_App->Frames(2);
    // The hook is shared by the whole process and refers to a local counter, so it must be taken
    // out before the test ends.
    Files::SetWriteFaultHook({});
    EXPECT_EQ(*m_Writes, 1);
    EXPECT_EQ(s->result(), ExtSaveResult::kSuccess);
}

TEST_F(Profile, AWriteOnItsWorkerIsTakenInALaterFrameAndChangesMeanwhileWriteAgain) {
    ExtendedSave* s = Start();
    // Must be set before the change, so that the first frame hands the write to the worker.
    s->m_WriteOnWorker = true;
    CountWrites(s);
    s->SetInt("A", 1);
    m_App->Frames(1);
    // The write under way holds the value 1, so this change needs a second write. Waiting for the
    // first alone would leave the file behind memory.
    s->SetInt("A", 2);
    EXPECT_EQ(s->result(), ExtSaveResult::kPending);
    // A loaded disk can hold a write for seconds: wait on the answer, not on a count of frames.
    for (int i = 0; i < 5000 && (*m_Writes < 2 || s->result() != ExtSaveResult::kSuccess); ++i) {
        m_App->Frames(1);
        // 5000 rounds with a sleep of 2 ms allow at least ten seconds. The loop leaves as soon as
        // both writes are in.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(*m_Writes, 2);
    EXPECT_EQ(s->result(), ExtSaveResult::kSuccess);
    EXPECT_NE(FileText().find("<A>2</A>"), std::string::npos);

    // Quitting waits for a write still running.
    s->SetInt("A", 3);
    m_App->Frames(1);
    // Reading the file right after this is sound only because quitting waits for the worker. The
    // third count shows that the write event is still raised during shutdown.
    m_App.reset();
    EXPECT_NE(FileText().find("<A>3</A>"), std::string::npos);
    EXPECT_EQ(*m_Writes, 3);
}

TEST_F(Profile, AChangeMadeWhileTheWorkerWritesIsWrittenOnQuit) {
    ExtendedSave* s = Start();
    s->m_WriteOnWorker = true;
    CountWrites(s);
    s->SetInt("A", 1);
    m_App->Frames(1);   // the worker takes A=1
    s->SetInt("A", 2);  // asked for while it writes, quit before the next frame
    // Two things are left to do here: wait for the write of 1, then write 2. Waiting alone would
    // lose the last change, since no further frame comes to ask for it.
    m_App.reset();
    EXPECT_NE(FileText().find("<A>2</A>"), std::string::npos) << "the last change was lost";
    EXPECT_EQ(*m_Writes, 2);
}

TEST_F(Profile, AWriteResetsTheStatisticsTimer) {
    ExtendedSave* s = Start();
    StatSystem* stats = engine::GameObject::Create("Stats")->AddComponent<StatSystem>();
    // Lets the clock move off zero first, so that a save time above 0 can only come from the
    // write.
    m_App->Frames(10);
    s->SetInt("A", 1);
    m_App->Frames(1);
    EXPECT_GT(stats->GetLastSaveTime(), 0.0f);
    EXPECT_FALSE(stats->HasUnsavedChanges());
}

TEST_F(Profile, OnlyTheFirstStoreCounts) {
    ExtendedSave* first = Start();
    ExtendedSave* second = engine::GameObject::Create("Other")->AddComponent<ExtendedSave>();
    EXPECT_EQ(ExtendedSave::Instance(), first);
    // Both stores would use the same file path. If the second one wrote too, the two would
    // overwrite each other's profile.
    second->SetInt("A", 1);
    m_App->Frames(2);
    EXPECT_FALSE(first->DoesSaveFileExist()) << "the second store does nothing";
}

}  // namespace
