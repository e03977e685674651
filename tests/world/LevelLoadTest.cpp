// The first prison end to end: a new game on Vulmo loads headless through the level scene's step
// list to the end of loading, with its floors, waypoints, safe areas and scanned graphs; a save
// made then is loaded again by a continued game and gives back the same state.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "QuietLog.h"
#include "ScratchFolder.h"
#include "TestApp.h"
#include "ai/RoutinePatrols.h"
#include "ai/RoutineWaypoints.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/DataRoots.h"
#include "engine/core/Files.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputModule.h"
#include "engine/pathfinding/Pathfinder.h"
#include "engine/render/Camera.h"
#include "framework/ItemObject_XML_Helper.h"
#include "framework/LoadingManager.h"
#include "framework/SaveGame.h"
#include "frontend/GameCustomisationData.h"
#include "items/GenericItemContainerManager.h"
#include "items/ItemContainer.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "regime/BedAltInteraction.h"
#include "regime/DoorManager.h"
#include "regime/IllegalActivityMonitor.h"
#include "regime/RoutineManager.h"
#include "regime/WorldTime.h"
#include "world/CameraFollowCharacter.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/MainCamera.h"
#include "world/MapLoader.h"
#include "world/MapsConfiguration.h"
#include "world/PhysicsLayerTable.h"
#include "world/SortingLayerTable.h"

namespace {

// Starts the whole game headless and inspects what the level leaves behind once loading ends. Each
// test first calls StartVulmo, which picks the map, sets the start flags, loads "MainScene" and
// steps frames until loading is done; the test then reads singletons such as the world manager,
// the item manager and the save game. PrisonItems and the singleton lookups have something to find
// only after that start has succeeded. The save test starts the level twice in one app, so it also
// shows that the first level is cleared away. The start flags are static and outlive a fixture,
// which is why the destructor resets the new and load flags.
class FirstPrison : public ::testing::Test {
protected:
    // Declared first, so it is constructed before the folder, the app and the log sink, and
    // destroyed after them.
    test::QuietLog m_QuietLog;
    // The members already exist when this body runs, so the scratch folder has its path. The
    // folder override, the item root and both layer tables are then in place before a test body
    // loads a scene.
    FirstPrison() {
        engine::Files::SetDataFolderOverride(m_Folder.Path());
        engine::DataRoots::AddBundleRoot(test::FixturePath("roots/items"));
        PhysicsLayerTable::Load();
        SortingLayerTable::Load();
    }
    // Runs before the members are destroyed, so the folder override is dropped while the scratch
    // folder still exists. The flags, the root and the override are process-wide and would
    // otherwise reach the next test.
    ~FirstPrison() override {
        GameCustomisationData::bNewGame = false;
        GameCustomisationData::bLoadGame = false;
        engine::DataRoots::RemoveBundleRoot(test::FixturePath("roots/items"));
        engine::Files::SetDataFolderOverride("");
    }

    // Starts Vulmo as the runner's map option does and runs until loading has finished (at most
    // ten seconds of frames); false when it never finishes.
    bool StartVulmo(bool continueGame) {
        MapsConfiguration* config = MapsConfiguration::GetInstance();
        EXPECT_NE(config, nullptr);
        // Unlocked before the selection, which must then accept level 0.
        config->MapsInfo[0].IsUnlocked = true;
        EXPECT_TRUE(config->SetLevelToLoad(0));
        // Exactly one of the two flags is set, and both are set before the scene loads: with
        // continueGame false, the new flag is true and the load flag false.
        GameCustomisationData::bNewGame = !continueGame;
        GameCustomisationData::bLoadGame = continueGame;
        GameCustomisationData::bPlainIntro = !continueGame;  // as a --map start
        engine::SceneManager::LoadScene("MainScene");
        // The item manager is looked up straight after this single frame, so the scene's managers
        // must exist by then.
        m_App.Frames(1);
        ItemManager* items = ItemManager::GetInstance();
        EXPECT_NE(items, nullptr) << "MainScene's \"Managers\" carries the item manager";
        // The finished flag is read before each step, so no further frames run once loading is
        // done, and the caller sees the level as it stood at that moment.
        for (int frame = 0; frame < 600; ++frame) {
            if (LoadingManager::IsLoadingFinished()) return true;
            m_App.Frames(1);
        }
        return false;
    }

    // The item container of the floor at index 1, the one named "Prison". Null when there is no
    // world manager or fewer than two floors, so callers assert on it before use.
    static ItemContainer* PrisonItems() {
        GameWorldManager* world = GameWorldManager::GetInstance();
        if (!world || world->Floors.size() < 2) return nullptr;
        return world->Floors[1]->GetFloorContainer();
    }

