// The save records of places and progress: desks, toilets, jobs, mission objects, the level's
// general record, and the floor items' pass after a load.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SaveLevel.h"
#include "TestJobs.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "framework/LevelItemContainerSaver.h"
#include "framework/SaveContainer.h"
#include "framework/SaveDesk.h"
#include "framework/SaveGeneral.h"
#include "framework/SaveJob.h"
#include "framework/SaveMissionProgress.h"
#include "framework/SaveToilet.h"
#include "items/ItemContainer.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "jobs/JobCommon.h"
#include "regime/MissionObject.h"
#include "regime/ToiletInteraction.h"

namespace {

using Format = SaveGame::SaveType;

// Checks that the records of places and progress write what their objects hold and put it back,
// and that incomplete or out-of-range records do no harm. A test builds an object, registers its
// saver with the level's m_Save, writes a save or supplies one by hand, changes the live object
// and loads. Owners and ids have to be set before Register, because the record's id comes from
// them. SetUp creates the item manager that Hold takes its items from. Most tests run through both
// formats with the same objects, so each pass has to set its starting values again.
class PlaceRecords : public savetest::SaveLevel {
protected:
    void SetUp() override {
        SaveLevel::SetUp();
        Character::ClearAllCharacters();
        // The test map is no built-in prison: it allows these two items.
        m_Maps->MapsInfo[0].AllowedItems = {
            engine::Resources::Load<engine::Template>("Prefabs/Items/Sock"),
            engine::Resources::Load<engine::Template>("Prefabs/Items/CombShiv")};
        m_Items = engine::GameObject::Create("Managers")->AddComponent<ItemManager>();
        m_Items->LoadItemPrefabs();
    }
    void TearDown() override {
        Character::ClearAllCharacters();
        SaveLevel::TearDown();
    }

