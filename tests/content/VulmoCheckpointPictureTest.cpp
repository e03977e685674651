// The checkpoint's pieces from their real templates, set down in the first prison's yard beside the
// player: the gate guard tells an inmate off beside the shut gate and its window; the jeep stands
// farther off, beyond its sight of him. It writes build/tests/screenshots/checkpoint.png to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FirstPrisonLevel.h"
#include "ai/AICharacter_GateGuard.h"
#include "ai/AIChat.h"
#include "characters/Player.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/render/Image.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIModule.h"
#include "framework/FadeIn.h"
#include "regime/Checkpoint.h"
#include "regime/SolitaryManager.h"
#include "world/LocationManager.h"
#include "world/MapMaterials.h"

namespace {

// Builds a small scene in the running level and photographs it. Place makes an object from a
// template and puts it and its children on the "Prison" sorting layer with that layer's materials;
// it returns null when the template does not load, so the test asserts each call. The test loads
// the level, waits out the fade, moves the player into the yard and only then sets the pieces
// around him, since their positions are offsets from his. Some frames later it checks what the
// guard said, and the picture comes last.
engine::GameObject* Place(const std::string& path, engine::Vector3 at) {
    const auto* t = engine::Resources::Load<engine::Template>(path);
    if (!t) return nullptr;
    engine::InstantiateOptions options;
    options.position = at;
    engine::GameObject* go = engine::Instantiate(t, options);
    // The test finds the gate again with Find("CheckpointGate"), so the object has to carry the
    // template's plain name.
    go->SetName(t->GetName());
    std::vector<engine::SpriteRenderer*> renderers;
    go->GetComponentsInChildren(renderers, true);
    for (engine::SpriteRenderer* r : renderers) r->SetSortingLayerName("Prison");
    MapMaterials::SetObjectsMaterial(go, "Prison", MaterialType::MT_TileOrGameObject, true);
    return go;
}

TEST(VulmoCheckpointPicture, TheGateGuardTellsAnInmateOffBesideTheGate) {
    test::FirstPrisonLevel level(1.0 / 60.0);
    ASSERT_TRUE(level.Start(600)) << "loading never finished";
    // Waits for the opening fade, which would otherwise darken the picture, for at most 1500
    // frames, or 25 seconds at 60 a second. FadeIn may not exist yet, so the instance is tested on
    // each round.
    for (int i = 0; i < 1500 && !(FadeIn::GetInstance() && FadeIn::GetInstance()->isFadeOver()); ++i)
        level.Frames(1);
    engine::GameObject* player = Player::GetInstance()->GetGameObject();
    // Only x and y are chosen; z stays the player's own, so his depth does not change.
    const engine::Vector3 yard{30.5f, -33.5f, player->GetTransform()->GetPosition().z};
    player->GetTransform()->SetPosition(yard);
    level.Frames(5);
    // Proves that the spot counts as outdoors before anything is built on it; a changed map would
    // otherwise show up as a puzzling failure further down.
    ASSERT_EQ(LocationManager::GetInstance()->GetPlayersLocation(), LocationTypeEnum::Outdoors);

    // With the yard at (30.5, -33.5) the gate stands at (27.5, -33.5), its window one tile above,
    // and the guard at 28.5, between gate and player. The jeep goes to (21.5, -31.5), nine tiles
    // to the player's left.
    ASSERT_NE(Place("Prefabs/MapObjects/CheckpointGate", yard + engine::Vector3{-3, 0, 0}), nullptr);
    ASSERT_NE(Place("Prefabs/MapObjects/CheckpointWindow", yard + engine::Vector3{-3, 1, 0}), nullptr);
    engine::GameObject* guard = Place("Prefabs/Characters/GateGuard", yard + engine::Vector3{-2, 0, 0});
    ASSERT_NE(guard, nullptr);
    ASSERT_NE(Place("Prefabs/Vehicles/Jeep", yard + engine::Vector3{-9, 2, 0}), nullptr);
    // About two thirds of a second for the guard to notice the player and speak; the checks below
    // read the result.
    level.Frames(40);
    const auto& said = guard->GetComponent<AIChat>()->saidLines;
    ASSERT_FALSE(said.empty());
    // Only the latest line counts, so the guard may have said something else before it.
    EXPECT_EQ(said.back().key, AICharacter_GateGuard::kNoDisguiseKey);
    EXPECT_FALSE(engine::GameObject::Find("CheckpointGate")->GetComponent<Checkpoint>()->IsOpen());
    EXPECT_FALSE(SolitaryManager::GetInstance()->IsSendingToSolitary()) << "out of the jeep's sight";

    // Has to come before the render, so that the picture shows the interface laid out for the
    // current state.
    engine::UIModule::Get()->LayoutNow();
    // Does nothing if the folder exists. The path is relative, so the picture lands under the
    // folder the tests run from.
    std::filesystem::create_directories("screenshots");
    EXPECT_TRUE(engine::RenderModule::Get()->RenderScreenToImage().SavePNG("screenshots/checkpoint.png"));
}

}  // namespace