    // Members are destroyed in reverse order: the log sink goes first, then the app, then this
    // folder, so the folder outlasts the app that works in it.
    test::ScratchFolder m_Folder;
    test::TestApp m_App;
    engine::MemoryLogSink m_Log;
};

TEST_F(FirstPrison, LoadsToTheEndWithFloorsWaypointsSafeAreasAndScannedGraphs) {
    ASSERT_TRUE(StartVulmo(false)) << "loading never finished";
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "GameScene");
    // The level has no item bar yet: that is no error, and nothing else goes wrong.
    for (const engine::LogEntry& e : m_Log.Entries())
        EXPECT_NE(e.level, engine::LogLevel::Error) << e.message;

    GameWorldManager* world = GameWorldManager::GetInstance();
    ASSERT_NE(world, nullptr);
    // An assertion rather than an expectation, because the loop below indexes the floors 0 to 3.
    // That order is relied on elsewhere too: index 1 is the main floor.
    ASSERT_EQ(world->Floors.size(), 4u);
    const char* names[] = {"Underground", "Prison", "Vent", "Roof"};
    for (int i = 0; i < 4; ++i) {
        const GameFloor& floor = *world->Floors[static_cast<size_t>(i)];
        ASSERT_NE(floor.XTile, nullptr) << "floor " << i;
        EXPECT_EQ(floor.XTile->Name, names[i]);
        EXPECT_NE(floor.XObjects, nullptr) << "floor " << i << " has an items layer";
        EXPECT_FALSE(floor.m_XCollisionLayers.empty()) << "floor " << i;
    }
    EXPECT_EQ(world->GetCurrentFloorIndex(), 1)
        << "the managers started; the player starts on the main floor";
    ASSERT_NE(MapLoader::GetInstance(), nullptr);
    EXPECT_TRUE(MapLoader::GetInstance()->TiledMap->MapObject->ActiveSelf()) << "the world is switched on";

    EXPECT_GT(RoutineWaypoints::CountAllWaypoints(), 20);
    EXPECT_GT(RoutinePatrols::CountAllPatrolPoints(), 0);
    const WaypointManager* rollCall = RoutineWaypoints::GetWaypointManager(
        RoutineManager::Routines::RollCall, RoutineManager::AgentTypes::Inmate);
    ASSERT_NE(rollCall, nullptr);
    for (engine::Vector2 p : rollCall->freeWaypoints) {
        EXPECT_LT(p.y, 0.0f) << "places are in world space, below the map's top edge";
        EXPECT_GT(p.x, 0.0f);
    }
    ASSERT_NE(IllegalActivityMonitor::Find(), nullptr);
    EXPECT_EQ(IllegalActivityMonitor::Find()->GetSafeAreas().size(), 2u);

    engine::Pathfinder* pf = engine::Pathfinder::Get();
    ASSERT_EQ(pf->GetGraphCount(), 4);
    // The graph pointer is asserted before use, and a graph counts as ready only when it has been
    // scanned and also has the map's size of 60 by 50 nodes.
    for (int g = 0; g < 4; ++g) {
        engine::GridGraph* graph = pf->GetGridGraph(g);
        ASSERT_NE(graph, nullptr) << "graph " << g;
        EXPECT_TRUE(graph->IsScanned()) << "graph " << g;
        EXPECT_EQ(graph->Columns(), 60) << "graph " << g;
        EXPECT_EQ(graph->Rows(), 50) << "graph " << g;
    }
    int blocked = 0;
    // Graph 0 is the main floor's, although that floor has index 1 in the floor list: graph and
    // floor indices are not interchangeable.
    engine::GridGraph* main = pf->GetGridGraph(0);
    // The negated bool adds 1 for each blocked node and 0 for a walkable one.
    for (int n = 0; n < main->NodeCount(); ++n) blocked += !main->IsWalkable(n);
    EXPECT_GT(blocked, 200) << "the walls of the main floor block their nodes";
    // The two bounds rule out opposite failures: a scan that saw hardly any walls, and one that
    // blocked most of the floor. For 60 by 50 nodes the upper bound is 1500.
    EXPECT_LT(blocked, main->NodeCount() / 2);
    EXPECT_TRUE(engine::Camera::GetAllCameras().size() >= 2u) << "the UI camera is switched on";
}

