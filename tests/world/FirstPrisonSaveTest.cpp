// End to end on the first prison: a hole dug through its prison floor is saved, and after a reload onto the
// freshly built map it is there again and leads down into the tunnel.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "FloorTestUtil.h"
#include "QuietLog.h"
#include "TestApp.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "framework/LoadingManager.h"
#include "framework/SaveGame.h"
#include "platform/StatSystem.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/MapMaterials.h"
#include "world/MapsConfiguration.h"
#include "world/Pellan/GameMapAssets.h"
#include "world/Pellan/Map.h"
#include "world/PhysicsLayerTable.h"

using TD = TransitionDirection;

namespace {

// Vulmo built the way the level reads it (map list, side files, materials), its floors made as the
// map loader makes them, the world started on the prison floor with the save registry.
class FirstPrison {
public:
    test::QuietLog m_QuietLog;
    // Any step that fails returns early and leaves world null. The failure then shows up as
    // Ready() answering false, and Floor() and DiggableSpot() must not be called on such an
    // object.
    FirstPrison() {
        engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
        StatSystem* stats = engine::GameObject::Create("StatSystem")->AddComponent<StatSystem>();
        stats->InitStats(1, 0);
        stats->CreateStat("DugTiles", StatSystem::DugTiles, StatSystem::ST_COUNTER);
        save = engine::GameObject::Create("SaveGame")->AddComponent<SaveGame>();
        MapsConfiguration* maps = MapsConfiguration::GetInstance();
        if (!maps || maps->MapsInfo.empty() || !PhysicsLayerTable::Load()) return;
        maps->LevelIndex = 0;
        MapData& vulmo = maps->MapsInfo[0];
        vulmo.m_ChanceOfRocks = 0.0f;
        if (!vulmo.HasMapFile()) return;
        assets = std::make_unique<Pellan::GameMapAssets>(vulmo.MapPath);
        Pellan::MapLoadSettings settings;
        settings.mapName = "Vulmo";
        settings.mapPath = vulmo.MapPath;
        settings.makeUnique = true;
        settings.assets = assets.get();
        settings.parent = engine::GameObject::Create("MapLoader");
        settings.defaultSortingOrder = vulmo.DefaultSortingOrder;
        settings.sortingLayers = vulmo.m_SortingLayerMaterials;
        if (!map.Load(vulmo.MapTMXFile->GetText(), settings)) return;
        map.MapObject->SetActive(true);

        engine::GameObject* player = engine::GameObject::Create("Player");
        player->SetTag("Player");
        player->SetLayer(engine::LayerMask::NameToLayer("Player"));
        player->AddComponent<Character>();
        player->AddComponent<Player>();
        playerObject = player;

        world = settings.parent->AddComponent<GameWorldManager>();
        world->WorldMap = &map;
        // The floors keep raw pointers into the map's layers, so map has to stay loaded for as
        // long as the world uses them.
        world->Floors = floortest::MakeFloors(map);
        world->uStartFloorIndex = 1;
        world->m_autoGenerateExtents = false;
        world->m_HideOffscreenTiles = false;
        app.Frames(1);
        LoadingManager::StartManagers();
        LoadingManager::SetLoadingFinished();
    }
    // The body runs while app and the map still exist, since members are destroyed after it. The
    // test builds four prisons in one process, two for each format, so materials and layer names
    // must not carry over from one to the next.
    ~FirstPrison() {
        MapMaterials::ClearMaterials();
        engine::LayerMask::ResetNames();
    }
    FirstPrison(const FirstPrison&) = delete;
    FirstPrison& operator=(const FirstPrison&) = delete;

    // The null check comes first because an unfinished constructor leaves world unset; the size
    // check covers the indices 0 and 1 that the test passes to Floor().
    bool Ready() const { return world && world->Floors.size() >= 2 && world->uCurrentFloorIndex == 1; }
    GameFloor& Floor(int i) { return *world->Floors[static_cast<size_t>(i)]; }
    // Tile rows count downwards while world y grows upwards, so the row is negated, and the halves
    // move the point to the tile's centre: tile (3, 4) gives (3.5, -4.5).
    static engine::Vector2 Point(engine::Vector2Int t) { return {t.x + 0.5f, -t.y - 0.5f}; }
    void PlacePlayer(engine::Vector2Int t) {
        const engine::Vector2 p = Point(t);
        // Off the centre but still in the same tile: for tile (3, 4) the player stands at (3.7,
        // -4.4).
        playerObject->GetTransform()->SetPosition({p.x + 0.2f, p.y + 0.1f, 0.0f});
    }
    // The first prison-floor tile that can be dug through into solid earth.
    std::optional<engine::Vector2Int> DiggableSpot() {
        for (int y = 0; y < map.Height; ++y) {
            for (int x = 0; x < map.Width; ++x) {
                // Floor 0 is asked at the same column and row as the prison floor above it. Its
                // tile must be earth that cannot be walked on yet, so that a walkable tile found
                // there later is the work of the digging.
                if (Floor(0).IsTileEarth({x, y}) && !Floor(0).IsTileWalkable({x, y}) &&
                    world->CanDigAtPosition(Point({x, y}), DigDirection::Down))
                    return engine::Vector2Int{x, y};
            }
        }
        return std::nullopt;
    }