    ItemContainer* MakeDesk(const std::string& owner, engine::Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create("Desk");
        go->GetTransform()->SetPosition(at);
        auto* items = go->AddComponent<ItemContainer>();
        items->iMaxNumItems = 4;
        // Must come before Register: a desk whose owner is still empty registers nothing, and its
        // record would be lost.
        items->SetOwnerID(owner);
        go->AddComponent<SaveDesk>()->Register();
        return items;
    }
    void Hold(ItemContainer* container, const std::string& name) {
        // ASSERT in a helper ends just the helper, so after a failure here the test itself runs on
        // with the item missing.
        ASSERT_TRUE(container->AddItem(m_Items->InstantiateItemByName(name, true), true, false, true))
            << name;
    }
    Character* MakeCharacter(const std::string& id, const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(id);
        go->AddComponent<CharacterStats>();
        auto* c = go->AddComponent<Character>();
        // Characters are found again by this id, both for a job's employee and for the warden. The
        // name is just what is displayed or renamed.
        c->characterID = id;
        c->characterName = name;
        return c;
    }
    engine::MemoryLogSink m_Log;
    ItemManager* m_Items = nullptr;
};

// An XML desk record without its position is left out whole, and cannot take the next desk's.
TEST_F(PlaceRecords, AnXmlDeskWithoutPositionChangesNothingAndTheNextDeskReadsItsOwn) {
    ItemContainer* first = MakeDesk("Prisoner01", {2.5f, -3.5f, 0.25f});
    Hold(first, "Sock");
    ItemContainer* second = MakeDesk("Prisoner02", {6.5f, -3.5f, 0.25f});
    Hold(second, "Comb Shiv");
    // The first record has contents but no DeskPos. A reader that searched on past its end would
    // give the first desk the position 9, -4.5 of the second.
    ASSERT_TRUE(Load(Format::Original,
                     "<Save SaveGameVersionNumber=\"1\">"
                     "<Desk_Prisoner01><ItemContainerContents NumItems=\"0\"/></Desk_Prisoner01>"
                     "<Desk_Prisoner02><DeskPos X=\"9\" Y=\"-4.5\"/><ItemContainerContents NumItems=\"0\"/>"
                     "</Desk_Prisoner02></Save>"));
    EXPECT_EQ(first->GetTransform()->GetPosition(), (engine::Vector3{2.5f, -3.5f, 0.25f}));
    // The record says NumItems="0", so a load that applied the contents regardless would have
    // removed the Sock.
    EXPECT_EQ(first->GetItems().size(), 1u) << "the contents stay without a position";
    EXPECT_EQ(second->GetTransform()->GetPosition(), (engine::Vector3{9.0f, -4.5f, 0.25f})) << "z is kept";
    EXPECT_TRUE(second->GetItems().empty());
}

TEST_F(PlaceRecords, ATypedTextDeskWithoutPositionStaysButReadsItsContents) {
    ItemContainer* desk = MakeDesk("Prisoner01", {2.5f, -3.5f, 0.25f});
    Hold(desk, "Sock");
    // The same gap is treated differently here: the desk stays where it is, but the empty contents
    // list is still applied and removes the Sock.
    ASSERT_TRUE(
        Load(Format::BasicJSon,
             "Prison:{SaveGameVersionNumber:I{1}SavingWhen:I{5}Desk_Prisoner01:{ItemContainerContents:[]}}"));
    EXPECT_EQ(desk->GetTransform()->GetPosition(), (engine::Vector3{2.5f, -3.5f, 0.25f}));
    EXPECT_TRUE(desk->GetItems().empty());
}

TEST_F(PlaceRecords, DesksRoundTripInBothFormatsAndAnOwnerlessDeskIsNotRegistered) {
    MakeDesk("", {1.0f, 1.0f, 0.0f});
    EXPECT_TRUE(m_Save->GetSaveables().empty()) << "an ownerless desk registers nothing";
    ItemContainer* desk = MakeDesk("Prisoner 7", {2.5f, -3.5f, 0.25f});
    ASSERT_EQ(m_Save->GetSaveables().size(), 1u);
    // The blank in the owner's name becomes an underscore, since an XML element name cannot
    // contain a blank.
    EXPECT_EQ(m_Save->GetSaveables()[0].sID, "Desk_Prisoner_7");
    for (Format format : {Format::Original, Format::BasicJSon}) {
        desk->GetTransform()->SetPosition({2.5f, -3.5f, 0.25f});
        const std::string save = Write(format);
        if (format == Format::Original)
            EXPECT_NE(save.find("<DeskPos X=\"2.5\" Y=\"-3.5\""), std::string::npos) << save;
        // z stays at 0.25 because loading an XML desk keeps the current z; with another z here the
        // comparison of the whole vector would fail. The coordinates are exact in binary, so
        // comparing with == is sound.
        desk->GetTransform()->SetPosition({0.0f, 0.0f, 0.25f});
        ASSERT_TRUE(Load(format, save));
        EXPECT_EQ(desk->GetTransform()->GetPosition(), (engine::Vector3{2.5f, -3.5f, 0.25f})) << save;
    }
}

// Containers of one owner (the kitchen's counters) are told apart by their tile; each reads its
// own contents back, and a save without their records leaves them as they are.
TEST_F(PlaceRecords, OwnerSharingContainersRoundTripByTileInBothFormats) {
    // Each counter has the same owner, so the position must be set before Register to give it an
    // id of its own.
    auto counter = [&](engine::Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create("Counter");
        go->GetTransform()->SetPosition(at);
        auto* items = go->AddComponent<ItemContainer>();
        items->iMaxNumItems = 4;
        items->SetOwnerID("Kitchen");
        go->AddComponent<SaveContainer>()->Register();
        return items;
    };
    ItemContainer* west = counter({39.5f, -10.5f, 0.0f});
    ItemContainer* east = counter({40.5f, -10.5f, 0.0f});
    ASSERT_EQ(m_Save->GetSaveables().size(), 2u);
    // The tile is the position rounded down: 39.5 gives 39 and -10.5 gives -11. Cutting off the
    // fraction would give -10 instead.
    EXPECT_EQ(m_Save->GetSaveables()[0].sID, "Counter_39_-11");
    EXPECT_EQ(m_Save->GetSaveables()[1].sID, "Counter_40_-11");
    auto names = [](const ItemContainer* c) {
        std::vector<std::string> out;
        for (engine::GameObject* go : c->GetItems()) out.push_back(go->GetName());
        return out;
    };
    for (Format format : {Format::Original, Format::BasicJSon}) {
        // The pass before left its loaded items behind, so both counters are emptied before they
        // are filled again.
        west->RemoveAllItems(true);
        east->RemoveAllItems(true);
        Hold(west, "Sock");
        Hold(east, "Comb Shiv");
        Hold(east, "Sock");
        const std::string save = Write(format);
        // The west counter is now empty and the east one holds three items. The load must refill
        // the first and bring the second back to two, which shows that it replaces the contents
        // and does not add to them.
        west->RemoveAllItems(true);
        Hold(east, "Sock");
        ASSERT_TRUE(Load(format, save));
        EXPECT_EQ(names(west), (std::vector<std::string>{"Sock"})) << save;
        EXPECT_EQ(names(east), (std::vector<std::string>{"Comb Shiv", "Sock"})) << save;
    }
    // This save has no counter records at all, so a load must not read their absence as empty
    // contents.
    ASSERT_TRUE(Load(Format::Original, "<Save SaveGameVersionNumber=\"1\"><WorldTime Day=\"1\"/></Save>"));
    EXPECT_EQ(names(east), (std::vector<std::string>{"Comb Shiv", "Sock"})) << "an older save keeps them";
}

// The toilet, the job and the mission object write what they hold and read it back.
TEST_F(PlaceRecords, ToiletJobAndMissionRoundTripInBothFormats) {
    engine::GameObject* toiletObject = engine::GameObject::Create("Toilet");
    // The toilet has no id of its own; its record is named after the owner of the container on the
    // same object.
    toiletObject->AddComponent<ItemContainer>()->SetOwnerID("Prisoner01");
    auto* toilet = toiletObject->AddComponent<ToiletInteraction>();
    toiletObject->AddComponent<SaveToilet>()->Register();

    Character* worker = MakeCharacter("Prisoner05", "Joe");
    engine::GameObject* jobObject = engine::GameObject::Create("Job");
    test::EnsureJobManager();
    auto* job = jobObject->AddComponent<JobCommon>();
    // Set before Register, since the record is named after the job: "Job_Laundry".
    job->jobId = eJobEnum::Laundry;
    jobObject->AddComponent<SaveJob>()->Register();

    engine::GameObject* missionObject = engine::GameObject::Create("Mission");
    auto* mission = missionObject->AddComponent<MissionObject>();
    mission->m_MissionObjectID = "Radio";
    // Three objectives, of which just the middle one, at index 1, names an object to show. Loading
    // progress 1 therefore has to reach that entry.
    mission->objectives = {{}, {.objectsToEnable = {"Lit"}}, {}};
    engine::GameObject* lit = engine::GameObject::Create("Lit");
    lit->GetTransform()->SetParent(missionObject->GetTransform());
    missionObject->AddComponent<SaveMissionProgress>()->Register();

    std::vector<std::string> ids;
    for (const auto& e : m_Save->GetSaveables()) ids.push_back(e.sID);
    // Sorted so that the check does not depend on the order in which the records registered.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(
        ids, (std::vector<std::string>{"Job_Laundry", "Test_Prison_MissionStateRadio", "Toilet_Prisoner01"}));

