// The save registry: registration, order, the two formats in memory and failed loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SaveLevel.h"
#include "SaveTestRecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/SaveGame.h"
#include "framework/SaveVersion.h"

namespace {

using savetest::CrateData;
using savetest::CrateKind;
using savetest::TestClock;
using savetest::TestCrate;
using savetest::TestShelf;

// Drives the registry from registration to load, in both save formats and without touching a save
// file. Crate and Ids are the shared tools: one makes a registered crate with known values, the
// other lists the ids in the registry's present order. The parameterised fixtures build on this
// one: RoundTrip runs each test once per format, and BadSaves feeds texts that must be refused.
// The usual path is to write the objects to text, change the objects or the text, load, and
// compare with copies taken earlier.
class SaveRegistry : public savetest::SaveLevel {
protected:
    TestCrate* Crate(const std::string& name, int coins, float weight, bool locked, CrateKind kind,
                     std::string label) {
        // Make registers the crate while it still has default values; that is enough, because the
        // values are read only when a save is written.
        TestCrate* c = Make<TestCrate>(name);
        c->data = {coins, weight, locked, kind, std::move(label)};
        return c;
    }

    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (const auto& e : m_Save->GetSaveables()) ids.push_back(e.sID);
        return ids;
    }
};

TEST_F(SaveRegistry, TheFirstRegistryStaysAndALaterOneIsInert) {
    auto* second = engine::GameObject::Create("SaveGame again")->AddComponent<SaveGame>();
    EXPECT_EQ(SaveGame::Instance(), m_Save);
    // The request is accepted, but a frame later it is still pending, as only the instance carries
    // requests out.
    EXPECT_TRUE(second->SAVE(RoutineManager::RoutineSubTypes::LightsOut));
    m_App->Frames(1);
    EXPECT_TRUE(second->IsSaving()) << "a registry that is not the instance never writes";
    EXPECT_EQ(m_Save->GetGameObject()->GetScene(), m_App->App().GetDontDestroyOnLoadScene());
}

TEST_F(SaveRegistry, DuplicateIdsAreRefusedNamingBothObjects) {
    engine::MemoryLogSink log;
    TestCrate* first = Make<TestCrate>("A");
    // B is made without Make, which would register it under its own id, so that the next line can
    // offer it under A's.
    TestCrate* second = engine::GameObject::Create("B")->AddComponent<TestCrate>();
    m_Save->Register(second, "Crate_A");
    ASSERT_EQ(Ids(), std::vector<std::string>{"Crate_A"});
    EXPECT_EQ(m_Save->GetSaveables()[0].saveInterface, first);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Crate_A\" is already registered by"));
    EXPECT_TRUE(log.Contains("on 'A'")) << "names the registered object";
    EXPECT_TRUE(log.Contains("on 'B'")) << "names the refused object";

    // Asking again for an object already held logs its own message and adds no second entry.
    first->Register();
    EXPECT_TRUE(log.Contains("(the same object asked again)"));
    EXPECT_EQ(Ids().size(), 1u);
}

TEST_F(SaveRegistry, AnIdOfADestroyedObjectCanBeTakenAgain) {
    TestCrate* first = Make<TestCrate>("A");
    // The object is destroyed at once and not at the end of the frame, so the id has to be free by
    // the next line.
    engine::DestroyImmediate(first->GetGameObject());
    TestCrate* again = Make<TestCrate>("A");
    ASSERT_EQ(Ids(), std::vector<std::string>{"Crate_A"});
    EXPECT_EQ(m_Save->GetSaveables()[0].saveInterface, again);
}

