// An inmate at lights out: to its own bed and asleep in it, the player in that bed attacked, and
// walking to the bed again when not asleep in time.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AITestUtil.h"
#include "ai/AILightsOut_Inmates.h"
#include "characters/Combat.h"
#include "characters/SleepingState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/AIWorldEventMan.h"
#include "items/GenericItemContainerManager.h"
#include "items/ItemContainer.h"
#include "regime/ObjectInteraction.h"
#include "regime/RoutineManager.h"

namespace {

using R = RoutineManager::Routines;
using engine::Vector2;

// Level with an item manager and a player but no routine places, because at lights out the target
// is the inmate's own bed. A test sets up beds and inmates, runs a frame, calls Begin and then
// WalkToBed; what follows the arrival is checked frame by frame.
class LightsOut : public aitest::AILevel {
public:
    void SetUp() override {
        AILevel::SetUp();
        cells = engine::GameObject::Create("AIManagers")->AddComponent<GenericItemContainerManager>();
        cells->iMaxNumberOfOwnedItems = 4;
        RoutineManager::c_ActiveRoutine = std::make_shared<RoutineManager::RoutinePeriod>();
        // Kept in a field because one test puts the player into an inmate's bed. Elsewhere it
        // stays far off at (50, 50).
        player = MakePlayer({50, 50});
    }
    void TearDown() override {
        RoutineManager::c_ActiveRoutine.reset();
        AILevel::TearDown();
    }
    Character* MakeInmate(const std::string& id, Vector2 at, float timeout = 6.0f) {
        Character* c = MakeAI(id, at);
        c->characterID = id;
        c->GetComponent<AIMovement>()->SetPathService(&paths);
        // The timeout is set before the first frame, which is when the behaviour checks it and
        // replaces a value that is not above zero.
        c->GetGameObject()->AddComponent<AILightsOut_Inmates>()->m_SleepPendingTimeout = timeout;
        return c;
    }
    engine::GameObject* OwnBed(const std::string& owner, Vector2 at) {
        engine::GameObject* bed = engine::GameObject::Create("Bed");
        bed->GetTransform()->SetPosition({at.x, at.y, 0});
        bed->AddComponent<ItemContainer>()->SetOwnerID(owner);
        // Names the state a character enters when it uses the bed; the sleeping test looks for a
        // SleepingState on the inmate.
        bed->AddComponent<ObjectInteraction>()->characterStateHandler = "SleepingState";
        cells->AddGameObjectToContainer(bed);
        return bed;
    }
    void Begin() {
        RoutineManager::SetActiveRoutineType(R::LightsOut);
        AIWorldEventMan::TriggerLightsOut();
    }
    // Plans and answers the walk, then runs until the inmate stands at its bed.
    void WalkToBed(AILightsOut_Inmates* lightsOut) {
        // One frame lets the inmate plan, so Begin must have been called before. Exactly one
        // request is answered, which is enough as long as one inmate has a bed to walk to. The
        // assertions leave only this helper, not the calling test.
        Frames(1);
        ASSERT_TRUE(paths.AnswerStraight()) << "no walk planned";
        for (int i = 0; i < 600 && lightsOut->movingToTarget; ++i) Frames(1);
        ASSERT_FALSE(lightsOut->movingToTarget) << "never arrived";
    }

