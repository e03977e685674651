// Save files: both formats on disk with golden files, frame timing, failed writes and bad files.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "SaveLevel.h"
#include "SaveTestRecords.h"
#include "ToolRun.h"
#include "engine/core/Component.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/ui/UILabel.h"
#include "framework/DisplaySaveMethod.h"
#include "framework/ExtendedSave.h"
#include "framework/SaveDesk.h"
#include "framework/SaveGame.h"
#include "framework/SaveGuard.h"
#include "framework/SaveInmate.h"
#include "framework/SavePlayer.h"

namespace {

using savetest::CrateData;
using savetest::CrateKind;
using savetest::TestClock;
using savetest::TestCrate;
using savetest::TestShelf;
using Type = SaveGame::SaveType;
using Sub = RoutineManager::RoutineSubTypes;

// Records the phase the frame loop is in: created before the registry, its hooks run first.
struct PhaseProbe : public engine::Component {
    // Static so that the save listener can read it without a pointer to the probe. It keeps the
    // last phase set, so after the first frame it says "late frame" until the next Update.
    static inline const char* phase = "between frames";
    void Update() override { phase = "frame"; }
    void LateUpdate() override { phase = "late frame"; }
};

// Counts what the static save and load events report, and gives the tests a small level plus
// helpers that request a save or load and run the one frame that carries it out.
class SaveFiles : public savetest::SaveLevel {
protected:
    void SetUp() override {
        SaveLevel::SetUp();
        // The events are static and outlive the fixture, and the listeners capture it, so the keys
        // are kept for removing them in TearDown.
        m_SavedKey = SaveGame::m_SaveGameEvent.Add([this](Sub when) {
            m_Saved.push_back(when);
            m_SavedPhase = PhaseProbe::phase;
        });
        m_LoadedKey = SaveGame::m_LoadGameEvent.Add([this] { ++m_LoadEvents; });
    }
    void TearDown() override {
        // The listeners go before the level does, so nothing that happens while it is torn down
        // reaches this fixture.
        SaveGame::m_SaveGameEvent.Remove(m_SavedKey);
        SaveGame::m_LoadGameEvent.Remove(m_LoadedKey);
        SaveLevel::TearDown();
    }

    // A small level: two crates, a shelf and the clock.
    void MakeLevel() {
        m_Crates[0] = Make<TestCrate>("Alpha");
        m_Crates[1] = Make<TestCrate>("Beta two");
        // The values are chosen to strain the formats: markup characters and quotes here, and
        // below a fraction with no exact binary form and letters of several bytes. The golden
        // files hold them, so a change here changes those too.
        m_Crates[0]->data = {12, 3.25f, true, CrateKind::Metal, "tools <&> \"spare\""};
        m_Crates[1]->data = {-7, -0.1f, false, CrateKind::Cardboard, "Zoë 😀"};
        m_Shelf = Make<TestShelf>("Top");
        m_Shelf->items = {"Spoon", "Comb", "Key"};
        m_Clock = Make<TestClock>("Clock");
        m_Clock->day = 4;
        m_Clock->routine = Sub::LunchTime;
    }

    // Overwrites the crates, the shelf and the day, so that a load that does nothing cannot pass
    // for one that restored them. It needs MakeLevel first; the clock's routine is left as it is.
    void Scramble() {
        m_Crates[0]->data = {};
        m_Crates[1]->data = {};
        m_Shelf->items = {"junk"};
        m_Clock->day = 99;
    }

    std::string PathOf(Type type) const { return type == Type::BasicJSon ? TypedTextPath() : XmlPath(); }

    // Requests a save and runs the frame that writes it.
    void SaveNow(Sub when = Sub::LightsOut) {
        // A refused request ends this helper before the frame runs, but the calling test goes on.
        ASSERT_TRUE(m_Save->SAVE(when));
        m_App->Frames(1);
    }

