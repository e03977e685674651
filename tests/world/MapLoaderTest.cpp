// The map loader's steps on small maps: floors by "TotalFloors", "FloorID" and "FloorType", the
// waypoint and safe-area layers, the path-finding graphs, PreLoad on retries, and a level that
// cannot start (a map that fails to parse, a save that fails to load).
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "MapTestUtil.h"
#include "QuietLog.h"
#include "TestApp.h"
#include "ai/RoutinePatrols.h"
#include "ai/RoutineWaypoints.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/pathfinding/Pathfinder.h"
#include "engine/physics/BoxCollider2D.h"
#include "framework/AIWorldEventMan.h"
#include "framework/LevelItemContainerSaver.h"
#include "framework/SaveGame.h"
#include "frontend/GameCustomisationData.h"
#include "items/ItemContainer.h"
#include "items/ItemObject.h"
#include "regime/IllegalActivityMonitor.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/MapLoader.h"
#include "world/MapsConfiguration.h"
#include "world/PhysicsLayerTable.h"

namespace {

using R = EventDelegateSequenced::EventDelegateReturn;

// Writes small TMX maps as text, loads them and calls single loader steps by hand instead of
// running the whole load sequence. The text helpers nest: Prop goes into Props, that into Box,
// TileLayer or ObjectLayer, and the layers into LoadMap. The fixture creates the loader with its
// world manager, empties the static waypoint and patrol stores and selects level 0, whose settings
// some tests then change. Results are read from the world manager, those stores, the pathfinder or
// the log. Steps that may have to wait or can fail answer with Continue, Finished or FAILED, and
// the last tests check those answers, using this counter for the PreLoad event.
class PreLoadCounter : public engine::Component {
public:
    int count = 0;
    void OnPreLoad() { ++count; }
};

std::string Props(const std::string& inner) {
    return "<properties>" + inner + "</properties>";
}
// Without a type the attribute is left out, and TMX then treats the value as a string. Name and
// value are not escaped, so they must not contain XML special characters.
std::string Prop(const std::string& name, const std::string& value, const std::string& type = "") {
    return "<property name=\"" + name + "\"" + (type.empty() ? "" : " type=\"" + type + "\"") + " value=\"" +
           value + "\"/>";
}
// Two empty cells are enough here, since the tests look at the layer's name, properties and game
// object and not at its tiles.
std::string TileLayer(const std::string& name, const std::string& props, int id) {
    return "<layer id=\"" + std::to_string(id) + "\" name=\"" + name + "\" width=\"2\" height=\"1\">" +
           Props(props) + "<data encoding=\"csv\">0,0</data></layer>\n";
}
// The objects arrive as finished XML from Box; an empty string gives a layer without objects.
std::string ObjectLayer(const std::string& name, const std::string& props, const std::string& objects,
                        int id) {
    return "<objectgroup id=\"" + std::to_string(id) + "\" name=\"" + name + "\">" + Props(props) + objects +
           "</objectgroup>\n";
}
// A box object in pixels (16 a tile).
std::string Box(int id, float x, float y, float w, float h, const std::string& props) {
    // A box at pixel (16, 32) with size 32 x 16 is at tile (1, 2) and measures 2 x 1 tiles.
    return "<object id=\"" + std::to_string(id) + "\" x=\"" + std::to_string(x) + "\" y=\"" +
           std::to_string(y) + "\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
           "\">" + Props(props) + "</object>";
}

class MapLoaderSteps : public ::testing::Test {
protected:
    test::QuietLog m_QuietLog;
    // The body runs after the members have been constructed, so the app declared further down
    // already exists when the first game object is created.
    MapLoaderSteps() {
        PhysicsLayerTable::Load();
        engine::GameObject* go = engine::GameObject::Create("MapLoader");
        loader = go->AddComponent<MapLoader>();
        world = go->AddComponent<GameWorldManager>();
        // PopulateGameFloors stores the floors and the map in this manager, so it must be set
        // before a step runs.
        loader->GWManager = world;
        // Both stores are static. Points left from an earlier test would spoil the total counts in
        // the waypoint tests.
        RoutineWaypoints::ClearAll();
        RoutinePatrols::ClearAll();
        config = MapsConfiguration::GetInstance();
        // The level is unlocked before it is selected. The settings pointer then refers to the
        // configuration's own data, so what a test changes there reaches the loader.
        config->MapsInfo[0].IsUnlocked = true;
        EXPECT_TRUE(config->SetLevelToLoad(0));
        settings = config->GetCurrentMapInfo();
    }

