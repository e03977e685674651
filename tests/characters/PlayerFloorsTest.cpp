// The player on the world's floors: the Action button at a hole or a vent changes floor, and the
// player's collision and drawing layers follow the floor.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../world/WorldTestUtil.h"
#include "characters/Player.h"
#include "engine/core/Layers.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputModule.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "world/GameFloor.h"
#include "world/MapMaterials.h"

namespace {

using Flags = GameFloor::TransitionFlagsEnum;
using Op = Player::InteractionOperation;

// The layers of every floor that the player collides with, in floor order.
std::vector<std::string> CollidingLayers(const GameWorldManager& world) {
    std::vector<std::string> out;
    const int player = engine::LayerMask::NameToLayer("Player");
    for (const auto& floor : world.Floors) {
        const std::string name = floor->GetLayerName();
        for (const std::string& layer : {name, name + "Triggers", name + "NPCWalkable"}) {
            const int n = engine::LayerMask::NameToLayer(layer);
            if (n >= 0 && !engine::Physics2D::GetIgnoreLayerCollision(player, n)) out.push_back(layer);
        }
    }
    return out;
}

class PlayerFloorsTest : public ::testing::Test {
protected:
    PlayerFloorsTest() {
        // A drawn part that is switched off still follows the floor.
        engine::GameObject* part = engine::GameObject::Create("Body", level.playerObject->GetTransform());
        sprite = part->AddComponent<engine::SpriteRenderer>();
        part->SetActive(false);
        level.player->EnableInput();
    }

    // Presses and releases the Action button (Space on the keyboard).
    void PressAction() {
        for (bool down : {true, false}) {
            engine::InputEvent e;
            e.type = down ? engine::InputEvent::Type::KeyDown : engine::InputEvent::Type::KeyUp;
            e.code = SDLK_SPACE;
            engine::InputModule::Get()->Queue(e);
            level.app.Frames(1);
        }
    }
    std::vector<std::string> CollidingLayers() const { return ::CollidingLayers(*level.world); }