TEST_F(SaveRegistry, IdsFromOutsideTextAreSanitised) {
    engine::MemoryLogSink log;
    TestCrate* crate = Make<TestCrate>("Floor 1");
    // The id is passed in directly, so the shelf's GetSID and its cleaning play no part; Register
    // has to clean the text itself, and it warns when that changes it.
    m_Save->Register(engine::GameObject::Create("x")->AddComponent<TestShelf>(),
                     "Layer_ItemContainer Floor 2");
    // An empty id leaves nothing to name a record with, so it is refused with an error, and the
    // list below has two entries for three objects.
    m_Save->Register(engine::GameObject::Create("y")->AddComponent<TestShelf>(), "");
    EXPECT_EQ(crate->GetSID(), "Crate_Floor_1");
    EXPECT_EQ(Ids(), (std::vector<std::string>{"Crate_Floor_1", "Layer_ItemContainer_Floor_2"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "registered as \"Layer_ItemContainer_Floor_2\""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "without a save id"));
    std::string text;
    std::string error;
    EXPECT_TRUE(m_Save->WriteSaveText(SaveGame::SaveType::BasicJSon, text, error)) << error;
    EXPECT_TRUE(m_Save->WriteSaveText(SaveGame::SaveType::Original, text, error)) << error;
}

TEST_F(SaveRegistry, RecordsGoInCaseInsensitiveOrderWithOrdinalTies) {
    for (const char* name : {"TV_12", "Toilet_3", "desk_2", "Desk_9", "Desk_10", "Desk_2", "_under"})
        m_Save->Register(engine::GameObject::Create(name)->AddComponent<TestShelf>(), name);
    std::string text;
    std::string error;
    // The ids are compared after this write, since writing is what the test relies on to put the
    // registry in order.
    ASSERT_TRUE(m_Save->WriteSaveText(SaveGame::SaveType::Original, text, error)) << error;
    // Letters compare as lower case: the underscore (95) comes before d (100), though it would
    // follow D (68). "Toilet" precedes "TV" because o is before v, while a plain byte order would
    // put V (86) before o (111). Digits compare as characters, so Desk_10 precedes Desk_2. Desk_2
    // and desk_2 tie, and the byte order of D and d settles it.
    EXPECT_EQ(Ids(), (std::vector<std::string>{"_under", "Desk_10", "Desk_2", "desk_2", "Desk_9", "Toilet_3",
                                               "TV_12"}));
    EXPECT_LT(text.find("<Desk_10"), text.find("<Desk_2"));
    EXPECT_LT(text.find("<Toilet_3"), text.find("<TV_12"));
}

TEST_F(SaveRegistry, PurgeEmptiesTheRegistry) {
    Make<TestCrate>("A");
    Make<TestShelf>("B");
    m_Save->Purge();
    EXPECT_TRUE(m_Save->GetSaveables().empty());
}

// Writes, changes every object, reads back: each object is as it was written.
class RoundTrip : public SaveRegistry, public ::testing::WithParamInterface<SaveGame::SaveType> {};

TEST_P(RoundTrip, EveryRecordReadsBackAsWritten) {
    const bool xml = GetParam() == SaveGame::SaveType::Original;
    // The label holds characters that have a meaning in XML markup, and the other crate adds a
    // negative number, a blank in its name and text outside ASCII.
    TestCrate* a = Crate("Alpha", 12, 3.25f, true, CrateKind::Metal, "tools <&> \"spare\"");
    TestCrate* b = Crate("Beta two", -7, -0.1f, false, CrateKind::Cardboard, "Zoë 😀");
    TestShelf* shelf = Make<TestShelf>("Top");
    shelf->items = {"Spoon", "Comb", "Key"};
    TestShelf* bare = Make<TestShelf>("Bare");
    const CrateData savedA = a->data;
    const CrateData savedB = b->data;

    std::string text;
    std::string error;
    ASSERT_TRUE(m_Save->WriteSaveText(xml ? SaveGame::SaveType::Original : SaveGame::SaveType::BasicJSon,
                                      text, error))
        << error;
    a->data = {};
    b->data = {};
    // Both shelves get an item that was never saved, so a load that appended to the list, or
    // skipped an empty one, would leave junk behind.
    shelf->items = {"junk"};
    bare->items = {"junk"};
    ASSERT_TRUE(xml ? m_Save->LoadXmlText(text, "test", error) : m_Save->LoadBasicJSonText(text, error))
        << error;
    EXPECT_EQ(a->data, savedA);
    EXPECT_EQ(b->data, savedB);
    EXPECT_EQ(shelf->items, (std::vector<std::string>{"Spoon", "Comb", "Key"}));
    EXPECT_TRUE(bare->items.empty());
}

TEST_P(RoundTrip, ARecordThatFailsPutsEveryObjectBack) {
    const bool xml = GetParam() == SaveGame::SaveType::Original;
    TestCrate* a = Crate("A", 1, 1.0f, false, CrateKind::Wooden, "a");
    TestCrate* b = Crate("B", 2, 2.0f, false, CrateKind::Wooden, "b");
    TestCrate* c = Crate("C", 3, 3.0f, false, CrateKind::Wooden, "c");
    std::string text;
    std::string error;
    ASSERT_TRUE(m_Save->WriteSaveText(xml ? SaveGame::SaveType::Original : SaveGame::SaveType::BasicJSon,
                                      text, error))
        << error;
    // B's kind becomes unknown: A reads before B fails, C never reads.
    const std::string from = xml ? "Kind=\"Wooden\" Label=\"b\"" : "Kind:S{Wooden}Label:S{b}";
    const std::string to = xml ? "Kind=\"Plastic\" Label=\"b\"" : "Kind:S{Plastic}Label:S{b}";
    // Checks that the edit has something to replace; if the written format changed, the test would
    // otherwise load a good save.
    ASSERT_NE(text.find(from), std::string::npos) << text;
    text.replace(text.find(from), from.size(), to);
    // Crate A alone has one coin, so this finds its record. The saved value becomes 100, which
    // would show in A if its read were not undone.
    const std::string dropped = xml ? "Coins=\"1\"" : "Coins:I{1}";
    text.replace(text.find(dropped), dropped.size(), xml ? "Coins=\"100\"" : "Coins:I{100}");

    // The labels now differ from those in the save, so the objects must return to their state just
    // before the load and not to the saved one.
    a->data.label = "level A";
    b->data.label = "level B";
    c->data.label = "level C";
    const CrateData before[3] = {a->data, b->data, c->data};
    // The registry's own period takes part in the rollback as well, so it gets a value the save
    // does not hold.
    m_Save->m_SavedInRoutine = RoutineManager::RoutineSubTypes::JobTime;
    EXPECT_FALSE(xml ? m_Save->LoadXmlText(text, "test", error) : m_Save->LoadBasicJSonText(text, error));
    EXPECT_NE(error.find("record \"Crate_B\": \"Plastic\" is not a value of"), std::string::npos) << error;
    EXPECT_EQ(a->data, before[0]) << "the record read before the failure is put back";
    EXPECT_EQ(b->data, before[1]);
    EXPECT_EQ(c->data, before[2]);
    EXPECT_EQ(m_Save->m_SavedInRoutine, RoutineManager::RoutineSubTypes::JobTime);
}

TEST_P(RoundTrip, AMissingRecordLeavesItsObjectAloneAndIsReported) {
    const bool xml = GetParam() == SaveGame::SaveType::Original;
    TestCrate* a = Crate("A", 1, 1.0f, false, CrateKind::Wooden, "a");
    std::string text;
    std::string error;
    ASSERT_TRUE(m_Save->WriteSaveText(xml ? SaveGame::SaveType::Original : SaveGame::SaveType::BasicJSon,
                                      text, error))
        << error;
    // Registered after the write, so the text has no record for it.
    TestCrate* late = Crate("Late", 5, 5.0f, true, CrateKind::Metal, "new since the save");
    const CrateData lateBefore = late->data;
    // Coming back to 1 shows that the rest of the save is still applied when one object has no
    // record.
    a->data.coins = 99;
    engine::MemoryLogSink log;
    ASSERT_TRUE(xml ? m_Save->LoadXmlText(text, "test", error) : m_Save->LoadBasicJSonText(text, error))
        << error;
    EXPECT_EQ(a->data.coins, 1);
    EXPECT_EQ(late->data, lateBefore);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "has no record for 1 registered object(s), which keep "
                             "their state: Crate_Late"));
}

