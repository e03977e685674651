// A continued game is the game that was saved: on the first prison, each case below is played into
// a moment, saved there in each format, then continued by a second game in the same process; the
// summary fields a player sees and every record the continued game saves again equal the saved
// game's.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "FirstPrisonLevel.h"
#include "ScratchFolder.h"
#include "SummaryField.h"
#include "ai/AICharacter_Guards.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/Files.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/xml/XmlReader.h"
#include "framework/BasicJSon.h"
#include "framework/SaveArchive.h"
#include "framework/SaveGame.h"
#include "frontend/RunSummary.h"
#include "hud/UIPlayersInventoryPanel.h"
#include "input_ui/MessageBox.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "regime/RoutineManager.h"
#include "regime/SolitaryManager.h"
#include "regime/SolitaryPanel.h"
#include "regime/WorldTime.h"

namespace {

using Format = SaveGame::SaveType;

struct ContinueCase {
    const char* name;
    // The clock the new game is set to once loaded, and frames played before the case's moment.
    int hour = 14;
    int minute = 5;
    int framesBefore = 60;
    // Brings the game into the moment that is saved.
    std::function<void()> play;
    // Frames played after it, before the save.
    int framesAfter = 2;
    // Summary fields the saved moment must show, so that the case tests what it says.
    std::vector<std::pair<const char*, const char*>> shows;
    // Heat put on once the moment is reached (a transfer run again would clear it).
    float heat = 0.0f;
};

void PrintTo(const ContinueCase& c, std::ostream* os) {
    *os << c.name;
}

Character* PlayerCharacter() {
    Player* player = Player::GetInstance();
    return player ? player->character.Get() : nullptr;
}

// "-,TimberBrace,-,Trowel": the second and fourth slots filled, the fourth in hand.
void PocketsWithGaps() {
    Character* c = PlayerCharacter();
    ItemInventory* pockets = c->item_inventory.Get();
    pockets->RemoveAllItems(true);
    ItemManager* items = ItemManager::GetInstance();
    pockets->AddItemToSlot(items->InstantiateItemByName("TimberBrace", true), 1);
    pockets->AddItemToSlot(items->InstantiateItemByName("Trowel", true), 3);
    UIPlayersInventoryPanel::OfPlayer()->SetSelected(3);
}

// Two shelves stocked, one kitchen counter emptied and another given a spoon more.
void ShelvesAndCounters() {
    ItemManager* items = ItemManager::GetInstance();
    std::vector<ItemContainer*> shelves, counters;
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("MapObjects")) {
        ItemContainer* c = go->GetComponent<ItemContainer>();
        if (c && go->GetName() == "Shelf") shelves.push_back(c);
        if (c && go->GetName() == "Counter") counters.push_back(c);
    }
    ASSERT_GE(shelves.size(), 2u);
    ASSERT_GE(counters.size(), 2u);
    shelves[0]->AddItem(items->InstantiateItemByName("Sock", true), false, true, true);
    shelves[1]->AddItem(items->InstantiateItemByName("Trowel", true), false, true, true);
    counters[0]->RemoveAllItems(true);
    counters[1]->AddItem(items->InstantiateItemByName("PlasticSpoon", true), false, true, true);
}

void KnockedOut() {
    PlayerCharacter()->LoseConsciousness();
}

void SentToSolitary() {
    SolitaryManager::GetInstance()->SendToSolitary(SolitaryManager::SolitaryCause::Lockdown);
}

const ContinueCase kCases[] = {
    {.name = "PocketsKeepTheirSlotsAndTheHand", .play = PocketsWithGaps},
    {.name = "ShelvesAndCountersKeepTheirItems", .play = ShelvesAndCounters},
    {.name = "ALockdownGoesOnWithItsTimeLeft", .play = RoutineManager::LockdownStarted, .framesAfter = 30},
    // The stay begins once the screen has faded: day 4, 07:50, until the 08:00 roll call.
    {.name = "SolitaryGoesOnWithItsTimeLeft",
     .play = SentToSolitary,
     .framesAfter = 400,
     .shows = {{"solitary", "1"}, {"player_location", "Solitary"}}},
    // Knocked out and still on the floor: the continued game takes him to the infirmary once.
    {.name = "KnockedOutBeforeTheInfirmary",
     .play = KnockedOut,
     .framesAfter = 60,
     .shows = {{"knocked_out", "1"}, {"player_location", "PlayerCell"}}},
    // Already moved to a medical bed and still out: he lies there again, moved and searched once.
    {.name = "KnockedOutInTheInfirmaryBed",
     .play = KnockedOut,
     .framesAfter = 420,
     .shows = {{"knocked_out", "1"}, {"player_location", "Infirmary"}},
     .heat = 20.0f},
};