    for (Format format : {Format::Original, Format::BasicJSon}) {
        SCOPED_TRACE(format == Format::Original ? "XML" : "typed text");
        toilet->SetBlocked(true);
        // In the second pass the worker already holds the job, restored by the first load, and the
        // interview must still succeed.
        ASSERT_TRUE(job->InterviewApplicant(worker));
        mission->progress = 1;
        const std::string save = Write(format);
        if (format == Format::Original) {
            EXPECT_NE(save.find("<Toilet_Prisoner01 Blocked=\"True\">"), std::string::npos) << save;
            // The employee is stored by character id, not by the name "Joe", and the load has to
            // find the character again from it.
            EXPECT_NE(save.find("<Job_Laundry HasEmployee=\"True\" Employee=\"Prisoner05\""),
                      std::string::npos)
                << save;
            EXPECT_NE(save.find("<Test_Prison_MissionStateRadio MissionProgress=\"1\""), std::string::npos)
                << save;
        }
        // Everything is set to the opposite of what was saved, "Lit" included, so a record that is
        // skipped on load fails its check.
        toilet->SetBlocked(false);
        job->m_employee = nullptr;
        mission->progress = 0;
        lit->SetActive(false);
        ASSERT_TRUE(Load(format, save));
        EXPECT_TRUE(toilet->IsBlocked());
        EXPECT_EQ(job->employee(), worker);
        EXPECT_EQ(mission->progress, 1);
        EXPECT_TRUE(lit->ActiveSelf()) << "the objective's objects are shown again";
    }
}

// Tampered progress outside the objectives is refused, and a missing value changes nothing.
TEST_F(PlaceRecords, MissionProgressOutsideTheObjectivesIsRefused) {
    engine::GameObject* go = engine::GameObject::Create("Mission");
    auto* mission = go->AddComponent<MissionObject>();
    mission->m_MissionObjectID = "Radio";
    // Two objectives make 0 and 1 the valid values, so 7 and -1 fall outside on either side.
    mission->objectives.resize(2);
    // Starts at 1 and not 0, so a load that fell back to zero for a missing or empty value would
    // be noticed.
    mission->progress = 1;
    go->AddComponent<SaveMissionProgress>()->Register();
    for (const char* value :
         {"MissionProgress=\"7\"", "MissionProgress=\"-1\"", "", "MissionProgress=\"\""}) {
        SCOPED_TRACE(value);
        // The load as a whole must still succeed; a bad value costs the mission its update, not
        // the player the save.
        ASSERT_TRUE(Load(Format::Original,
                         std::string("<Save SaveGameVersionNumber=\"1\"><Test_Prison_MissionStateRadio ") +
                             value + "/></Save>"));
        EXPECT_EQ(mission->progress, 1);
    }
    EXPECT_TRUE(m_Log.Contains("Test_Prison_MissionStateRadio")) << "the refusal names the record";
    // The typed text must apply the same limit: 9 is past the last index, so progress stays at 1.
    ASSERT_TRUE(Load(Format::BasicJSon,
                     "Prison:{SaveGameVersionNumber:I{1}SavingWhen:I{5}Test_Prison_MissionStateRadio:{"
                     "MissionProgress:I{9}}}"));
    EXPECT_EQ(mission->progress, 1);
}

