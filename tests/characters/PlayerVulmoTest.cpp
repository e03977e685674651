// End to end on the first prison: the player, steered by scripted axes, walks out of his cell,
// along the corridor, through the kitchen and out to the yard, never onto a wall.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../world/FloorTestUtil.h"
#include "QuietLog.h"
#include "TestApp.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputModule.h"
#include "engine/physics/Collider2D.h"
#include "framework/AIWorldEventMan.h"
#include "framework/LoadingManager.h"
#include "items/GenericItemContainerManager.h"
#include "items/ItemManager.h"
#include "regime/BedManager.h"
#include "regime/DiningRoomManager.h"
#include "regime/DoorManager.h"
#include "regime/GuardTowersManager.h"
#include "regime/GymManager.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/MapLoader.h"
#include "world/MapsConfiguration.h"
#include "world/PhysicsLayerTable.h"

namespace {

// Tile (x, y)'s centre in world space.
engine::Vector3 Centre(int x, int y) {
    return {static_cast<float>(x) + 0.5f, -static_cast<float>(y) - 0.5f, 0.0f};
}

// Vulmo loaded as a level loads it: the map parsed, its floors, its colliders and map objects,
// the world floors manager on the main floor, and the player from his template in his cell.
class PlayerInVulmo : public ::testing::Test {
protected:
    test::QuietLog m_QuietLog;
    void SetUp() override {
        ASSERT_TRUE(PhysicsLayerTable::Load());
        Character::ClearAllCharacters();
        engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        managers->AddComponent<AIWorldEventMan>();
        managers->AddComponent<GenericItemContainerManager>();
        managers->AddComponent<ItemManager>();
        managers->AddComponent<DiningRoomManager>();
        managers->AddComponent<GymManager>();
        managers->AddComponent<BedManager>();
        managers->AddComponent<DoorManager>();
        managers->AddComponent<GuardTowersManager>();
        MapsConfiguration* maps = MapsConfiguration::GetInstance();
        ASSERT_TRUE(maps && !maps->MapsInfo.empty());
        const MapData& vulmo = maps->MapsInfo[0];
        ASSERT_EQ(vulmo.MapName, "Vulmo");
        ASSERT_TRUE(vulmo.MapTMXFile);

        engine::GameObject* loaderObject = engine::GameObject::Create("MapLoader");
        loader = loaderObject->AddComponent<MapLoader>();
        loader->Managers = managers;
        loader->TiledMap = std::make_unique<Pellan::Map>();
        std::vector<SortingLayerInfo> layers;
        for (const SortingLayerInfo& info : vulmo.m_SortingLayerMaterials) {
            if (info.IsDataValid()) layers.push_back(info);
        }
        loader->StartCoroutine(loader->TiledMap->InitializeAsync(
            vulmo.MapTMXFile, true, vulmo.MapPath, loaderObject, vulmo.DefaultSortingOrder, layers));
        for (int i = 0; i < 50 && !loader->TiledMap->FinishedLoading(); ++i) app.Frames(1);
        ASSERT_TRUE(loader->TiledMap->FinishedLoading());
        ASSERT_FALSE(loader->TiledMap->HasFailed()) << loader->TiledMap->GetError().ToString();
        loader->TiledMap->MapObject->SetActive(true);
        loader->StartCoroutine(loader->GenerateCollidersCoroutine(vulmo));
        for (int i = 0; i < 50 && !loader->m_bGenerateCollidersCoroutineFinished; ++i) app.Frames(1);
        ASSERT_TRUE(loader->m_bGenerateCollidersCoroutineFinished);

        // The doors stand open, as in free time; the people stay out of the way.
        int doors = 0;
        for (engine::Collider2D* c : engine::FindObjectsOfType<engine::Collider2D>(true)) {
            if (c->GetGameObject()->GetName().rfind("Door", 0) != 0) continue;
            c->SetIsTrigger(true);
            ++doors;
        }
        ASSERT_GT(doors, 12) << "the cell doors and the others have colliders";
        for (Character* c : std::vector<Character*>(Character::allCharacters))
            engine::DestroyImmediate(c->GetGameObject());

        auto* t = engine::Resources::Load<engine::Template>("Prefabs/Characters/Player");
        ASSERT_NE(t, nullptr);
        playerObject = engine::Instantiate(t);
        ASSERT_NE(playerObject, nullptr);
        playerObject->SetName("Player");
        player = playerObject->GetComponent<Player>();
        ASSERT_NE(player, nullptr);

        world = loaderObject->AddComponent<GameWorldManager>();
        world->WorldMap = loader->TiledMap.get();
        world->Floors = floortest::MakeFloors(*loader->TiledMap);
        world->uStartFloorIndex = 1;
        world->m_autoGenerateExtents = false;
        world->m_HideOffscreenTiles = false;
        app.Frames(1);
        LoadingManager::StartManagers();
        LoadingManager::StartRegisterSaveables();
        LoadingManager::SetLoadingFinished();
        ASSERT_TRUE(LoadingManager::IsLoadingFinished());
        // On the start marker.
        playerObject->GetTransform()->SetPosition(Centre(20, 10));
        player->character->stats->speedBaseline = 100.0f;
        player->character->stats->speed(100.0f);
        player->EnableInput();
    }
    void TearDown() override {
        Character::ClearAllCharacters();
        engine::LayerMask::ResetNames();
    }