const char* const kFields[] = {"hand",        "inventory",       "period", "solitary",
                               "knocked_out", "player_location", "heat"};

// One line per record of a save file: its id and a digest of its content.
std::map<std::string, std::string> RecordDigests(const std::string& text, Format format) {
    std::map<std::string, std::string> out;
    if (format == Format::BasicJSon) {
        const std::unique_ptr<BasicJSon> root = BasicJSon::CreateFromText(text);
        const BasicJSon::ObjectList* records = root ? root->GetNodesChildren("") : nullptr;
        if (!records) {
            ADD_FAILURE() << "the typed-text save does not read";
            return out;
        }
        for (const auto& record : *records) {
            if (record && record->IsNode()) out[record->GetName()] = record->OutputText(true);
        }
        return out;
    }
    engine::XmlReader reader;
    if (!reader.OpenString(text, "save")) {
        ADD_FAILURE() << reader.GetError().ToString();
        return out;
    }
    std::function<std::string(const SaveXmlElement&)> flat = [&](const SaveXmlElement& e) {
        std::string s = "<" + e.name;
        for (const auto& [k, v] : e.attributes) s += " " + k + "=\"" + v + "\"";
        s += ">";
        for (const SaveXmlElement& child : e.children) s += flat(child);
        return s + "</" + e.name + ">";
    };
    while (reader.Read()) {
        if (reader.NodeType() != engine::XmlNodeType::Element || reader.Depth() != 1) continue;
        const SaveXmlElement record = SaveXmlElement::Read(reader);
        out[record.name] = flat(record);
    }
    return out;
}

struct Moment {
    std::map<std::string, std::string> fields;
    std::map<std::string, std::string> records;
    // What every container placed on the map holds (counters, shelves, desks...), by place.
    std::map<std::string, std::string> containers;
};

std::map<std::string, std::string> MapContainers() {
    std::map<std::string, std::string> out;
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("MapObjects")) {
        const ItemContainer* container = go->GetComponent<ItemContainer>();
        if (!container) continue;
        const engine::Vector3 at = go->GetTransform()->GetPosition();
        std::string items;
        for (const engine::GameObject* item : container->GetItems()) items += item->GetName() + ",";
        out[SaveGame::PlaceSaveID(go->GetName(), at.x, at.y)] += items;
    }
    return out;
}

// Saves the game now, in its current period, and reads the moment back from the summary and the file.
Moment SaveNow(test::FirstPrisonLevel& level, Format format) {
    Moment m;
    SaveGame* save = SaveGame::Instance();
    const int before = save->GetSavesWritten();
    const std::string summary = RunSummary::GameFields();
    EXPECT_TRUE(save->SAVE(SaveGame::PeriodToSaveIn()));
    level.Frames(1);
    EXPECT_EQ(save->GetSavesWritten(), before + 1) << "no save was written";
    for (const char* field : kFields) m.fields[field] = test::SummaryField(summary, field);
    m.containers = MapContainers();
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(engine::Files::ReadBytes(SaveGame::GetCurrentMapSaveFileName(), bytes, &error)) << error;
    m.records = RecordDigests(format == Format::BasicJSon ? SaveGame::UnscrambleSaveBytes(bytes)
                                                          : std::string(bytes.begin(), bytes.end()),
                              format);
    return m;
}

class VulmoContinue : public ::testing::TestWithParam<ContinueCase> {};