    // The map's own properties go before the layers. A failed ASSERT in here ends just this
    // helper, and the calling test carries on.
    void LoadMap(const std::string& children, const std::string& mapProps = "") {
        loader->TiledMap = std::make_unique<Pellan::Map>();
        Pellan::MapLoadSettings s;
        s.mapName = "Small";
        s.assets = &assets;
        // The layer objects hang under the loader's game object.
        s.parent = loader->GetGameObject();
        const std::string props = mapProps.empty() ? "" : Props(mapProps) + "\n";
        ASSERT_TRUE(loader->TiledMap->Load(maptest::MapText(props + children), s));
    }

    test::TestApp app;
    maptest::FixtureAssets assets;
    engine::MemoryLogSink log;
    MapLoader* loader = nullptr;
    GameWorldManager* world = nullptr;
    MapsConfiguration* config = nullptr;
    MapData* settings = nullptr;
};

TEST_F(MapLoaderSteps, NoTotalFloorsMeansNoFloorsAndEveryLayerIgnored) {
    // The layer itself is in order, with a floor number and a known type, so the missing floor
    // total is what keeps it from being used.
    LoadMap(TileLayer("Prison", Prop("FloorID", "1", "int") + Prop("FloorType", "tile"), 1));
    loader->PopulateGameFloors();
    EXPECT_TRUE(world->Floors.empty());
    // The map is handed to the world manager even when there are no floors.
    EXPECT_EQ(world->WorldMap, loader->TiledMap.get());
}

TEST_F(MapLoaderSteps, FloorsTakeTheirLayersByIdAndTypeInAnyCase) {
    // With two floors the valid ids are 0 and 1, so "Beyond" with id 2 lies just past the end.
    // "PrisonAsTile" stands before "Prison" to show that a layer of the wrong kind does not take
    // the tile slot.
    LoadMap(
        TileLayer("Underground", Prop("FloorType", "Tile"), 1) +
            ObjectLayer("PrisonAsTile", Prop("FloorID", "1", "int") + Prop("FloorType", "tile"), "", 2) +
            TileLayer("Prison",
                      Prop("FloorID", "1", "int") + Prop("FloorType", "TILE") +
                          Prop("AmbientR", "10", "float") + Prop("LightSetting", "Spot") +
                          Prop("Peekable", "true", "bool"),
                      3) +
            TileLayer("PrisonShadows", Prop("FloorID", "1", "int") + Prop("FloorType", "shadows"), 4) +
            ObjectLayer("PrisonWalls", Prop("FloorID", "1", "int") + Prop("FloorType", "Collision"), "", 5) +
            ObjectLayer("PrisonTriggers", Prop("FloorID", "1", "int") + Prop("FloorType", "trigger"), "", 6) +
            ObjectLayer("PrisonItems", Prop("FloorID", "1", "int") + Prop("FloorType", "objects"), "", 7) +
            TileLayer("Beyond", Prop("FloorID", "2", "int") + Prop("FloorType", "tile"), 8) +
            TileLayer("Unknown", Prop("FloorID", "1", "int") + Prop("FloorType", "sky"), 9),
        Prop("TotalFloors", "2", "int"));
    loader->PopulateGameFloors();
    // Exactly two floors: the id of 2 on "Beyond" must not add a third.
    ASSERT_EQ(world->Floors.size(), 2u);
    GameFloor& under = *world->Floors[0];
    GameFloor& main = *world->Floors[1];
    EXPECT_EQ(under.m_GeneralLayerIndex, 0);
    EXPECT_EQ(main.m_GeneralLayerIndex, 1);
    ASSERT_NE(under.XTile, nullptr) << "no FloorID is floor 0; \"Tile\" works like \"tile\"";
    EXPECT_EQ(under.XTile->Name, "Underground");
    ASSERT_NE(main.XTile, nullptr);
    EXPECT_EQ(main.XTile->Name, "Prison") << "a \"tile\" object layer attaches nothing";
    EXPECT_EQ(main.TileLayer.Get(), main.XTile->LayerGameObject.Get());
    // Ambient parts are stored as given: 10 is not cut down to 1.
    EXPECT_FLOAT_EQ(main.AmbientLightColor.r, 10.0f);
    EXPECT_FLOAT_EQ(main.AmbientLightColor.g, 0.0f) << "a missing ambient part is 0";
    EXPECT_EQ(main.LightSetting, "Spot");
    EXPECT_TRUE(main.m_bIsPeekable);
    EXPECT_FALSE(main.m_bCanBeSeenFromAbove);
    ASSERT_NE(main.XShadow, nullptr);
    EXPECT_EQ(main.XShadow->Name, "PrisonShadows");
    // A floor keeps lists of collision and trigger layers, while it has a single tile, shadow and
    // objects layer.
    ASSERT_EQ(main.m_XCollisionLayers.size(), 1u);
    EXPECT_EQ(main.m_XCollisionLayers[0]->Name, "PrisonWalls");
    ASSERT_EQ(main.m_XTriggerLayers.size(), 1u);
    ASSERT_NE(main.XObjects, nullptr);
    engine::GameObject* items = main.ObjectsLayer.Get();
    ASSERT_NE(items, nullptr);
    ASSERT_NE(items->GetComponent<ItemContainer>(), nullptr);
    EXPECT_EQ(items->GetComponent<ItemContainer>()->iMaxNumItems, 300);
    EXPECT_NE(items->GetComponent<LevelItemContainerSaver>(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"PrisonAsTile\"")) << "the wrong kind is reported";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"sky\" is unknown"));
}

