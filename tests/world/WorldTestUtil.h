// A started level for the world floors manager's tests: the four-floor fixture map with its floors, the
// player, the arrows, the UI root, the world light, the lights and the level-load barrier.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FloorTestUtil.h"
#include "QuietLog.h"
#include "TestApp.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRoot.h"
#include "framework/LoadingManager.h"
#include "input_ui/UICameraHelper.h"
#include "platform/StatSystem.h"
#include "regime/WorldDayNight.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/MapMaterials.h"
#include "world/Pellan/Map.h"

namespace worldtest {

// Tile (x, y)'s centre in world space (one unit a tile, y down from 0).
inline engine::Vector3 Centre(int x, int y) {
    return {static_cast<float>(x) + 0.5f, -static_cast<float>(y) - 0.5f, 0.0f};
}

// The template made at tile (x, y)'s centre; null (and a failed expectation) when it is missing.
inline engine::GameObject* InstantiateAt(const std::string& path, int x, int y) {
    const auto* t = engine::Resources::Load<engine::Template>(path);
    EXPECT_NE(t, nullptr) << path;
    if (!t) return nullptr;
    engine::InstantiateOptions options;
    options.position = Centre(x, y);
    return engine::Instantiate(t, options);
}

// The fixture "world_floors.tmx" as a started level, with a statistics system: floors 0 Underground, 1 Prison
// (the start floor), 2 Vent (peekable), 3 Roof. Culling is off unless a test switches it on; the extents are
// authored (not taken from a camera).
class WorldLevel {
public:
    test::QuietLog m_QuietLog;
    explicit WorldLevel(const std::string& fixture = "world_floors.tmx", bool start = true) {
        engine::GameObject* barrier = engine::GameObject::Create("LoadingManager");
        barrier->AddComponent<LoadingManager>();
        stats = engine::GameObject::Create("StatSystem")->AddComponent<StatSystem>();
        stats->InitStats(2, 0);
        stats->CreateStat("DugTiles", StatSystem::DugTiles, StatSystem::ST_COUNTER);
        stats->CreateStat("IntoVent", StatSystem::IntoVent, StatSystem::ST_COUNTER);

        floortest::BuildMap(map, fixture, assets);
        // A material per floor layer, so hiding and darkening can be read back.
        for (const auto& layer : map.Layers) {
            if (layer->Kind() != Pellan::LayerKind::Tile) continue;
            MapMaterials::AddMaterial(engine::Material::Create(nullptr, layer->Name), layer->Name,
                                      MaterialType::MT_TileOrGameObject);
        }

        playerObject = engine::GameObject::Create("Player");
        playerObject->SetTag("Player");
        playerObject->SetLayer(engine::LayerMask::NameToLayer("Player"));
        character = playerObject->AddComponent<Character>();
        player = playerObject->AddComponent<Player>();
        audio = playerObject->AddComponent<engine::AudioSource>();
        playerObject->GetTransform()->SetPosition(Centre(4, 3) + engine::Vector3{0.2f, 0.1f, 0.0f});

        upArrow = engine::GameObject::Create("ClimbUpArrow");
        downArrow = engine::GameObject::Create("ClimbDownArrow");
        worldLight = engine::GameObject::Create("WorldLight");
        dayNight = worldLight->AddComponent<WorldDayNight>();
        directional = engine::GameObject::Create("Directional")->AddComponent<engine::Light>();
        spot = engine::GameObject::Create("Spot")->AddComponent<engine::Light>();
        spot->SetType(engine::Light::Type::Spot);

        engine::UIRoot* ui = engine::UIRoot::Create("UI Root", 720);
        uiCamera = ui->GetGameObject()->GetComponentInChildren<engine::UICamera>();
        uiHelper = ui->GetGameObject()->AddComponent<UICameraHelper>();
        uiHelper->m_UICamera = uiCamera;
        uiHelper->m_UIRootNodeTransform = ui->GetTransform();

        managerObject = engine::GameObject::Create("MapLoader");
        world = managerObject->AddComponent<GameWorldManager>();
        world->WorldMap = &map;
        world->Floors = floortest::MakeFloors(map);
        world->uStartFloorIndex = 1;
        world->m_autoGenerateExtents = false;
        world->m_HideOffscreenTiles = false;
        world->DirectionalLight = directional;
        world->SpotLight = spot;
        if (start) Start();
    }
    ~WorldLevel() {
        MapMaterials::ClearMaterials();
        engine::LayerMask::ResetNames();
    }
    WorldLevel(const WorldLevel&) = delete;
    WorldLevel& operator=(const WorldLevel&) = delete;

    // The managers start and loading finishes.
    void Start() {
        app.Frames(1);
        LoadingManager::StartManagers();
        LoadingManager::SetLoadingFinished();
    }

    GameFloor& Floor(int i) { return *world->Floors[static_cast<size_t>(i)]; }
    // Puts the player on a tile of the current floor (its centre, nudged inside the tile).
    void PlacePlayer(int x, int y) {
        playerObject->GetTransform()->SetPosition(Centre(x, y) + engine::Vector3{0.2f, 0.1f, 0.0f});
    }
    engine::Vector2 PlayerTile() const {
        const engine::Vector3 p = playerObject->GetTransform()->GetPosition();
        return world->WorldPointToTileIndex(engine::Vector2{p.x, p.y});
    }
    // A solid 1 x 1 box at a tile's centre on a physics layer.
    engine::BoxCollider2D* Box(int x, int y, const char* layer, const char* name = "Box") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetLayer(engine::LayerMask::NameToLayer(layer));
        go->GetTransform()->SetPosition(Centre(x, y));
        return go->AddComponent<engine::BoxCollider2D>();
    }
    const TilesetLayerMaterials* Materials(const std::string& layer) const {
        const int i = MapMaterials::GetLayerMaterialIndex(layer, false);
        return i < 0 ? nullptr : &MapMaterials::m_LayerMaterials[static_cast<size_t>(i)];
    }

    test::TestApp app;
    floortest::FloorAssets assets;
    Pellan::Map map;
    engine::MemoryLogSink log;
    StatSystem* stats = nullptr;
    engine::GameObject* playerObject = nullptr;
    Character* character = nullptr;
    Player* player = nullptr;
    engine::AudioSource* audio = nullptr;
    engine::GameObject* upArrow = nullptr;
    engine::GameObject* downArrow = nullptr;
    engine::GameObject* worldLight = nullptr;
    WorldDayNight* dayNight = nullptr;
    engine::Light* directional = nullptr;
    engine::Light* spot = nullptr;
    engine::UICamera* uiCamera = nullptr;
    UICameraHelper* uiHelper = nullptr;
    engine::GameObject* managerObject = nullptr;
    GameWorldManager* world = nullptr;
};

}  // namespace worldtest
