// The checkpoint's pieces from their real templates, set down in the first prison's yard: the gate
// guard tells an inmate off beside the shut gate and its window while the jeep stands farther off,
// beyond its sight of him (build/tests/screenshots/checkpoint.png, to look at); the jeep drives the
// prison's paths and a stinger stops it for a minute.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FirstPrisonLevel.h"
#include "ai/AICharacter_GateGuard.h"
#include "ai/AIChat.h"
#include "ai/AIMovement.h"
#include "characters/Player.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/render/Image.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIModule.h"
#include "framework/FadeIn.h"
#include "items/ItemObject.h"
#include "regime/Checkpoint.h"
#include "regime/SolitaryManager.h"
#include "world/LocationManager.h"
#include "world/MapMaterials.h"

namespace {

engine::GameObject* Place(const std::string& path, engine::Vector3 at) {
    const auto* t = engine::Resources::Load<engine::Template>(path);
    if (!t) return nullptr;
    engine::InstantiateOptions options;
    options.position = at;
    engine::GameObject* go = engine::Instantiate(t, options);
    go->SetName(t->GetName());
    std::vector<engine::SpriteRenderer*> renderers;
    go->GetComponentsInChildren(renderers, true);
    for (engine::SpriteRenderer* r : renderers) r->SetSortingLayerName("Prison");
    MapMaterials::SetObjectsMaterial(go, "Prison", MaterialType::MT_TileOrGameObject, true);
    return go;
}

TEST(VulmoCheckpoint, TheGateGuardTellsAnInmateOffBesideTheGate) {
    test::FirstPrisonLevel level(1.0 / 60.0);
    ASSERT_TRUE(level.Start(600)) << "loading never finished";
    for (int i = 0; i < 1500 && !(FadeIn::GetInstance() && FadeIn::GetInstance()->isFadeOver()); ++i)
        level.Frames(1);
    engine::GameObject* player = Player::GetInstance()->GetGameObject();
    const engine::Vector3 yard{30.5f, -33.5f, player->GetTransform()->GetPosition().z};
    player->GetTransform()->SetPosition(yard);
    level.Frames(5);
    ASSERT_EQ(LocationManager::GetInstance()->GetPlayersLocation(), LocationTypeEnum::Outdoors);

    ASSERT_NE(Place("Prefabs/MapObjects/CheckpointGate", yard + engine::Vector3{-3, 0, 0}), nullptr);
    ASSERT_NE(Place("Prefabs/MapObjects/CheckpointWindow", yard + engine::Vector3{-3, 1, 0}), nullptr);
    engine::GameObject* guard = Place("Prefabs/Characters/GateGuard", yard + engine::Vector3{-2, 0, 0});
    ASSERT_NE(guard, nullptr);
    ASSERT_NE(Place("Prefabs/Vehicles/Jeep", yard + engine::Vector3{-9, 2, 0}), nullptr);
    level.Frames(40);
    const auto& said = guard->GetComponent<AIChat>()->saidLines;
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back().key, AICharacter_GateGuard::kNoDisguiseKey);
    EXPECT_FALSE(engine::GameObject::Find("CheckpointGate")->GetComponent<Checkpoint>()->IsOpen());
    EXPECT_FALSE(SolitaryManager::GetInstance()->IsSendingToSolitary()) << "out of the jeep's sight";

    engine::UIModule::Get()->LayoutNow();
    std::filesystem::create_directories("screenshots");
    EXPECT_TRUE(engine::RenderModule::Get()->RenderScreenToImage().SavePNG("screenshots/checkpoint.png"));
}

// On the prison's own paths: the jeep drives to a point of the yard, a stinger on its way stops it
// where it lies, and it drives on once the minute is up.
TEST(VulmoCheckpoint, TheJeepDrivesAndAStingerStopsItAMinute) {
    test::FirstPrisonLevel level(1.0 / 60.0);
    ASSERT_TRUE(level.Start(600)) << "loading never finished";
    const engine::Vector3 start{30.5f, -33.5f, 0.0f};
    engine::GameObject* jeep = Place("Prefabs/Vehicles/Jeep", start);
    ASSERT_NE(jeep, nullptr);
    level.Frames(2);
    auto* move = jeep->GetComponent<AIMovement>();
    const engine::Vector3 target = start + engine::Vector3{8, 0, 0};
    bool arrived = false;
    move->TravelToPosition(target, {[&] { arrived = true; }}, 0.0f);
    level.Frames(30);
    const float moved = jeep->GetTransform()->GetPosition().x - start.x;
    EXPECT_GT(moved, 0.5f) << "it drives";
    engine::GameObject* stinger =
        engine::Instantiate(engine::Resources::Load<engine::Template>("Prefabs/Items/Stinger"));
    stinger->SetName("Stinger");
    stinger->GetTransform()->SetPosition(jeep->GetTransform()->GetPosition() + engine::Vector3{0.6f, 0, 0});
    stinger->GetComponent<ItemObject>()->OnDiscardItem();
    level.Frames(60);
    const float stoppedAt = jeep->GetTransform()->GetPosition().x;
    level.Frames(50 * 60);
    EXPECT_NEAR(jeep->GetTransform()->GetPosition().x, stoppedAt, 0.01f) << "it stands";
    EXPECT_FALSE(arrived);
    level.Frames(12 * 60);
    EXPECT_TRUE(arrived) << "on again after the minute";
}

}  // namespace