TEST_F(MapLoaderSteps, ItemsOnAFloorsObjectsLayerLieInItsContainer) {
    LoadMap(TileLayer("Prison", Prop("FloorID", "1", "int") + Prop("FloorType", "tile"), 1) +
                ObjectLayer("PrisonItems", Prop("FloorID", "1", "int") + Prop("FloorType", "objects"), "", 2),
            Prop("TotalFloors", "2", "int"));
    // The layer's game object exists as soon as the map is loaded, so the test can place things
    // under it before the floors are populated.
    engine::GameObject* layer = loader->TiledMap->GetObjectLayer("PrisonItems")->LayerGameObject.Get();
    ASSERT_NE(layer, nullptr);
    // What the spawner leaves under the layer: a loose tool (collider off, as its template has it)
    // and a map object that is no item.
    engine::GameObject* file = engine::GameObject::Create("File", layer->GetTransform());
    file->SetTag("GameItem");
    auto* fileCollider = file->AddComponent<engine::BoxCollider2D>();
    // Starts switched off so that finding it enabled later proves that the step did it.
    fileCollider->SetEnabled(false);
    file->AddComponent<ItemObject>()->sName = "File";
    engine::GameObject* crate = engine::GameObject::Create("Crate", layer->GetTransform());
    crate->SetTag("MapObjects");

    // Must come after the file and the crate are placed, because the container takes in what lies
    // under the layer at this moment.
    loader->PopulateGameFloors();
    const ItemContainer* lying = world->Floors[1]->GetFloorContainer();
    ASSERT_NE(lying, nullptr);
    // Comparing the whole list also proves that the crate was left out.
    EXPECT_EQ(lying->GetItems(), std::vector<engine::GameObject*>{file});
    EXPECT_TRUE(fileCollider->IsEnabled()) << "within reach from the start";
    EXPECT_TRUE(file->GetComponent<ItemObject>()->bIsDiscarded);
    // The item takes over the physics layer of the floor's objects layer.
    EXPECT_EQ(file->GetLayer(), layer->GetLayer());
}

struct WaypointCase {
    const char* name;
    std::string props;
    // The box centre in tiles as the editor counts, so positive values lie below the map's top
    // edge.
    float y;
    // What is expected: a standing place of (routine, agent) with y, a patrol point, or nothing.
    enum Kind { Place, Priority, Patrol, Lockdown, Nothing } kind;
    // The two Num values and the 0 stand for "not used"; cases that expect a patrol point or
    // nothing leave them as they are.
    RoutineManager::Routines routine = RoutineManager::Routines::NumRoutines;
    RoutineManager::AgentTypes agent = RoutineManager::AgentTypes::NumAgentTypes;
    float expectedY = 0.0f;
};
void PrintTo(const WaypointCase& c, std::ostream* os) {
    *os << c.name;
}

class Waypoints : public MapLoaderSteps, public ::testing::WithParamInterface<WaypointCase> {};

