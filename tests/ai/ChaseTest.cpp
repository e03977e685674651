// Following a moving target: the reset on a new target, the reach, the re-plan rate, the
// last-seen marker and the offset.
#include <gtest/gtest.h>

#include <cmath>

#include "AITestUtil.h"
#include "ai/AIChase.h"

namespace {

using engine::Vector3;

// Stands in for whoever waits on a chase, and counts how often it is told that the target was
// reached.
class Arrivals : public engine::Component {
public:
    int count = 0;
    void Arrived() { ++count; }
};

class ChaseTest : public aitest::AILevel {
protected:
    void SetUp() override {
        AILevel::SetUp();
        Character* c = MakeAI("Chaser", {0, 0});
        c->GetComponent<AIMovement>()->SetPathService(&paths);
        controller = c->GetComponent<AIBehaviourController>();
        chase = c->GetGameObject()->AddComponent<AIChase>();
        arrivals = c->GetGameObject()->AddComponent<Arrivals>();
        target = Box("Target", {10, 0}, {0.2f, 0.2f});
        // Runs before the chase is put in the slot, so the components have started and no path has
        // been requested when a test begins.
        Frames(1);
        // The chase is driven from the combat slot, so each frame a test runs is a step of
        // DoBehaviour.
        AIBehaviourController::Assign(controller->DoCombatBehaviour, chase, &AIChase::DoBehaviour);
    }
    // Path requests made so far (answers never come, so the chaser stands still).
    size_t Requests() const {
        size_t n = 0;
        // A request adds 1 when its `length` is unset and 0 otherwise, so requests with `length`
        // set are left out.
        for (const auto& r : paths.requests) n += !r.length;
        return n;
    }

    AIBehaviourController* controller = nullptr;
    AIChase* chase = nullptr;
    Arrivals* arrivals = nullptr;
    engine::GameObject* target = nullptr;
};

// The reach goes from 3 back to 0.5 although the target is the same, so listeners and distance
// must be set after SetTarget, not before.
TEST_F(ChaseTest, SettingTheTargetDropsTheListenersAndTheReachEvenForTheSameTarget) {
    chase->SetTarget(target);
    chase->TargetReachedCB.Add(arrivals, &Arrivals::Arrived);
    chase->SetDistance(3.0f);
    chase->OnTargetReached();
    EXPECT_EQ(arrivals->count, 1);

    chase->SetTarget(target);
    EXPECT_EQ(chase->TargetReachedCB.Count(), 0u);
    EXPECT_EQ(chase->chaseDistance, 0.5f);
    chase->OnTargetReached();
    EXPECT_EQ(arrivals->count, 1) << "no listener is left to tell";
}

// The chaser stands at 0 with a reach of 2: a target at 2 needs no path, and one at 2.01 brings a
// request at the next step.
TEST_F(ChaseTest, ATargetExactlyAtTheReachIsInReach) {
    target->GetTransform()->SetPosition({2, 0, 0});
    chase->SetTarget(target);
    chase->SetDistance(2.0f);
    Frames(5);
    EXPECT_EQ(Requests(), 0u);
    target->GetTransform()->SetPosition({2.01f, 0, 0});
    Frames(1);
    EXPECT_EQ(Requests(), 1u);
    EXPECT_NEAR(paths.requests.back().end.x, 2.01f, 1e-5f);
}

TEST_F(ChaseTest, TheFirstStepReplansAndTheNextComesAfterATenthOfASecondPerUnit) {
    chase->SetTarget(target);
    Frames(1);
    ASSERT_EQ(Requests(), 1u) << "a fresh chase plans at once";
    EXPECT_NEAR(chase->pathAgainTimer, 1.0f, 1e-4f) << "10 units away";
    // 49 frames are 0.98 s after the first plan, still short of the 1 s timer; three more make
    // 1.04 s, which leaves room for rounding.
    Frames(49);
    EXPECT_EQ(Requests(), 1u);
    Frames(3);
    EXPECT_EQ(Requests(), 2u) << "re-planned once the second had passed";

    chase->TriggerPathAgain();
    Frames(1);
    EXPECT_EQ(Requests(), 3u) << "a triggered re-plan comes with the next step";
}

// The goal is the marker plus the offset, (0, 6) + (1, 0) = (1, 6). It lies sqrt(1 + 36), about
// 6.08 units away, so the timer is about 0.61 s.
TEST_F(ChaseTest, TheMarkerIsChasedInsteadOfTheTargetPlusTheOffset) {
    engine::GameObject* marker = Box("LastSeen", {0, 6}, {0.2f, 0.2f});
    chase->SetTarget(target);
    chase->TargetLastSeenPos = marker;
    chase->chasePositionOffset = {1, 0, 0};
    Frames(1);
    ASSERT_EQ(Requests(), 1u);
    EXPECT_NEAR(paths.requests.back().end.x, 1.0f, 1e-5f);
    EXPECT_NEAR(paths.requests.back().end.y, 6.0f, 1e-5f);
    EXPECT_NEAR(chase->pathAgainTimer, std::sqrt(37.0f) * 0.1f, 1e-4f);

    chase->TargetLastSeenPos = nullptr;
    // Without this the new goal would wait for the rest of that timer. The offset still applies,
    // hence 10 + 1 = 11.
    chase->TriggerPathAgain();
    Frames(1);
    EXPECT_NEAR(paths.requests.back().end.x, 11.0f, 1e-5f) << "back to the target itself";
}

// The chase keeps running for three frames after the target is gone; it must report null and ask
// for no path.
TEST_F(ChaseTest, ADestroyedTargetIsNoTarget) {
    chase->SetTarget(target);
    engine::DestroyImmediate(target);
    Frames(3);
    EXPECT_EQ(chase->GetTarget(), nullptr);
    EXPECT_EQ(Requests(), 0u);
}

}  // namespace