    test::TestApp app;
    std::unique_ptr<Pellan::GameMapAssets> assets;
    Pellan::Map map;
    engine::MemoryLogSink log;
    SaveGame* save = nullptr;
    engine::GameObject* playerObject = nullptr;
    GameWorldManager* world = nullptr;
};

TEST(FirstPrisonSave, AHoleDugThroughTheFloorIsAWayDownAfterAReload) {
    for (const bool xml : {false, true}) {
        SCOPED_TRACE(xml ? "XML" : "typed text");
        std::string text, error;
        engine::Vector2Int hole;
        {
            // The inner block destroys the first prison before the second one is built, so only
            // text and hole carry over to the reload.
            FirstPrison before;
            ASSERT_TRUE(before.Ready()) << "the first prison did not build";
            const std::optional<engine::Vector2Int> spot = before.DiggableSpot();
            ASSERT_TRUE(spot) << "no diggable floor over solid earth";
            hole = *spot;
            // Digging goes on until floor 1 reports a way down. The limit of 20 digs ends the loop
            // when that never happens, and the assert after it then reports the failure.
            for (int i = 0; i < 20 && !before.Floor(1).IsValidTransitionPoint(hole, TD::Down); ++i)
                ASSERT_TRUE(before.world->DigAtPosition(FirstPrison::Point(hole), 50, DigDirection::Down))
                    << "dig " << i << " at " << hole.x << "," << hole.y << ": floor health "
                    << before.Floor(1).GetTileHealth(hole) << ", below "
                    << before.Floor(0).GetTileHealth(hole) << " walkable "
                    << before.Floor(0).IsTileWalkable(hole) << " replaced "
                    << before.Floor(0).GetTile(hole)->m_ReplacedIndex;
            ASSERT_TRUE(before.Floor(1).IsValidTransitionPoint(hole, TD::Down))
                << "the floor was not dug through";
            EXPECT_EQ(StatSystem::TheInstance()->GetStat(1017), 1);
            ASSERT_TRUE(before.save->WriteSaveText(
                xml ? SaveGame::SaveType::Original : SaveGame::SaveType::BasicJSon, text, error))
                << error;
        }

        FirstPrison after;
        ASSERT_TRUE(after.Ready());
        // Checked before loading, so that the hole found later can only come from the save.
        EXPECT_FALSE(after.Floor(1).IsValidTransitionPoint(hole, TD::Down)) << "a fresh map has no hole";
        ASSERT_TRUE(xml ? after.save->LoadXmlText(text, "Vulmo.xml", error)
                        : after.save->LoadBasicJSonText(text, error))
            << error;
        EXPECT_EQ(after.Floor(1).GetTileHealth(hole), 0);
        EXPECT_TRUE(after.Floor(0).IsTileWalkable(hole)) << "the tunnel below is back";
        // One hole is two points on the same tile, a way down on floor 1 and a way up on floor 0,
        // and both have to come back.
        EXPECT_TRUE(after.Floor(0).IsValidTransitionPoint(hole, TD::Up));
        // TransitionPlayerDown takes no position, so the player must stand over the hole first.
        after.PlacePlayer(hole);
        ASSERT_TRUE(after.world->IsValidTransitionPosition(FirstPrison::Point(hole), TD::Down));
        ASSERT_TRUE(after.world->TransitionPlayerDown(true));
        EXPECT_EQ(after.world->uCurrentFloorIndex, 0);
        const engine::Vector3 p = after.playerObject->GetTransform()->GetPosition();
        EXPECT_EQ(after.map.WorldPointToTileIndex(p), hole) << "the player arrives under the hole";
    }
}

}  // namespace