TEST_P(Waypoints, AreReadFromTheLayer) {
    const WaypointCase& c = GetParam();
    // 16 x 16 pixels: the centre is half a tile below the top edge.
    LoadMap(ObjectLayer("PrisonGuardWaypointLayer", "", Box(1, 32, c.y * 16.0f - 8.0f, 16, 16, c.props), 1));
    loader->PopulateWaypoints(loader->TiledMap->GetObjectLayer("PrisonGuardWaypointLayer"));
    using A = RoutineManager::AgentTypes;
    // The totals over the whole stores are taken as well, so a point filed under the wrong routine
    // or in the wrong store is noticed.
    const int places = RoutineWaypoints::CountAllWaypoints();
    const int points = RoutinePatrols::CountAllPatrolPoints();
    switch (c.kind) {
        case WaypointCase::Nothing:
            // Skipping means that neither store gets an entry, not that the point is filed under
            // some default.
            EXPECT_EQ(places + points, 0);
            return;
        case WaypointCase::Place:
        case WaypointCase::Priority: {
            const WaypointManager* cell = RoutineWaypoints::GetWaypointManager(c.routine, c.agent);
            ASSERT_NE(cell, nullptr);
            // A place with "Priority" set goes into a list of its own, apart from the free ones.
            const auto& list = c.kind == WaypointCase::Place ? cell->freeWaypoints : cell->priorityWaypoints;
            ASSERT_EQ(list.size(), 1u);
            // The left edge at 32 pixels plus half of 16 is 40 pixels, or 2.5 tiles. The sign of x
            // is never changed.
            EXPECT_FLOAT_EQ(list[0].x, 2.5f);
            EXPECT_FLOAT_EQ(list[0].y, c.expectedY);
            EXPECT_EQ(points, 0);
            return;
        }
        case WaypointCase::Patrol:
        case WaypointCase::Lockdown: {
            // Any-time routes have a manager of their own; lockdown routes are kept per routine
            // and agent type.
            const PatrolManager* m =
                c.kind == WaypointCase::Patrol
                    ? RoutinePatrols::GetNonRoutinePatrolManager()
                    : RoutinePatrols::GetRoutinePatrolManager(RoutineManager::Routines::Lockdown, A::Guard);
            ASSERT_NE(m, nullptr);
            const auto* routes = m->GetPatrols(A::Guard);
            ASSERT_EQ(routes->size(), 1u);
            EXPECT_EQ((*routes)[0].PatrolId, 3);
            ASSERT_EQ((*routes)[0].PatrolPoints.size(), 1u);
            // The order comes from the property and is kept at 2 although this is the route's sole
            // point.
            EXPECT_EQ((*routes)[0].PatrolPoints[0].order, 2);
            EXPECT_EQ((*routes)[0].PatrolPoints[0].size, engine::Vector2(1.0f, 1.0f));
            EXPECT_EQ(places, 0) << "a patrol point is never a standing place";
            return;
        }
    }
}