// Only the first character with the id "Warden" takes the saved warden's name.
TEST_F(PlaceRecords, TheGeneralRecordRenamesOnlyTheFirstWarden) {
    Character* warden = MakeCharacter("Warden", "Old");
    // Has the same id but is created later, so it must keep its own name through both loads.
    Character* second = MakeCharacter("Warden", "Second");
    engine::GameObject::Create("Level")->AddComponent<SaveGeneral>()->Register();
    for (Format format : {Format::Original, Format::BasicJSon}) {
        m_Maps->MapsInfo[0].WardenName = "Warden Grey";
        const std::string save = Write(format);
        if (format == Format::Original)
            EXPECT_NE(save.find("<MapData WardenName=\"Warden Grey\""), std::string::npos) << save;
        // Differs from the saved name, so the check below shows that the load wrote the map's name
        // back.
        m_Maps->MapsInfo[0].WardenName = "Someone";
        ASSERT_TRUE(Load(format, save));
        EXPECT_EQ(m_Maps->MapsInfo[0].WardenName, "Warden Grey");
        EXPECT_EQ(warden->characterName, "Warden Grey");
        EXPECT_EQ(second->characterName, "Second");
        // Undoes the rename, otherwise the second format would pass without renaming anyone.
        warden->characterName = "Old";
    }
}

// A save made before any name was drawn draws none (a save must not touch the random stream), and
// loading it clears the name an earlier game left, renaming no one.
TEST_F(PlaceRecords, TheGeneralRecordOfAnUndrawnWardenNameDrawsNoneAndClearsAnOldOne) {
    Character* warden = MakeCharacter("Warden", "Old");
    engine::GameObject::Create("Level")->AddComponent<SaveGeneral>()->Register();
    for (Format format : {Format::Original, Format::BasicJSon}) {
        m_Maps->MapsInfo[0].WardenName.clear();
        // The state is copied before the save and compared after it, so even a single draw while
        // writing would show.
        const auto stream = engine::Random::Shared().GetState();
        const std::string save = Write(format);
        EXPECT_EQ(engine::Random::Shared().GetState(), stream) << "writing drew from the random stream";
        EXPECT_TRUE(m_Maps->MapsInfo[0].WardenName.empty());
        // Stands for what an earlier game left in the map data. The load has to empty it, though
        // the save has no name to put in its place.
        m_Maps->MapsInfo[0].WardenName = "Warden of an earlier game";
        ASSERT_TRUE(Load(format, save));
        EXPECT_TRUE(m_Maps->MapsInfo[0].WardenName.empty());
        // An empty saved name must not be handed on to the character, who keeps "Old".
        EXPECT_EQ(warden->characterName, "Old");
    }
}

// The floor items are put in the world after every load, whether the save has their record or not.
TEST_F(PlaceRecords, TheFloorItemPassRunsWithAndWithoutItsRecord) {
    ItemManager* registry = m_Items;
    engine::GameObject* layer = engine::GameObject::Create("Objects");
    auto* items = layer->AddComponent<ItemContainer>();
    items->iMaxNumItems = 4;
    layer->AddComponent<LevelItemContainerSaver>()->Register();
    for (Format format : {Format::Original, Format::BasicJSon}) {
        for (bool withRecord : {false, true}) {
            SCOPED_TRACE(std::string(format == Format::Original ? "XML" : "typed text") +
                         (withRecord ? " with" : " without") + " the record");
            // The items from the previous combination are still in the container, so it is emptied
            // to start each of the four runs with one Sock.
            items->RemoveAllItems(true);
            ASSERT_TRUE(items->AddItem(registry->InstantiateItemByName("Sock", true), true, false, true));
            // These saves hold no records, just the header values, so nothing in them could start
            // the floor items' pass.
            const std::string empty = format == Format::Original
                                          ? "<Save SaveGameVersionNumber=\"1\"/>"
                                          : "Prison:{SaveGameVersionNumber:I{1}SavingWhen:I{5}}";
            const std::string save = withRecord ? Write(format) : empty;
            // Switched off after the save is written, so an active item at the end must be the
            // work of the load.
            items->GetItems().at(0)->SetActive(false);
            ASSERT_TRUE(Load(format, save));
            // One item before and one after: the pass must neither lose the Sock nor add a second
            // one beside it.
            ASSERT_EQ(items->GetItems().size(), 1u);
            EXPECT_TRUE(items->GetItems()[0]->ActiveSelf()) << "the item is put back in the world";
        }
    }
}

}  // namespace