    void Axis(const char* name, float value) {
        engine::InputEvent e;
        e.type = engine::InputEvent::Type::ActionAxis;
        e.text = name;
        e.x = value;
        engine::InputModule::Get()->Queue(e);
    }
    engine::Vector3 Position() const { return playerObject->GetTransform()->GetPosition(); }
    engine::Vector2 Tile() const { return world->WorldPointToTileIndex(Position()); }
    bool IsWallOrFence(engine::Vector2 t) const {
        const Pellan::Tile* tile = world->GetFloor(1)->GetTile(t);
        const engine::GameObject* go = tile ? tile->TileObject.Get() : nullptr;
        return go && (go->CompareTag("Wall") || go->CompareTag("Fence"));
    }
    // Runs frames holding one axis until the player's centre passes the target along it (at most
    // limit frames), then lets go; every frame the tile under the player must be no wall or
    // fence. The player coasts on for about two steps after letting go.
    bool WalkUntil(const char* axis, float value, float target, int limit) {
        Axis(axis, value);
        const bool horizontal = std::string(axis) == "Horizontal";
        for (int i = 0; i < limit; ++i) {
            app.Frames(1);
            const engine::Vector2 t = Tile();
            EXPECT_FALSE(IsWallOrFence(t)) << "stood on tile " << t.x << ", " << t.y;
            const engine::Vector3 p = Position();
            const float along = horizontal ? p.x : p.y;
            if (value > 0 ? along >= target : along <= target) {
                Axis(axis, 0.0f);
                return true;
            }
        }
        Axis(axis, 0.0f);
        return false;
    }

    test::TestApp app{0.02};
    engine::MemoryLogSink log;
    MapLoader* loader = nullptr;
    GameWorldManager* world = nullptr;
    engine::GameObject* playerObject = nullptr;
    Player* player = nullptr;
};

TEST_F(PlayerInVulmo, WalksFromTheCellToTheYardWithoutPassingAWall) {
    ASSERT_EQ(world->uCurrentFloorIndex, 1);
    app.Frames(5);
    EXPECT_EQ(Tile(), (engine::Vector2{20, 10})) << "the start marker's tile, in cell 4";

    // The cell's west wall stops him.
    EXPECT_FALSE(WalkUntil("Horizontal", -1.0f, 17.5f, 50));
    EXPECT_EQ(Tile().x, 19.0f) << "against the wall between cells 3 and 4";
    EXPECT_TRUE(WalkUntil("Horizontal", 1.0f, 20.5f, 50));
    app.Frames(10);

    // Out of the cell door into the corridor, east to the kitchen door, then south through the
    // kitchen and its yard door, down the path into the roll-call square.
    ASSERT_TRUE(WalkUntil("Vertical", -1.0f, Centre(20, 13).y, 200)) << "through the cell door";
    ASSERT_TRUE(WalkUntil("Horizontal", 1.0f, Centre(37, 13).x - 0.2f, 400)) << "along the corridor";
    app.Frames(2);
    ASSERT_TRUE(WalkUntil("Vertical", -1.0f, Centre(37, 30).y, 600)) << "through the kitchen to the yard";
    EXPECT_EQ(Tile(), (engine::Vector2{37, 30}));
    EXPECT_EQ(world->uCurrentFloorIndex, 1);
}

}  // namespace