// Save ids are built from names and positions, so two of them can share a name hash ("Aa" and
// "BB" hash alike, and so do ids that differ only there). Each record must still be its own:
// written then read, every crate gets its own values back; read then written, the text is the same.
TEST_P(RoundTrip, RecordsWhoseIdsShareAHashStayApart) {
    const bool xml = GetParam() == SaveGame::SaveType::Original;
    std::vector<TestCrate*> crates;
    std::vector<CrateData> saved;
    auto add = [&](const std::string& name) {
        const int i = static_cast<int>(crates.size());
        // The index makes the coins unique, so two records swapped between ids would show. The
        // weights are halves up to 700.5, which seven digits hold exactly, so the comparison can
        // be exact.
        crates.push_back(Crate(name, i, 0.5f * static_cast<float>(i), i % 2 == 0, CrateKind::Metal, name));
        saved.push_back(crates.back()->data);
    };
    add("Desk_Aa");
    add("Desk_BB");
    // Makes 1000 cells and, for y = 0, 5, 10, 15 and 20, a pair of beds: 40 * 5 * 2 = 400. With
    // the two desks that is 1402 crates.
    for (int x = 0; x < 40; ++x) {
        for (int y = 0; y < 25; ++y) {
            add("Cell_" + std::to_string(x) + "_" + std::to_string(y));
            if (y % 5 == 0) add("Bed_Aa" + std::to_string(x) + "_" + std::to_string(y));
            if (y % 5 == 0) add("Bed_BB" + std::to_string(x) + "_" + std::to_string(y));
        }
    }
    // Guards the premise: if the hash changed so that these two ids no longer met, the test would
    // pass without testing a collision.
    ASSERT_EQ(BasicJSon::HashName(crates[0]->GetSID()), BasicJSon::HashName(crates[1]->GetSID()));
    ASSERT_EQ(m_Save->GetSaveables().size(), crates.size()) << "every id registers";

    std::string text;
    std::string error;
    ASSERT_TRUE(m_Save->WriteSaveText(GetParam(), text, error)) << error;
    for (TestCrate* c : crates) c->data = {};
    ASSERT_TRUE(xml ? m_Save->LoadXmlText(text, "test", error) : m_Save->LoadBasicJSonText(text, error))
        << error;
    // ASSERT stops at the first mismatch, where EXPECT could print over a thousand.
    for (size_t i = 0; i < crates.size(); ++i) ASSERT_EQ(crates[i]->data, saved[i]) << crates[i]->GetSID();

    std::string again;
    ASSERT_TRUE(m_Save->WriteSaveText(GetParam(), again, error)) << error;
    EXPECT_EQ(again, text) << "what was read writes back unchanged";
}