    GenericItemContainerManager* cells = nullptr;
    Character* player = nullptr;
};

TEST_F(LightsOut, TheInmateLiesDownInItsOwnBedAndStaysAsleep) {
    engine::GameObject* bed = OwnBed("Inmate1", {3, 0});
    Character* c = MakeInmate("Inmate1", {0, 0});
    Frames(1);
    Begin();
    auto* lightsOut = c->GetComponent<AILightsOut_Inmates>();
    WalkToBed(lightsOut);
    // Arriving is not yet sleeping: these frames give the inmate time to get into the bed and fall
    // asleep.
    Frames(30);
    EXPECT_TRUE(c->isAsleep);
    EXPECT_EQ(c->interactionTarget.Get(), bed);
    EXPECT_NE(dynamic_cast<SleepingState*>(c->state.Get()), nullptr);
    EXPECT_TRUE(lightsOut->IsAtPlace()) << "counted at its place";
    // At 50 frames a second these 500 frames make 10 s, longer than the default timeout of 6 s, so
    // a watch that was still running would have sent the sleeper on another walk.
    Frames(10 * 50);
    EXPECT_TRUE(c->isAsleep);
    EXPECT_FALSE(lightsOut->m_bSleepPending) << "the watch stops";
    EXPECT_EQ(paths.Open(), 0u) << "no new walk";
}

TEST_F(LightsOut, ThePlayerInTheInmatesBedIsAttackedNotLainOn) {
    engine::GameObject* bed = OwnBed("Inmate1", {3, 0});
    // The bed counts as taken through its list of interactors, so the player is entered there as
    // well as moved onto it.
    bed->GetComponent<ObjectInteraction>()->AddInteractor(player);
    player->GetTransform()->SetPosition({3, 0, 0});
    Character* c = MakeInmate("Inmate1", {0, 0});
    Frames(1);
    Begin();
    auto* lightsOut = c->GetComponent<AILightsOut_Inmates>();
    WalkToBed(lightsOut);
    Frames(1);
    // Asserted and not just expected, because front() on an empty list is undefined.
    ASSERT_TRUE(c->combat->HasCombatants());
    EXPECT_EQ(c->combat->combatants.front().Get(), player->GetGameObject());
    EXPECT_FALSE(lightsOut->bJumpIntoBed) << "the fight takes over";
    EXPECT_FALSE(c->isAsleep);
    EXPECT_EQ(c->state.Get(), nullptr);
    EXPECT_FALSE(lightsOut->IsAtPlace());
}

TEST_F(LightsOut, NotAsleepWhenTheTimeoutIsReachedTheInmateWalksToItsBedAgain) {
    // The progress after each frame, summed as the behaviour sums it: the timeout is the sum that
    // first reaches 6 s, so the last frame hits it exactly.
    const float dt = static_cast<float>(m_App.Dt());
    float reached = 0.0f;
    int frames = 0;
    // Adding a rounded float step many times need not land on 6.0 exactly. The sum itself
    // therefore becomes the timeout, and after this many frames progress and timeout are equal, so
    // the test also pins that reaching the timeout is enough and exceeding it is not needed.
    while (reached < 6.0f) {
        reached += dt;
        ++frames;
    }
    engine::GameObject* bed = OwnBed("Inmate1", {3, 0});
    // Another inmate holds the bed, so the owner can neither lie down nor has the player to
    // attack, and only the timeout is left. This inmate owns no bed and opens no walk that would
    // disturb the counts.
    Character* other = MakeInmate("Other", {40, 40});
    bed->GetComponent<ObjectInteraction>()->AddInteractor(other);
    Character* c = MakeInmate("Inmate1", {0, 0}, reached);
    Frames(1);
    Begin();
    auto* lightsOut = c->GetComponent<AILightsOut_Inmates>();
    WalkToBed(lightsOut);
    // The frame of arrival starts the watch; the count begins with the next.
    ASSERT_TRUE(lightsOut->m_bSleepPending);
    ASSERT_EQ(lightsOut->m_SleepPendingProgress, 0.0f);
    // Progress is now one step short of the timeout, so nothing may have been restarted yet.
    Frames(frames - 1);
    EXPECT_FALSE(c->isAsleep) << "the bed is taken";
    EXPECT_FALSE(lightsOut->readyToStart) << "a frame short of the timeout";
    EXPECT_EQ(paths.Open(), 0u);
    // This step completes the sum: the watch ends and its progress returns to 0. The new walk is
    // planned only in the frame after it.
    Frames(1);
    EXPECT_FALSE(lightsOut->m_bSleepPending);
    EXPECT_EQ(lightsOut->m_SleepPendingProgress, 0.0f);
    Frames(1);
    ASSERT_EQ(paths.Open(), 1u) << "walks to the same bed again";
    EXPECT_EQ(paths.Next()->end.x, 3.0f);
}

TEST_F(LightsOut, ATimeoutOfZeroOrLessIsLoggedWithTheInmateAndSixSecondsUsed) {
    for (float bad : {0.0f, -2.0f}) {
        SCOPED_TRACE(bad);
        engine::MemoryLogSink log;
        // The negated value gives each pass its own name, Inmate0 and Inmate2, so the name
        // searched in the log belongs to the inmate of that pass.
        Character* c = MakeInmate("Inmate" + std::to_string(static_cast<int>(-bad)), {0, 0}, bad);
        Frames(1);
        EXPECT_EQ(c->GetComponent<AILightsOut_Inmates>()->m_SleepPendingTimeout, 6.0f);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c->GetGameObject()->GetName()));
    }
}

TEST_F(LightsOut, AnInmateWithoutABedLeavesItsSlotFree) {
    // There is a bed, but it belongs to someone else. Finding none means that the owner is
    // compared, not that the list is empty.
    OwnBed("Inmate2", {3, 0});
    Character* c = MakeInmate("Inmate1", {0, 0});
    Frames(1);
    Begin();
    Frames(2);
    EXPECT_FALSE(AIBehaviourController::IsSet(c->GetComponent<AIBehaviourController>()->DoBehaviour));
    EXPECT_EQ(paths.Open(), 0u);
}

}  // namespace
