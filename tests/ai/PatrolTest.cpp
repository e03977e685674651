// A guard walking his patrol route: the order of the points, the waits, standing without a route,
// and the handlers that ask for a new route.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "AITestUtil.h"
#include "ai/AIChat.h"
#include "ai/AIPatrol.h"
#include "ai/RoutinePatrols.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "framework/AIWorldEventMan.h"
#include "framework/LoadingManager.h"
#include "regime/RoutineManager.h"

namespace {

using A = RoutineManager::AgentTypes;

// Lets a guard walk patrol routes in a small world where the test itself answers the path
// requests. The fixture starts the route registry, marks loading as finished and gives the guard
// movement, chat and patrol components. Walk then steps the frames, answers the requests and
// returns the targets in the order they were asked for. Tests add route points, walk, and read the
// targets or the flag that asks for a new route. The small component declared here stands in for
// another user of the guard's movement.
class Elsewhere : public engine::Component {
public:
    void Arrived() {}
};

class PatrolWalk : public aitest::AILevel {
public:
    void SetUp() override {
        AILevel::SetUp();
        engine::Random::InitState(11);
        engine::GameObject::Create("AIManagers")->AddComponent<RoutinePatrols>();
        LoadingManager::SetLoadingFinished();
        MakePlayer({50, 50});
        guard = MakeAI("Guard", {0, 0});
        move = guard->GetComponent<AIMovement>();
        move->SetPathService(&paths);
        chat = guard->GetGameObject()->AddComponent<AIChat>();
        patrol = guard->GetGameObject()->AddComponent<AIPatrol>();
        // Waits are whole seconds below the maximum, so 1 leaves only a wait of 0 and the guard
        // walks on without delay.
        patrol->MaxWaitTime = 1;
        // Chat is put off far beyond the length of a test; the chat test sets both times back to
        // 0.
        patrol->MinChatTime = patrol->MaxChatTime = 1000;
        Frames(1);
        // Set after the first frame, so a speed chosen during start-up cannot replace it.
        move->randomSpeed = 10.0f;
    }
    void TearDown() override {
        LoadingManager::Reset();
        AILevel::TearDown();
    }
    // The targets walked to over n frames, answering each request with a straight path; a target
    // asked for again at once counts once.
    std::vector<float> Walk(int frames) {
        std::vector<float> targets;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            // Answering takes the request off the queue, which is what ends this loop. A request
            // raised by the answer itself is handled in the same frame.
            while (const auto* next = paths.Next()) {
                if (targets.empty() || targets.back() != next->end.x) targets.push_back(next->end.x);
                paths.AnswerStraight();
            }
        }
        return targets;
    }

    Character* guard = nullptr;
    AIMovement* move = nullptr;
    AIChat* chat = nullptr;
    AIPatrol* patrol = nullptr;
};

TEST_F(PatrolWalk, PointsAddedWithOrders312AreWalked123AndBackTo1) {
    for (int order : {3, 1, 2})
        RoutinePatrols::AddNonRoutinePatrolPoint(A::Guard, 4, {order * 1.0f, 0}, {1, 1}, order);
    // 300 frames are 6 s. Five targets mean four moves, enough to include the step from 3 back to
    // 1 whatever point comes first.
    const std::vector<float> targets = Walk(300);
    ASSERT_GE(targets.size(), 5u) << "the guard walks on from point to point";
    // Each point's x equals its order, so the follower of t is t % 3 + 1: 1 gives 2, 2 gives 3 and
    // 3 gives 1. The first target is left open.
    for (size_t i = 1; i < targets.size(); ++i)
        EXPECT_EQ(targets[i], static_cast<float>(static_cast<int>(targets[i - 1]) % 3 + 1))
            << "after point " << targets[i - 1] << " (walk " << i << ")";
}

TEST_F(PatrolWalk, AMaximumWaitOf3GivesWholeSecondsFrom0To2) {
    patrol->MaxWaitTime = 3;
    std::set<float> waits;
    // With three equally likely values, 100 draws miss one practically never, and the fixed seed
    // makes the outcome repeatable.
    for (int i = 0; i < 100; ++i) {
        patrol->OnTargetReached();
        waits.insert(patrol->m_fTimeToWaitInSecs);
    }
    EXPECT_EQ(waits, (std::set<float>{0, 1, 2}));
}

TEST_F(PatrolWalk, WithoutARouteTheGuardStandsChattingAndWalksOnceOneExists) {
    patrol->TextKey = "Text.Guard.Chat";
    patrol->MinChatTime = patrol->MaxChatTime = 0;
    // The fixture's long chat delay may already be running in the timer, so it has to be cleared
    // along with the limits.
    patrol->chatTimer = 0.0f;
    EXPECT_TRUE(Walk(10).empty()) << "no route: nothing to walk";
    EXPECT_FALSE(chat->saidLines.empty()) << "still chatting";
    RoutinePatrols::AddNonRoutinePatrolPoint(A::Guard, 1, {5, 0}, {1, 1}, 0);
    EXPECT_EQ(Walk(2), (std::vector<float>{5})) << "the route is taken as soon as it exists";
}

TEST_F(PatrolWalk, ATakenOverWalkAWorldResetAndOnlyTheFirstRollCallAskForANewRoute) {
    RoutinePatrols::AddNonRoutinePatrolPoint(A::Guard, 1, {5, 0}, {1, 1}, 0);
    RoutinePatrols::AddNonRoutinePatrolPoint(A::Guard, 1, {6, 0}, {1, 1}, 1);
    Walk(2);
    ASSERT_FALSE(patrol->m_bNeedsNewPatrol);
    auto* other = guard->GetGameObject()->AddComponent<Elsewhere>();
    // The arrival callback belongs to another component, which is how the patrol can tell that
    // this walk is not its own.
    move->TravelToPosition({9, 9, 0}, {other, &Elsewhere::Arrived}, 0.0f);
    EXPECT_TRUE(patrol->m_bNeedsNewPatrol) << "another walk took the movement over";

    struct Step {
        const char* what;
        void (*raise)();
        bool asks;
    };
    // The order matters: the two roll call rows raise the same event, and only their position
    // makes one the first and the other a later one.
    const Step steps[] = {
        {"a world reset", &AIWorldEventMan::TriggerWorldReset, true},
        {"the first roll call", &AIWorldEventMan::TriggerRollCall, true},
        {"a later roll call", &AIWorldEventMan::TriggerRollCall, false},
    };
    for (const Step& s : steps) {
        // Takes a route, which clears the flag left by the step before; otherwise the next check
        // could pass on an old request.
        Walk(2);
        ASSERT_FALSE(patrol->m_bNeedsNewPatrol) << "a route was taken before " << s.what;
        s.raise();
        EXPECT_EQ(patrol->m_bNeedsNewPatrol, s.asks) << s.what;
    }
}

}  // namespace
