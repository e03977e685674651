// A roof edge drops the player who walks off it to the main floor, one unit down, with dust.
#include <gtest/gtest.h>

#include "WorldTestUtil.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/physics/CircleCollider2D.h"
#include "regime/RoofToFloorTraversal.h"
#include "world/EffectsManager.h"

namespace {

// Walks two colliders over one roof edge in turn. A trigger collider tagged "Player" must leave
// the player on floor 3, while the solid collider on the player's own object must take him to
// floor 1. Both calls go straight to OnTriggerStay2D, so no physics step is needed.
TEST(RoofEdge, ThePlayersBodyDropsOneUnitToTheMainFloorWithDust) {
    worldtest::WorldLevel level("world_floors.tmx", false);
    auto* effects = engine::GameObject::Create("Effects")->AddComponent<EffectsManager>();
    effects->Dust = engine::Resources::Load<engine::Template>("Prefabs/Effects/Dust");
    auto* body = level.playerObject->AddComponent<engine::CircleCollider2D>();
    auto* sensor = engine::GameObject::Create("Reach");
    sensor->SetTag("Player");
    auto* sensorCollider = sensor->AddComponent<engine::CircleCollider2D>();
    sensorCollider->SetIsTrigger(true);
    auto* edge = engine::GameObject::Create("0")->AddComponent<RoofToFloorTraversal>();
    level.Start();
    level.world->SetPlayersFloor(3, true);
    level.PlacePlayer(5, 3);
    // Read before the drop, because the fall and the height of the dust are both measured from
    // this point.
    const engine::Vector3 before = level.playerObject->GetTransform()->GetPosition();

    edge->OnTriggerStay2D(sensorCollider);
    EXPECT_EQ(level.world->GetCurrentFloorIndex(), 3) << "a sensor is not the body";
    edge->OnTriggerStay2D(body);
    EXPECT_EQ(level.world->GetCurrentFloorIndex(), 1);
    // Tile rows count downwards while world y counts upwards, so one unit down turns tile (5, 3)
    // into (5, 4).
    EXPECT_EQ(level.PlayerTile(), (engine::Vector2{5, 4})) << "one unit down, on the tile there";
    EXPECT_LT(level.playerObject->GetTransform()->GetPosition().y, before.y);
    engine::GameObject* dust = engine::GameObject::Find("Dust (Clone)");
    ASSERT_NE(dust, nullptr);
    EXPECT_FLOAT_EQ(dust->GetTransform()->GetPosition().y, before.y - 1.0f);
}

}  // namespace