    worldtest::WorldLevel level;
    engine::SpriteRenderer* sprite = nullptr;
};

TEST_F(PlayerFloorsTest, ActionAtAHoleGoesDownAndBackUp) {
    level.PlacePlayer(5, 4);
    level.Floor(1).AddDownTransitionPoint(engine::Vector2{5, 4}, Flags::Normal);
    level.app.Frames(2);
    ASSERT_EQ(level.player->m_InteractionOperation[Player::InteractionType_Action],
              Op::Action_TransitionBetweenLevels);
    PressAction();
    ASSERT_EQ(level.world->uCurrentFloorIndex, 0);
    EXPECT_EQ(CollidingLayers(),
              (std::vector<std::string>{"Underground", "UndergroundTriggers", "UndergroundNPCWalkable"}));
    EXPECT_EQ(sprite->GetSortingLayerName(), "Underground");
    EXPECT_EQ(level.playerObject->GetTransform()->GetLocalScale(), engine::Vector3::one());

    // Away from every point the Action slot offers nothing and the button does nothing.
    level.app.Frames(2);
    EXPECT_EQ(level.player->m_InteractionOperation[Player::InteractionType_Action], Op::None);
    PressAction();
    EXPECT_EQ(level.world->uCurrentFloorIndex, 0);

    level.Floor(0).AddUpTransitionPoint(level.PlayerTile(), Flags::Normal);
    level.app.Frames(2);
    PressAction();
    ASSERT_EQ(level.world->uCurrentFloorIndex, 1);
    EXPECT_EQ(CollidingLayers(), (std::vector<std::string>{"Prison", "PrisonTriggers", "PrisonNPCWalkable"}));
    EXPECT_EQ(sprite->GetSortingLayerName(), "Prison");
}

// Spawned on the prison floor, the player's sprites share its map material, which is hidden while
// he is underground: they go with him onto each floor's material; a material of his own stays.
TEST_F(PlayerFloorsTest, ThePlayersSpritesTakeTheMaterialOfTheFloorHeIsOn) {
    const auto floorMaterial = [&](const char* layer) {
        return MapMaterials::GetMaterialFromLayer(layer, MaterialType::MT_TileOrGameObject);
    };
    ASSERT_TRUE(floorMaterial("Prison") && floorMaterial("Underground"));
    sprite->SetSharedMaterial(floorMaterial("Prison"));
    engine::GameObject* torch = engine::GameObject::Create("Torch", level.playerObject->GetTransform());
    auto* light = torch->AddComponent<engine::SpriteRenderer>();
    const std::shared_ptr<engine::Material> own = engine::Material::Create(nullptr, "TorchLight");
    light->SetSharedMaterial(own);

    level.PlacePlayer(5, 4);
    level.Floor(1).AddDownTransitionPoint(engine::Vector2{5, 4}, Flags::Normal);
    level.app.Frames(2);
    PressAction();
    ASSERT_EQ(level.world->uCurrentFloorIndex, 0);
    level.app.Frames(1);
    EXPECT_EQ(sprite->GetSharedMaterial(), floorMaterial("Underground"));
    EXPECT_GT(sprite->GetSharedMaterial()->GetMainColor().a, 0.0f) << "drawn underground";
    EXPECT_EQ(floorMaterial("Prison")->GetMainColor().a, 0.0f) << "the prison floor is hidden";
    EXPECT_EQ(light->GetSharedMaterial(), own);

    level.Floor(0).AddUpTransitionPoint(level.PlayerTile(), Flags::Normal);
    level.app.Frames(2);
    PressAction();
    ASSERT_EQ(level.world->uCurrentFloorIndex, 1);
    EXPECT_EQ(sprite->GetSharedMaterial(), floorMaterial("Prison"));
    EXPECT_EQ(light->GetSharedMaterial(), own);
}

TEST_F(PlayerFloorsTest, NoFloorChangeWhileCarryingOrWithoutInput) {
    level.PlacePlayer(5, 4);
    level.Floor(1).AddDownTransitionPoint(engine::Vector2{5, 4}, Flags::Normal);
    level.player->DisableInput();
    level.app.Frames(2);
    PressAction();
    EXPECT_EQ(level.world->uCurrentFloorIndex, 1) << "input is off";
    level.player->EnableInput();
    level.character->isCarryingObject = true;
    level.app.Frames(1);
    EXPECT_EQ(level.player->m_InteractionOperation[Player::InteractionType_Action], Op::None);
    PressAction();
    EXPECT_EQ(level.world->uCurrentFloorIndex, 1) << "carrying";
}

// A player made while the level loads (the world exists but has shown no floor yet) meets only
// the start floor, not the walls of the floors above and below it.
TEST(PlayerStart, CollidesWithTheStartFloorOnlyBeforeTheWorldStarts) {
    worldtest::WorldLevel level("world_floors.tmx", false);
    const int player = engine::LayerMask::NameToLayer("Player");
    for (int layer = 0; layer < 32; ++layer) engine::Physics2D::IgnoreLayerCollision(player, layer, false);
    ASSERT_EQ(level.world->uCurrentFloorIndex, -1);
    level.app.Frames(1);
    EXPECT_EQ(CollidingLayers(*level.world),
              (std::vector<std::string>{"Prison", "PrisonTriggers", "PrisonNPCWalkable"}));
    level.Start();
    EXPECT_EQ(CollidingLayers(*level.world),
              (std::vector<std::string>{"Prison", "PrisonTriggers", "PrisonNPCWalkable"}));
}

TEST(PlayerHighlight, MarksTheTileInFrontValidOrInvalid) {
    worldtest::WorldLevel level("world_floors.tmx", false);
    engine::GameObject* mark =
        engine::GameObject::Create("NextTileHighlight", level.playerObject->GetTransform());
    auto* sprite = mark->AddComponent<engine::SpriteRenderer>();
    sprite->SetEnabled(false);
    level.Start();
    Player& player = *level.player;
    ASSERT_TRUE(player.m_ValidUseSprite && player.m_InvalidUseSprite) << "the Highlights atlas is drawn";
    level.PlacePlayer(5, 4);
    level.character->facingDirection = Character::eDirection::Down;
    level.app.Frames(1);
    EXPECT_FALSE(sprite->IsEnabled()) << "nothing in hand";

    // Carrying onto an empty tile: the tile below, valid, on the floor's layer.
    level.character->isCarryingObject = true;
    player.EnableNextTileHighlight();
    level.app.Frames(1);
    ASSERT_TRUE(sprite->IsEnabled());
    EXPECT_EQ(sprite->GetSprite(), player.m_ValidUseSprite);
    EXPECT_EQ(sprite->GetSortingLayerName(), "Prison");
    const engine::Vector3 at = mark->GetTransform()->GetPosition();
    EXPECT_EQ(level.world->WorldPointToTileIndex(at), (engine::Vector2{5, 5}));

    // Something solid on that tile makes it invalid.
    level.Box(5, 5, "Prison", "Crate");
    level.app.Frames(2);
    EXPECT_EQ(sprite->GetSprite(), player.m_InvalidUseSprite);
    EXPECT_FALSE(player.m_bEqiupBoxIsValid);

    // Hidden while walking, and at once when switched off.
    player.walkVector = {1.0f, 0.0f};
    player.DisableInput();
    player.SetForceStationary(false);
    player.DisableNextTileHighlight();
    EXPECT_FALSE(sprite->IsEnabled());
}

}  // namespace
