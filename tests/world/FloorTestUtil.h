// Helpers of the tile and floor tests: fixture maps built into scene objects, floors made from their layers,
// a stand-in world.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MapTestUtil.h"
#include "engine/core/AsciiCase.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "hud/UIItemBuilder.h"
#include "world/GameFloor.h"
#include "world/GameFloorWorld.h"
#include "world/Pellan/Map.h"
#include "world/Pellan/MapProperties.h"
#include "world/PhysicsLayerTable.h"

namespace floortest {

// Side files from tests/fixtures/maps; the pictures of the floor fixtures are plain textures.
class FloorAssets final : public Pellan::MapAssets {
public:
    FloorAssets() : m_Files(test::FixturePath("maps")) {}
    bool LoadText(const std::string& path, std::string& text, std::string& error) override {
        return m_Files.LoadText(path, text, error);
    }
    std::shared_ptr<engine::Texture> LoadTexture(const std::string& path, std::string& error) override {
        // Paths are matched whole, so a fixture that names another picture needs an entry here
        // with its width and height; without one the load gets null and an error text.
        static const std::map<std::string, std::pair<int, int>> sizes = {{"prison_ground.png", {64, 64}},
                                                                         {"prison_walls.png", {64, 32}},
                                                                         {"prison_fence.png", {64, 16}},
                                                                         {"dirt.png", {32, 16}}};
        auto it = sizes.find(path);
        if (it == sizes.end()) {
            error = "no picture " + path;
            return nullptr;
        }
        return engine::Texture::Create(it->second.first, it->second.second, Pellan::TileSet::FileStem(path),
                                       {255, 255, 255, 255});
    }
    std::string Describe(const std::string& path) const override { return m_Files.Describe(path); }

private:
    Pellan::FolderMapAssets m_Files;
};

// The world floors manager's side, answered by the test.
class FakeWorld final : public GameFloorWorld {
public:
    // The object registers its own address, so only one can serve at a time: a second one would
    // take over, and the destructor of either sets the world back to null. Copying is deleted for
    // the same reason.
    FakeWorld() { GameFloorWorld::Set(this); }
    ~FakeWorld() override { GameFloorWorld::Set(nullptr); }
    FakeWorld(const FakeWorld&) = delete;
    FakeWorld& operator=(const FakeWorld&) = delete;

    // An index past either end gives null, which is how a floor learns that nothing lies above it.
    // The pointers are borrowed; the test owns the floors.
    GameFloor* GetFloor(int index) override {
        return index >= 0 && index < static_cast<int>(floors.size()) ? floors[static_cast<size_t>(index)]
                                                                     : nullptr;
    }
    int GetCurrentFloorIndex() override { return current; }
    LocationTypeEnum GetLocationAtPos(engine::Vector2 position, int floorIndex) override {
        return location ? location(position, floorIndex) : LocationTypeEnum::UNKNOWN;
    }
    // Only records the request. The box itself stays whole, so a test checks the entry in gaps and
    // not the collider.
    void RemoveAreaAt(engine::BoxCollider2D* box, engine::Vector2 split) override {
        gaps.push_back({box, split});
    }