// The player the map's marker spawns, in his cell when loading ends, walks out through the cell
// door and along the corridor without ever standing on a wall.
TEST_F(FirstPrison, ThePlayerStartsInHisCellAndWalksOutOfIt) {
    ASSERT_TRUE(StartVulmo(false));
    Player* player = Player::GetInstance();
    ASSERT_NE(player, nullptr);
    engine::GameObject* go = player->GetGameObject();
    EXPECT_EQ(go->GetName(), "Player");
    EXPECT_EQ(player->character->characterID, "Prisoner04");
    GameWorldManager* world = GameWorldManager::GetInstance();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->GetFloorObjectIsOn(go), world->GetCurrentFloor());
    EXPECT_EQ(world->GetCurrentFloorIndex(), 1);
    // Reads the position anew on each call, so it follows the player as he walks.
    auto tile = [&] { return world->WorldPointToTileIndex(go->GetTransform()->GetPosition()); };
    // Tile indices are whole numbers, so exact equality is fine. World y runs downwards from the
    // map's top edge: the centre of tile 20, 10 lies at 20.5, -10.5.
    EXPECT_EQ(tile(), (engine::Vector2{20, 10})) << "the marker's tile, not pushed off it while loading";
    ASSERT_NE(MainCamera::TheCamera, nullptr);
    auto* follow = MainCamera::TheCamera->GetGameObject()->GetComponent<CameraFollowCharacter>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->trackedCharacter.Get(), go->GetTransform()) << "the camera follows him";

    // Input is not yet given when loading ends. At most 300 frames are allowed for the intro, and
    // the assertion after the loop tells success from running out of frames.
    for (int i = 0; i < 300 && !player->IsInputEnabled(); ++i) m_App.Frames(1);
    ASSERT_TRUE(player->IsInputEnabled()) << "the intro gives the input";
    auto axis = [](const char* name, float value) {
        engine::InputEvent e;
        e.type = engine::InputEvent::Type::ActionAxis;
        e.text = name;
        e.x = value;
        engine::InputModule::Get()->Queue(e);
    };
    // Sends the axis value once and relies on it staying held until the closing zero. Frames are
    // stepped singly so that the tile is checked after each one; checking only at the end would
    // miss a wall crossed on the way.
    auto walk = [&](const char* name, float value, int frames) {
        axis(name, value);
        for (int i = 0; i < frames; ++i) {
            m_App.Frames(1);
            const engine::Vector2 t = tile();
            const Pellan::Tile* under = world->GetFloor(1)->GetTile(t);
            // Both a missing tile and a tile without an object count as open ground.
            const engine::GameObject* wall = under ? under->TileObject.Get() : nullptr;
            EXPECT_FALSE(wall && (wall->CompareTag("Wall") || wall->CompareTag("Fence")))
                << "on tile " << t.x << ", " << t.y;
        }
        axis(name, 0.0f);
    };
    // Before the morning roll call his cell door is locked, and a guard who saw him out of it would
    // take him to solitary: the walk starts at the roll call.
    ASSERT_NE(DoorManager::GetInstance(), nullptr);
    WorldTime::GetInstance()->SetTime(8, 0);
    // A clock set to 8:00 need not change the routine at once, so up to ten frames are allowed for
    // it. The cell door is unlocked only after roll call is confirmed.
    for (int i = 0; i < 10 && RoutineManager::ActiveRoutineType() != RoutineManager::Routines::RollCall; ++i)
        m_App.Frames(1);
    ASSERT_EQ(RoutineManager::ActiveRoutineType(), RoutineManager::Routines::RollCall);
    DoorManager::GetInstance()->UnlockCellDoorsByOwner("Prisoner04");
    // Negative vertical input moves down the map, where tile y grows: from tile 20, 10 he must
    // reach row 12 to 14, and the second walk must then take him to column 23 or beyond.
    walk("Vertical", -1.0f, 60);
    walk("Horizontal", 1.0f, 120);
    const engine::Vector2 t = tile();
    EXPECT_GE(t.x, 23.0f) << "east of the cell";
    EXPECT_GE(t.y, 12.0f);
    EXPECT_LE(t.y, 14.0f) << "in the corridor";
    EXPECT_EQ(world->GetCurrentFloorIndex(), 1);
}

