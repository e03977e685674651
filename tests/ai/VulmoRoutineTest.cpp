// The first prison's cast living its routine through the clock: roll call, showers and a
// lockdown, with the guards at their roll-call posts or patrolling meanwhile.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FirstPrisonLevel.h"
#include "ai/AILockdown_Inmates.h"
#include "ai/AIMovement.h"
#include "ai/AIPatrol.h"
#include "ai/AIRollCall_Guard.h"
#include "ai/AIRollCall_Inmates.h"
#include "ai/AIShower_Inmate.h"
#include "ai/AIVisit_Wanderer.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/Transform.h"
#include "items/GenericItemContainerManager.h"
#include "regime/RoutineManager.h"
#include "regime/WorldTime.h"

namespace {

std::string Id(const Character& c) {
    return c.characterID ? *c.characterID : c.GetGameObject()->GetName();
}

class VulmoRoutine : public testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(level.Start(500)) << "loading never finished";
        for (Character* c : Character::allCharacters) {
            if (c->GetComponent<AIRollCall_Inmates>()) inmates.push_back(c);
            // The warden and the prison worker patrol too, between their visits' doors.
            if (c->GetComponent<AIPatrol>() && !c->GetComponent<AIVisit_Wanderer>()) guards.push_back(c);
        }
        ASSERT_EQ(inmates.size(), 11u);
        ASSERT_EQ(guards.size(), 6u);
    }
    // Runs until every inmate stands at its place for the period (at most a minute of play);
    // the inmates not there yet.
    template <class Behaviour>
    std::vector<std::string> RunUntilAllAtPlace() {
        std::vector<std::string> missing;
        for (int frame = 0; frame < 50 * 60; ++frame) {
            level.Frames(1);
            missing.clear();
            for (Character* c : inmates)
                if (!c->GetComponent<Behaviour>()->IsAtPlace()) missing.push_back(Id(*c));
            if (missing.empty()) break;
        }
        return missing;
    }
    // Guards that walked more than a tile over the last seconds.
    int GuardsPatrolling(int frames) {
        std::vector<engine::Vector3> before;
        for (Character* g : guards) before.push_back(g->GetTransform()->GetPosition());
        level.Frames(frames);
        int moved = 0;
        for (size_t i = 0; i < guards.size(); ++i) {
            const engine::Vector3 p = guards[i]->GetTransform()->GetPosition();
            moved += engine::Vector2::Distance({p.x, p.y}, {before[i].x, before[i].y}) > 1.0f;
        }
        return moved;
    }

    test::FirstPrisonLevel level{0.02};
    std::vector<Character*> inmates;
    std::vector<Character*> guards;
};

TEST_F(VulmoRoutine, TheCastWalksToRollCallTheShowersAndItsBedsWhileTheGuardsPatrol) {
    ASSERT_TRUE(WorldTime::GetInstance());
    WorldTime::GetInstance()->SetTime(8, 5);
    level.Frames(1);
    ASSERT_EQ(RoutineManager::ActiveRoutineType(), RoutineManager::Routines::RollCall);
    std::vector<std::string> missing = RunUntilAllAtPlace<AIRollCall_Inmates>();
    EXPECT_TRUE(missing.empty()) << "not at roll call: " << testing::PrintToString(missing);
    // The tile in front of the player's own cell door (his start is two tiles north of it) is
    // his: no inmate stands where he comes out.
    const engine::Vector3 start = Player::GetInstance()->GetTransform()->GetPosition();
    const engine::Vector2 doorstep{start.x, start.y - 2.0f};
    for (Character* c : inmates) {
        const engine::Vector3 p = c->GetTransform()->GetPosition();
        EXPECT_GT(engine::Vector2::Distance({p.x, p.y}, doorstep), 0.9f)
            << Id(*c) << " stands on the player's doorstep";
    }
    // The guards' roll-call row runs between the two rows of inmates.
    const float guardsRow = -13.5f;
    for (Character* c : inmates) {
        const float y = c->GetTransform()->GetPosition().y;
        EXPECT_EQ(c->facingDirection, y > guardsRow ? Character::eDirection::Down : Character::eDirection::Up)
            << Id(*c) << " at y " << y;
    }
    // Four guards stand at the roll call's posts facing the inmates; the two left without a post
    // walk their routes meanwhile.
    auto atPosts = [this] {
        int n = 0;
        for (Character* g : guards) {
            const auto* rollCall = g->GetComponent<AIRollCall_Guard>();
            n += rollCall && rollCall->targPosition != engine::Vector2::zero() && !rollCall->movingToTarget;
        }
        return n;
    };
    for (int frame = 0; frame < 50 * 30 && atPosts() < 4; ++frame) level.Frames(1);
    EXPECT_EQ(atPosts(), 4);
    ASSERT_NE(AIRollCall_Guard::leader.Get(), nullptr) << "one of them leads";
    EXPECT_EQ(AIRollCall_Guard::leader->GetComponent<AIRollCall_Guard>()->textKeyRollCallStart,
              "Text.Guards.VulmoRollCallStart")
        << "the first prison's own lines";
    EXPECT_GE(GuardsPatrolling(250), 2);

    // The player came to roll call (so its end brings no lockdown).
    Player::GetInstance()->wentToRollCall = true;
    WorldTime::GetInstance()->SetTime(17, 5);
    level.Frames(1);
    ASSERT_EQ(RoutineManager::ActiveRoutineType(), RoutineManager::Routines::ShowerTime);
    missing = RunUntilAllAtPlace<AIShower_Inmate>();
    EXPECT_TRUE(missing.empty()) << "not in the showers: " << testing::PrintToString(missing);
    EXPECT_GE(GuardsPatrolling(250), 4) << "the shakedown is over: all patrol";

    RoutineManager::LockdownStarted();
    level.Frames(1);
    ASSERT_EQ(RoutineManager::ActiveRoutineType(), RoutineManager::Routines::Lockdown);
    missing = RunUntilAllAtPlace<AILockdown_Inmates>();
    EXPECT_TRUE(missing.empty()) << "not at their beds: " << testing::PrintToString(missing);
    const GenericItemContainerManager* cells = GenericItemContainerManager::GetInstance();
    ASSERT_NE(cells, nullptr);
    for (Character* c : inmates) {
        const engine::GameObject* bed = c->GetComponent<AILockdown_Inmates>()->bed.Get();
        ASSERT_NE(bed, nullptr) << Id(*c);
        EXPECT_EQ(bed, cells->GetBedByOwnerID(Id(*c))) << Id(*c) << " at someone else's bed";
        const engine::Vector3 p = c->GetTransform()->GetPosition();
        const engine::Vector3 b = bed->GetTransform()->GetPosition();
        // On the walkable tile nearest the bed, inside the cell.
        EXPECT_LT(engine::Vector2::Distance({p.x, p.y}, {b.x, b.y}), 2.0f) << Id(*c) << " beside the bed";
    }
}

}  // namespace