    // Requests a load and runs the frame that reads it; the callback's answer.
    std::optional<bool> LoadNow() {
        // Stays empty when the callback does not come within the frame, so a test expecting true
        // or false fails on a missing answer as well.
        std::optional<bool> result;
        EXPECT_TRUE(m_Save->LOAD([&](bool ok) { result = ok; }));
        m_App->Frames(1);
        return result;
    }

    // Null until MakeLevel has run, and the helpers use these pointers without a check.
    TestCrate* m_Crates[2] = {};
    TestShelf* m_Shelf = nullptr;
    TestClock* m_Clock = nullptr;
    std::vector<Sub> m_Saved;
    const char* m_SavedPhase = nullptr;
    int m_LoadEvents = 0;
    engine::EventKey m_SavedKey = 0;
    engine::EventKey m_LoadedKey = 0;
};

class SaveFormats : public SaveFiles, public ::testing::WithParamInterface<Type> {};

TEST_P(SaveFormats, RoundTripThroughTheFileMatchesTheGolden) {
    m_Save->m_SaveType = GetParam();
    MakeLevel();
    // The period given to the request is the one the listeners receive.
    SaveNow(Sub::LunchTime);
    ASSERT_EQ(m_Saved, std::vector<Sub>{Sub::LunchTime});
    const std::string file = test::ReadFile(PathOf(GetParam()));
    // Typed text has two goldens, the scrambled file and its readable text. Unscrambling the file
    // has to give the same text that the save object holds.
    if (GetParam() == Type::BasicJSon) {
        test::ExpectGolden("saves/round_trip.bjsn", file);
        test::ExpectGolden("saves/round_trip.bjsn.txt", m_Save->GetSaveDataAsString());
        EXPECT_EQ(SaveGame::UnscrambleSaveBytes(std::vector<uint8_t>(file.begin(), file.end())),
                  m_Save->GetSaveDataAsString())
            << "the file is the scrambled typed text";
    } else {
        test::ExpectGolden("saves/round_trip.xml", file);
    }

    // Copied before the level is scrambled, since the crates' own data is what the load has to
    // bring back.
    const CrateData saved[2] = {m_Crates[0]->data, m_Crates[1]->data};
    Scramble();
    EXPECT_EQ(LoadNow(), true);
    EXPECT_EQ(m_Crates[0]->data, saved[0]);
    EXPECT_EQ(m_Crates[1]->data, saved[1]);
    EXPECT_EQ(m_Shelf->items, (std::vector<std::string>{"Spoon", "Comb", "Key"}));
    EXPECT_EQ(m_Clock->day, 4);
    EXPECT_EQ(m_LoadEvents, 1);
    EXPECT_EQ(m_Save->m_SaveState, SaveGame::SaveState::Inactive);
    EXPECT_EQ(m_Save->GetRoutineToLoadIn(), Sub::LunchTime) << "each format keeps the period";
}

TEST_P(SaveFormats, SavesAreWrittenInTheLateFrameAndLoadsReadInTheFrame) {
    // The probe must come before the registry so that it runs first in both phases.
    engine::DestroyImmediate(m_Save->GetGameObject());
    // Created while no registry exists, which puts the probe's hooks ahead of those of the
    // registry made next.
    engine::GameObject::Create("Probe")->AddComponent<PhaseProbe>();
    m_Save = engine::GameObject::Create("SaveGame")->AddComponent<SaveGame>();
    // Confirms that the old registry gave up its place and the new one took it; the format and the
    // level's records have to be set up on this one.
    ASSERT_EQ(SaveGame::Instance(), m_Save);
    m_Save->m_SaveType = GetParam();
    MakeLevel();
    m_App->Frames(1);
    ASSERT_TRUE(m_Save->SAVE(Sub::LightsOut));
    // The phase alone could not show this: after the frame above the probe already says "late
    // frame" at the time of the request.
    EXPECT_FALSE(engine::Files::Exists(PathOf(GetParam()))) << "nothing is written at the request";
    m_App->Frames(1);
    EXPECT_TRUE(engine::Files::Exists(PathOf(GetParam())));
    // The probe sets "frame" first in each Update, so a write during Update would have recorded
    // that instead.
    EXPECT_STREQ(m_SavedPhase, "late frame");

    const std::string loadedIn = [&] {
        std::string phase;
        m_Save->LOAD([&](bool) { phase = PhaseProbe::phase; });
        // The text is filled by the callback alone, so its being empty means that the load has not
        // run yet.
        EXPECT_EQ(phase, "") << "nothing is read at the request";
        m_App->Frames(1);
        return phase;
    }();
    // Tells a read in Update from one in LateUpdate, where the probe would already say "late
    // frame".
    EXPECT_EQ(loadedIn, "frame");
}

TEST_P(SaveFormats, AnInterruptedWriteKeepsTheOldSave) {
    m_Save->m_SaveType = GetParam();
    MakeLevel();
    SaveNow();
    const std::string before = test::ReadFile(PathOf(GetParam()));
    // Without a change the new save would equal the old one, and neither comparison with the
    // earlier file would prove anything.
    m_Crates[0]->data.coins = 555;
    // A hook that returns true makes the write fail; one that returns false lets it go on.
    engine::Files::SetWriteFaultHook([](const std::string&) { return true; });
    engine::MemoryLogSink log;
    SaveNow();
    // The hook is static, so it has to be taken off before the last save here and before other
    // tests write files.
    engine::Files::SetWriteFaultHook({});
    EXPECT_EQ(test::ReadFile(PathOf(GetParam())), before) << "the previous save is untouched";
    EXPECT_FALSE(engine::Files::Exists(PathOf(GetParam()) + ".tmp")) << "no temporary file is left";
    EXPECT_EQ(m_Saved.size(), 1u) << "the HUD is told of written saves only";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The game was not saved (the previous save is kept)"));
    EXPECT_EQ(m_Save->m_SaveState, SaveGame::SaveState::Inactive);
    SaveNow();
    EXPECT_NE(test::ReadFile(PathOf(GetParam())), before) << "the next save goes through";
}

// One way to spoil a finished save: the format it applies to, the change to the file's bytes, and
// a piece of text that the log has to contain after the load fails.
struct Damage {
    const char* name;
    Type type;
    // Turns the written file into the damaged one.
    std::string (*damage)(const std::string& file);
    const char* why;  // in the logged error
};

// Without this the test library would print the struct as raw bytes, pointers included.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

class DamagedSaves : public SaveFiles, public ::testing::WithParamInterface<Damage> {};

// A failed load must change nothing. The bad-value cases are the strictest: the file parses and
// the first crate's record is good, yet that crate must stay as it was because the second crate's
// record is bad.
TEST_P(DamagedSaves, FailCleanlyAndLeaveTheLevelAlone) {
    const Damage& d = GetParam();
    m_Save->m_SaveType = d.type;
    MakeLevel();
    SaveNow(Sub::JobTime);
    const std::string path = PathOf(d.type);
    // The file must be complete before it is damaged, which holds here because SaveNow's write
    // ends within its frame.
    ASSERT_TRUE(engine::Files::WriteText(path, d.damage(test::ReadFile(path))));
    Scramble();
    const CrateData before = m_Crates[0]->data;
    // Taken after the save, so a period picked up from the damaged file would show as a change.
    const Sub period = m_Save->m_SavedInRoutine;
    engine::MemoryLogSink log;
    EXPECT_EQ(LoadNow(), false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The saved game could not be loaded")) << "reported";
    EXPECT_TRUE(log.Contains(d.why)) << (log.Entries().empty() ? "" : log.Entries().back().message);
    EXPECT_EQ(m_Crates[0]->data, before);
    EXPECT_EQ(m_Shelf->items, std::vector<std::string>{"junk"});
    EXPECT_EQ(m_Clock->day, 99);
    EXPECT_EQ(m_Save->m_SavedInRoutine, period);
    EXPECT_EQ(m_LoadEvents, 1) << "listeners hear of failed loads too";
    EXPECT_EQ(m_Save->m_SaveState, SaveGame::SaveState::Inactive);
    // This is the text the save object gives when it holds no tree.
    EXPECT_EQ(m_Save->GetSaveDataAsString(), "Empty:{}") << "no half-read tree is kept";
}

// Keeps the first half, rounded down: a file of 101 bytes is cut to 50.
std::string Truncate(const std::string& file) {
    return file.substr(0, file.size() / 2);
}
std::string Garbage(const std::string& file) {
    std::string g(file.size(), '\0');
    // A fixed sequence, so a failure repeats on each run: the first bytes are 7, 158 and 53. As
    // 151 is odd, all 256 byte values come up before the sequence starts over.
    for (size_t i = 0; i < g.size(); ++i) g[i] = static_cast<char>((i * 151 + 7) & 0xFF);
    return g;
}
std::string Empty(const std::string&) {
    return "";
}
// Turns one record's period into a value its reader does not know.
std::string BadValue(const std::string& file) {
    // The file on disk is scrambled, so it has to be turned into text, edited, and scrambled again
    // before the reader gets as far as the bad value.
    std::vector<uint8_t> bytes(file.begin(), file.end());
    std::string text = SaveGame::UnscrambleSaveBytes(bytes);
    // In MakeLevel the second crate alone is made of cardboard, so this spoils that crate's kind
    // and leaves the first crate's record intact.
    const std::string from = "Kind:S{Cardboard}";
    text.replace(text.find(from), from.size(), "Kind:S{Glass}");
    const std::vector<uint8_t> out = SaveGame::ScrambleSaveText(text);
    return std::string(out.begin(), out.end());
}
std::string BadXmlValue(const std::string& file) {
    // The XML file is plain text and can be edited directly.
    std::string text = file;
    const std::string from = "Kind=\"Cardboard\"";
    text.replace(text.find(from), from.size(), "Kind=\"Glass\"");
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSaves,
    ::testing::Values(
        Damage{"typed_truncated", Type::BasicJSon, Truncate, "does not read"},
        Damage{"typed_garbage", Type::BasicJSon, Garbage, "Test_PrisonSave.bjsn"},
        Damage{"typed_empty", Type::BasicJSon, Empty, "no save tree"},
        Damage{"typed_bad_value", Type::BasicJSon, BadValue, "\"Glass\" is not a value of CrateKind"},
        Damage{"xml_truncated", Type::Original, Truncate, "Test_PrisonSave.xml"},
        Damage{"xml_garbage", Type::Original, Garbage, "Test_PrisonSave.xml"},
        Damage{"xml_empty", Type::Original, Empty, "Test_PrisonSave.xml"},
        Damage{"xml_bad_value", Type::Original, BadXmlValue, "\"Glass\" is not a value of CrateKind"}),
    [](const auto& i) { return std::string(i.param.name); });

// Nothing has been saved in this test, so there is no file to open; the crate keeps the 12 coins
// MakeLevel gave it.
TEST_P(SaveFormats, AMissingFileIsAFailedLoad) {
    m_Save->m_SaveType = GetParam();
    MakeLevel();
    engine::MemoryLogSink log;
    EXPECT_EQ(LoadNow(), false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot open"));
    EXPECT_EQ(m_Crates[0]->data.coins, 12);
}

TEST_P(SaveFormats, ARecordMissingFromTheFileLeavesItsObjectAlone) {
    m_Save->m_SaveType = GetParam();
    MakeLevel();
    SaveNow();
    // Made after the save, so the registry knows an object for which the file has no record.
    TestCrate* late = Make<TestCrate>("Gamma");
    late->data = {3, 3.0f, true, CrateKind::Metal, "added after the save"};
    const CrateData lateBefore = late->data;
    m_Crates[0]->data.coins = 0;
    engine::MemoryLogSink log;
    // An object without a record does not fail the load; it is named in a warning and the rest is
    // applied.
    EXPECT_EQ(LoadNow(), true);
    EXPECT_EQ(late->data, lateBefore);
    EXPECT_EQ(m_Crates[0]->data.coins, 12) << "the other records load";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "which keep their state: Crate_Gamma"));
}

INSTANTIATE_TEST_SUITE_P(Formats, SaveFormats, ::testing::Values(Type::BasicJSon, Type::Original),
                         [](const auto& i) { return i.param == Type::BasicJSon ? "TypedText" : "Xml"; });

// Outside headless runs the file is written on a worker thread and the frame takes the outcome
// once the write has ended.
class SaveWrites : public SaveFiles {
protected:
    // The base has to run first, since it creates the m_Save whose setting is changed here. With
    // the setting off, SaveNow returns while the file is still being written.
    void SetUp() override {
        SaveFiles::SetUp();
        m_Save->m_WriteEndsInItsFrame = false;
        MakeLevel();
        // Slow enough that the write is still running when the frame after the save begins.
        engine::Files::SetWriteFaultHook([this](const std::string&) {
            // Set on the writing thread; the test reads it after WaitForPendingWrite, when that
            // thread is done with the file.
            m_WriterThread = std::this_thread::get_id();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return false;
        });
    }
    std::thread::id m_WriterThread;
};

TEST_F(SaveWrites, TheFileIsWrittenOffTheFrameAndListenersHearOfItWhenItIsDone) {
    SaveNow(Sub::JobTime);
    EXPECT_TRUE(m_Save->IsWritePending());
    EXPECT_TRUE(m_Saved.empty()) << "not told before the file is written";
    // Besides waiting, this tells the listeners: m_Saved is filled in below although no further
    // frame has run.
    m_Save->WaitForPendingWrite();
    EXPECT_FALSE(m_Save->IsWritePending());
    EXPECT_EQ(m_Saved, std::vector<Sub>{Sub::JobTime});
    EXPECT_NE(m_WriterThread, std::this_thread::get_id())
        << "the write and its flushes ran on another thread";
    EXPECT_TRUE(engine::Files::Exists(TypedTextPath()));
}

TEST_F(SaveWrites, ALoadAndQuittingWaitForTheWrite) {
    SaveNow();
    const CrateData saved = m_Crates[0]->data;
    // Changed while the write may still be running. That the load brings back the earlier value
    // shows both that it waited for the file and that the saved content was fixed before this
    // line.
    m_Crates[0]->data.coins = 1;
    EXPECT_EQ(LoadNow(), true);
    EXPECT_EQ(m_Crates[0]->data, saved) << "the load read the save just made";
    EXPECT_EQ(m_Saved.size(), 1u);

    m_Crates[0]->data.coins = 4321;
    SaveNow();
    // Makes sure a write really is under way; otherwise ending the app would prove nothing about
    // waiting.
    ASSERT_TRUE(m_Save->IsWritePending());
    // Ends the app, and m_Save with it, so the checks below use the fixture's own list and static
    // functions.
    m_App.reset();
    EXPECT_EQ(m_Saved.size(), 2u) << "told before the program ends";
    const std::string file = test::ReadFile(TypedTextPath());
    EXPECT_NE(
        SaveGame::UnscrambleSaveBytes(std::vector<uint8_t>(file.begin(), file.end())).find("Coins:I{4321}"),
        std::string::npos)
        << "quitting waited for the write";
}

// One request can be open at a time, and a refused one is dropped, not queued: the last check
// finds the JobTime save alone.
TEST_F(SaveFiles, RequestsAreRefusedWhileDisabledOrBusy) {
    MakeLevel();
    m_Save->SetSaveEnabled(false);
    EXPECT_FALSE(m_Save->SAVE(Sub::LightsOut));
    EXPECT_FALSE(m_Save->LOAD(nullptr));
    m_Save->SetSaveEnabled(true);
    // The callback may be null. No file has been saved here, so this load fails in its frame, and
    // the next request is still accepted.
    ASSERT_TRUE(m_Save->LOAD(nullptr));
    EXPECT_FALSE(m_Save->SAVE(Sub::LightsOut)) << "a save while a load is requested";
    EXPECT_FALSE(m_Save->LOAD(nullptr));
    EXPECT_TRUE(m_Save->IsLoading());
    m_App->Frames(1);
    ASSERT_TRUE(m_Save->SAVE(Sub::JobTime));
    EXPECT_FALSE(m_Save->SAVE(Sub::LightsOut));
    EXPECT_TRUE(m_Save->IsSaving());
    m_App->Frames(1);
    EXPECT_EQ(m_Saved, std::vector<Sub>{Sub::JobTime});
}

TEST_F(SaveFiles, ATypedTextSaveUpdatesTheProfileAndAnXmlSaveDoesNot) {
    auto* store = engine::GameObject::Create("Profile")->AddComponent<ExtendedSave>();
    // The profile is loaded in a frame, not when the component is added.
    m_App->Frames(1);
    ASSERT_EQ(store->result(), ExtSaveResult::kSuccess);
    MakeLevel();
    m_Save->m_SaveType = Type::Original;
    SaveNow();
    // The -1 is the default passed in, so getting it back means that the XML save set no such
    // entry.
    EXPECT_EQ(store->GetInt("WasInGame", -1), -1);

    m_Save->m_SaveType = Type::BasicJSon;
    // Fails the save file alone and lets other writes through, so an unchanged profile cannot be
    // put down to a failed profile write.
    engine::Files::SetWriteFaultHook([](const std::string& path) { return path.ends_with(".bjsn"); });
    SaveNow();
    engine::Files::SetWriteFaultHook({});
    EXPECT_EQ(store->GetInt("WasInGame", -1), -1) << "a failed write leaves the profile alone";

    SaveNow();
    EXPECT_EQ(store->GetInt("WasInGame", -1), 1);
    // The profile stores the format as a number: 1 for typed text and 0 for XML.
    EXPECT_EQ(store->GetInt("SaveType", -1), 1);
    EXPECT_EQ(store->GetString("LastMapSaved", ""), "Test Prison") << "the map name as it is, blanks kept";
    // The values above come from memory; the profile file is written in a frame, so one has to run
    // before it is read back.
    m_App->Frames(1);
    const std::string profile = test::ReadFile(ExtendedSave::SaveFilePath());
    pugi::xml_document doc;
    std::string error;
    ASSERT_TRUE(ExtendedSave::ParseProfile(std::vector<uint8_t>(profile.begin(), profile.end()), doc, error))
        << error;
    EXPECT_STREQ(doc.document_element().child("LastMapSaved").text().get(), "Test Prison")
        << "and the profile was written";
}

TEST_F(SaveFiles, TheFormatComesFromTheProfile) {
    // Ends the fixture's app so that the test can play two program runs, one after the other, over
    // the same data folder.
    m_App.reset();
    {
        test::TestApp app;
        auto* store = engine::GameObject::Create("Profile")->AddComponent<ExtendedSave>();
        app.Frames(1);
        store->SetInt("SaveType", 0);
        // Gives the changed profile the frames it needs to reach the disk before the first run
        // ends with this block.
        app.Frames(2);
    }
    m_App = std::make_unique<test::TestApp>();
    engine::GameObject::Create("Profile")->AddComponent<ExtendedSave>();
    // The earlier m_Save went with its app, so the pointer has to be set again before the checks.
    m_Save = engine::GameObject::Create("SaveGame")->AddComponent<SaveGame>();
    // No frame has run yet, so the stored 0 is not known and the default, typed text, still holds.
    EXPECT_TRUE(m_Save->IsNewSaveSystem()) << "until the profile has loaded";
    m_App->Frames(2);
    EXPECT_FALSE(m_Save->IsNewSaveSystem()) << "read once the profile has loaded";
}

TEST_F(SaveFiles, TheDebugSwitchChangesTheFormatAndRemembersIt) {
    auto* store = engine::GameObject::Create("Profile")->AddComponent<ExtendedSave>();
    m_App->Frames(1);
    // Without a label the switch does nothing at all, so the format stays typed text.
    m_Save->ToggleSaveSystem(nullptr);
    EXPECT_TRUE(m_Save->IsNewSaveSystem()) << "nothing without a label";
    auto* label = engine::GameObject::Create("Label")->AddComponent<engine::UILabel>();
    m_Save->ToggleSaveSystem(label);
    EXPECT_FALSE(m_Save->IsNewSaveSystem());
    EXPECT_EQ(label->GetText(), "Save System: Original");
    EXPECT_EQ(store->GetInt("SaveType", -1), 0);

    auto* display = engine::GameObject::Create("Display")->AddComponent<DisplaySaveMethod>();
    // The label is assigned before the first frame, in which the component fills it with the
    // current format.
    display->m_Label = engine::GameObject::Create("Other label")->AddComponent<engine::UILabel>();
    m_App->Frames(1);
    EXPECT_EQ(display->m_Label->GetText(), "Save System: Original");
    m_Save->ToggleSaveSystem(label);
    EXPECT_EQ(label->GetText(), "Save System: New");
    EXPECT_EQ(store->GetInt("SaveType", -1), 1);
}

TEST_F(SaveFiles, MapNamesWithBlanksAndTheXmlComment) {
    m_Save->m_SaveType = Type::Original;
    MakeLevel();
    // Renamed before the save, because the name goes into both the file name and the comment. The
    // file name turns blanks into underscores and keeps the dashes; the comment splits them into
    // "- -", as XML allows no double dash inside a comment.
    m_Maps->MapsInfo[0].MapName = "Center -- Perks";
    SaveNow();
    const std::string path = m_Dir / "data/Center_--_PerksSave.xml";
    ASSERT_TRUE(engine::Files::Exists(path));
    EXPECT_NE(test::ReadFile(path).find("<!--Center - - Perks save game in XML format-->"), std::string::npos)
        << "the comment keeps the blanks and cannot be broken by the name";
    EXPECT_EQ(SaveGame::GetCurrentMapSaveFileName(), path);
}

TEST_F(SaveFiles, TheLoadingMessageFollowsTheLastTypedTextSave) {
    // "Text.Load.Morning" and "Text.Load.Routine" with their placeholders filled in.
    EXPECT_EQ(SaveGame::GetLoadingMessage(), "Day 1 - Rise and shine!") << "no typed-text save yet";
    MakeLevel();
    // A save made at lights out announces the next morning, while one made at another period names
    // that period. The 4 is the day MakeLevel gives the clock.
    m_Clock->routine = Sub::LightsOut;
    SaveNow(Sub::LightsOut);
    EXPECT_EQ(SaveGame::GetLoadingMessage(), "Day 4 - Rise and shine!");
    m_Clock->routine = Sub::LunchTime;
    SaveNow(Sub::LunchTime);
    EXPECT_EQ(SaveGame::GetLoadingMessage(), "Day 4 - Lunch");
}

// The people's records by their type: an id that only looks like a person's is not kept.
TEST_F(SaveFiles, TheTutorialLevelKeepsOnlyPeople) {
    m_Maps->MapsInfo[0].IsTutorial = true;
    // The crate, the shelf and the real desk are dropped. The shelf is registered under a player's
    // id, so a filter that went by the text of the id would let it in.
    Make<TestCrate>("Desk");
    auto* lookalike = engine::GameObject::Create("P")->AddComponent<TestShelf>();
    m_Save->Register(lookalike, "Player_0");
    m_Save->Register(engine::GameObject::Create("P")->AddComponent<SavePlayer>(), "Player_1");
    m_Save->Register(engine::GameObject::Create("G")->AddComponent<SaveGuard>(), "Guard_1");
    m_Save->Register(engine::GameObject::Create("I")->AddComponent<SaveInmate>(), "Inmate_1");
    m_Save->Register(engine::GameObject::Create("D")->AddComponent<SaveDesk>(), "Desk_1");
    std::vector<std::string> ids;
    for (const auto& e : m_Save->GetSaveables()) ids.push_back(e.sID);
    // The list keeps the order of registration, which this comparison relies on.
    EXPECT_EQ(ids, (std::vector<std::string>{"Player_1", "Guard_1", "Inmate_1"}));
}

}  // namespace