// The map's own items (tracked: they belong to their container) are all made; the level's
// stocking adds untracked ones, and deals the guards their keys.
TEST_F(FirstPrison, FurnitureAndGuardsHoldTheirStartingItems) {
    ASSERT_TRUE(StartVulmo(false));
    // Collects names over all the containers found, while the set inside the loop covers one
    // container. Multisets keep duplicates, so count gives the number of items of a name.
    std::multiset<std::string> tracked;
    size_t pillows = 0;
    for (ItemContainer* c : engine::FindObjectsOfType<ItemContainer>(true)) {
        std::multiset<std::string> names;
        for (engine::GameObject* go : c->GetItems()) {
            names.insert(go->GetName());
            if (go->GetComponent<ItemObject>()->IsTrackedItem()) tracked.insert(go->GetName());
        }
        // Containers without a pillow are passed over; one with a pillow must hold exactly one
        // sheet.
        if (names.count("Pillow"))
            EXPECT_EQ(names.count("Bed Sheet"), 1u) << "a bed holds a pillow and a sheet";
        pillows += names.count("Pillow");
    }
    EXPECT_EQ(pillows, 17u) << "the 12 cell beds, the infirmary's and solitary's";
    EXPECT_EQ(tracked.count("Pillow"), 0u) << "the bed manager's, not the map's";
    EXPECT_EQ(tracked.count("Sock"), 11u) << "one in each other inmate's desk";
    EXPECT_EQ(tracked.count("Bar Of Soap"), 11u) << "one in each other inmate's desk";
    EXPECT_EQ(tracked.count("PlasticSpoon"), 3u) << "the cook's counters";
    EXPECT_EQ(tracked.count("Overalls"), 1u) << "the janitor's workbench";
    EXPECT_EQ(tracked.count("Floor Mop"), 1u) << "the janitor's workbench";
    EXPECT_EQ(tracked.count("Rake"), 1u) << "the janitor's workbench";
    EXPECT_EQ(tracked.count("Energy Bar"), 1u) << "the player's snack";
    EXPECT_EQ(tracked.count("Rope"), 1u) << "in the player's desk";
    EXPECT_EQ(tracked.count("Trowel"), 1u) << "in the player's desk";
    EXPECT_EQ(tracked.count("TimberBrace"), 2u) << "in the player's desk";
    EXPECT_EQ(tracked.count("Chisel"), 1u) << "in the player's desk";
    EXPECT_EQ(tracked.count("Wire Cutters"), 1u) << "in the player's desk";
    EXPECT_EQ(tracked.count("Comb"), 1u) << "in Sparks Lowe's pockets";
    EXPECT_EQ(tracked.count("Inmates outfit"), 3u) << "on the clean-laundry shelf";
    // The counts named above add up to 39, so six tracked items are covered by this total alone.
    // Adding an item to the map's list means changing this number too.
    EXPECT_EQ(tracked.size(), 45u) << "every item the map lists, and no other";

    std::vector<std::string> keys;
    for (const Character* c : Character::allCharacters) {
        if (!c->GetGameObject()->CompareTag("Guard")) continue;
        const auto held = c->inventory->GetItems();
        ASSERT_FALSE(held.empty()) << c->characterName;
        // The key must be the first item held, so dealing it after other stock would fail here.
        // The assertion above keeps the index valid for an empty inventory.
        EXPECT_NE(held[0]->GetName().find("Key"), std::string::npos)
            << c->characterName << " holds his key first";
        EXPECT_FALSE(held[0]->GetComponent<ItemObject>()->IsTrackedItem()) << "dealt, not listed";
        keys.push_back(held[0]->GetName());
    }
    // The list follows the order of allCharacters, so it depends on the order in which the guards
    // were added. Five keys serve six guards: the sixth starts again at the first, RedKey.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"RedKey", "GreenKey", "CyanKey", "YellowKey", "PurpleKey", "RedKey"}))
        << "the registry's keys in turn";
}