INSTANTIATE_TEST_SUITE_P(Formats, RoundTrip,
                         ::testing::Values(SaveGame::SaveType::BasicJSon, SaveGame::SaveType::Original),
                         [](const auto& i) {
                             // gtest accepts only letters, digits and underscores in these names.
                             return i.param == SaveGame::SaveType::BasicJSon ? "TypedText" : "Xml";
                         });

// A text that must be refused, with the loader to use and a part of the error it must give.
struct BadSave {
    const char* name;
    bool xml;
    const char* text;
    const char* why;  // in the error
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of BadSave.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const BadSave& c, std::ostream* os) {
    *os << c.name;
}

class BadSaves : public SaveRegistry, public ::testing::WithParamInterface<BadSave> {};

TEST_P(BadSaves, ChangeNothing) {
    const BadSave& c = GetParam();
    // Its id is Crate_A, the record that several of the cases carry with other coins, so a record
    // applied before the refusal would show here.
    TestCrate* a = Crate("A", 1, 1.0f, false, CrateKind::Wooden, "a");
    const CrateData before = a->data;
    std::string error;
    // The XML loader gets a source name, which the truncated and garbage cases expect to find in
    // the error.
    EXPECT_FALSE(c.xml ? m_Save->LoadXmlText(c.text, "bad.xml", error)
                       : m_Save->LoadBasicJSonText(c.text, error));
    EXPECT_NE(error.find(c.why), std::string::npos) << "the error was: " << error;
    EXPECT_EQ(a->data, before);
}

