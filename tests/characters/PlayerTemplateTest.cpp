// The player's template walks at the speed its speed stat gives: walk speed / 1000 units a second,
// from minWalkSpeed at stat 0 to maxWalkSpeed at 100, under the velocity limiter.
#include <gtest/gtest.h>

#include "QuietLog.h"
#include "TestApp.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputModule.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/AIWorldEventMan.h"
#include "framework/LoadingManager.h"
#include "world/PhysicsLayerTable.h"

namespace {

// The parameter is the speed stat itself; one run per value covers both ends of the range and its
// middle.
class PlayerTemplate : public ::testing::TestWithParam<float> {};

TEST_P(PlayerTemplate, TheSpeedStatSetsTheWalkingSpeed) {
    const test::QuietLog quiet;
    test::TestApp app{0.02};
    ASSERT_TRUE(PhysicsLayerTable::Load());
    // The character list is static and outlives a test, so it is emptied before the player is
    // created and again at the end.
    Character::ClearAllCharacters();
    engine::GameObject::Create("Level")->AddComponent<AIWorldEventMan>();
    engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    auto* t = engine::Resources::Load<engine::Template>("Prefabs/Characters/Player");
    ASSERT_NE(t, nullptr);
    engine::GameObject* go = engine::Instantiate(t);
    ASSERT_NE(go, nullptr);
    Player* player = go->GetComponent<Player>();
    ASSERT_NE(player, nullptr);
    Character* c = player->character.Get();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->characterID, "Prisoner04") << "the player's character id";
    app.Frames(1);
    LoadingManager::StartManagers();
    LoadingManager::SetLoadingFinished();
    // Baseline and stat get the same value, so the stat has nothing to drift towards during the
    // measured second.
    c->stats->speedBaseline = GetParam();
    c->stats->speed(GetParam());
    player->EnableInput();

    engine::InputEvent e;
    e.type = engine::InputEvent::Type::ActionAxis;
    e.text = "Horizontal";
    e.x = 1.0f;
    // Queued input is read by the next frame's poll. The axis then stays held, so one event lasts
    // for all 50 frames, which is 1 s at 0.02 s a frame.
    engine::InputModule::Get()->Queue(e);
    app.Frames(50);
    // Linear between the two limits: with 2000 and 4000, stat 50 gives 3000 / 1000 = 3 units a
    // second, and the 5% tolerance below then allows 0.15 either way.
    const float expected =
        (c->minWalkSpeed + (c->maxWalkSpeed - c->minWalkSpeed) * GetParam() / 100.0f) / 1000.0f;
    const float speed = go->GetComponent<engine::Rigidbody2D>()->GetVelocity().Magnitude();
    EXPECT_NEAR(speed, expected, 0.05f * expected) << "speed stat " << GetParam();
    EXPECT_LE(speed, c->velocityLimiter + 1e-3f);
    Character::ClearAllCharacters();
}

INSTANTIATE_TEST_SUITE_P(Stats, PlayerTemplate, ::testing::Values(0.0f, 50.0f, 100.0f));

}  // namespace