TEST_F(FirstPrison, MapContainersHoldTheirOwnItemsAndEveryCellIsFoundByItsOwner) {
    ASSERT_TRUE(StartVulmo(false));
    EXPECT_TRUE(ItemManager::GetInstance()->m_ItemContainer_TrackedItems.empty())
        << "every starting item was made";
    const GenericItemContainerManager* owners = GenericItemContainerManager::GetInstance();
    ASSERT_NE(owners, nullptr);
    ASSERT_GT(owners->Count(), 0);
    for (const auto& ref : owners->GenericItemContainer) {
        // Used without a null check: an object registered with the owners' manager must carry an
        // ItemContainer.
        const auto* container = ref->GetComponent<ItemContainer>();
        SCOPED_TRACE(container->GetOwnerID() + " " + ref->GetName());
        // A bed's pillow and sheet come from the bed manager, not from the map.
        if (ref->GetComponent<BedAltInteraction>()) continue;
        // The rest is the level's stocking, which belongs nowhere.
        for (engine::GameObject* go : container->GetItems()) {
            // A tracked item must sit in its own home container, so a sock that belongs to another
            // desk fails, while an untracked item passes wherever it lies.
            const ItemContainer* home = go->GetComponent<ItemObject>()->trackedItemContainer.Get();
            EXPECT_TRUE(home == container || !go->GetComponent<ItemObject>()->IsTrackedItem())
                << go->GetName() << " belongs here";
        }
    }
    int inmates = 0;
    for (const Character* c : Character::allCharacters) {
        // The player has a role of his own but owns a cell like the others, so he is counted with
        // them: 11 other inmates and him make the 12 expected below.
        if (c->role != Character::eRole::Inmate && c->role != Character::eRole::Player) continue;
        ASSERT_TRUE(c->characterID.has_value());
        SCOPED_TRACE(*c->characterID);
        ++inmates;
        EXPECT_NE(owners->GetBedByOwnerID(*c->characterID), nullptr);
        const auto cell = owners->GetObjectsByOwnerID(*c->characterID);
        ASSERT_TRUE(cell.has_value());
        std::multiset<std::string> names;
        for (const engine::GameObject* go : *cell) names.insert(go->GetName());
        // Comparing multisets ignores the order of the objects, yet catches a missing piece, a
        // second desk or a stray object under the same owner.
        EXPECT_EQ(names, (std::multiset<std::string>{"Bed", "Desk", "Toilet"})) << "the owner's whole cell";
    }
    EXPECT_EQ(inmates, 12);
}

TEST_F(FirstPrison, ASaveMadeThenIsLoadedBackByAContinuedGame) {
    ASSERT_TRUE(StartVulmo(false));
    ItemContainer* floorItems = PrisonItems();
    ASSERT_NE(floorItems, nullptr);
    engine::GameObject* comb = ItemManager::GetInstance()->InstantiateItemByName("Comb", true);
    ASSERT_NE(comb, nullptr);
    // Both coordinates are exact in binary floating point, so the reloaded position can be
    // compared for equality. The odd health value below likewise shows that the item's state, and
    // not just its name, came back.
    comb->GetTransform()->SetPosition({12.5f, -30.5f, 0.0f});
    comb->GetComponent<ItemObject>()->iItemHealth = 55;
    ASSERT_TRUE(floorItems->AddItem(comb, false, false, false));
    ASSERT_TRUE(SaveGame::Instance()->SAVE(RoutineManager::RoutineSubTypes::LightsOut));
    // SAVE has already reported success; the file itself is looked for only after two more frames.
    m_App.Frames(2);
    ASSERT_TRUE(SaveGame::SaveFileExists(SaveGame::GetCurrentMapSaveFileName()));
    // Kept for comparison after the second start: saveables left over from the first level would
    // raise the count, and ones that failed to register again would lower it.
    const size_t registered = SaveGame::Instance()->GetSaveables().size();
    EXPECT_GE(registered, 4u) << "the four floors' item layers at least";

    ASSERT_TRUE(StartVulmo(true)) << "the continued game finished loading";
    EXPECT_EQ(engine::FindObjectsOfType<MapLoader>(true).size(), 1u) << "the first level's loader is gone";
    EXPECT_EQ(SaveGame::Instance()->GetSaveables().size(), registered);
    ItemContainer* reloaded = PrisonItems();
    ASSERT_NE(reloaded, nullptr);
    // The old pointer serves only for comparing addresses. Its level has been replaced by now, so
    // it must not be dereferenced.
    ASSERT_NE(reloaded, floorItems);
    const auto items = reloaded->GetItems();
    // Exactly one item: the comb was neither lost nor made twice.
    ASSERT_EQ(items.size(), 1u);
    // The name goes through CleanName first, so the check does not depend on the reloaded object
    // bearing exactly the bare item name.
    EXPECT_EQ(ItemObject_XML_Helper::CleanName(items[0]->GetName()), "Comb");
    EXPECT_EQ(items[0]->GetTransform()->GetPosition(), engine::Vector3(12.5f, -30.5f, 0.0f));
    EXPECT_EQ(items[0]->GetComponent<ItemObject>()->iItemHealth, 55);
    EXPECT_TRUE(items[0]->GetComponent<ItemObject>()->bIsDiscarded);
    EXPECT_FALSE(MapLoader::GetInstance()->m_bAborted);
}

}  // namespace