    struct Gap {
        engine::BoxCollider2D* box;
        engine::Vector2 split;
    };
    std::vector<GameFloor*> floors;
    // No floor is current until the test sets one; GetFloor answers null for -1.
    int current = -1;
    std::function<LocationTypeEnum(engine::Vector2, int)> location;
    std::vector<Gap> gaps;
};

// Builds a fixture map's objects (the root active, as a started level has it) with the game's
// physics layer table.
inline void BuildMap(Pellan::Map& map, const std::string& fixture, FloorAssets& assets) {
    // The asserts return from this function only, so after a failure the caller carries on unless
    // it checks for itself.
    ASSERT_TRUE(PhysicsLayerTable::Load());
    Pellan::MapLoadSettings s;
    s.mapName = Pellan::TileSet::FileStem(fixture);
    s.sourceName = fixture;
    s.assets = &assets;
    s.makeUnique = true;
    s.parent = engine::GameObject::Create("Loader");
    ASSERT_TRUE(map.Load(maptest::FixtureText(fixture), s))
        << (map.HasFailed() ? map.GetError().ToString() : "");
    map.MapObject->SetActive(true);
}

// The floors of a map as the map loader makes them: layers attached by "FloorID" and "FloorType".
inline std::vector<std::unique_ptr<GameFloor>> MakeFloors(Pellan::Map& map) {
    namespace MP = Pellan::MapProperties;
    std::vector<std::unique_ptr<GameFloor>> floors;
    const int n = MP::TotalFloors.Read(map);
    // All floors exist before the layers are read, so layers may come in any order, and a floor's
    // place in the list equals its index.
    for (int i = 0; i < n; ++i) {
        floors.push_back(std::make_unique<GameFloor>());
        floors.back()->m_GeneralLayerIndex = i;
    }
    for (const auto& layer : map.Layers) {
        const int f = MP::FloorID.Read(*layer);
        if (f < 0 || f >= n) continue;
        GameFloor& floor = *floors[static_cast<size_t>(f)];
        // These flags are only turned on here: one layer with the property is enough for the whole
        // floor, and a later layer without it changes nothing.
        if (MP::Peekable.Read(*layer)) floor.m_bIsPeekable = true;
        if (MP::CanBeSeenFromAbove.Read(*layer)) floor.m_bCanBeSeenFromAbove = true;
        const std::string type = engine::AsciiLower(MP::FloorType.Read(*layer));
        // The type text and the layer's class must agree. An object layer marked "tile", for
        // example, passes by every branch below and is left out.
        auto* tiles = dynamic_cast<Pellan::TileLayer*>(layer.get());
        auto* objects = dynamic_cast<Pellan::MapObjectLayer*>(layer.get());
        if (type == "tile" && tiles) {
            floor.XTile = tiles;
            floor.TileLayer = tiles->LayerGameObject;
            floor.AmbientLightColor = {MP::AmbientR.Read(*layer), MP::AmbientG.Read(*layer),
                                       MP::AmbientB.Read(*layer), MP::AmbientA.Read(*layer)};
            floor.LightSetting = MP::LightSetting.Read(*layer);
            // Has to follow the setting of XTile, whose name it looks up to find the floor's
            // physics layers.
            floor.TileLayerAdded();
        } else if (type == "collision" && objects) {
            // The map layer and its scene object go into two lists at the same position, and the
            // lists must stay equally long, because UpdateFloor moves no collider when their
            // lengths differ.
            floor.AddXCollisionLayer(objects);
            floor.AddCollisionLayer(objects->LayerGameObject);
        } else if (type == "trigger" && objects) {
            floor.AddXTriggerLayer(objects);
            floor.AddTriggerLayer(objects->LayerGameObject);
        } else if (type == "objects" && objects) {
            floor.XObjects = objects;
            floor.ObjectsLayer = objects->LayerGameObject;
        } else if (type == "shadows" && tiles) {
            floor.XShadow = tiles;
            floor.ShadowLayer = tiles->LayerGameObject;
        } else if (type == "lights" && tiles) {
            floor.XLights = tiles;
            floor.LightsLayer = tiles->LayerGameObject;
        }
    }
    // The floors hold raw pointers to the map's layers and objects, so the map must outlive them.
    return floors;
}

inline std::shared_ptr<engine::Sprite> SpriteOf(const engine::GameObject* go) {
    const auto* r = go ? go->GetComponent<engine::SpriteRenderer>() : nullptr;
    return r ? r->GetSprite() : nullptr;
}

// The sprite of tile `index` of the set of a tile.
inline std::shared_ptr<engine::Sprite> SetSprite(const Pellan::Tile& tile, int index) {
    // index counts from 0 within the set and must name a tile it has, as the record is used
    // directly.
    return tile.TileSet->GetRecord(index)->TileSprite;
}

}  // namespace floortest
