// The people's save records over the combinations of their parts, in both formats: which record
// and parts each writes, and that what was written reads back.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "SaveLevel.h"
#include "SavePartDoubles.h"
#include "ai/AIRandomFights_Inmates.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/xml/XmlReader.h"
#include "framework/BasicJSon.h"
#include "framework/SaveArchive.h"
#include "framework/SaveGuard.h"
#include "framework/SaveInmate.h"
#include "framework/SavePlayer.h"

namespace {

using Format = SaveGame::SaveType;

enum class Kind { Player, Guard, Inmate };

struct PeopleCase {
    // Becomes part of the test's name, so it must be unique and hold just letters, digits and
    // underscores.
    const char* name;
    Kind kind;
    bool character = true;
    bool player = false;
    std::vector<std::string> parts;
    // The record's children; "-" for no record at all.
    std::string xml;
    // Kept apart from xml because the formats differ: a guard's Shakedown is expected here but not
    // in the XML record.
    std::string text;
};

// GoogleTest finds this by argument lookup and prints the row's name in place of the struct's raw
// bytes.
void PrintTo(const PeopleCase& c, std::ostream* os) {
    *os << c.name;
}

// One part of the person: the inmate's real fight timer, or a stand-in of the others.
struct Part {
    std::string name;
    test::TestRecordPart* standIn = nullptr;
    AIRandomFights_Inmates* fights = nullptr;