using A = RoutineManager::AgentTypes;
using Rt = RoutineManager::Routines;
// A centre at 12.5 becomes -12.5 because the editor's y grows downwards, while -3.5 is already
// negative and stays. "guard" in lower case yields nothing, unlike "FloorType", which ignores
// case. The lockdown case sets "Priority" too, to show that this does not turn a route point into
// a standing place.
INSTANTIATE_TEST_SUITE_P(
    Layer, Waypoints,
    ::testing::Values(
        WaypointCase{"PositiveCentreIsFlipped", Prop("BelongsTo", "RollCall") + Prop("AssignedTo", "Guard"),
                     12.5f, WaypointCase::Place, Rt::RollCall, A::Guard, -12.5f},
        WaypointCase{"NegativeCentreIsKept", Prop("BelongsTo", "MealTime") + Prop("AssignedTo", "Inmate"),
                     -3.5f, WaypointCase::Place, Rt::MealTime, A::Inmate, -3.5f},
        WaypointCase{"AgentTypeIsCaseSensitive", Prop("BelongsTo", "RollCall") + Prop("AssignedTo", "guard"),
                     4.5f, WaypointCase::Nothing},
        WaypointCase{"UnknownRoutineIsSkipped", Prop("BelongsTo", "Nap") + Prop("AssignedTo", "Guard"), 4.5f,
                     WaypointCase::Nothing},
        WaypointCase{
            "GymIsExercise",
            Prop("BelongsTo", "Gym") + Prop("AssignedTo", "Inmate") + Prop("Priority", "true", "bool"), 4.5f,
            WaypointCase::Priority, Rt::Excercise, A::Inmate, -4.5f},
        WaypointCase{"ShowerIsShowerTime", Prop("BelongsTo", "Shower") + Prop("AssignedTo", "Medic"), 4.5f,
                     WaypointCase::Place, Rt::ShowerTime, A::Medic, -4.5f},
        WaypointCase{"PatrolIsAnAnyTimeRoute",
                     Prop("BelongsTo", "Patrol") + Prop("AssignedTo", "Guard") +
                         Prop("PatrolID", "3", "int") + Prop("PatrolOrder", "2", "int"),
                     4.5f, WaypointCase::Patrol},
        WaypointCase{"LockdownIsAlwaysALockdownRoute",
                     Prop("BelongsTo", "Lockdown") + Prop("AssignedTo", "Guard") +
                         Prop("PatrolID", "3", "int") + Prop("PatrolOrder", "2", "int") +
                         Prop("Priority", "true", "bool"),
                     4.5f, WaypointCase::Lockdown}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapLoaderSteps, SafeAreasAreFlippedLikeWaypoints) {
    // The monitor has to be in the scene before the step runs, since the areas are stored in it.
    engine::GameObject::Create("Monitor")->AddComponent<IllegalActivityMonitor>();
    LoadMap(ObjectLayer("PrisonSafeAreas", "", Box(1, 16, 32, 32, 16, "") + Box(2, 16, -64, 32, 16, ""), 1));
    loader->PopulateSafeAreas(loader->TiledMap->GetObjectLayer("PrisonSafeAreas"));
    const auto& areas = IllegalActivityMonitor::Find()->GetSafeAreas();
    ASSERT_EQ(areas.size(), 2u);
    // The first box covers y 2 to 3 in tiles, so its centre is 2.5. Flipped to -2.5 and less half
    // the height, the lower edge is at -3. The second has its centre at -3.5, which is kept, so
    // its lower edge is at -4.
    EXPECT_EQ(areas[0], (engine::Rect{1.0f, -3.0f, 2.0f, 1.0f})) << "centre y 2.5 becomes -2.5, size kept";
    EXPECT_EQ(areas[1], (engine::Rect{1.0f, -4.0f, 2.0f, 1.0f})) << "a negative centre stays";
    // A null layer, as for a map without safe areas, adds nothing and removes nothing. The
    // reference shows the current list, so it need not be fetched again.
    loader->PopulateSafeAreas(nullptr);
    EXPECT_EQ(areas.size(), 2u);
}

TEST_F(MapLoaderSteps, GraphsFollowTheMapSettingsAndAMissingRoofRemovesGraph2) {
    engine::Pathfinder* pf = engine::Pathfinder::Get();
    // The step adjusts graphs that are already there, so the four standard ones are created first.
    pf->CreateStandardGraphs();
    // Sizes and centres follow different rules. The size (-1, 4) is rejected as a whole because
    // one part is negative, so graph 1 becomes 30 x 20. The centre (-1, 5) is valid, since a map's
    // centre may well have a negative coordinate, and just (-1, -1) counts as not set.
    settings->AStarNodeSize = {{30, 20}, {-1, 4}};
    settings->AStarNodeCentre = {{15, -10}, {-1, 5}, {-1, -1}};
    LoadMap(TileLayer("Vent", "", 1) + TileLayer("Underground", "", 2));
    ASSERT_EQ(loader->LoadMap_Step6_AStar(nullptr), R::Finished);
    // Removing graph 2 leaves an empty slot, so the count stays 4 and graph 3 keeps its index.
    ASSERT_EQ(pf->GetGraphCount(), 4);
    engine::GridGraph* main = pf->GetGridGraph(0);
    EXPECT_EQ(main->Columns(), 30);
    EXPECT_EQ(main->Rows(), 20);
    EXPECT_EQ(main->GetCenter(), engine::Vector3(15, -10, 0));
    engine::GridGraph* vents = pf->GetGridGraph(1);
    ASSERT_NE(vents, nullptr);
    EXPECT_EQ(vents->Columns(), 30) << "an entry with a negative part falls back to entry 0";
    EXPECT_FLOAT_EQ(vents->GetCenter().x, -1.0f) << "(-1, 5) is no fallback";
    EXPECT_FLOAT_EQ(vents->GetCenter().y, 5.0f);
    EXPECT_EQ(pf->GetGridGraph(2), nullptr) << "no \"Roof\" layer: graph 2 is removed";
    engine::GridGraph* under = pf->GetGridGraph(3);
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->Rows(), 20) << "past the list's end: entry 0";
    EXPECT_FLOAT_EQ(under->GetCenter().y, -10.0f) << "(-1, -1) falls back to entry 0";

    // With four graphs the index 7 is out of range; the call must warn and return.
    loader->InitAStarGraph(pf, 7, "Vent", "", false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "InitAStarGraph - graphIndex out of range. index=7"));

    // The step sets the graphs up but does not mark the scan as complete. The flag changes when
    // Scan has run, and the vent layer is switched off at that point.
    EXPECT_FALSE(loader->m_bCompletedAStarPathScan);
    pf->Scan();
    EXPECT_TRUE(loader->m_bCompletedAStarPathScan);
    EXPECT_FALSE(loader->TiledMap->GetTileLayer("Vent")->LayerGameObject->ActiveSelf())
        << "vents off after the scan";
    EXPECT_TRUE(loader->TiledMap->GetTileLayer("Underground")->LayerGameObject->ActiveSelf());
}

