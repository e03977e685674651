// The reindeer from its real template, set down in the first prison's yard beside the player: once
// it has seen him for two seconds it follows him across the yard
// (build/tests/screenshots/reindeer.png, to look at).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "FirstPrisonLevel.h"
#include "ai/AICharacter_Reindeer.h"
#include "characters/Player.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Image.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIModule.h"
#include "framework/FadeIn.h"
#include "regime/WorldTime.h"
#include "world/MapMaterials.h"

namespace {

float Dist(const engine::GameObject* a, const engine::GameObject* b) {
    const engine::Vector3 p = a->GetTransform()->GetPosition(), q = b->GetTransform()->GetPosition();
    return engine::Vector2(p.x - q.x, p.y - q.y).Magnitude();
}

TEST(VulmoReindeer, HavingSeenThePlayerTwoSecondsItFollowsHimAcrossTheYard) {
    test::FirstPrisonLevel level(1.0 / 60.0);
    ASSERT_TRUE(level.Start(600)) << "loading never finished";
    for (int i = 0; i < 1500 && !(FadeIn::GetInstance() && FadeIn::GetInstance()->isFadeOver()); ++i)
        level.Frames(1);
    // Free time: the yard is where he may be.
    WorldTime::GetInstance()->SetTime(14, 5);
    level.Frames(2);
    engine::GameObject* player = Player::GetInstance()->GetGameObject();
    const engine::Vector3 yard{30.5f, -33.5f, player->GetTransform()->GetPosition().z};
    player->GetTransform()->SetPosition(yard);
    level.Frames(5);

    const auto* t = engine::Resources::Load<engine::Template>("Prefabs/Characters/Reindeer");
    ASSERT_NE(t, nullptr);
    engine::InstantiateOptions options;
    options.position = yard + engine::Vector3{-2, 0, 0};
    engine::GameObject* deer = engine::Instantiate(t, options);
    ASSERT_NE(deer, nullptr);
    std::vector<engine::SpriteRenderer*> renderers;
    deer->GetComponentsInChildren(renderers, true);
    for (engine::SpriteRenderer* r : renderers) r->SetSortingLayerName("Prison");
    MapMaterials::SetObjectsMaterial(deer, "Prison", MaterialType::MT_TileOrGameObject, true);
    auto* kind = deer->GetComponent<AICharacter_Reindeer>();
    ASSERT_NE(kind, nullptr);

    level.Frames(150);
    ASSERT_TRUE(kind->IsFollowing()) << "seen 2.5 s";
    // He steps three tiles east; it keeps up with him.
    player->GetTransform()->SetPosition(yard + engine::Vector3{3, 0, 0});
    const float before = Dist(deer, player);
    level.Frames(120);
    EXPECT_TRUE(kind->IsFollowing());
    // Its distance is drawn (up to 3.75) and it aims beside him (within a unit an axis): it ends no
    // farther than that, which from 5 away may be only a step.
    EXPECT_LE(Dist(deer, player), std::min(before, kind->FollowDistance() + 1.5f)) << "it came after him";

    engine::UIModule::Get()->LayoutNow();
    std::filesystem::create_directories("screenshots");
    EXPECT_TRUE(engine::RenderModule::Get()->RenderScreenToImage().SavePNG("screenshots/reindeer.png"));
}

}  // namespace