// The typed_truncated text has a complete Coins value and lacks only its last two closing braces,
// so the error has to come before any record is applied. In xml_other_root the record itself is
// good and only the root is wrong.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSaves,
    ::testing::Values(
        BadSave{"typed_truncated", false, "Prison:{SaveGameVersionNumber:I{1}Crate_A:{Coins:I{7}",
                "does not read"},
        BadSave{"typed_garbage", false, "\x01\x02 not a save", "does not read"},
        BadSave{"typed_empty", false, "", "no save tree"},
        BadSave{"typed_other_root", false, "Profile:{Crate_A:{Coins:I{7}}}", "not a \"Prison\" node"},
        BadSave{"typed_two_roots", false, "Prison:{}Other:{}", "no save tree"},
        BadSave{"xml_truncated", true, "<?xml version=\"1.0\"?><Save><Crate_A Coins=\"7\"", "bad.xml"},
        BadSave{"xml_garbage", true, "\x01\x02 not a save", "bad.xml"},
        BadSave{"xml_other_root", true, "<Profile><Crate_A Coins=\"7\" Kind=\"Metal\"/></Profile>",
                "not <Save>"},
        // Found by fuzzing: the record of the first root was applied before the second root failed.
        BadSave{"xml_second_root", true,
                "<Save><Crate_A Coins=\"7\" Kind=\"Metal\"/></Save>junk<Crate_A Coins=\"8\" Kind=\"Metal\"/>",
                "a second top-level element <Crate_A>"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(SaveRegistry, TypedTextSaveHoldsVersionAndPeriodFirst) {
    Crate("A", 1, 0.5f, true, CrateKind::Metal, "x");
    m_Save->m_SavedInRoutine = RoutineManager::RoutineSubTypes::LunchTime;
    std::string text;
    std::string error;
    ASSERT_TRUE(m_Save->WriteSaveText(SaveGame::SaveType::BasicJSon, text, error)) << error;
    const std::string version = std::to_string(static_cast<int>(kCurrentSaveVersion));
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix. The period is written as its number, 5 for LunchTime.
    EXPECT_EQ(text.rfind("Prison:{SaveGameVersionNumber:I{" + version + "}SavingWhen:I{5}Crate_A:{", 0), 0u)
        << text;
    EXPECT_EQ(m_Save->GetSaveDataAsString(), text) << "the tree stays until the next save or load";

    // Clears the period first, so the LunchTime found after the load must come from the text.
    m_Save->m_SavedInRoutine = RoutineManager::RoutineSubTypes::NoRoutine;
    ASSERT_TRUE(m_Save->LoadBasicJSonText(text, error)) << error;
    EXPECT_EQ(m_Save->GetRoutineToLoadIn(), RoutineManager::RoutineSubTypes::LunchTime);
    EXPECT_TRUE(m_Save->IsFromRoutine());
    // Kind has to be present because a crate record without it fails the load.
    ASSERT_TRUE(m_Save->LoadBasicJSonText("Prison:{Crate_A:{Kind:S{Metal}}}", error)) << error;
    EXPECT_TRUE(m_Save->IsFromBegining()) << "no SavingWhen: a start-of-day save";
    // There is no Crate_A record here, and the load still succeeds: a missing record is not an
    // error, unlike a bad one.
    ASSERT_TRUE(m_Save->LoadBasicJSonText("Prison:{SavingWhen:I{99}}", error)) << error;
    EXPECT_TRUE(m_Save->IsFromBegining()) << "a period that does not exist: a start-of-day save";
}

TEST_F(SaveRegistry, XmlLoadsOnlyRecordsInRegistryOrderAndCountsAsStartOfDay) {
    TestCrate* a = Crate("A", 0, 0, false, CrateKind::Wooden, "");
    TestCrate* b = Crate("B", 0, 0, false, CrateKind::Wooden, "");
    // A period is set beforehand, so the start-of-day state checked at the end must come from the
    // XML load.
    m_Save->m_SavedInRoutine = RoutineManager::RoutineSubTypes::JobTime;
    std::string error;
    ASSERT_TRUE(
        m_Save->LoadXmlText("<Save SaveGameVersionNumber=\"1\"><Crate_B Coins=\"2\" Kind=\"Metal\"/>"
                            "<Unknown/><Crate_A Coins=\"1\" Kind=\"Metal\"/></Save>",
                            "test", error))
        << error;
    // Crate_B matches the second registry entry. By the time Crate_A turns up in the text the
    // search is already past the first entry, so that crate keeps its 0 coins; the unknown element
    // between them does no harm.
    EXPECT_EQ(b->data.coins, 2);
    EXPECT_EQ(a->data.coins, 0) << "the search only moves forward";
    EXPECT_TRUE(m_Save->IsFromBegining());
}

TEST_F(SaveRegistry, ARefusedTypedTextTreeWritesNothing) {
    TestShelf* shelf = Make<TestShelf>("S");
    shelf->items = {"ok"};
    // A record whose node name holds a brace cannot be written back.
    struct BadRecord : public TestShelf {
        // The record has a single value whose text is a lone opening brace, the mark that opens a
        // node in typed text.
        void DescribeRecord(SaveArchive& a) override {
            std::string text = "{";
            a.Value("Text", text);
        }
    };
    m_Save->Register(engine::GameObject::Create("bad")->AddComponent<BadRecord>(), "Bad");
    std::string text;
    std::string error;
    engine::MemoryLogSink log;
    // The shelf S has a good record, but one bad record refuses the whole save, and the output
    // stays empty instead of holding the part that worked.
    EXPECT_FALSE(m_Save->WriteSaveText(SaveGame::SaveType::BasicJSon, text, error));
    EXPECT_TRUE(text.empty());
    EXPECT_NE(error.find("refused"), std::string::npos) << error;
}

}  // namespace