TEST_F(MapLoaderSteps, PreLoadIsRaisedOnceWhileTheRegistryRefuses) {
    auto* registry = engine::GameObject::Create("SaveGame")->AddComponent<SaveGame>();
    // While saving is disabled the registry turns the load request down, which makes the step
    // answer Continue and try again on the next call.
    registry->SetSaveEnabled(false);
    auto* counter = engine::GameObject::Create("Counter")->AddComponent<PreLoadCounter>();
    AIWorldEventMan::PreLoad.Subscribe(counter, &PreLoadCounter::OnPreLoad);
    // A reference, so the later checks read the current count.
    const int& preloads = counter->count;
    GameCustomisationData::bLoadGame = true;
    // Two refused attempts in a row: the event must be raised by the first and not repeated by the
    // second.
    EXPECT_EQ(loader->LoadMap_Load(), R::Continue);
    EXPECT_EQ(loader->LoadMap_Load(), R::Continue);
    EXPECT_EQ(preloads, 1);
    registry->SetSaveEnabled(true);
    EXPECT_EQ(loader->LoadMap_Load(), R::Finished);
    EXPECT_EQ(preloads, 1);
    // Finished means here that the request was accepted. The flag for the arrived data is still
    // false, and waiting for it is left to a later step.
    EXPECT_FALSE(loader->m_DataLoaded);
    // The flag is static and would otherwise stay set for later tests. The checks above are
    // EXPECTs, so a failure does not skip this line.
    GameCustomisationData::bLoadGame = false;
}

TEST_F(MapLoaderSteps, AFailedSaveLoadStopsTheLevelAndGoesToTheTitle) {
    // With the path scan marked as complete, the failed load alone decides what the wait step
    // answers.
    loader->m_bCompletedAStarPathScan = true;
    loader->DataHasBeenLoaded(false);
    EXPECT_EQ(loader->LoadMap_LoadWait(), R::FAILED) << "the failed load does not release the wait";
    EXPECT_TRUE(loader->m_bAborted);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the saved game could not be loaded"));
    // The change of scene takes effect with the next frame, not inside the step.
    app.Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "TitleScene");
}

TEST_F(MapLoaderSteps, AMapThatFailsToParseStopsTheLevel) {
    // The text breaks off inside the opening tag, so no XML parser can accept it.
    engine::TextAsset text("<map version=\"1.10\" orientation=\"orthogonal\" width=\"2\"");
    settings->MapTMXFile = &text;
    R r = R::Continue;
    // Continue means that reading is still under way. After 10 frames the loop gives up with
    // Continue in r, and the check below fails instead of the test hanging.
    for (int frame = 0; frame < 10; ++frame) {
        r = loader->LoadMap_Start();
        if (r != R::Continue) break;
        app.Frames(1);
    }
    EXPECT_EQ(r, R::FAILED) << "reported, not a hang";
    // The loader and its flag must be looked at before the next frame, because the change of scene
    // destroys it.
    EXPECT_TRUE(loader->m_bAborted);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the map could not be read"));
    // The plain loader pointer dangles after the next frame. The Ref turns false when its object
    // is destroyed, so it can be asked without touching the loader.
    engine::Ref<MapLoader> alive(loader);
    app.Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "TitleScene");
    EXPECT_FALSE(alive) << "leaving the level removes the loader";
    // The settings belong to the configuration, which outlives this test, while the text is a
    // local; the pointer must not stay behind.
    settings->MapTMXFile = nullptr;
}

}  // namespace