TEST_P(VulmoContinue, TheContinuedGameIsTheSavedOne) {
    const ContinueCase& c = GetParam();
    for (Format format : {Format::BasicJSon, Format::Original}) {
        SCOPED_TRACE(format == Format::Original ? "XML" : "typed text");
        test::ScratchFolder folder;
        Moment saved;
        {
            test::FirstPrisonLevel level(1.0 / 60.0, folder.Path());
            SaveGame::SetRunSaveType(format);
            ASSERT_TRUE(level.Start(600)) << "loading never finished";
            WorldTime::GetInstance()->SetTime(c.hour, c.minute);
            level.Frames(c.framesBefore);
            c.play();
            level.Frames(c.framesAfter);
            if (c.heat > 0.0f) AICharacter_Guards::TurnUpTheHeat(c.heat, 1.0f);
            saved = SaveNow(level, format);
            for (const auto& [field, value] : c.shows) ASSERT_EQ(saved.fields.at(field), value) << field;
        }
        test::FirstPrisonLevel level(1.0 / 60.0, folder.Path());
        SaveGame::SetRunSaveType(format);
        // The records as the load left them, before the continued game plays a frame.
        std::string loadedText;
        const engine::EventKey key = SaveGame::m_LoadGameEvent.Add([&] {
            std::string error;
            EXPECT_TRUE(SaveGame::Instance()->WriteSaveText(format, loadedText, error)) << error;
        });
        const bool continued = level.Continue(900);
        SaveGame::m_LoadGameEvent.Remove(key);
        ASSERT_TRUE(continued) << "the continued game never finished loading";
        ASSERT_TRUE(SaveGame::Instance()->HasLoadedSave());
        level.Frames(2);
        Moment back;
        const std::string summary = RunSummary::GameFields();
        for (const char* field : kFields) back.fields[field] = test::SummaryField(summary, field);
        back.records = RecordDigests(loadedText, format);
        back.containers = MapContainers();
        EXPECT_EQ(back.containers, saved.containers) << "the containers on the map";
        for (const char* field : kFields) EXPECT_EQ(back.fields.at(field), saved.fields.at(field)) << field;
        ASSERT_FALSE(saved.records.empty());
        for (const auto& [id, digest] : saved.records) {
            const auto again = back.records.find(id);
            ASSERT_NE(again, back.records.end()) << id << " is missing from the continued game's save";
            EXPECT_EQ(again->second, digest) << id;
        }
        EXPECT_EQ(back.records.size(), saved.records.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, VulmoContinue, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Runs frames until the clock reads at least that time of day, taking every message box that
// stops the clock as a player would (false after maxFrames).
bool RunUntil(test::FirstPrisonLevel& level, int hours, int minutes, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (WorldTime::hours * 60 + WorldTime::minutes >= hours * 60 + minutes) return true;
        for (MessageBox* box : engine::FindObjectsOfType<MessageBox>()) box->YesButtonPressed();
        for (SolitaryPanel* letter : engine::FindObjectsOfType<SolitaryPanel>())
            if (letter->GetGameObject()->ActiveInHierarchy()) letter->GoToSolitary();
        level.Frames(1);
    }
    return false;
}

// The periods of a stay in solitary, and the first after a continue, charge no skipped-period
// heat: the player could attend none of them.
TEST(VulmoContinueHeat, NoSkippedPeriodHeatForAStayInSolitaryNorAfterAContinue) {
    test::ScratchFolder folder;
    {
        test::FirstPrisonLevel level(1.0 / 60.0, folder.Path());
        ASSERT_TRUE(level.Start(600)) << "loading never finished";
        WorldTime::GetInstance()->SetTime(14, 5);
        level.Frames(60);
        SentToSolitary();
        level.Frames(400);
        ASSERT_TRUE(SolitaryManager::GetInstance()->IsPlayerInSolitary());
        ASSERT_TRUE(SaveGame::Instance()->SAVE(SaveGame::PeriodToSaveIn()));
        level.Frames(1);
        ASSERT_TRUE(RunUntil(level, 8, 15, 3000)) << "the clock never reached 08:15";
        EXPECT_FLOAT_EQ(AICharacter_Guards::GetHeat(), 0.0f) << "the stay itself";
    }
    test::FirstPrisonLevel level(1.0 / 60.0, folder.Path());
    ASSERT_TRUE(level.Continue(900)) << "the continued game never finished loading";
    ASSERT_TRUE(RunUntil(level, 8, 15, 3000)) << "the clock never reached 08:15";
    EXPECT_FLOAT_EQ(AICharacter_Guards::GetHeat(), 0.0f) << "the continued stay";
}

}  // namespace

namespace {

// Two saved games, then each continued by a later game of the same process: each loads its own
// player, whatever the process played before.
TEST(VulmoContinueTwoGames, EachContinueInOneProcessLoadsItsOwnPlayer) {
    test::ScratchFolder first, second;
    const struct {
        const test::ScratchFolder& folder;
        const char* name;
        float strength;
    } games[] = {{first, "First Saved", 41.0f}, {second, "Second Saved", 57.0f}};
    for (const auto& game : games) {
        test::FirstPrisonLevel level(1.0 / 60.0, game.folder.Path());
        ASSERT_TRUE(level.Start(600)) << "loading never finished";
        WorldTime::GetInstance()->SetTime(14, 5);
        level.Frames(30);
        Character* me = PlayerCharacter();
        me->characterName = game.name;
        me->stats->strength(game.strength);
        ASSERT_TRUE(SaveGame::Instance()->SAVE(SaveGame::PeriodToSaveIn()));
        level.Frames(1);
    }
    for (int round = 0; round < 2; ++round) {
        for (const auto& game : games) {
            SCOPED_TRACE(game.name);
            test::FirstPrisonLevel level(1.0 / 60.0, game.folder.Path());
            ASSERT_TRUE(level.Continue(900)) << "the continued game never finished loading";
            const Character* me = PlayerCharacter();
            EXPECT_EQ(me->characterName, game.name);
            EXPECT_NEAR(me->stats->strength(), game.strength, 0.5f) << "(it wanes a little while he plays)";
        }
    }
}

}  // namespace