    void Set(float v) { (standIn ? standIn->value : fights->lastFightTimer) = v; }
    float Get() const { return standIn ? standIn->value : fights->lastFightTimer; }
};

// The names of the record's children, joined by blanks; "-" when the save has no such record.
std::string RecordShape(Format format, const std::string& save, const std::string& id) {
    std::string shape;
    // Puts a blank before each name but the first: adding "Character" and then "Player" gives
    // "Character Player". A record without children gives an empty string, which differs from "-".
    auto add = [&shape](const std::string& n) { shape += (shape.empty() ? "" : " ") + n; };
    if (format == Format::Original) {
        engine::XmlReader reader;
        if (!reader.OpenString(save, "save.xml")) return "unreadable";
        while (reader.Read()) {
            // Depth 1 means a direct child of the root, so an element of the same name nested
            // deeper is not taken for the record.
            if (reader.Depth() != 1 || reader.NodeType() != engine::XmlNodeType::Element ||
                reader.Name() != id)
                continue;
            const SaveXmlElement record = SaveXmlElement::Read(reader);
            for (const SaveXmlElement& child : record.children) add(child.name);
            return shape;
        }
        return "-";
    }
    std::unique_ptr<BasicJSon> tree = BasicJSon::CreateFromText(save);
    // A text that yields no tree ends as "-" too, where the XML branch reports "unreadable".
    const BasicJSon* record = tree ? tree->GetObject(id) : nullptr;
    if (!record) return "-";
    if (const BasicJSon::ObjectList* children = record->GetNodesChildren("")) {
        for (const auto& child : *children) add(child->GetName());
    }
    return shape;
}

class PeopleRecords : public savetest::SaveLevel, public ::testing::WithParamInterface<PeopleCase> {
protected:
    void SetUp() override {
        SaveLevel::SetUp();
        // The character list is class-wide and would carry people over from an earlier test.
        // TearDown clears it before the level goes, in the reverse order of SetUp.
        Character::ClearAllCharacters();
    }
    void TearDown() override {
        Character::ClearAllCharacters();
        SaveLevel::TearDown();
    }
};

TEST_P(PeopleRecords, WritesItsPartsAndReadsThemBack) {
    const PeopleCase& c = GetParam();
    engine::GameObject* go = engine::GameObject::Create("Person");
    Character* character = nullptr;
    if (c.character) {
        go->AddComponent<CharacterStats>();
        character = go->AddComponent<Character>();
        // The record's id is built from this, so it must be set before Register: "Prisoner04"
        // gives "Player_Prisoner04".
        character->characterID = c.kind == Kind::Player ? "Prisoner04" : "Person01";
    }
    if (c.player) go->AddComponent<Player>();
    std::vector<Part> parts;
    for (const std::string& name : c.parts) {
        Part part{.name = name};
        if (name == "LastFightTimer") {
            part.fights = go->AddComponent<AIRandomFights_Inmates>();
        } else {
            part.standIn = go->AddComponent<test::TestRecordPart>();
            part.standIn->name = name;
        }
        parts.push_back(part);
    }
    Saveable* record = nullptr;
    std::string id;
    switch (c.kind) {
        case Kind::Player:
            record = go->AddComponent<SavePlayer>(), id = "Player_Prisoner04";
            break;
        case Kind::Guard:
            record = go->AddComponent<SaveGuard>(), id = "Guard_Person01";
            break;
        case Kind::Inmate:
            record = go->AddComponent<SaveInmate>(), id = "Inmate_Person01";
            break;
    }
    // Without a character there is no id to register under; the record is still tried directly.
    if (c.character) {
        record->Register();
        ASSERT_EQ(m_Save->GetSaveables().size(), 1u);
    } else {
        // Without a character there is nothing to write or read back, so the test ends here and
        // the row's xml and text stay unused.
        EXPECT_EQ(record->GetSID(), "");
        return;
    }

    for (Format format : {Format::Original, Format::BasicJSon}) {
        SCOPED_TRACE(format == Format::Original ? "XML" : "typed text");
        // Set afresh for each format, because the previous pass may have left the spoiled values
        // in place.
        character->characterName = "Saved Name";
        character->stats->strength(61.0f);
        character->stats->money = 35;
        character->GetTransform()->SetPosition({4.5f, -7.5f, 0.0f});
        for (Part& part : parts) part.Set(12.5f);
        std::string save, error;
        m_Save->m_SavedInRoutine = RoutineManager::RoutineSubTypes::MorningRollCall;
        ASSERT_TRUE(m_Save->WriteSaveText(format, save, error)) << error;
        // The order of the names counts too. The guard's parts are added as VisitWandererAI,
        // Shakedown, GuardAI but written as GuardAI, Shakedown, VisitWandererAI, so the record
        // does not follow the order of the components.
        EXPECT_EQ(RecordShape(format, save, id), format == Format::Original ? c.xml : c.text) << save;

        // Each value now differs from the saved one, so a field that the load leaves alone shows
        // up as "Other", 5, 1 or 0.
        character->characterName = "Other";
        character->stats->strength(5.0f);
        character->stats->money = 1;
        character->GetTransform()->SetPosition({0.5f, -0.5f, 0.0f});
        for (Part& part : parts) part.Set(0.0f);
        const bool loaded = format == Format::Original ? m_Save->LoadXmlText(save, "save.xml", error)
                                                       : m_Save->LoadBasicJSonText(save, error);
        ASSERT_TRUE(loaded) << error;
        const std::string& shape = format == Format::Original ? c.xml : c.text;
        // The shape "-" contains none of the names, so for a missing record every value must keep
        // its spoiled state.
        const bool characterRead = shape.find("Character") != std::string::npos;
        EXPECT_EQ(character->characterName, characterRead ? "Saved Name" : "Other");
        EXPECT_FLOAT_EQ(character->stats->strength(), characterRead ? 61.0f : 5.0f);
        // Money belongs to the Player part: a guard gets strength 61 back but keeps 1 for money.
        EXPECT_EQ(character->stats->money, shape.find("Player") != std::string::npos ? 35 : 1);
        EXPECT_FLOAT_EQ(character->GetTransform()->GetPosition().x, characterRead ? 4.5f : 0.5f)
            << "the character part keeps the position";
        for (const Part& part : parts) {
            // For the guard's Shakedown this expects 0 after the XML load and 12.5 after the typed
            // text.
            const bool read = shape.find(part.name) != std::string::npos;
            EXPECT_FLOAT_EQ(part.Get(), read ? 12.5f : 0.0f) << part.name;
        }
    }
}

// A player without the Player component writes no record at all, while a guard is content with a
// character alone. An inmate without InmateAI has no XML record, yet its typed text still keeps
// the fight timer, without the character. The lambda at the end names each test after its row
// instead of its index.
INSTANTIATE_TEST_SUITE_P(
    Combinations, PeopleRecords,
    ::testing::Values(
        PeopleCase{.name = "PlayerWithBothParts",
                   .kind = Kind::Player,
                   .player = true,
                   .xml = "Character Player",
                   .text = "Character Player"},
        PeopleCase{.name = "PlayerWithoutPlayer", .kind = Kind::Player, .xml = "-", .text = "-"},
        PeopleCase{.name = "PlayerWithoutCharacterHasNoId", .kind = Kind::Player, .character = false},
        PeopleCase{
            .name = "GuardWithOnlyACharacter", .kind = Kind::Guard, .xml = "Character", .text = "Character"},
        PeopleCase{.name = "GuardWithEveryPart",
                   .kind = Kind::Guard,
                   .parts = {"VisitWandererAI", "Shakedown", "GuardAI"},
                   .xml = "Character GuardAI VisitWandererAI",
                   .text = "Character GuardAI Shakedown VisitWandererAI"},
        PeopleCase{.name = "InmateWithoutInmateAI",
                   .kind = Kind::Inmate,
                   .parts = {"LastFightTimer"},
                   .xml = "-",
                   .text = "LastFightTimer"},
        PeopleCase{.name = "InmateWithInmateAI",
                   .kind = Kind::Inmate,
                   .parts = {"InmateAI", "LastFightTimer"},
                   .xml = "Character InmateAI",
                   .text = "Character InmateAI LastFightTimer"}),
    [](const ::testing::TestParamInfo<PeopleCase>& info) { return std::string(info.param.name); });

// A typed-text inmate record without its last-fight timer gives the inmate a fresh one, within the
// current map's bounds (the test level's Low: 60 to 120 s), whatever bounds the inmate held.
TEST_F(PeopleRecords, AnInmateRecordWithoutTheFightTimerGetsAFreshOne) {
    // A plain TEST_F on the parameterised fixture has no parameter, so GetParam must not be called
    // here.
    engine::GameObject* go = engine::GameObject::Create("Inmate");
    go->AddComponent<CharacterStats>();
    go->AddComponent<Character>()->characterID = "Prisoner01";
    auto* timer = go->AddComponent<AIRandomFights_Inmates>();
    // These bounds lie inside the expected 60 to 120, so the checks below fail unless the load
    // replaces them. The timer's 3 lies below the range, so an untouched timer fails as well.
    timer->MinFightTime = 70.0f;
    timer->MaxFightTime = 80.0f;
    timer->lastFightTimer = 3.0f;
    go->AddComponent<SaveInmate>()->Register();
    std::string error;
    // The inmate's record is present but empty; its id must match the character's id for the load
    // to reach this inmate.
    ASSERT_TRUE(m_Save->LoadBasicJSonText(
        "Prison:{SaveGameVersionNumber:I{1}SavingWhen:I{5}Inmate_Prisoner01:{}}", error))
        << error;
    EXPECT_FLOAT_EQ(timer->MinFightTime, 60.0f);
    EXPECT_FLOAT_EQ(timer->MaxFightTime, 120.0f);
    // The new value is drawn at random, so the test can check just the range, both ends included.
    EXPECT_GE(timer->lastFightTimer, 60.0f);
    EXPECT_LE(timer->lastFightTimer, 120.0f);
}

}  // namespace
