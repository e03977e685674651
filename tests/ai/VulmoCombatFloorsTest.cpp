// A guard fighting the player on the first prison loses sight of him down a hole: the chase's
// last-seen marker stands where he went, and is gone once the guard sees him again.
#include <gtest/gtest.h>

#include "FirstPrisonLevel.h"
#include "ai/AIChase.h"
#include "characters/Character.h"
#include "characters/Combat.h"
#include "characters/Player.h"
#include "engine/core/GameObject.h"
#include "world/GameWorldManager.h"

namespace {

TEST(VulmoCombatFloors, AGuardMarksWhereThePlayerWentDownAndForgetsItOnSight) {
    test::FirstPrisonLevel level(0.02);
    ASSERT_TRUE(level.Start(500)) << "loading never finished";
    Player* player = Player::GetInstance();
    GameWorldManager* world = GameWorldManager::GetInstance();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(world, nullptr);
    Character* guard = nullptr;
    for (Character* c : Character::allCharacters)
        if (!guard && c->CompareTag("Guard") && c->GetComponent<AIChase>()) guard = c;
    ASSERT_NE(guard, nullptr);
    Combat* fight = guard->GetComponent<Combat>();
    AIChase* chase = guard->GetComponent<AIChase>();
    ASSERT_NE(fight, nullptr);

    // The player stands beside the guard, in his sight, and the fight starts.
    engine::Transform* me = player->GetTransform();
    const engine::Vector3 at = guard->GetTransform()->GetPosition();
    me->SetPosition({at.x + 1.0f, at.y, at.z});
    fight->AddCombatant(player->GetGameObject());
    level.Frames(2);
    ASSERT_TRUE(fight->HasCombatants());
    EXPECT_FALSE(chase->TargetLastSeenPos) << "no marker while the guard sees him";

    // Down on the underground floor the guard cannot see him: the marker is where he went.
    const engine::Vector3 here = me->GetPosition();
    ASSERT_TRUE(world->TransitionToFloor(0, {here.x, here.y}, false));
    const engine::Vector3 below = me->GetPosition();
    level.Frames(2);
    ASSERT_TRUE(fight->HasCombatants()) << "interest lasts 10 s";
    ASSERT_TRUE(chase->TargetLastSeenPos) << "the guard marks the place he lost him";
    const engine::Vector3 mark = chase->TargetLastSeenPos->GetTransform()->GetPosition();
    EXPECT_NEAR(mark.x, below.x, 0.01f);
    EXPECT_NEAR(mark.y, below.y, 0.01f);

    // Up again in the guard's sight: the marker goes and the chase is on the player himself.
    ASSERT_TRUE(world->TransitionToFloor(1, {here.x, here.y}, false));
    level.Frames(2);
    EXPECT_FALSE(chase->TargetLastSeenPos);
}

}  // namespace
