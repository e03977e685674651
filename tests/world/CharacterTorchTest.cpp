// A character's torch at night takes the light material and the drawing layer of the floor it
// stands on.
#include <gtest/gtest.h>

#include "WorldTestUtil.h"
#include "engine/render/SpriteRenderer.h"

namespace {

TEST(CharacterTorch, AtNightTheTorchTakesTheLightAndLayerOfTheCharactersFloor) {
    worldtest::WorldLevel level;
    auto light = engine::Material::Create(nullptr, "PrisonLight");
    MapMaterials::AddMaterial(light, "Prison", MaterialType::MT_Light);

    engine::GameObject* guard = engine::GameObject::Create("Guard");
    guard->SetLayer(engine::LayerMask::NameToLayer("Prison"));
    auto* c = guard->AddComponent<Character>();
    engine::GameObject* torch = engine::GameObject::Create("Torch", guard->GetTransform());
    auto* lamp = torch->AddComponent<engine::SpriteRenderer>();
    c->torchLight = torch;
    level.app.Frames(1);

    level.dayNight->Night.Raise();
    EXPECT_TRUE(torch->ActiveSelf());
    EXPECT_EQ(lamp->GetSharedMaterial(), light);
    EXPECT_EQ(lamp->GetSortingLayerName(), "Prison");

    // Off every floor the torch keeps what it had and still lights up.
    guard->SetLayer(engine::LayerMask::NameToLayer("Default"));
    lamp->SetSortingLayerName("Default");
    level.dayNight->Day.Raise();
    level.dayNight->Night.Raise();
    EXPECT_TRUE(torch->ActiveSelf());
    EXPECT_EQ(lamp->GetSortingLayerName(), "Default");
}

}  // namespace
