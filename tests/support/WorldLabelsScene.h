// A level's world labels without a level: UI root and camera, a game camera, a player, a floor
// stack of four and the label builder with the game's templates.
#pragma once

#include <memory>
#include <vector>

#include "TestApp.h"
#include "characters/Character.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "hud/UIItemBuilder.h"
#include "world/GameFloor.h"
#include "world/GameFloorWorld.h"
#include "world/Pellan/TileLayer.h"

namespace test {

// Floors 0 underground, 1 "Prison", 2 "Vent", 3 "Roof"; the player stands on floor `current`.
class LabelWorld final : public GameFloorWorld {
public:
    LabelWorld();
    ~LabelWorld() override;
    LabelWorld(const LabelWorld&) = delete;
    LabelWorld& operator=(const LabelWorld&) = delete;

    GameFloor* GetFloor(int index) override;
    int GetCurrentFloorIndex() override { return current; }
    LocationTypeEnum GetLocationAtPos(engine::Vector2, int) override { return LocationTypeEnum::UNKNOWN; }
    void RemoveAreaAt(engine::BoxCollider2D*, engine::Vector2) override {}

    std::vector<std::unique_ptr<Pellan::TileLayer>> tiles;
    std::vector<std::unique_ptr<GameFloor>> floors;
    int current = 1;
};

// The game camera looks at (0, 0) and shows 10 world units from top to bottom on a 1280 x 720
// screen; the UI is 720 virtual pixels high, so one UI unit (half the height) is 360 of them
// and one world unit 72. The physics layers are the game's.
class WorldLabelsScene {
public:
    // Without a floor stack (withWorld false) the level's own world answers, if any.
    explicit WorldLabelsScene(TestApp& app, bool withWorld = true);
    ~WorldLabelsScene();
    WorldLabelsScene(const WorldLabelsScene&) = delete;
    WorldLabelsScene& operator=(const WorldLabelsScene&) = delete;

    // A started character named name at the position on the main floor's physics layer.
    Character* AddCharacter(const char* name, engine::Vector3 at, const char* layer = "Prison");
    // The label layer panel of a floor.
    engine::UIPanel* Panel(int floor) const;

    TestApp& app;
    std::unique_ptr<LabelWorld> world;
    engine::UIRoot* root = nullptr;
    engine::GameObject* camera = nullptr;
    Character* player = nullptr;
    UIItemBuilder* builder = nullptr;
};

}  // namespace test
